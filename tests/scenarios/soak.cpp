#include "tests/scenarios/soak.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <map>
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

size_t HeapInUse() { return mallinfo2().uordblks; }

double SoakResult::GrowthPercent() const {
  if (heapAtMark == 0) return 0;
  return (static_cast<double>(heapAtEnd) - static_cast<double>(heapAtMark)) * 100 / static_cast<double>(heapAtMark);
}

Soak::Soak(SoakPlan plan) : _Plan(plan) {
  // What the sandbox hears would otherwise grow with the run, and count as the client's.
  _Sandbox.Script().StopRecording();
  std::mt19937 random(_Plan.seed);
  std::uniform_real_distribution<double> moment(0, _Plan.gameMinutes * 60);
  for (int cut = 0; cut < _Plan.cuts; ++cut) _Cuts.push_back(moment(random));
  std::ranges::sort(_Cuts, std::greater{});
}

SoakResult Soak::Play() {
  _Ui.LaunchToTitle();
  const std::string playerId = _Ui.SignInAsGuest();
  sandbox::World& world = _Sandbox.World();
  _Character = &world.CreateCharacter(world.AccountOf(playerId), kGunner, "Anna");
  sandbox::Staging(world, *_Character).SetLevel(40);
  _Ui.GoToCharacters();
  _Ui.EnterAs(_Character->nick);
  const int64_t exp = _Character->exp;

  _Start = Clock::UnscaledNow();
  _MarkAt = _Start + _Plan.markMinutes * 60;
  SetAuto(InHuntingGround());
  const double leg = _Plan.gameMinutes * 60 / (_Plan.mapChanges + 1);
  for (int change = 0; change < _Plan.mapChanges; ++change) {
    PlayUntil(_Start + leg * (change + 1));
    ChangeMap();
  }
  PlayUntil(_Start + _Plan.gameMinutes * 60);

  SoakResult result;
  Check(result);
  result.mapChanges = _Legs;
  result.cuts = _CutsMade;
  result.cutsOnTheWay = _CutsOnTheWay;
  result.deaths = _Deaths;
  result.expGained = _Character->exp - exp;
  // Measured as the mark was: after a stay in the town.
  if (InHuntingGround()) ChangeMap();
  _Ui.Run(leg);
  result.heapAtMark = _HeapAtMark;
  result.heapAtEnd = HeapInUse();
  return result;
}

void Soak::PlayUntil(double end) {
  while (!Clock::Reached(end, TimeKind::Unscaled)) {
    double next = end;
    if (!_Cuts.empty()) next = std::min(next, _Start + _Cuts.back());
    _Ui.Run(std::clamp(next - Clock::UnscaledNow(), UiDriver::kFrameSeconds, kGlance));
    ReviveIfFallen();
    if (!_Cuts.empty() && Clock::Reached(_Start + _Cuts.back(), TimeKind::Unscaled)) {
      _Cuts.pop_back();
      CutAndReconnect();
    }
  }
}

void Soak::CutAndReconnect() {
  _Sandbox.Script().Cut();
  ++_CutsMade;
  _Ui.TapWhenReady("GlobalOk");
  _Ui.WaitUntil([&] { return _Character->IsOnline() && !GlobalPopup::Instance()->IsWaiting(); }, "the connection back",
                60);
  WaitUntilFree();
  ReviveIfFallen();
  SetAuto(InHuntingGround());
}

bool Soak::ReviveIfFallen() {
  if (!_Ui.IsShown("DeathResult/Restart")) return false;
  ++_Deaths;
  _Ui.TapWhenReady("DeathResult/Restart");
  _Ui.WaitUntil([] { return NetworkClient::Instance()->MapIndex == kTown; }, "the town", 20);
  WaitUntilFree();
  return true;
}

void Soak::WaitUntilFree() {
  _Ui.WaitForField();
  _Ui.WaitUntil([] { return !Battle::Instance()->MoveStop; }, "the end of the stop");
}

bool Soak::InHuntingGround() { return NetworkClient::Instance()->MapIndex != kTown; }

void Soak::ChangeMap() {
  const int32_t from = NetworkClient::Instance()->MapIndex;
  const int32_t destination = from != kTown ? kTown : _Departures++ % 2 == 0 ? kMeadow : kCrypt;
  ++_Legs;
  SetAuto(false);
  // Each map holds its own share of the heap, so both measures are taken on leaving the town.
  if (from == kTown && _HeapAtMark == 0 && Clock::Reached(_MarkAt, TimeKind::Unscaled)) _HeapAtMark = HeapInUse();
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
  // A cut that falls due on the way is made just after the step through the portal. The move may be lost with the
  // connection, and then the player steps through again.
  for (int attempt = 0; NetworkClient::Instance()->MapIndex != destination; ++attempt) {
    if (attempt == 3) throw DriverError(fmt::format("Could not reach the map {}", destination));
    SetAuto(false);
    sandbox::Staging(_Sandbox.World(), *_Character).Place(standAt);
    _Ui.Run(1);
    // Fallen on the way out of the crypt, the player is back in the town all the same.
    if (ReviveIfFallen() && destination == kTown) return;
    _Ui.TapAt(OnScreen(portal));
    if (!_Cuts.empty() && Clock::Reached(_Start + _Cuts.back(), TimeKind::Unscaled)) {
      _Cuts.pop_back();
      ++_CutsOnTheWay;
      _Ui.Step();
      CutAndReconnect();
      continue;
    }
    _Ui.WaitUntil([&] { return NetworkClient::Instance()->MapIndex == destination; }, "another map", 20);
  }
  WaitUntilFree();
}

void Soak::SetAuto(bool on) {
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
  fault(client != server,
        fmt::format("the client holds {} item rows, the sandbox {}, and they differ", client.size(), server.size()));
}

}  // namespace farland
