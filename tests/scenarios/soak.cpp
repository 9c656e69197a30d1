#include "tests/scenarios/soak.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <malloc.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/table_manager.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "foundation/master_pool.h"
#include "net/client/network_client.h"
#include "net/transport/format.h"
#include "protocol/messages/party.h"
#include "sandbox/field/staging.h"
#include "sandbox/messages/events.h"
#include "sandbox/messages/mail.h"
#include "sandbox/messages/party.h"
#include "sandbox/messages/quests.h"
#include "solo/directing_pauses.h"
#include "startup/loading/loading_ui.h"
#include "ui/features/events/state/event_reward_manager.h"
#include "ui/features/events/state/mail_manager.h"
#include "ui/features/events/view/attendance_ui.h"
#include "ui/features/events/view/mail_ui.h"
#include "ui/features/party/state/party_manager.h"
#include "ui/features/party/view/party_member_view.h"
#include "ui/features/party/view/party_ui.h"
#include "ui/features/quest/state/quest_commands.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_item_slot.h"
#include "ui/features/quest/view/quest_ui.h"
#include "ui/features/shop/view/shop_body.h"
#include "ui/features/shop/view/shop_controller.h"
#include "ui/features/shop/view/shop_inventory.h"
#include "ui/features/shop/view/shop_product.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/reward_displayer.h"
#include "world/entities/entity.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

constexpr int32_t kGunner = 10004, kFighter = 10001;
constexpr int32_t kTown = 1001, kMeadow = 1002, kCrypt = 1003;
constexpr int32_t kMerchant = 30001, kPotion = 11010101, kZen = 11040101, kPotionProduct = 1001;
constexpr int32_t kMirasCart = 2001;
constexpr std::string_view kFriend = "Bobby";
// Dying is part of a long hunt, and so is its notice: the run looks at the screen this often.
constexpr double kGlance = 5;
// How long the field must stay at rest before the player acts: back from a cut, a player who stands in a portal is
// taken through it a moment later.
constexpr double kSettle = 1;
constexpr int64_t kWeek = 7 * 86400;
// In the town, where the walk to the meadow starts; the heap and the textures are measured with this view at both ends.
constexpr Vec3 kToTheMeadow{11.5f, 0, 0.5f};
constexpr float kGateReach = 0.4f, kIconReach = 0.25f;
constexpr std::string_view kWaiting[] = {"SimpleServerProgress", "ServerProgress", "Progress", "SimpleProgress"};

Vec2 OnScreen(Vec3 point) { return Camera::Main()->WorldToScreen(point); }

// What a tap there lands on in the field, for a wait that is about to fail.
std::string PickedAt(Vec2 screenPoint) {
  const std::optional<RayHit> hit = FieldScene::Pick(screenPoint);
  return hit ? hit->Object->Path() : "nothing";
}

ItemManager& Items() { return *ItemManager::Instance(); }
QuestManager& QuestStore() { return *QuestManager::Instance(); }
PartyManager& PartyStore() { return *PartyManager::Instance(); }
ShopCommon& ShopWindowBody() { return ShopController::Instance()->ShopCommonScript(); }

using ItemRows = std::map<int64_t, std::tuple<int32_t, int64_t, int32_t, int32_t, int32_t>>;

