#include "engine/render/atlas.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>

#include <SDL.h>

#include "engine/render/sdl_caches.h"
#include "engine/render/sprite.h"

namespace farland {
namespace {

// Pages that fill up again within this many seconds of a clear are all in use, not left over from other scenes.
constexpr double kRefillSeconds = 60;

uint32_t NextGeneration() {
  static std::atomic<uint32_t> last = 0;
  return ++last;
}

// Repeats the edge pixels once, so that filtering never reads a neighbour.
Bitmap Extruded(const Bitmap& source) {
  Bitmap padded(source.width + 2, source.height + 2);
  for (int y = 0; y < padded.height; ++y) {
    const Pixel* row = &source.At(0, std::clamp(y - 1, 0, source.height - 1));
    padded.At(0, y) = row[0];
    std::copy_n(row, source.width, &padded.At(1, y));
    padded.At(padded.width - 1, y) = row[source.width - 1];
  }
  return padded;
}

}  // namespace

// Rasterises pictures one after another on a thread of its own, those that a frame waits for before those asked
// ahead; what it has made waits for the main thread to take.
class Atlas::Rasteriser {
 public:
  struct Job {
    std::shared_ptr<const Sprite> sprite;
    Shade shade;
    float density;
    uint32_t generation;
    Bitmap bitmap;
    std::string error;  // empty when the bitmap was made
  };

  void Ask(Job job, bool ahead) {
    {
      const std::scoped_lock lock(_Mutex);
      (ahead ? _Ahead : _Asked).push_back(std::move(job));
    }
    _Wake.notify_one();
  }
  // Moves a picture asked ahead among those that a frame waits for, if it still waits to be made.
  void Hasten(const Sprite& sprite, Shade shade) {
    const std::scoped_lock lock(_Mutex);
    const auto job = std::ranges::find_if(
        _Ahead, [&](const Job& ahead) { return ahead.sprite.get() == &sprite && ahead.shade == shade; });
    if (job == _Ahead.end()) return;
    _Asked.push_back(std::move(*job));
    _Ahead.erase(job);
  }
  std::vector<Job> TakeDone() {
    const std::scoped_lock lock(_Mutex);
    return std::exchange(_Done, {});
  }
  bool Finish() {
    std::unique_lock lock(_Mutex);
    _Idle.wait(lock, [&] { return _Asked.empty() && _Ahead.empty() && !_Busy; });
    return !_Done.empty();
  }
  void FinishAsked() {
    std::unique_lock lock(_Mutex);
    _Idle.wait(lock, [&] { return _Asked.empty() && !_BusyAsked; });
  }

 private:
  void Work(const std::stop_token& stop) {
    std::unique_lock lock(_Mutex);
    while (_Wake.wait(lock, stop, [&] { return !_Asked.empty() || !_Ahead.empty(); })) {
      _BusyAsked = !_Asked.empty();
      std::deque<Job>& queue = _BusyAsked ? _Asked : _Ahead;
      Job job = std::move(queue.front());
      queue.pop_front();
      _Busy = true;
      lock.unlock();
      try {
        job.bitmap = job.sprite->Rasterize(job.density, job.shade);
      } catch (const std::exception& error) {
        job.error = error.what();
      }
      lock.lock();
      _Done.push_back(std::move(job));
      _Busy = _BusyAsked = false;
      _Idle.notify_all();
    }
  }

