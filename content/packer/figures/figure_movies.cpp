// Films of the sample game: a figure of its own cast walks over a painted evening, to a tune of the tone notation,
// encoded as the game's player reads them. A film that names several figures is made once for each, "{figure}" in its
// name standing for the figure's: the heroes' figures bear their classes' names, so each class has its own film.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "content/packer/figures/figure_painter.h"
#include "content/packer/steps.h"
#include "content/packer/tones.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr std::string_view kMovieFolder = "movies";
constexpr std::string_view kFigureFolder = "figures";
constexpr std::string_view kFigureMark = "{figure}";

// Has the byte order of SDL_PIXELFORMAT_RGBA32 and AV_PIX_FMT_RGBA, so rows are copied from SDL
// and handed to the scaler without conversion. The order of the fields must not change.
struct Rgba {
  uint8_t r, g, b, a;
};

// The "#" may be left out. From "#1E2436" the shifts and casts take 0x1E, 0x24 and 0x36. Text that
// does not begin with a hex number makes stoul throw.
Rgba ReadColour(std::string_view hex) {
  const auto value =
      static_cast<uint32_t>(std::stoul(std::string(hex.substr(hex.starts_with('#') ? 1 : 0)), nullptr, 16));
  return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value), 255};
}

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;

  // The pixels start as zeros, which is transparent black.
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  // Rows follow each other without padding, which Rasterise and EncodePictures count on. The place
  // is not checked.
  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What a film looks and sounds like, from its file.
struct MovieSpec {
  std::string name;
  int width = 320, height = 180, fps = 12;
  float seconds = 3;
  std::vector<std::string> figures;
  std::string pose;
  float from = -0.4f, to = 0.4f;  // where the figure walks, in widths from the middle
  // `heading` is in degrees, and `steps` is how often the pose runs through in the whole film.
  float heading = 102, scale = 1, steps = 4;
  Rgba skyTop{}, skyLow{}, ground{};
  std::string tones;

  static MovieSpec Read(pugi::xml_node movie) {
    MovieSpec spec;
    spec.name = movie.attribute("name").value();
    // Rounds down to an even number, 321 to 320, because YUV420P holds its colour at half the
    // width and half the height.
    spec.width = movie.attribute("width").as_int(320) & ~1;
    spec.height = movie.attribute("height").as_int(180) & ~1;
    // At least 1, since the encoder's time base divides by it. With the limit on the seconds, a
    // film has at most 1800 frames, which are all in memory at once.
    spec.fps = std::clamp(movie.attribute("fps").as_int(12), 1, 60);
    spec.seconds = std::clamp(movie.attribute("seconds").as_float(3), 0.5f, 30.0f);
    spec.figures = ReadWords(movie.attribute("figure"));
    spec.pose = movie.attribute("pose").as_string("walk");
    spec.from = movie.attribute("from").as_float(spec.from);
    spec.to = movie.attribute("to").as_float(spec.to);
    spec.heading = movie.attribute("heading").as_float(spec.heading);
    spec.scale = movie.attribute("scale").as_float(1);
    spec.steps = movie.attribute("steps").as_float(spec.steps);
    spec.skyTop = ReadColour(movie.attribute("sky").as_string("#1E2436"));
    spec.skyLow = ReadColour(movie.attribute("horizon").as_string("#5A4660"));
    spec.ground = ReadColour(movie.attribute("ground").as_string("#3A3128"));
    // Empty when there is no such child, which makes a silent film.
    spec.tones = movie.child_value("Tones");
    // Checks the rounded size: a width of 17 has become 16 and passes, 15 has become 14 and does
    // not.
    if (spec.name.empty() || spec.figures.empty() || spec.width < 16 || spec.height < 16) {
      throw std::runtime_error("a movie needs a name, a figure and a size of at least 16x16");
    }
    // Without the mark every figure's film would get the same file name, and only the last would
    // remain.
    if (spec.figures.size() > 1 && !Contains(spec.name, kFigureMark)) {
      throw std::runtime_error(
          fmt::format("{}: a movie of several figures puts {} in its name", spec.name, kFigureMark));
    }
    return spec;
  }