ItemRows ClientItems() {
  ItemRows rows;
  for (const auto& item : Items().ItemInfoDictionary().Values()) {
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

bool IsAchievement(int32_t questIndex) {
  const auto row = TableManager::GetQuest(questIndex);
  return row && row->QuestType == TBL::QuestType_Achievement;
}

// The missions share the quest store, and have a book of their own.
bool IsMission(int32_t questIndex) {
  const auto row = TableManager::GetQuest(questIndex);
  return row && row->QuestType >= TBL::QuestType_Mission_Random_Day && row->QuestType <= TBL::QuestType_Mission_Month;
}

// Quests and achievements by index: whether rewarded, and the progress of one that runs.
using QuestRows = std::map<int32_t, std::tuple<bool, int64_t>>;

QuestRows ClientQuests(bool achievements) {
  QuestRows rows;
  for (const auto& quest : QuestStore().QuestDictionary().Values()) {
    if (IsMission(quest->QuestIndex) || IsAchievement(quest->QuestIndex) != achievements) continue;
    rows[quest->QuestIndex] = {quest->IsFinished(), quest->IsFinished() ? 0 : quest->ProgresValue};
  }
  return rows;
}

QuestRows ServerQuests(const std::vector<sandbox::QuestRecord>& records) {
  QuestRows rows;
  for (const sandbox::QuestRecord& quest : records) {
    rows[quest.index] = {quest.finished, quest.finished ? 0 : quest.progress};
  }
  return rows;
}

using MailRows = std::map<int64_t, std::tuple<int8_t, int32_t, int64_t>>;

MailRows ClientMails() {
  MailRows rows;
  for (const auto& mail : MailManager::Instance()->MailDataDictionary().Values()) {
    rows[mail->MailSeq] = {mail->MailType, mail->MailItemIndex, mail->MailItemCount};
  }
  return rows;
}

MailRows ServerMails(sandbox::Character& character) {
  MailRows rows;
  for (const sandbox::StoredMail& stored : character.Get<sandbox::Mailbox>().mails) {
    if (stored.expiresAt <= sandbox::World::UnixNow()) continue;
    rows[stored.mail.MailSeq] = {stored.mail.MailType, stored.mail.MailItemIndex, stored.mail.MailItemCount};
  }
  return rows;
}

// The keys whose rows differ, the client's row first, a few of them.
template <class Rows>
std::string Difference(const Rows& client, const Rows& server) {
  std::vector<std::string> lines;
  const auto show = [](const Rows& rows, const auto& key) {
    const auto found = rows.find(key);
    return found == rows.end() ? std::string("none") : fmt::format("{}", found->second);
  };
  std::set<typename Rows::key_type> keys;
  for (const auto* rows : {&client, &server}) {
    for (const auto& [key, row] : *rows) keys.insert(key);
  }
  for (const auto& key : keys) {
    if (show(client, key) != show(server, key) && lines.size() < 5) {
      lines.push_back(fmt::format("{}: {} against {}", key, show(client, key), show(server, key)));
    }
  }
  return fmt::format("{}", fmt::join(lines, "; "));
}

std::vector<double> Moments(std::mt19937& random, int count, double minutes) {
  std::uniform_real_distribution<double> moment(0, minutes * 60);
  std::vector<double> moments;
  for (int each = 0; each < count; ++each) moments.push_back(moment(random));
  std::ranges::sort(moments, std::greater{});
  return moments;
}

double Growth(size_t atMark, size_t atEnd) {
  if (atMark == 0) return 0;
  return (static_cast<double>(atEnd) - static_cast<double>(atMark)) * 100 / static_cast<double>(atMark);
}

}  // namespace

Vec2 ClearSpotOn(Vec3 point, float reach) {
  std::vector<Vec3> spots{point};
  for (const float x : {-reach, 0.f, reach}) {
    for (const float z : {-reach, 0.f, reach}) {
      if (x != 0 || z != 0) spots.push_back(point + Vec3(x, 0, z));
    }
  }
  for (const Vec3& spot : spots) {
    const std::optional<RayHit> hit = FieldScene::Pick(OnScreen(spot));
    if (!hit || !hit->Object->GetInParents<Entity>()) return OnScreen(spot);
  }
  return OnScreen(point);
}

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double SoakResult::GrowthPercent() const { return Growth(heapAtMark, heapAtEnd); }
double SoakResult::TextureGrowthPercent() const { return Growth(texturesAtMark, texturesAtEnd); }

double SoakResult::ClimbPerHour() const {
  // The median of the slopes between every two departures: an emptied atlas, which drops the heap by megabytes for
  // one stay, moves it little.
  std::vector<double> slopes;
  for (size_t first = 0; first < heapOnLeaving.size(); ++first) {
    for (size_t second = first + 1; second < heapOnLeaving.size(); ++second) {
      const auto& [early, before] = heapOnLeaving[first];
      const auto& [late, after] = heapOnLeaving[second];
      if (late > early) {
        slopes.push_back((static_cast<double>(after) - static_cast<double>(before)) * 60 / (late - early));
      }
    }
  }
  if (slopes.empty()) return 0;
  const auto middle = slopes.begin() + static_cast<ptrdiff_t>(slopes.size() / 2);
  std::ranges::nth_element(slopes, middle);
  return *middle;
}

std::string SoakResult::Summary() const {
  return fmt::format(
      "{:.1f} game minutes, {} map changes, {} cuts ({} on the way, {} on a request, {} errands broken off), {} "
      "deaths; "
      "{} purchases, {} sales, {} mails, {} attendance days, quests {} taken, {} given up, {} claimed, {} parties; "
      "heap {} -> {} ({:.2f} %, climbing {:.0f} bytes a game hour), textures {} -> {} ({:.2f} %), as the run left "
      "them heap {} -> {}, textures {} -> {}; clones out {} -> {}",
      gameMinutes, mapChanges, cuts, cutsOnTheWay, cutsOnARequest, errandsCut, deaths, purchases, sales, mailsTaken,
      attendanceDays, questsTaken, questsGivenUp, questsClaimed, partiesJoined, heapAtMark, heapAtEnd, GrowthPercent(),
      ClimbPerHour(), texturesAtMark, texturesAtEnd, TextureGrowthPercent(), heapHeldAtMark, heapHeldAtEnd,
      texturesHeldAtMark, texturesHeldAtEnd, clonesAtMark, clonesAtEnd);
}

Soak::Soak(SoakPlan plan)
    : _Plan(plan), _Random(plan.seed), _Listener([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) _Errors.emplace_back(line);
      }) {
  // What the sandbox hears would otherwise grow with the run, and count as the client's.
  _Sandbox.Script().StopRecording();
  if (_Plan.everyFrame) _Ui.ComposeEveryFrame();
  _Cuts = Moments(_Random, _Plan.cuts, _Plan.gameMinutes);
  _Changes = Moments(_Random, _Plan.mapChanges, _Plan.gameMinutes);
  _Midnights = Moments(_Random, _Plan.midnights, _Plan.gameMinutes);
  _Mails = Moments(_Random, _Plan.mails, _Plan.gameMinutes);
}