  std::mutex _Mutex;
  std::condition_variable_any _Wake;
  std::condition_variable _Idle;
  std::deque<Job> _Asked, _Ahead;
  std::vector<Job> _Done;
  bool _Busy = false;
  bool _BusyAsked = false;  // with one that a frame waits for
  // Last, so that it stops first. A picture's decoder may leave an error text in SDL's storage for this thread, which
  // SDL frees by itself only for threads of its own making.
  std::jthread _Thread{[this](const std::stop_token& stop) {
    Work(stop);
    SDL_TLSCleanup();
  }};
};

Atlas::Atlas() : _Generation(NextGeneration()) {}
Atlas::~Atlas() = default;

void Atlas::Rasterise(const std::shared_ptr<const Sprite>& sprite, Shade shade, bool ahead) {
  if (!_Rasteriser) {
    FillSdlCaches();
    _Rasteriser = std::make_unique<Rasteriser>();
  }
  _Rasteriser->Ask({sprite, shade, _Density, _Generation}, ahead);
}

void Atlas::Hasten(const Sprite& sprite, Shade shade) {
  if (_Rasteriser) _Rasteriser->Hasten(sprite, shade);
}

bool Atlas::FinishRasterising() { return _Rasteriser && _Rasteriser->Finish(); }

void Atlas::FinishAsked() {
  if (_Rasteriser) _Rasteriser->FinishAsked();
}

TextureRegion Atlas::Insert(const Bitmap& bitmap, const std::weak_ptr<const Sprite>& owner) {
  if (std::max(bitmap.width, bitmap.height) > kLargestShared) {
    const OwnTexture& own =
        _OwnTextures.emplace_back(std::make_shared<Texture>(bitmap.width, bitmap.height), owner, !owner.expired());
    own.texture->Write(0, 0, bitmap);
    _OwnPixels += static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    return {own.texture.get(), {0, 0, 1, 1}};
  }
  if (!_Pages.empty()) {
    if (std::optional<TextureRegion> region = Place(_Pages.back(), bitmap)) return *region;
  }
  AddPage();
  return *Place(_Pages.back(), bitmap);
}

const TextureRegion& Atlas::White(const Texture* preferred) {
  for (const Page& page : _Pages) {
    if (page.texture.get() == preferred) return page.white;
  }
  if (_Pages.empty()) AddPage();
  return _Pages.back().white;
}

void Atlas::Maintain(float density, double now) {
  if (!_ClearedAt) _ClearedAt = now;
  DropOrphans();
  if (density != _Density) {
    _Density = density;
    Clear();
  } else if (const size_t held = HeldPages(); held > _PageBudget) {
    if (now - *_ClearedAt < kRefillSeconds) {
      _PageBudget = held;
    } else {
      Clear();
    }
  }
  PlaceRasterised();
}

void Atlas::PlaceRasterised() {
  if (!_Rasteriser) return;
  for (const Rasteriser::Job& job : _Rasteriser->TakeDone()) {
    if (job.generation == _Generation) job.sprite->Take(*this, job.shade, job.bitmap, job.error);
  }
}

void Atlas::Clear() {
  _Pages.clear();
  _OwnTextures.clear();
  _OwnPixels = 0;
  _PageBudget = 1;
  _ClearedAt.reset();
  _Generation = NextGeneration();
}

void Atlas::DropOrphans() {
  std::erase_if(_OwnTextures, [&](const OwnTexture& own) {
    if (!own.owned || !own.owner.expired()) return false;
    _OwnPixels -= static_cast<size_t>(own.texture->Width()) * static_cast<size_t>(own.texture->Height());
    return true;
  });
}

void Atlas::AddPage() {
  Page& page = _Pages.emplace_back(Page{std::make_shared<Texture>(kPageSize, kPageSize)});
  page.white = *Place(page, Bitmap(2, 2, {255, 255, 255, 255}));
}

size_t Atlas::HeldPages() const {
  constexpr size_t kPagePixels = size_t{kPageSize} * kPageSize;
  return _Pages.size() + (_OwnPixels + kPagePixels - 1) / kPagePixels;
}

std::optional<TextureRegion> Atlas::Place(Page& page, const Bitmap& bitmap) {
  const int width = bitmap.width + 2;
  const int height = (bitmap.height + 2 + 7) / 8 * 8;  // few distinct heights keep the shelves full
  auto shelf = std::ranges::find_if(page.shelves, [&](const Shelf& candidate) {
    return candidate.height >= height && candidate.height <= height * 5 / 4 && candidate.used + width <= kPageSize;
  });
  if (shelf == page.shelves.end()) {
    const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
    if (top + height > kPageSize) return std::nullopt;
    shelf = page.shelves.insert(shelf, {top, height, 0});
  }

  const int x = std::exchange(shelf->used, shelf->used + width);
  page.texture->Write(x, shelf->y, Extruded(bitmap));
  constexpr float kTexel = 1.f / kPageSize;
  return TextureRegion{page.texture.get(),
                       {(x + 1) * kTexel, (shelf->y + 1) * kTexel, bitmap.width * kTexel, bitmap.height * kTexel}};
}

}  // namespace farland