  // The file of the film that shows this one of its figures.
  std::string FileOf(const std::string& figure) const { return Replace(name, kFigureMark, figure) + ".mp4"; }
};

// The figure at one moment, as an SVG of the film's size with its feet at `feet`.
Picture Rasterise(const std::string& svg, int width, int height) {
  // The stream reads `svg` in place, without a copy. Loading does not close it, so it is closed
  // here whether or not that worked.
  SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* loaded = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
  if (stream) SDL_RWclose(stream);
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  // A failure in any step above comes down to a null here, after everything else has been
  // released.
  if (!rgba) throw std::runtime_error(std::string("cannot draw a frame: ") + SDL_GetError());
  Picture picture(rgba->w, rgba->h);
  // Goes row by row because a surface may pad its rows: `pitch` can be more than four bytes a
  // pixel.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(&picture.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

uint8_t Mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

Picture PaintBackdrop(const MovieSpec& spec) {
  Picture picture(spec.width, spec.height);
  // For a height of 180 the ground starts at row 135.
  const int horizon = spec.height * 3 / 4;
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      Rgba& pixel = picture.At(x, y);
      // The sky fades from skyTop to skyLow. The ground has a seam along every twelfth row and
      // upright seams 40 pixels apart, which move 17 to the left with each course of stones: at 0,
      // 40 and 80 in the first, at 23 and 63 in the second.
      if (y < horizon) {
        const float t = static_cast<float>(y) / static_cast<float>(horizon);
        pixel = {Mix(spec.skyTop.r, spec.skyLow.r, t), Mix(spec.skyTop.g, spec.skyLow.g, t),
                 Mix(spec.skyTop.b, spec.skyLow.b, t), 255};
      } else {
        // Flagstones: a darker seam every so often.
        const bool seam = (y - horizon) % 12 == 0 || (x + (y - horizon) / 12 * 17) % 40 == 0;
        const float shade = seam ? 0.7f : 1;
        pixel = {static_cast<uint8_t>(spec.ground.r * shade), static_cast<uint8_t>(spec.ground.g * shade),
                 static_cast<uint8_t>(spec.ground.b * shade), 255};
      }
    }
  }
  return picture;
}

// Lays one picture on another by the upper one's alpha and leaves the result opaque. Both must
// have the same size, as pixels are matched by their index alone.
void Over(Picture& under, const Picture& over) {
  for (size_t i = 0; i < under.pixels.size(); ++i) {
    const Rgba& top = over.pixels[i];
    const float alpha = top.a / 255.0f;
    Rgba& pixel = under.pixels[i];
    pixel = {Mix(pixel.r, top.r, alpha), Mix(pixel.g, top.g, alpha), Mix(pixel.b, top.b, alpha), 255};
  }
}

std::vector<Picture> DrawFrames(const MovieSpec& spec, const Figure& figure) {
  // Nothing in the backdrop moves, so it is painted once and copied for each frame.
  Picture backdrop = PaintBackdrop(spec);
  // Never 0: even half a second at 1 frame a second rounds up to 1.
  const int count = static_cast<int>(std::lround(spec.seconds * spec.fps));
  const float feet = spec.height * 0.92f;
  std::vector<Picture> frames;
  frames.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Runs from 0 to 1 with both ends included: 36 frames divide by 35. A single frame stays at 0.
    const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
    // With the defaults and a width of 320, the figure walks from 32 to 288.
    const float x = spec.width * (0.5f + spec.from + (spec.to - spec.from) * progress);
    // The pose repeats `steps` times: with 4, a progress of 0.3 is 1.2 rounds, which shows the
    // pose at 0.2. With a whole number of steps the last frame is back at 0.
    const Shot shot{spec.pose, std::fmod(progress * spec.steps, 1.0f), spec.heading, 20, spec.scale * figure.zoom, ""};
    // Starting the frame at minus the feet puts the figure's origin at `x` and `feet`. At a height
    // of 180 that is 165.6, well below the horizon.
    const Sketch::Frame place{{-x, -feet}, {static_cast<float>(spec.width), static_cast<float>(spec.height)}};
    Picture frame = backdrop;
    Over(frame, Rasterise(PaintFigure(figure, shot).ToSvg(place), spec.width, spec.height));
    frames.push_back(std::move(frame));
  }
  return frames;
}