SoakResult Soak::Play() {
  _Ui.LaunchToTitle();
  const std::string playerId = _Ui.SignInAsGuest();
  sandbox::World& world = _Sandbox.World();
  _Character = &world.CreateCharacter(world.AccountOf(playerId), kGunner, "Anna");
  sandbox::FinishMainQuests(world, *_Character);
  sandbox::Staging(world, *_Character).SetLevel(40);
  _Character->inventory.Add(world, kZen, 5000);
  // The friend waits in the town all along, for a party.
  _Friend.emplace(_Ui, _Sandbox, kFighter, std::string(kFriend));
  _Friend->EnterWorld();
  _Ui.GoToCharacters();
  _Ui.EnterAs(_Character->nick);
  const int64_t exp = _Character->exp;
  const int16_t attended = _Character->Get<sandbox::EventBook>().attendanceCount;

  _Start = Clock::UnscaledNow();
  _MarkAt = _Start + _Plan.markMinutes * 60;
  try {
    WaitUntilFree();
    CloseBoard();
    RunErrands();
    SetAuto(InHuntingGround());
    for (; !_Changes.empty(); _Changes.pop_back()) {
      PlayUntil(_Start + _Changes.back());
      ChangeMap();
    }
    PlayUntil(_Start + _Plan.gameMinutes * 60);
    // Cuts fall one at a time, so some may still be due.
    while (!_Cuts.empty() || _CutArmed) PlayUntil(Clock::UnscaledNow() + kGlance);
  } catch (const DriverError& error) {
    throw DriverError(fmt::format("{:.1f} game minutes in, after {} cuts: {}", (Clock::UnscaledNow() - _Start) / 60,
                                  _Done.cuts, error.what()));
  }

  SoakResult result = _Done;
  Check(result);
  result.gameMinutes = (Clock::UnscaledNow() - _Start) / 60;
  result.expGained = _Character->exp - exp;
  result.attendanceDays = _Character->Get<sandbox::EventBook>().attendanceCount - attended;
  // Measured as the mark was: after a stay in the town.
  if (InHuntingGround()) ChangeMap();
  _Ui.Run(_Plan.gameMinutes * 60 / (_Plan.mapChanges + 1));
  const Measure end = MeasureAtRest();
  result.heapHeldAtEnd = end.heapHeld;
  result.texturesHeldAtEnd = end.texturesHeld;
  result.heapAtEnd = end.heap;
  result.texturesAtEnd = end.textures;
  result.clonesAtEnd = MasterPool::CountAllSpawned();
  if (result.heapAtMark != 0 && result.clonesAtEnd > result.clonesAtMark) {
    result.faults.push_back(
        fmt::format("{} clones are out of the master pool, {} at the mark", result.clonesAtEnd, result.clonesAtMark));
  }
  result.errors = _Errors;
  return result;
}

