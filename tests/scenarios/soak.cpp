#include "tests/scenarios/soak.h"
#include "sandbox/messages/quests.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <tuple>

#include "data/state/item_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/clock.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "net/client/network_client.h"
#include "net/transport/format.h"
#include "sandbox/field/staging.h"
#include "startup/loading/loading_ui.h"
#include "ui/framework/global_popup.h"

namespace farland {
namespace {

constexpr int32_t kGunner = 10004;
constexpr int32_t kTown = 1001, kMeadow = 1002, kCrypt = 1003;
// Dying is part of a long hunt, and so is its notice: the run looks at the screen this often.
constexpr double kGlance = 5;
// How long the field must stay at rest before the player acts: back from a cut, a player who stands in a portal is
// taken through it a moment later.
constexpr double kSettle = 1;

Vec2 OnScreen(Vec3 point) { return Camera::Main()->WorldToScreen(point); }

using ItemRows = std::map<int64_t, std::tuple<int32_t, int64_t, int32_t, int32_t, int32_t>>;

ItemRows ClientItems() {
  ItemRows rows;
  for (const auto& item : ItemManager::Instance()->ItemInfoDictionary().Values()) {
    // A spent currency stays in the client's store.
    if (item->ItemAmount == 0) continue;
    rows[item->ItemSeq] = {item->ItemIndex, item->ItemAmount, item->ItemLevel,
                           static_cast<int32_t>(item->ItemEquipType), item->ItemLock};
  }
  return rows;
}

ItemRows ServerItems(const sandbox::Character& character) {
  ItemRows rows;
  for (const sandbox::Item& item : character.inventory.items) {
    rows[item.ItemSeq] = {item.ItemIndex, item.ItemCount, item.ItemLevel, item.EquipType, item.ItemLock};
  }
  return rows;
}

}  // namespace

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

namespace {

double Growth(size_t atMark, size_t atEnd) {
  if (atMark == 0) return 0;
  return (static_cast<double>(atEnd) - static_cast<double>(atMark)) * 100 / static_cast<double>(atMark);
}

}  // namespace

double SoakResult::GrowthPercent() const { return Growth(heapAtMark, heapAtEnd); }
double SoakResult::TextureGrowthPercent() const { return Growth(texturesAtMark, texturesAtEnd); }

Soak::Soak(SoakPlan plan) : _Plan(plan) {
  // What the sandbox hears would otherwise grow with the run, and count as the client's.
  _Sandbox.Script().StopRecording();
  if (_Plan.everyFrame) _Ui.ComposeEveryFrame();
  std::mt19937 random(_Plan.seed);
  std::uniform_real_distribution<double> moment(0, _Plan.gameMinutes * 60);
  for (int cut = 0; cut < _Plan.cuts; ++cut) _Cuts.push_back(moment(random));
  for (int change = 0; change < _Plan.mapChanges; ++change) _Changes.push_back(moment(random));
  std::ranges::sort(_Cuts, std::greater{});
  std::ranges::sort(_Changes, std::greater{});
}

SoakResult Soak::Play() {
  _Ui.LaunchToTitle();
  const std::string playerId = _Ui.SignInAsGuest();
  sandbox::World& world = _Sandbox.World();
  _Character = &world.CreateCharacter(world.AccountOf(playerId), kGunner, "Anna");
  sandbox::FinishMainQuests(world, *_Character);
  sandbox::Staging(world, *_Character).SetLevel(40);
  _Ui.GoToCharacters();
  _Ui.EnterAs(_Character->nick);
  const int64_t exp = _Character->exp;

  _Start = Clock::UnscaledNow();
  _MarkAt = _Start + _Plan.markMinutes * 60;
  SetAuto(InHuntingGround());
  for (; !_Changes.empty(); _Changes.pop_back()) {
    PlayUntil(_Start + _Changes.back());
    ChangeMap();
  }
  PlayUntil(_Start + _Plan.gameMinutes * 60);

  SoakResult result;
  Check(result);
  result.gameMinutes = (Clock::UnscaledNow() - _Start) / 60;
  result.mapChanges = _Legs;
  result.cuts = _CutsMade;
  result.cutsOnTheWay = _CutsOnTheWay;
  result.deaths = _Deaths;
  result.expGained = _Character->exp - exp;
  // Measured as the mark was: after a stay in the town.
  if (InHuntingGround()) ChangeMap();
  _Ui.Run(_Plan.gameMinutes * 60 / (_Plan.mapChanges + 1));
  result.heapAtMark = _HeapAtMark;
  result.heapAtEnd = HeapInUse();
  result.texturesAtMark = _TexturesAtMark;
  result.texturesAtEnd = _Ui.DeviceTextureBytes();
  return result;
}

void Soak::PlayUntil(double end) {
  while (!Clock::Reached(end, TimeKind::Unscaled)) {
    double next = end;
    if (!_Cuts.empty()) next = std::min(next, _Start + _Cuts.back());
    _Ui.Run(std::clamp(next - Clock::UnscaledNow(), UiDriver::kFrameSeconds, kGlance));
    ReviveIfFallen();
    CloseGuides();
    if (CutIsDue()) CutAndReconnect();
  }
}

// A picture guide comes up once, when its moment comes (a heavy bag); the player pages through it.
void Soak::CloseGuides() {
  for (int page = 0; page < 10 && _Ui.IsShown("BaseImgGuider/ImgGuiderRightBtn"); ++page) {
    _Ui.TapWhenReady("BaseImgGuider/ImgGuiderRightBtn");
    _Ui.Run(0.5);
  }
}

bool Soak::CutIsDue() const { return !_Cuts.empty() && Clock::Reached(_Start + _Cuts.back(), TimeKind::Unscaled); }

void Soak::CutAndReconnect() {
  _Cuts.pop_back();
  _Sandbox.Script().Cut();
  ++_CutsMade;
  _Ui.TapWhenReady("GlobalOk");
  // A step through a portal that reached the sandbox before the cut takes the player on to the next map afterwards.
  _Ui.WaitUntil(
      [&] {
        return _Character->IsOnline() && !GlobalPopup::Instance()->IsWaiting() &&
               NetworkClient::Instance()->MapIndex == _Character->mapIndex;
      },
      "the connection back", 60);
  WaitUntilFree();
  ReviveIfFallen();
  SetAuto(InHuntingGround());
}

bool Soak::ReviveIfFallen() {
  // Falling, the player sees the end of the effect first.
  if (_Ui.IsShown("DeathBlocker")) _Ui.WaitForShown("DeathResult/Restart");
  if (!_Ui.IsShown("DeathResult/Restart")) return false;
  ++_Deaths;
  _Ui.TapWhenReady("DeathResult/Restart");
  _Ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town", 20);
  WaitUntilFree();
  return true;
}

void Soak::WaitUntilFree() {
  _Ui.WaitForField();
  std::optional<double> freeSince;
  _Ui.WaitUntil(
      [&] {
        const bool free = !LoadingUI::Instance()->IsShown() && !Battle::Instance()->MoveStop;
        if (!free) freeSince.reset();
        if (free && !freeSince) freeSince = Clock::UnscaledNow();
        return free && Clock::Reached(*freeSince + kSettle, TimeKind::Unscaled);
      },
      "the field at rest", 60);
}

bool Soak::InHuntingGround() { return NetworkClient::Instance()->MapIndex != kTown; }

void Soak::ChangeMap() {
  const int32_t from = NetworkClient::Instance()->MapIndex;
  const int32_t destination = from != kTown ? kTown : _Departures++ % 2 == 0 ? kMeadow : kCrypt;
  ++_Legs;
  SetAuto(false);
  // Each map holds its own share of the heap, so both measures are taken on leaving the town.
  if (from == kTown && _HeapAtMark == 0 && Clock::Reached(_MarkAt, TimeKind::Unscaled)) {
    _HeapAtMark = HeapInUse();
    _TexturesAtMark = _Ui.DeviceTextureBytes();
  }
  if (from == kTown && destination == kMeadow) {
    Travel({11.5f, 0, 0.5f}, {16.5f, 0, 0.5f}, destination);
  } else if (from == kTown && destination == kCrypt) {
    Travel({0.5f, 0, 12.5f}, {0.5f, 0, 16.5f}, destination);
  } else if (from == kMeadow) {
    Travel({-24.5f, 0, -1.5f}, SceneObject::FindAnywhere("ScaleIcon")->Position(), destination);
  } else {
    Travel({-14.5f, 0, -12.5f}, {-16.5f, 0, -12.5f}, destination);
  }
  SetAuto(InHuntingGround());
}

void Soak::Travel(Vec3 standAt, Vec3 portal, int32_t destination) {
  // A cut that falls due from the step through the portal to the end of the next map's loading is made there and
  // then. The move may be lost with the connection, and then the player steps through again.
  const auto arrived = [destination] {
    return NetworkClient::Instance()->MapIndex == destination && !LoadingUI::Instance()->IsShown();
  };
  // Each pass arrives, spends a cut, or falls on the way out of a hunting ground and wakes in the town all the same.
  while (true) {
    SetAuto(false);
    if (arrived()) break;
    // The hunt's last order may still be on its way, and would lead the player off again: the portal answers a tap
    // only from near by.
    _Ui.WaitUntil([] { return NetworkClient::Instance()->PendingCount() == 0; }, "the last order's answer");
    sandbox::Staging(_Sandbox.World(), *_Character).Place(standAt);
    _Ui.Run(1);
    if (ReviveIfFallen()) continue;
    _Ui.TapAt(OnScreen(portal));
    _Ui.Step();
    _Ui.WaitUntil([&] { return arrived() || CutIsDue() || _Ui.IsShown("DeathBlocker"); }, "another map", 20);
    if (ReviveIfFallen()) continue;
    if (CutIsDue()) {
      ++_CutsOnTheWay;
      CutAndReconnect();
    }
  }
  WaitUntilFree();
}

void Soak::SetAuto(bool on) {
  // One who falls just then is back in the town, where nobody hunts.
  if (ReviveIfFallen()) on = on && InHuntingGround();
  CloseGuides();
  if (ActionButton::Instance()->IsAuto() != on) _Ui.Tap("Auto");
}

void Soak::Check(SoakResult& result) {
  SetAuto(false);
  _Ui.Run(5);
  const auto fault = [&](bool wrong, std::string_view what) {
    if (wrong) result.faults.emplace_back(what);
  };
  fault(GlobalPopup::Instance()->IsWaiting(), "a spinner is up");
  fault(LoadingUI::Instance()->IsShown(), "the loading screen is up");
  fault(Battle::Instance()->InputBlock, "input is blocked");
  fault(_Ui.IsShown("DeathBlocker"), "the death blocker is up");
  fault(NetworkClient::Instance()->PendingCount() != 0,
        fmt::format("{} requests wait for an answer", NetworkClient::Instance()->PendingCount()));
  fault(Factory::FACTORY().InUse() != 0, fmt::format("{} packets are out of the pool", Factory::FACTORY().InUse()));
  const ItemRows client = ClientItems(), server = ServerItems(*_Character);
  result.itemRows = server.size();
  fault(client != server,
        fmt::format("the client holds {} item rows, the sandbox {}, and they differ", client.size(), server.size()));
}

}  // namespace farland