// The tune: the one sound of the film's tones, as mono samples.
std::pair<std::vector<float>, int> Synthesise(const MovieSpec& spec) {
  // No samples and a rate of 0: Encode then adds no sound stream.
  if (spec.tones.empty()) return {};
  const FileSet sounds = SynthesiseTones(spec.tones);
  if (sounds.size() != 1) throw std::runtime_error("a movie's tones hold one sound");
  const std::string& wav = sounds.begin()->second;
  // The size of the plain PCM header, with the sample rate at byte 24. The numbers are copied as
  // they lie, which takes a little-endian machine, as WAV is little-endian.
  constexpr size_t kHeader = 44;
  if (wav.size() < kHeader) return {};
  int rate = 0;
  std::memcpy(&rate, wav.data() + 24, 4);
  // Two bytes make a sample; an odd byte at the end is dropped.
  std::vector<float> samples((wav.size() - kHeader) / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    int16_t value = 0;
    std::memcpy(&value, wav.data() + kHeader + 2 * i, 2);
    // Maps -32768 to -1 and 32767 to just under 1, the range of the encoder's float samples.
    samples[i] = value / 32768.0f;
  }
  return {std::move(samples), rate};
}

// The encoded film, in memory.
class Muxer {
 public:
  Muxer() {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' figures are no news
    if (avformat_alloc_output_context2(&_Format, nullptr, "mp4", nullptr) < 0) Fail("no mp4 muxer");
    constexpr int kBufferSize = 1 << 14;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
    // The muxer writes into _Bytes through these two callbacks, which find this object by the
    // `this` given here. Seek is needed because the mp4 muxer goes back to fill in sizes it learns
    // only later.
    _Format->pb = avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &Write, &Seek);
    _Format->flags |= AVFMT_FLAG_BITEXACT;
  }
  ~Muxer() {
    // A film without sound has no _Audio, and freeing a null context does nothing.
    for (AVCodecContext* codec : {_Video, _Audio}) avcodec_free_context(&codec);
    if (_Format) {
      if (_Format->pb) {
        // FFmpeg may have replaced the buffer since the constructor, so the current one is freed,
        // and before the context that points to it.
        av_freep(&_Format->pb->buffer);
        avio_context_free(&_Format->pb);
      }
      avformat_free_context(_Format);
    }
  }
  // A copy would free the same contexts twice, and the callbacks would still write into the first
  // object.
  Muxer(const Muxer&) = delete;
  Muxer& operator=(const Muxer&) = delete;

  // Good for one film, as _Bytes and the contexts are never reset. Both streams must be added
  // before the header is written, because the header describes them.
  std::string Encode(const MovieSpec& spec, const std::vector<Picture>& frames, const std::vector<float>& tune,
                     int rate) {
    AVStream* video = AddVideo(spec);
    AVStream* audio = tune.empty() ? nullptr : AddAudio(rate);
    if (avformat_write_header(_Format, nullptr) < 0) Fail("cannot begin the film");
    // All pictures go in before any sound; av_interleaved_write_frame takes care of the order in
    // which the two streams are written.
    EncodePictures(spec, frames, video);
    if (audio) EncodeSound(tune, audio);
    if (av_write_trailer(_Format) < 0) Fail("cannot end the film");
    // The last bytes may still be in the output buffer; this sends them through Write before
    // _Bytes is returned.
    avio_flush(_Format->pb);
    return _Bytes;
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw std::runtime_error(what); }

  // Writes at _At, over what is there, and lengthens the string only when needed. With 100 bytes
  // held and _At at 40, a write of 20 replaces bytes 40 to 59, leaves the length at 100 and moves
  // _At to 60.
  static int Write(void* opaque, uint8_t* data, int size) {
    Muxer& muxer = *static_cast<Muxer*>(opaque);
    const auto end = static_cast<size_t>(muxer._At) + static_cast<size_t>(size);
    if (end > muxer._Bytes.size()) muxer._Bytes.resize(end);
    std::memcpy(muxer._Bytes.data() + muxer._At, data, static_cast<size_t>(size));
    muxer._At = static_cast<int64_t>(end);
    return size;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    Muxer& muxer = *static_cast<Muxer*>(opaque);
    // AVSEEK_FORCE is a flag that can come on top of the other values, so it is masked out.
    // AVSEEK_SIZE asks only for the length and must not move _At.
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return static_cast<int64_t>(muxer._Bytes.size());
      case SEEK_SET: muxer._At = offset; break;
      case SEEK_CUR: muxer._At += offset; break;
      case SEEK_END: muxer._At = static_cast<int64_t>(muxer._Bytes.size()) + offset; break;
      default: return -1;
    }
    return muxer._At;
  }

  // Creates an encoder and its stream. `set` fills in what differs between picture and sound and
  // has to run before avcodec_open2, which fixes the settings. The caller keeps the returned
  // context in a member, where the destructor frees it.
  AVCodecContext* Open(const AVCodec* codec, AVStream*& stream, const std::function<void(AVCodecContext&)>& set) {
    if (!codec) Fail("no such encoder");
    AVCodecContext* context = avcodec_alloc_context3(codec);
    set(*context);
    // One thread and the bitexact flag keep the output from depending on the number of cores, so
    // equal input gives equal films.
    context->thread_count = 1;
    context->flags |= AV_CODEC_FLAG_BITEXACT;
    // Formats such as mp4 keep the encoder's setup once in the file's header instead of in the
    // stream. The encoder must know this before it is opened.
    if (_Format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(context, codec, nullptr) < 0) Fail("cannot open the encoder");
    stream = avformat_new_stream(_Format, nullptr);
    // Only an opened encoder has its setup data ready to copy.
    avcodec_parameters_from_context(stream->codecpar, context);
    stream->time_base = context->time_base;
    return context;
  }

  AVStream* AddVideo(const MovieSpec& spec) {
    AVStream* stream = nullptr;
    _Video = Open(avcodec_find_encoder(AV_CODEC_ID_MPEG4), stream, [&](AVCodecContext& codec) {
      codec.width = spec.width;
      codec.height = spec.height;
      // One tick is one picture, so the index of a frame serves as its time.
      codec.time_base = {1, spec.fps};
      codec.framerate = {spec.fps, 1};
      codec.pix_fmt = AV_PIX_FMT_YUV420P;
      // A key frame at least once a second.
      codec.gop_size = spec.fps;
      codec.bit_rate = 96000;
    });
    return stream;
  }

  AVStream* AddAudio(int rate) {
    AVStream* stream = nullptr;
    _Audio = Open(avcodec_find_encoder(AV_CODEC_ID_AAC), stream, [&](AVCodecContext& codec) {
      codec.sample_rate = rate;
      // Planar floats, so the samples of Synthesise are copied in unchanged.
      codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
      av_channel_layout_default(&codec.ch_layout, 1);
      // One tick is one sample, so a block's time is the index of its first sample.
      codec.time_base = {1, rate};
      codec.bit_rate = 32000;
    });
    return stream;
  }

  // Gives the encoder one frame and writes whatever packets are ready, which may be none or
  // several. A null frame tells the encoder that the input is over, and the loop then fetches what
  // it has held back. Nothing may be sent to that encoder afterwards.
  void Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) Fail("cannot encode");
    AVPacket* packet = av_packet_alloc();
    // A negative result also means that the encoder wants more input or has finished, so it ends
    // the loop without an error.
    while (avcodec_receive_packet(codec, packet) >= 0) {
      // Writing the header may have changed the stream's time base. If it counts in 1/12288 of a
      // second and the encoder in 1/12, picture 5 moves from 5 to 5120.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(_Format, packet) < 0) Fail("cannot write the film");
    }
    av_packet_free(&packet);
  }

  void EncodePictures(const MovieSpec& spec, const std::vector<Picture>& frames, AVStream* stream) {
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = spec.width;
    frame->height = spec.height;
    if (av_frame_get_buffer(frame, 0) < 0) Fail("no room for a frame");
    SwsContext* scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGBA, spec.width, spec.height,
                                        AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    for (size_t i = 0; i < frames.size(); ++i) {
      // The encoder may still refer to the picture sent before. In that case this gives the frame
      // a new buffer, so that the older picture is not painted over.
      av_frame_make_writable(frame);
      // Packed RGBA has a single plane, so the other three pointers stay null. Each picture must
      // have exactly the size in `spec`, as the scaler reads that many rows of it.
      const uint8_t* source[4] = {reinterpret_cast<const uint8_t*>(frames[i].pixels.data())};
      const int strides[4] = {spec.width * 4};
      sws_scale(scaler, source, strides, 0, spec.height, frame->data, frame->linesize);
      frame->pts = static_cast<int64_t>(i);
      Send(_Video, stream, frame);
    }
    Send(_Video, stream, nullptr);
    sws_freeContext(scaler);
    av_frame_free(&frame);
  }

  void EncodeSound(const std::vector<float>& tune, AVStream* stream) {
    AVFrame* frame = av_frame_alloc();
    // The encoder takes blocks of a fixed length; a frame_size of 0 means that any length will do.
    const int size = _Audio->frame_size > 0 ? _Audio->frame_size : 1024;
    for (size_t at = 0; at < tune.size(); at += static_cast<size_t>(size)) {
      // Lets go of the last block, which the encoder may still hold, and clears all fields. That
      // is why they are set anew each time.
      av_frame_unref(frame);
      frame->format = AV_SAMPLE_FMT_FLTP;
      frame->sample_rate = _Audio->sample_rate;
      frame->nb_samples = size;
      av_channel_layout_copy(&frame->ch_layout, &_Audio->ch_layout);
      if (av_frame_get_buffer(frame, 0) < 0) Fail("no room for sound");
      auto* samples = reinterpret_cast<float*>(frame->data[0]);
      // Fills up the last block with silence: 2500 samples in blocks of 1024 make three, the third
      // with 452 samples and 572 zeros.
      for (int i = 0; i < size; ++i) samples[i] = at + i < tune.size() ? tune[at + i] : 0;
      frame->pts = static_cast<int64_t>(at);
      Send(_Audio, stream, frame);
    }
    Send(_Audio, stream, nullptr);
    av_frame_free(&frame);
  }

  AVFormatContext* _Format = nullptr;
  AVCodecContext* _Video = nullptr;
  AVCodecContext* _Audio = nullptr;
  std::string _Bytes;
  // Where the next Write goes. After a Seek it can lie before the end of _Bytes.
  int64_t _At = 0;
};