void Soak::PlayUntil(double end) {
  while (!Clock::Reached(end, TimeKind::Unscaled)) {
    double next = end;
    for (const auto* moments : {&_Cuts, &_Midnights, &_Mails}) {
      if (!moments->empty()) next = std::min(next, _Start + moments->back());
    }
    _Ui.Run(std::clamp(next - Clock::UnscaledNow(), UiDriver::kFrameSeconds, kGlance));
    Leak();
    if (Dropped()) Reconnect();
    ReviveIfFallen();
    CloseGuides();
    CloseBoard();
    LetTheWorldMove();
    if (CutIsDue()) Cut();
  }
}

void Soak::LetTheWorldMove() {
  const auto due = [&](std::vector<double>& moments) {
    if (moments.empty() || !Clock::Reached(_Start + moments.back(), TimeKind::Unscaled)) return false;
    moments.pop_back();
    return true;
  };
  sandbox::World& world = _Sandbox.World();
  if (due(_Midnights)) sandbox::CrossMidnight(world);
  if (due(_Mails)) {
    sandbox::SendMail(
        world, *_Character,
        {.MailMessage = "Mail_System_Attendance", .MailType = 1, .MailItemIndex = kPotion, .MailItemCount = 2}, kWeek);
  }
}

// A picture guide comes up once, when its moment comes (a heavy bag); the player pages through it.
void Soak::CloseGuides() {
  for (int page = 0; page < 10 && _Ui.IsShown("BaseImgGuider/ImgGuiderRightBtn"); ++page) {
    _Ui.TapWhenReady("BaseImgGuider/ImgGuiderRightBtn");
    _Ui.Run(0.5);
  }
}

// The board claims the day by itself; once it has, the player taps it away.
void Soak::CloseBoard() {
  if (!AttendanceUI::IsOpen()) return;
  _Ui.WaitUntil([&] { return Dropped() || EventRewardManager::Instance()->IsAttendance.Get(); }, "the day's claim");
  if (Dropped()) Reconnect();
  _Ui.Run(1.5);
  if (!AttendanceUI::IsOpen()) return;
  _BoardSeen = true;
  _Ui.TapWhenReady("GetRewardBtn");
  _Ui.WaitUntil([] { return !AttendanceUI::IsOpen(); }, "the board to close");
}

bool Soak::CutIsDue() const {
  return !_CutArmed && !_Cuts.empty() && Clock::Reached(_Start + _Cuts.back(), TimeKind::Unscaled);
}

void Soak::Cut() {
  // Only a hunt is sure to ask something soon.
  const bool hunting = InHuntingGround() && ActionButton::Instance()->IsAuto();
  if (!hunting || std::bernoulli_distribution(0.5)(_Random)) return CutNow();
  _Cuts.pop_back();
  _CutArmed = true;
  _Sandbox.Script().CutOnNextRequest(_Character->account);
}

void Soak::CutNow() {
  _Cuts.pop_back();
  _Sandbox.Script().Cut(_Character->account);
  _CutMade = true;
  _Ui.Step();
  Reconnect();
}

void Soak::BeforeRequest() {
  if (!CutIsDue()) return;
  _Cuts.pop_back();
  _CutArmed = true;
  _Sandbox.Script().CutOnNextRequest(_Character->account);
}

bool Soak::Dropped() const { return !_Character->IsOnline(); }