FileSet MakeMovies(PackContext& context, const FileSet& figures, const FileSet& movies) {
  FigureLibrary library;
  // Stands outside the `try`: a bad figure file ends the whole step, while a bad movie file is
  // reported under its own path.
  for (const auto& [path, text] : figures) library.Add(text);
  FileSet files;
  for (const auto& [path, text] : movies) {
    // An error skips the rest of its file, but films already made from it are kept.
    try {
      pugi::xml_document document;
      if (!document.load_string(text.c_str())) throw std::runtime_error("is no XML");
      for (const pugi::xml_node movie : document.child("Movies").children("Movie")) {
        const MovieSpec spec = MovieSpec::Read(movie);
        // The tune does not depend on the figure, so it is made once for all films of this movie.
        const auto [tune, rate] = Synthesise(spec);
        for (const std::string& name : spec.figures) {
          const Figure figure = library.Assemble(library.Require("Figure", name));
          files[spec.FileOf(name)] = Muxer().Encode(spec, DrawFrames(spec, figure), tune, rate);
        }
      }
    } catch (const std::exception& error) {
      context.Refuse(fmt::format("{}/{}", kMovieFolder, path), "{}", error.what());
    }
  }
  return files;
}

}  // namespace

void MakeMovies(PackContext& context, Package& package) {
  const FileSet movies = context.Read(kMovieFolder);
  if (movies.empty()) return;
  const FileSet figures = context.Read(kFigureFolder);
  std::string everything;
  // The films show the figures, so a change in either folder must change the text that the cache
  // is asked with.
  for (const FileSet* set : {&figures, &movies}) {
    for (const auto& [path, text] : *set) everything += path + text;
  }
  for (auto& [path, bytes] : context.Cached(everything, [&] { return MakeMovies(context, figures, movies); })) {
    context.Add(package.Bundled, path, std::move(bytes), kMovieFolder);
  }
}

}  // namespace farland