void Soak::Reconnect() {
  ++_Done.cuts;
  if (_CutMade) {
    _CutMade = false;
  } else if (_CutArmed && !_Sandbox.Script().IsCutOnRequestDue()) {
    _CutArmed = false;
    ++_Done.cutsOnARequest;
  } else {
    _Done.faults.push_back(
        fmt::format("the connection dropped by itself at {:.1f} game minutes", (Clock::UnscaledNow() - _Start) / 60));
  }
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
  ++_Done.deaths;
  _Ui.TapWhenReady("DeathResult/Restart");
  // The way back may be lost with the connection; back from the cut, the player is asked again.
  _Ui.WaitUntil([&] { return Dropped() || NetworkClient::Instance()->MapIndex == kTown; }, "the town", 20);
  if (Dropped()) {
    Reconnect();
  } else {
    WaitUntilFree();
  }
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
  ++_Done.mapChanges;
  SetAuto(false);
  // Each map holds its own share of the heap, so both measures are taken on leaving the town, once both hunting
  // grounds and the attendance board have been seen.
  const double minute = (Clock::UnscaledNow() - _Start) / 60;
  if (from == kTown && _Done.heapAtMark == 0 && Clock::Reached(_MarkAt, TimeKind::Unscaled) && _Departures > 2 &&
      (_BoardSeen || _Plan.midnights == 0)) {
    const Measure mark = MeasureAtRest();
    _Done.heapHeldAtMark = mark.heapHeld;
    _Done.texturesHeldAtMark = mark.texturesHeld;
    _Done.heapAtMark = mark.heap;
    _Done.texturesAtMark = mark.textures;
    _Done.clonesAtMark = MasterPool::CountAllSpawned();
    // As every other departure is taken: with the atlas as the run left it.
    _Done.heapOnLeaving.emplace_back(minute, mark.heapHeld);
  } else if (from == kTown && _Done.heapAtMark != 0) {
    _Done.heapOnLeaving.emplace_back(minute, HeapInUse());
  }
  // A tap on the ground walks to the middle of its cell, so a gate answers one anywhere in its own; the meadow's icon
  // is smaller.
  if (from == kTown && destination == kMeadow) {
    Travel(kToTheMeadow, {16.5f, 0, 0.5f}, kGateReach, destination);
  } else if (from == kTown && destination == kCrypt) {
    Travel({0.5f, 0, 12.5f}, {0.5f, 0, 16.5f}, kGateReach, destination);
  } else if (from == kMeadow) {
    Travel({-24.5f, 0, -1.5f}, SceneObject::FindAnywhere("ScaleIcon")->Position(), kIconReach, destination);
  } else {
    Travel({-14.5f, 0, -12.5f}, {-16.5f, 0, -12.5f}, kGateReach, destination);
  }
  if (!InHuntingGround()) RunErrands();
  SetAuto(InHuntingGround());
}

void Soak::Travel(Vec3 standAt, Vec3 portal, float reach, int32_t destination) {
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
    if (Dropped()) Reconnect();
    if (ReviveIfFallen()) continue;
    const Vec2 tap = ClearSpotOn(portal, reach);
    const std::string landedOn = PickedAt(tap);
    _Ui.TapAt(tap);
    _Ui.Step();
    _Ui.WaitUntil([&] { return arrived() || CutIsDue() || Dropped() || _Ui.IsShown("DeathBlocker"); },
                  fmt::format("another map (the tap landed on {})", landedOn), 20);
    if (ReviveIfFallen()) continue;
    if (CutIsDue() && !Dropped()) {
      ++_Done.cutsOnTheWay;
      CutNow();
    } else if (Dropped()) {
      Reconnect();
    }
  }
  WaitUntilFree();
}

void Soak::SetAuto(bool on) {
  // One who falls just then is back in the town, where nobody hunts.
  if (ReviveIfFallen()) on = on && InHuntingGround();
  CloseGuides();
  CloseBoard();
  if (ActionButton::Instance()->IsAuto() != on) _Ui.Tap("Auto");
}

void Soak::RunErrands() {
  _Ui.WaitForHidden("MapBanner");
  for (const auto errand : {&Soak::Shop, &Soak::Mail, &Soak::Quests, &Soak::Party}) {
    Errand(errand);
  }
}

void Soak::Errand(void (Soak::*errand)()) {
  try {
    (this->*errand)();
  } catch (const Interrupted&) {
    ++_Done.errandsCut;
    Reconnect();
    LeaveWindows();
  }
  _Friend->Forget();
}

void Soak::Await(const std::function<bool()>& condition, std::string_view what, double seconds) {
  _Ui.WaitUntil([&] { return Dropped() || condition(); }, what, seconds);
  if (Dropped()) throw Interrupted{};
}

void Soak::Confirm(std::string_view question) {
  _Ui.WaitForText(question);
  _Ui.Run(0.3);
  BeforeRequest();
  _Ui.Tap("Button_OK");
}

// Each claim shows what it brought until a tap.
void Soak::DismissRewards() {
  _Ui.Run(2);
  if (!RewardDisplayer::Instance()->Opened()) return;
  _Ui.TapAt({640, 100});
  _Ui.WaitUntil([] { return !RewardDisplayer::Instance()->Opened(); }, "the reward display to close");
}

void Soak::LeaveWindows() {
  DismissRewards();
  // An invitation that the cut took stays asked, for another try.
  if (_Ui.IsShown("InvitePartyWindow")) _Ui.Tap("InvitePartyCancelBtn");
  for (int presses = 0; presses < 5 && WindowBase::AnyOpen(UIType::FULL); ++presses) {
    _Ui.PressBack();
    _Ui.Run(0.5);
  }
}

// Potions bought at the merchant's, and a piece of the hunt's loot sold, or a potion when there is none.
void Soak::Shop() {
  Battle::Instance()->NpcClickProcess(kMerchant, 7, false);
  Await(ShopController::IsOpen, "the shop");
  _Ui.Run(0.5);
  const int64_t potions = Items().GetItemCountByIndex(kPotion);
  for (int tap = 0; tap < 3; ++tap) _Ui.Tap(ShopWindowBody().Product().GetProductItemSlot(kPotionProduct)->Object());
  _Ui.Tap("Buy");
  Confirm("Buy the items in the cart?");
  Await([&] { return Items().GetItemCountByIndex(kPotion) == potions + 3; }, "the purchase");
  ++_Done.purchases;

  _Ui.Tap("ShopType_Sell");
  _Ui.Run(0.2);
  Ref<ShopItemSlot> sold;
  for (const auto& slot : ShopWindowBody().Inventory().ShownSlots()) {
    const auto item = Items().GetItemBySeq(slot->ItemSeq);
    const auto row = item ? TableManager::GetItem(item->ItemIndex) : nullptr;
    if (!row || item->IsEquipped() || item->ItemLock != 0) continue;
    if (row->ItemUseType == TBL::ItemUseType_Equip || (!sold && item->ItemIndex == kPotion)) sold = slot;
  }
  if (sold) {
    const int64_t seq = sold->ItemSeq, before = Items().GetItemBySeq(seq)->ItemAmount;
    _Ui.Tap(sold->Object());
    _Ui.Tap(sold->Object());
    _Ui.Tap("Sell");
    Confirm("Sell the items in the cart?");
    Await(
        [&] {
          const auto left = Items().GetItemBySeq(seq);
          return !left || left->ItemAmount < before;
        },
        "the sale");
    ++_Done.sales;
  }
  ShopController::Instance()->ExitShop();
  _Ui.Run(0.5);
}

// Both tabs of the mailbox, all at once.
void Soak::Mail() {
  if (MailManager::Instance()->GetMailCount() == 0) return;
  _Ui.Tap("ExtendBtn");
  _Ui.Run(0.5);
  _Ui.TapText("Mail");
  Await(MailUI::IsOpen, "the mailbox");
  _Ui.Run(0.5);
  for (const std::string_view tab : {"MailToggle", "SystemToggle"}) {
    _Ui.Tap(tab);
    _Ui.Run(0.3);
    const int rows = MailUI::Instance()->RowCount();
    if (rows == 0) continue;
    BeforeRequest();
    _Ui.Tap("AllReceiveBtn");
    Await([] { return !MailUI::Instance()->IsAllReceiveMode(); }, "the mail", 30);
    _Done.mailsTaken += rows - MailUI::Instance()->RowCount();
    DismissRewards();
  }
  LeaveWindows();
}

void Soak::OpenQuests() {
  _Ui.Tap("QuestBtn");
  Await(QuestUI::IsOpen, "the quest window");
  _Ui.Run(0.5);
}

// The merchant's side quest: taken, claimed once its hunt is done, or now and then given up before; and every stage of
// an achievement whose goal is met. The player looks the quests over on each stay.
void Soak::Quests() {
  if (!QuestStore().GetQuestInfo(kMirasCart)) {
    BeforeRequest();
    quest::ReqStartQuest(kMirasCart);
    Await([] { return QuestStore().GetQuestInfo(kMirasCart) != nullptr; }, "the quest");
    ++_Done.questsTaken;
  }
  OpenQuests();
  const auto cart = QuestStore().GetQuestInfo(kMirasCart);
  const bool clear = QuestStore().IsQuestClear(kMirasCart);
  if (!cart->IsFinished() && (clear || std::bernoulli_distribution(0.3)(_Random))) {
    _Ui.Tap(QuestUI::Instance()->MainEntryOf(kMirasCart)->Object());
    _Ui.Run(0.2);
    if (clear) {
      _Ui.WaitForShown("RewardBtn");
      BeforeRequest();
      _Ui.Tap("RewardBtn");
      Await([] { return QuestStore().GetQuestInfo(kMirasCart)->IsFinished(); }, "the reward");
      ++_Done.questsClaimed;
      _Ui.Run(2.5);  // The reward window closes by itself.
    } else {
      _Ui.Tap("GiveUpBtn");
      Confirm("Give up this quest?");
      Await([] { return !QuestStore().GetQuestInfo(kMirasCart); }, "the give-up");
      ++_Done.questsGivenUp;
    }
  }
  const auto claimable = [] {
    for (const auto& quest : QuestStore().QuestDictionary().Values()) {
      if (IsAchievement(quest->QuestIndex) && quest->CompletedState && !quest->Reward) return quest->QuestIndex;
    }
    return 0;
  };
  _Ui.Tap("Toggle_Achievement");
  _Ui.Run(0.5);
  for (int32_t stage = claimable(); stage != 0; stage = claimable()) {
    BeforeRequest();
    _Ui.Tap("StateBtn");
    Await([&] { return claimable() != stage; }, "the achievement");
    ++_Done.questsClaimed;
    _Ui.Run(0.5);
  }
  LeaveWindows();
}

// Without a party, one is made and the friend invited; in one, it is now and then left.
void Soak::Party() {
  const auto row = [](std::string_view name) { return PartyUI::Instance()->FindPartyMember(std::string(name)); };
  if (PartyStore().IsExistparty() && std::bernoulli_distribution(0.7)(_Random)) return;
  if (!PartyUI::Instance()->Opened()) _Ui.Tap("PartyToggle");
  Await([] { return PartyUI::Instance()->Opened(); }, "the party panel");
  if (PartyStore().IsExistparty()) {
    _Ui.Tap(*row(_Character->nick)->Object().Find("OutBtn"));
    _Ui.WaitForShown("Button_OK");
    BeforeRequest();
    _Ui.Tap("Button_OK");
    Await([] { return !PartyStore().IsExistparty(); }, "the party's end");
    return;
  }
  BeforeRequest();
  _Ui.Tap("MakePartyBtn");
  Await([] { return PartyStore().IsExistparty(); }, "the new party");
  _Ui.Tap(*row("")->Object().Find("InvitePartyBtn"));
  _Ui.WaitForShown("InvitePartyWindow");
  _Ui.Type("InputFieldInviteParty", std::string(kFriend));
  BeforeRequest();
  _Ui.Tap("InvitePartyOkBtn");
  Await([&] { return !_Friend->Received<STC_PARTY_INVITE_TO_RESPONSER_NTF>().empty(); }, "the invitation");
  const auto invitation = _Friend->Received<STC_PARTY_INVITE_TO_RESPONSER_NTF>().back();
  _Friend->Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = invitation.InviteIndex, .Flag = true});
  Await([&] { return row(kFriend) != nullptr; }, "the friend's row");
  ++_Done.partiesJoined;
}

// The atlas is a cache, and what it holds says little of a leak: a page or two, by how fast its pages filled since it
// last started afresh, and the loading screen's backdrop and logo (7.3 MB, with the device stand-in's copy of them in
// the heap) only if a map has been loaded since then. So both ends are measured in one state, one that a player's
// phone knows: she stands on one spot of the town, the graphics device is reset as when the game comes back to the
// front, and the view is drawn again until every picture that it shows is placed. A leak of the heap stays a leak
// through that, and so do pictures that pile up on the screen; what the atlas held before is kept beside.
Soak::Measure Soak::MeasureAtRest() {
  _Friend->Forget();  // what he heard is the run's own record, as the sandbox's would be
  Measure measure{.heapHeld = HeapInUse(), .texturesHeld = _Ui.DeviceTextureBytes(), .heap = 0, .textures = 0};
  sandbox::Staging(_Sandbox.World(), *_Character).Place(kToTheMeadow);
  _Ui.Run(1);
  if (Dropped()) Reconnect();
  EngineLocal<Atlas>().Clear();
  _Ui.Run(2);
  EngineLocal<Atlas>().FinishRasterising();
  _Ui.Run(1);
  _Friend->Forget();
  measure.heap = HeapInUse();
  measure.textures = _Ui.DeviceTextureBytes();
  return measure;
}

void Soak::Leak() {
  // In blocks, as a leak of records would be, so that the allocator's own share of each stays small.
  constexpr size_t kBlock = 16 * 1024;
  const auto due = static_cast<size_t>((Clock::UnscaledNow() - _Start) / 3600 * static_cast<double>(_Plan.leakPerHour));
  for (; _LeakedBytes + kBlock <= due; _LeakedBytes += kBlock) _Leaked.emplace_back(kBlock, 'x');
}

void Soak::Check(SoakResult& result) {
  SetAuto(false);
  _Ui.Run(5);
  const auto fault = [&](bool wrong, std::string_view what) {
    if (wrong) result.faults.emplace_back(what);
  };
  fault(GlobalPopup::Instance()->IsWaiting(), "a spinner is up");
  for (const std::string_view waiting : kWaiting) fault(_Ui.IsShown(waiting), fmt::format("{} is up", waiting));
  fault(LoadingUI::Instance()->IsShown(), "the loading screen is up");
  fault(Battle::Instance()->InputBlock, "input is blocked");
  fault(Battle::Instance()->MoveStop, "the player may not move");
  fault(DirectingPauses::Get().LogicPause || DirectingPauses::Get().InputPause, "a sequence holds the field");
  fault(_Ui.IsShown("DeathBlocker"), "the death blocker is up");
  fault(EntityManager::MyUnit() == nullptr || EntityManager::MyUnit()->IsDeath(), "the player lies dead");
  fault(WindowBase::AnyOpen(UIType::FULL), "a window is open");
  fault(_Ui.IsShown("Button_OK"), "a popup waits for an answer");
  fault(NetworkClient::Instance()->PendingCount() != 0,
        fmt::format("{} requests wait for an answer", NetworkClient::Instance()->PendingCount()));
  fault(Factory::FACTORY().InUse() != 0, fmt::format("{} packets are out of the pool", Factory::FACTORY().InUse()));

  const ItemRows clientItems = ClientItems(), serverItems = ServerItems(*_Character);
  result.itemRows = serverItems.size();
  fault(clientItems != serverItems,
        fmt::format("the client's bag differs from the sandbox's: {}", Difference(clientItems, serverItems)));
  const QuestRows clientQuests = ClientQuests(false), serverQuests = ServerQuests(sandbox::QuestRecords(*_Character));
  const QuestRows clientStages = ClientQuests(true),
                  serverStages = ServerQuests(sandbox::AchievementRecords(*_Character));
  result.questRows = serverQuests.size() + serverStages.size();
  fault(clientQuests != serverQuests,
        fmt::format("the client's quests differ from the sandbox's: {}", Difference(clientQuests, serverQuests)));
  fault(clientStages != serverStages,
        fmt::format("the client's achievements differ from the sandbox's: {}", Difference(clientStages, serverStages)));
  const MailRows clientMails = ClientMails(), serverMails = ServerMails(*_Character);
  result.mailRows = serverMails.size();
  fault(clientMails != serverMails,
        fmt::format("the client's mail differs from the sandbox's: {}", Difference(clientMails, serverMails)));
  std::set<std::string> clientParty, serverParty;
  for (const auto& member : PartyStore().PartyMemberDictionary().Values()) clientParty.insert(member->MemberName);
  for (const std::string& nick : sandbox::PartyMemberNicks(_Sandbox.World(), _Character->nick))
    serverParty.insert(nick);
  fault(clientParty != serverParty,
        fmt::format("the client's party is {}, the sandbox's {}", clientParty, serverParty));
}

}  // namespace farland
