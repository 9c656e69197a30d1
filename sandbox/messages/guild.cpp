// Guilds, kept across the sandbox's clients. Two guilds are there from the start, with members who never log in.
// Every change reaches the members who are on line through the broadcasts that the real server sends; an answer
// always goes before the broadcasts of the same change. Names are looked up regardless of letter case.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "data/tables/groups/guild_table.h"
#include "data/tables/groups/vars_table.h"
#include "engine/scene/clock.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_level.h"
#include "protocol/messages/guild_member.h"
#include "protocol/messages/guild_setting.h"
#include "protocol/messages/guild_war.h"
#include "protocol/messages/inventory.h"
#include "sandbox/field/field.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/guild.h"
#include "support/date_time.h"
#include "support/strings.h"
#include "support/utf16.h"

namespace farland::sandbox {
namespace {

using Grade = FarlandProtocol::GuildMemberGradeType;
using GuildTables = TBL::FLM_Guild::RootObject;

// The item that founding a guild is paid with.
constexpr int32_t kZen = 11040101;

// A member or an applicant, known by nick. It carries its own class and level rather than pointing
// at a Character, so a guild can hold members that no character stands behind.
struct Member {
  std::string nick;
  int32_t classIndex = 10001;
  int32_t level = 1;
  int32_t point = 0;
  int32_t weekPoint = 0;
  int32_t attendanceTime = 0;  // yyMMddHH of the last check-in, in the server's local time
  Grade grade = Grade::Member;
  // Unix seconds, set by the Logout hook.
  int64_t logOutTime = 0;
  // Donations still allowed. A check-in refills it, and so does joining, unless the member left
  // earlier in the same check-in period.
  int8_t donateLeft = 0;
};

// A guild has exactly one Master at all times, and Master() relies on it. Joining always gives the
// grade Member, the master can neither leave nor be kicked, grade changes cannot touch or make a
// master, and handing over leadership sets both grades together.
struct Guild {
  int32_t seq = 0;
  std::string name;
  int32_t level = 1;
  int32_t point = 0;
  int16_t skillPoint = 0;
  int16_t today = 0;
  int16_t yesterday = 0;
  std::string introduce;
  std::string notice;
  int32_t emblem = 1;
  bool autoJoin = true;
  // Pointers from Find and references from Me point into this vector, so they must not be used
  // after a member is added or removed.
  std::vector<Member> members;
  // Complete member records made at the time of applying, moved into the members on acceptance.
  std::vector<Member> applicants;
  std::vector<int32_t> skills;
  // Oldest first; Record drops from the front.
  std::vector<Boxed<GuildHistoryInfoT>> history;
  std::vector<std::string> attacks;      // the guilds that this one declared war on
  std::map<std::string, int32_t> kills;  // by the lower-cased name of a guild at war: its members felled by ours
  // Those who went, as they were: one who comes back the same day has checked in and donated already.
  std::map<std::string, Member> gone;

  // Exact match on the nick, nullptr if it is not a member. Guild names are the ones compared
  // without regard to case.
  Member* Find(const std::string& nick) {
    const auto found = std::ranges::find(members, nick, &Member::nick);
    return found == members.end() ? nullptr : &*found;
  }
  const Member& Master() const { return *std::ranges::find(members, Grade::Master, &Member::grade); }
};

// A list, because handlers hold references to guilds while others are founded or ended: adding or
// removing one guild leaves the others where they are.
struct Guilds {
  std::list<Guild> all;
  // Counts up and is not taken back when a guild ends, so a number is not used twice.
  int32_t lastSeq = 0;
  bool seeded = false;
};

bool SameName(std::string_view a, std::string_view b) { return ToLower(std::string(a)) == ToLower(std::string(b)); }

// Makes a member who was last seen the given days and one hour ago: 3 days gives 3 * 86400 + 3600
// = 262800 seconds. A quarter of the points counts as this week's, rounded down, so 150 gives 37.
Member Absent(std::string nick, int32_t classIndex, int32_t level, Grade grade, int32_t point, int64_t daysAway) {
  return {.nick = std::move(nick),
          .classIndex = classIndex,
          .level = level,
          .point = point,
          .weekPoint = point / 4,
          .grade = grade,
          .logOutTime = World::UnixNow() - daysAway * 86400 - 3600,
          .donateLeft = 0};
}

void Seed(World& world, Guilds& guilds) {
  // Set first, so that a call to All during the seeding would not seed again.
  guilds.seeded = true;
  Guild owls{.seq = ++guilds.lastSeq,
             .name = "Owls",
             .level = 3,
             .point = 900,
             .skillPoint = 4,
             .today = 1,
             .yesterday = 4,
             .introduce = "Night hunters of the old forest. Friendly, and we help new adventurers.",
             .notice = "Check in every day, and donate when you can.",
             .emblem = 2,
             .autoJoin = false};
  owls.members = {Absent("Hedwig", 10003, 30, Grade::Master, 4200, 0), Absent("Bubo", 10001, 24, Grade::Elder, 2600, 1),
                  Absent("Athene", 10002, 18, Grade::Member, 900, 3),
                  Absent("Strix", 10004, 12, Grade::Member, 150, 9)};
  owls.skills = {101, 102};
  // The messages follow the form that Record gets from the handlers: a bare nick, or for a change
  // of authority the nick, a comma and the number of the grade.
  owls.history = {GuildHistoryInfoT{.MessageKey = "Guild_History_Create", .Message = "Hedwig"},
                  GuildHistoryInfoT{.MessageKey = "Guild_History_Join", .Message = "Bubo"},
                  GuildHistoryInfoT{.MessageKey = "Guild_History_AuthorityChange", .Message = "Bubo,2"}};
  Guild crows{.seq = ++guilds.lastSeq,
              .name = "Crows",
              .level = 2,
              .point = 320,
              .skillPoint = 8,
              .introduce = "Loud, many, and never far from a fight.",
              .notice = "Meet at the town gate.",
              .emblem = 3,
              .autoJoin = true};
  crows.members = {Absent("Corvus", 10004, 27, Grade::Master, 3100, 0),
                   Absent("Raven", 10005, 21, Grade::Elder, 1200, 2), Absent("Rook", 10006, 15, Grade::Member, 400, 1)};
  crows.history = {GuildHistoryInfoT{.MessageKey = "Guild_History_Create", .Message = "Corvus"}};
  guilds.all.push_back(std::move(owls));
  guilds.all.push_back(std::move(crows));
  (void)world;
}

// The way to the guilds for all code here. It seeds on first use, so reading world.Get<Guilds>()
// directly could miss the first two guilds.
Guilds& All(World& world) {
  Guilds& guilds = world.Get<Guilds>();
  if (!guilds.seeded) Seed(world, guilds);
  return guilds;
}

// The name may come in any letter case; callers go on with the spelling in the guild found, which
// is the one stored in attacks.
Guild* FindGuild(World& world, std::string_view name) {
  for (Guild& guild : All(world).all) {
    if (SameName(guild.name, name)) return &guild;
  }
  return nullptr;
}

// Searches every roster, as a character keeps no pointer to its guild. Returns the first match,
// which is the only one as long as joining and founding check for an existing membership.
Guild* GuildOf(World& world, const std::string& nick) {
  for (Guild& guild : All(world).all) {
    if (guild.Find(nick)) return &guild;
  }
  return nullptr;
}

// Nullptr for an unknown nick and for a character that is not on line, so the invented members of
// the seeded guilds are simply passed over when messages go out.
Character* Playing(World& world, const std::string& nick) {
  Character* character = world.FindCharacter(nick);
  return character && character->IsOnline() ? character : nullptr;
}

// Sends to the members on line according to the roster at this moment. Whether someone who joins
// or leaves hears the news therefore depends on whether the roster changed before the call. Pass a
// nick as `except` to leave out the one the news is about.
template <class Value>
void Tell(World& world, const Guild& guild, const Value& message, const std::string& except = "") {
  for (const Member& member : guild.members) {
    if (member.nick == except) continue;
    if (Character* character = Playing(world, member.nick)) character->Send(message);
  }
}

// Goes to everybody on line, in a guild or not, but over the chat connection, so those without one
// are skipped.
template <class Value>
void TellChat(World& world, const Value& message) {
  for (Character* listener : world.OnlineCharacters()) {
    if (listener->account.chat) listener->account.chat->Send(message);
  }
}

// The server's local time, and its day.
DateTime LocalNow() {
  return DateTime::FromUnixSeconds(World::UnixNow() +
                                   std::chrono::duration_cast<std::chrono::seconds>(Clock::UtcOffset()).count());
}

// Eight digits, which fit an int32_t. Minutes are lost, so the stamp tells the hour of a check-in
// and no more.
int32_t Stamp(DateTime time) { return std::stoi(time.Format("yyMMddHH")); }

// A member checks in once per guild day, which begins at the hour Guild_FreeResetTime. Zero means
// never checked in and is always allowed; a stamp that cannot be parsed is not.
bool MayCheckIn(World& world, const Member& member) {
  if (member.attendanceTime == 0) return true;
  const auto last = DateTime::ParseExact(std::to_string(member.attendanceTime), "yyMMddHH");
  // Counted from midnight after the last check-in, not 24 hours from it. With a reset hour of 5, a
  // check-in at 22:00 allows the next one at 05:00, 7 hours later, while one at 02:00 has to wait
  // until 05:00 of the following day, 27 hours later.
  return last && LocalNow() >= last->AddDays(1).Date().AddHours(world.Vars().Guild_FreeResetTime);
}

// Online is worked out at the time of the call, so a description should be made when it is sent
// and not kept.
GuildUserInfoT Describe(World& world, const Member& member) {
  return {.CharNick = member.nick,
          .CharacterIndex = member.classIndex,
          .CharacterLevel = member.level,
          .GuildPoint = member.point,
          .GuildWeekPoint = member.weekPoint,
          .GuildAttendanceTime = member.attendanceTime,
          .GradeType = member.grade,
          .Online = Playing(world, member.nick) != nullptr,
          .LogOutTime = member.logOutTime,
          .DonateCount = member.donateLeft};
}

// Needs a guild that already has its master, so a new guild must get its first member before it is
// described.
SummaryGuildInfoT Summary(const Guild& guild) {
  return {.GuildName = guild.name,
          .GuildLevel = guild.level,
          .MasterName = guild.Master().nick,
          .Emblem = guild.emblem,
          .Introduce = guild.introduce,
          .Notice = guild.notice,
          .GuildPoint = guild.point,
          .CurrentUserCnt = static_cast<int16_t>(guild.members.size()),
          .AutoJoin = guild.autoJoin,
          .GuildSkillPoint = guild.skillPoint,
          .GuildToDayAttendance = guild.today,
          .GuildYesterDayAttendance = guild.yesterday};
}

GuilWarInfoT WarInfo(const Guild& guild) {
  return {.WarGuildName = guild.name,
          .WarGuildLevel = guild.level,
          .WarGuildEmblem = guild.emblem,
          .WarGuildCurUser = static_cast<int16_t>(guild.members.size())};
}

GuildInfoT Data(const Guild& guild) { return {.GuildSeq = guild.seq, .SummaryGuildData = Summary(guild)}; }

std::vector<Boxed<GuildUserInfoT>> Roster(World& world, const Guild& guild) {
  std::vector<Boxed<GuildUserInfoT>> roster;
  for (const Member& member : guild.members) roster.push_back(Describe(world, member));
  return roster;
}

// Everything a member's client needs to know of its guild, sent at login and on joining. Wars are
// listed by who declared them: the guild's own declarations as attacks, those of others as
// defence. Two guilds that declared on each other appear in both lists.
STC_GUILD_INFO_NTFT Info(World& world, const Guild& guild) {
  STC_GUILD_INFO_NTFT info{
      .GuildData = Data(guild), .MemberList = Roster(world, guild), .GuildSkillList = guild.skills};
  for (const std::string& target : guild.attacks) {
    if (const Guild* other = FindGuild(world, target)) info.GuildAttackWarList.push_back(WarInfo(*other));
  }
  for (const Guild& other : All(world).all) {
    // An exact comparison is enough, because attacks holds the names as the guilds themselves
    // spell them.
    if (std::ranges::find(other.attacks, guild.name) != other.attacks.end()) {
      info.GuildDefenceWarList.push_back(WarInfo(other));
    }
  }
  return info;
}

void Record(World& world, Guild& guild, std::string key, std::string message) {
  guild.history.push_back(GuildHistoryInfoT{.MessageKey = std::move(key), .Message = std::move(message)});
  // At least one entry is kept even if the table says 0. Dropping a single one is enough, as each
  // call adds only one.
  const auto limit = static_cast<size_t>(std::max<uint32_t>(world.Vars().Guild_History_Limit_Cnt, 1));
  if (guild.history.size() > limit) guild.history.erase(guild.history.begin());
}

// What the character shows over its head, and what its sheet says at the next login.
void ShowMembership(World& world, Character& character, const Guild* guild) {
  character.guildName = guild ? guild->name : "";
  character.guildEmblem = guild ? guild->emblem : 0;
  // The sheet is changed even if the character is in no field; only the broadcast below needs one.
  SheetOf(character).GuildSeq = guild ? guild->seq : 0;
  Actor& actor = ActorOf(world, character);
  if (!actor.field) return;
  if (guild) {
    actor.field->Broadcast(STC_GUILD_JOIN_SECTOR_BRCT{
        .EntityID = actor.id, .GuildName = guild->name, .GuildEmblem = static_cast<int8_t>(guild->emblem)});
  } else {
    actor.field->Broadcast(STC_GUILD_OUT_SECTOR_BRCT{.EntityID = actor.id});
  }
}

// Builds the record of someone who joins, applies or founds. Points start at nothing, also for a
// former member.
Member MemberFrom(World& world, const Guild& guild, Character& character, Grade grade) {
  Member member{.nick = character.nick,
                .classIndex = character.unitIndex,
                .level = character.level,
                .grade = grade,
                .donateLeft = static_cast<int8_t>(world.Vars().GuildDonate_DailyCnt)};
  // One who left and returns before the next check-in is due gets back the old stamp and the
  // donations left, so leaving and rejoining earns no second check-in. Once a check-in is due
  // again, the record starts fresh.
  if (const auto was = guild.gone.find(character.nick); was != guild.gone.end() && !MayCheckIn(world, was->second)) {
    member.attendanceTime = was->second.attendanceTime;
    member.donateLeft = was->second.donateLeft;
  }
  return member;
}

// The member joins: the guild's information to it, the news to the others.
void Join(World& world, Guild& guild, Member member) {
  // Copied, since the member is moved into the roster two lines on and the name is needed to the
  // end.
  const std::string nick = member.nick;
  // Whatever grade the record carries, a newcomer starts at the bottom. This is why founding a
  // guild does not go through here.
  member.grade = Grade::Member;
  guild.members.push_back(std::move(member));
  // Withdraws the applications to every guild, this one included, so no other guild can still
  // accept someone who has joined.
  for (Guild& other : All(world).all) std::erase_if(other.applicants, [&](const Member& m) { return m.nick == nick; });
  Record(world, guild, "Guild_History_Join", nick);
  // Described from the roster, after the move. The newcomer is left out because it gets the whole
  // roster in Info below.
  Tell(world, guild, STC_GUILD_ADD_BRCT{.MemberData = Describe(world, *guild.Find(nick))}, nick);
  if (Character* character = world.FindCharacter(nick)) {
    ShowMembership(world, *character, &guild);
    character->Send(Info(world, guild));
  }
}

void Remove(World& world, Guild& guild, const std::string& nick, bool kicked) {
  // The record is saved before the erase, for MemberFrom to find if the member returns. Take care
  // that `nick` does not refer to a name inside the roster, since the erase would destroy it.
  if (const Member* member = guild.Find(nick)) guild.gone.insert_or_assign(nick, *member);
  std::erase_if(guild.members, [&](const Member& member) { return member.nick == nick; });
  Record(world, guild, kicked ? "Guild_History_Kick" : "Guild_History_Leave", nick);
  // The one who went is no longer in the roster and does not get this; a kicked one gets its own
  // notice below.
  Tell(world, guild, STC_GUILD_DELETE_BRCT{.KickFlag = kicked, .DeleteName = nick});
  if (Character* character = world.FindCharacter(nick)) {
    ShowMembership(world, *character, nullptr);
    if (kicked) character->Send(STC_GUILD_KICK_NTFT{});
  }
}

// Enough experience raises the guild, and each level brings skill points.
void CheckLevel(World& world, Guild& guild) {
  const auto& levels = world.Table<GuildTables>().GuildLevel;
  bool raised = false;
  // A loop, as one gain may be worth several levels. With rows of NextExp 0 and NeedExp 100, then
  // 100 and 200, a guild of level 1 with 350 points passes 100 and 300 and reaches level 3. A
  // missing row or a NeedExp of 0 ends it, and the sum is taken in 64 bits so that it cannot
  // overflow.
  for (auto row = levels.Find(guild.level);
       row && row->NeedExp > 0 && guild.point >= int64_t{row->NextExp} + row->NeedExp; row = levels.Find(guild.level)) {
    const auto next = levels.Find(guild.level + 1);
    // At the last level in the table the points go on growing, but the level stays.
    if (!next) break;
    ++guild.level;
    guild.skillPoint = static_cast<int16_t>(guild.skillPoint + next->GiveSkillPoint);
    raised = true;
  }
  // One broadcast with the final level covers all the levels gained.
  if (!raised) return;
  Tell(world, guild,
       STC_GUILD_LEVEL_UP_BRCT{.GuildLevel = static_cast<int16_t>(guild.level),
                               .GuildPoint = guild.point,
                               .GuildSkillPoint = guild.skillPoint,
                               .GuildToDayAttendance = guild.today,
                               .GuildYesterDayAttendance = guild.yesterday});
}

// What a member does for the guild counts for both.
void Earn(Guild& guild, Member& member, int32_t points) {
  member.point += points;
  member.weekPoint += points;
  guild.point += points;
}

// The first step of the handlers that need a membership: it refuses the request if the player has
// no guild. The reference holds until the guild itself is removed.
Guild& MyGuild(const Call& call) {
  Guild* guild = GuildOf(call.world, call.Player().nick);
  Require(guild, ErrorCode::eFailure_Guild_NotJoinedGuild);
  return *guild;
}

// Finds the player without a check, so the guild has to be the one that MyGuild returned for the
// same call.
Member& Me(const Call& call, Guild& guild) { return *guild.Find(call.Player().nick); }

// Relies on the order of the grades, Member below Elder below Master, so asking for Elder lets the
// master through too.
void RequireGrade(const Call& call, Guild& guild, Grade least) {
  Require(Me(call, guild).grade >= least, ErrorCode::eFailure_Guild_NotEnoughGrade);
}

// A guild whose level has no row counts as full, so nobody can join it. With a limit of 30, the
// thirtieth member still gets in.
bool Full(World& world, const Guild& guild) {
  const auto row = world.Table<GuildTables>().GuildLevel.Find(guild.level);
  return !row || guild.members.size() >= row->MemberLimit;
}

// `except` is compared exactly, so it has to be a guild's stored name; the rest is left to
// `matches`.
std::vector<Boxed<SummaryGuildInfoT>> Summaries(World& world, const std::string& except, auto matches) {
  std::vector<Boxed<SummaryGuildInfoT>> found;
  for (const Guild& guild : All(world).all) {
    if (guild.name != except && matches(guild)) found.push_back(Summary(guild));
  }
  return found;
}

bool Declared(const Guild& by, const Guild& on) { return std::ranges::find(by.attacks, on.name) != by.attacks.end(); }

// One declaration from either side is enough. Both may have declared, and then the war lasts until
// both declarations are gone.
bool AtWar(const Guild& a, const Guild& b) { return Declared(a, b) || Declared(b, a); }

// Tallies are kept by each side for its own kills and are looked up by the lower-cased name, as
// CountGuildWarKill stores them.
int32_t KillsOf(const Guild& by, const Guild& of) {
  const auto found = by.kills.find(ToLower(of.name));
  return found == by.kills.end() ? 0 : found->second;
}

// A war that ends takes its tally with it, and a new one starts from nothing, also against a new guild of an old name.
void ForgetKills(Guild& a, Guild& b) {
  // Call it after taking a declaration away, or before adding one. While a declaration from either
  // side stands, the tally is kept.
  if (AtWar(a, b)) return;
  a.kills.erase(ToLower(b.name));
  b.kills.erase(ToLower(a.name));
}

}  // namespace

// Puts a ready guild around a character, without the price, level and name checks of founding one.
// `members` counts the master, so 1 or less gives a guild of the master alone.
void StageGuild(World& world, Character& master, std::string name, int32_t level, int members) {
  Guilds& guilds = All(world);
  Guild& guild = guilds.all.emplace_back(Guild{.seq = ++guilds.lastSeq, .name = std::move(name), .level = level});
  guild.members.push_back(Absent(master.nick, master.unitIndex, master.level, Grade::Master, 0, 0));
  for (int n = 1; n < members; ++n) {
    // The values vary with n so that lists have something to sort. Member13 gets class 10002,
    // level 23, 520 points, and was away for 1 day; Member10 is the first Elder.
    guild.members.push_back(Absent(fmt::format("Member{:02}", n), 10001 + n % 6, 10 + n % 60,
                                   n % 10 == 0 ? Grade::Elder : Grade::Member, 40 * n, n % 12));
  }
  ShowMembership(world, master, &guild);
}

SANDBOX_HOOK(Login, world, character) {
  Guild* guild = GuildOf(world, character.nick);
  if (!guild) return;
  // The character takes name and emblem from the guild at every login, which picks up changes made
  // while it was away.
  character.guildName = guild->name;
  character.guildEmblem = guild->emblem;
  character.Send(Info(world, *guild));
  Tell(world, *guild, STC_GUILD_ONLINE_BRCT{.CharName = character.nick, .OnlineFlag = true}, character.nick);
}

SANDBOX_HOOK(Logout, world, character) {
  Guild* guild = GuildOf(world, character.nick);
  if (!guild) return;
  const int64_t now = World::UnixNow();
  // Stored in the roster as well as sent, so members who log in later see the same time as those
  // who heard the news.
  guild->Find(character.nick)->logOutTime = now;
  Tell(world, *guild, STC_GUILD_ONLINE_BRCT{.CharName = character.nick, .OnlineFlag = false, .LogOutTime = now},
       character.nick);
}

// Finding and joining.

SANDBOX_HANDLER(CTS_GUILD_SUGGESTLIST_REQ, call, request) {
  const Guild* mine = GuildOf(call.world, call.Player().nick);
  auto list = Summaries(call.world, mine ? mine->name : "", [](const Guild&) { return true; });
  // Cuts the list to the recommended count, but to no less than one: 12 guilds and a count of 5
  // leave 5, and a count of 0 leaves 1. The smaller of the two sizes is taken because resize would
  // otherwise pad the list with empty entries.
  list.resize(std::min<size_t>(list.size(), std::max<uint32_t>(call.world.Vars().Guild_Recommend_List_Cnt, 1)));
  call.Reply(STC_GUILD_SUGGESTLIST_ACKT{.SuggestList = std::move(list)});
}

SANDBOX_HANDLER(CTS_GUILD_SEARCH_REQ, call, request) {
  // Matches any part of the name in any letter case: "ow" finds both Owls and Crows.
  const std::string wanted = ToLower(std::string(request.GuildName()));
  call.Reply(STC_GUILD_SEARCH_ACKT{.DataList = Summaries(call.world, "", [&](const Guild& guild) {
                                     return ToLower(guild.name).find(wanted) != std::string::npos;
                                   })});
}

SANDBOX_HANDLER(CTS_GUILD_SIGNUP_LIST_REQ, call, request) {
  const std::string nick = call.Player().nick;
  call.Reply(STC_GUILD_SIGNUP_LIST_ACKT{.ReqList = Summaries(call.world, "", [&](const Guild& guild) {
                                          return std::ranges::find(guild.applicants, nick, &Member::nick) !=
                                                 guild.applicants.end();
                                        })});
}

SANDBOX_HANDLER(CTS_GUILD_SIGNUP_REQ, call, request) {
  Character& me = call.Player();
  Guild* guild = FindGuild(call.world, request.GuildName());
  // All refusals come before the answer, and an existing membership is reported before a wrong
  // guild name.
  Require(!GuildOf(call.world, me.nick), ErrorCode::eFailure_Guild_AlreadyGuilder);
  Require(guild, ErrorCode::eFailure_Guild_NotExistedGuild);
  Require(std::ranges::find(guild->applicants, me.nick, &Member::nick) == guild->applicants.end(),
          ErrorCode::eFailure_Guild_OverlappedRequest);
  Require(!Full(call.world, *guild), ErrorCode::eFailure_Guild_GuilderLimitOver);
  // AcceptFlag tells the client whether it is a member already or has to wait. The answer goes
  // before Join, which sends the guild's information.
  call.Reply(STC_GUILD_SIGNUP_ACKT{.AcceptFlag = guild->autoJoin});
  if (guild->autoJoin) return Join(call.world, *guild, MemberFrom(call.world, *guild, me, Grade::Member));
  // The record keeps level and class as they are now, and acceptance uses it unchanged.
  guild->applicants.push_back(MemberFrom(call.world, *guild, me, Grade::Member));
  for (const Member& member : guild->members) {
    // Only those who may accept the application hear of it, and only if they are on line. Others
    // find it through CTS_GUILD_REQLIST_REQ.
    if (member.grade < Grade::Elder) continue;
    if (Character* leader = Playing(call.world, member.nick)) {
      leader->Send(STC_GUILD_SIGNUP_NTFT{
          .SignUpCharNick = me.nick, .SignUpCharIndex = me.unitIndex, .SignUpCharLevel = me.level});
    }
  }
}

SANDBOX_HANDLER(CTS_GUILD_SIGNUP_CANCEL_REQ, call, request) {
  Guild* guild = FindGuild(call.world, request.GuildName());
  const std::string nick = call.Player().nick;
  // The check does the work as well: the application is erased here, and a count of 0 means there
  // was none.
  Require(guild && std::erase_if(guild->applicants, [&](const Member& m) { return m.nick == nick; }) > 0,
          ErrorCode::eFailure_Guild_NotRequest);
  call.Reply(STC_GUILD_SIGNUP_CANCEL_ACKT{});
}

SANDBOX_HANDLER(CTS_GUILD_REQLIST_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Elder);
  STC_GUILD_REQLIST_ACKT list;
  for (const Member& applicant : guild.applicants) list.ReqList.push_back(Describe(call.world, applicant));
  call.Reply(list);
}

SANDBOX_HANDLER(CTS_GUILD_SIGNUP_ACCEPT_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Elder);
  const auto applicant = std::ranges::find(guild.applicants, request.TargetName(), &Member::nick);
  Require(applicant != guild.applicants.end(), ErrorCode::eFailure_Guild_NotRequest);
  const bool accept = request.AcceptFlag();
  // Membership and room matter only when accepting, so an application can be turned down even in a
  // full guild.
  Require(!accept || !GuildOf(call.world, applicant->nick), ErrorCode::eFailure_Guild_AlreadyGuilder);
  Require(!accept || !Full(call.world, guild), ErrorCode::eFailure_Guild_GuilderLimitOver);
  // Copied out before the erase, which leaves `applicant` pointing at nothing usable.
  Member joining = *applicant;
  guild.applicants.erase(applicant);
  call.Reply(STC_GUILD_SIGNUP_ACCEPT_ACKT{});
  // Looked up before Join, because the move may leave the name in `joining` empty.
  Character* newcomer = call.world.FindCharacter(joining.nick);
  if (accept) Join(call.world, guild, std::move(joining));
  // Sent for a refusal too. After an acceptance it follows the guild's information, which Join has
  // already sent.
  if (newcomer) newcomer->Send(STC_GUILD_SIGNUP_ACCEPT_NTFT{.AcceptFlag = accept});
}

SANDBOX_HANDLER(CTS_GUILD_LEADER_MASTER_INFO_REQ, call, request) {
  const Guild* guild = FindGuild(call.world, request.GuildName());
  Require(guild, ErrorCode::eFailure_Guild_NotExistedGuild);
  STC_GUILD_LEADER_MASTER_INFO_ACKT leaders{.GuildName = guild->name};
  for (const Member& member : guild->members) {
    if (member.grade < Grade::Elder) continue;
    leaders.SearchResult.push_back(LeaderMasterInfoT{
        .CharNick = member.nick, .CharacterIndex = member.classIndex, .CharacterLevel = member.level});
  }
  call.Reply(leaders);
}

// Founding, leaving and ending.

SANDBOX_HANDLER(CTS_GUILD_CREATE_REQ, call, request) {
  Character& me = call.Player();
  const auto& vars = call.world.Vars();
  const std::string name(request.GuildName());
  Require(!GuildOf(call.world, me.nick), ErrorCode::eFailure_Guild_AlreadyGuilder);
  // The length is counted in UTF-16 units, so a character outside the basic plane, such as an
  // emoji, counts as two.
  Require(!name.empty() && Utf16Length(name) <= vars.Guild_Name_Length, ErrorCode::State_Error);
  Require(!FindGuild(call.world, name), ErrorCode::eFailure_Guild_OverlappedName);
  Require(me.level >= vars.GuildCreate_Level, ErrorCode::State_Error);
  Require(me.inventory.CountOf(kZen) >= vars.Guild_Create_Price, ErrorCode::eFailure_Item_NotEnough);
  // Everything that may refuse the request stands above this line, so a failed founding costs
  // nothing.
  const UpdateItemInfoT paid = me.inventory.Pay(kZen, vars.Guild_Create_Price);
  Guilds& guilds = All(call.world);
  Guild& guild = guilds.all.emplace_back(
      Guild{.seq = ++guilds.lastSeq,
            .name = name,
            .skillPoint = static_cast<int16_t>(call.world.Table<GuildTables>().GuildLevel.Find(1)
                                                   ? call.world.Table<GuildTables>().GuildLevel.Find(1)->GiveSkillPoint
                                                   : 0),
            .introduce = std::string(request.Introduce()),
            .emblem = std::max(request.EmblemIndex(), 1),
            .autoJoin = request.AutoJoinFlag()});
  // Comes before Data and Roster below, which need a master in the roster.
  guild.members.push_back(MemberFrom(call.world, guild, me, Grade::Master));
  // A founder's open applications are withdrawn, just as Join does for someone who joins.
  for (Guild& other : guilds.all) std::erase_if(other.applicants, [&](const Member& m) { return m.nick == me.nick; });
  Record(call.world, guild, "Guild_History_Create", me.nick);
  call.Reply(STC_GUILD_CREATE_ACKT{.GuildData = Data(guild), .MemberList = Roster(call.world, guild)});
  me.Send(STC_GUILD_CREATE_ITEM_CONSUME_NTFT{.UseItem = paid});
  ShowMembership(call.world, me, &guild);
}

SANDBOX_HANDLER(CTS_GUILD_DESTROY_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  // The grade check has passed, so the one member left is the master who asks.
  Require(guild.members.size() <= 1, ErrorCode::eFailure_Guild_NotOneMember);
  // Declarations of either side block the end, since other guilds hold this one's name in their
  // attacks.
  const bool atWar = !guild.attacks.empty() || std::ranges::any_of(All(call.world).all, [&](const Guild& other) {
    return std::ranges::find(other.attacks, guild.name) != other.attacks.end();
  });
  Require(!atWar, ErrorCode::eFailure_Guild_NotDestroy);
  call.Reply(STC_GUILD_DESTROY_ACKT{});
  ShowMembership(call.world, call.Player(), nullptr);
  // Compared by address, so exactly this guild goes. It must be the last step, because `guild`
  // refers to nothing afterwards.
  All(call.world).all.remove_if([&](const Guild& each) { return &each == &guild; });
}

SANDBOX_HANDLER(CTS_GUILD_OUT_REQ, call, request) {
  Guild& guild = MyGuild(call);
  // A master has to hand over the leadership or end the guild, as a guild without one would break
  // Master().
  Require(Me(call, guild).grade != Grade::Master, ErrorCode::eFailure_Guild_NotEnoughGrade);
  call.Reply(STC_GUILD_OUT_ACKT{});
  Remove(call.world, guild, call.Player().nick, false);
}

SANDBOX_HANDLER(CTS_GUILD_KICK_REQ, call, request) {
  Guild& guild = MyGuild(call);
  const Member& me = Me(call, guild);
  const Member* target = guild.Find(std::string(request.TargetName()));
  Require(target && target->nick != me.nick, ErrorCode::State_Error);
  // The master may kick anyone else, an Elder only plain members. The line above has ruled out
  // kicking oneself, so the master is never the target.
  Require(me.grade == Grade::Master || (me.grade == Grade::Elder && target->grade == Grade::Member),
          ErrorCode::eFailure_Guild_NotEnoughGrade);
  // A copy, because Remove erases the member that target points to and goes on using the name.
  const std::string nick = target->nick;
  call.Reply(STC_GUILD_KICK_ACKT{});
  Remove(call.world, guild, nick, true);
}

SANDBOX_HANDLER(CTS_GUILD_HISTORY_REQ, call, request) {
  call.Reply(STC_GUILD_HISTORY_ACKT{.HistoryList = MyGuild(call).history});
}

// Grades and settings.

SANDBOX_HANDLER(CTS_GUILD_PLAYER_AUTH_CHANGE_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  Member* target = guild.Find(std::string(request.ChangeNick()));
  const Grade grade = request.GradeType();
  // Neither can the master be changed here nor a second one be made; that is left to
  // CTS_GUILD_LEADER_CHANGE_REQ.
  Require(target && target->grade != Grade::Master && (grade == Grade::Member || grade == Grade::Elder),
          ErrorCode::eFailure_Guild_PlayerAuthChangeFail);
  const auto elders = std::ranges::count(guild.members, Grade::Elder, &Member::grade);
  // Counts the Elders before the change: with a limit of 2, one Elder allows another and two do
  // not. Lowering someone to Member is not limited.
  Require(grade != Grade::Elder || elders < call.world.Vars().Guild_Official_Cnt,
          ErrorCode::eFailure_Guild_PlayerAuthChangeFail);
  target->grade = grade;
  Record(call.world, guild, "Guild_History_AuthorityChange",
         target->nick + "," + std::to_string(static_cast<int>(grade)));
  call.Reply(STC_GUILD_PLAYER_AUTH_CHANGE_ACKT{});
  Tell(call.world, guild, STC_GUILD_PLAYER_AUTH_CHANGE_BRCT{.ChangeNick = target->nick, .GradeType = grade});
}

SANDBOX_HANDLER(CTS_GUILD_LEADER_CHANGE_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  Member* target = guild.Find(std::string(request.ChangeNick()));
  Require(target && target->nick != call.Player().nick, ErrorCode::eFailure_Guild_LeaderChangeFail);
  // The old master drops to Member, not to Elder. Both grades change with nothing in between, so
  // no other code meets a guild with no master or with two.
  Me(call, guild).grade = Grade::Member;
  target->grade = Grade::Master;
  Record(call.world, guild, "Guild_History_AuthorityChange", target->nick + ",3");
  call.Reply(STC_GUILD_LEADER_CHANGE_ACKT{});
  Tell(call.world, guild, STC_GUILD_LEADER_CHANGE_BRCT{.ChangeNick = target->nick});
}

// A pass flag keeps the text, and tells the members so.
SANDBOX_HANDLER(CTS_GUILD_SETTING_CHANGE_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  if (!request.PassIntroduce()) guild.introduce = request.Introduce();
  if (!request.PassNotice()) guild.notice = request.Notice();
  // Never below 1, as when founding; a request with 0 or less sets emblem 1.
  guild.emblem = std::max(request.EmblemIndex(), 1);
  guild.autoJoin = request.AutoJoinFlag();
  call.Reply(STC_GUILD_SETTING_CHANGE_ACKT{});
  // The texts are those of the request even where a pass flag kept the old ones, so the flags
  // decide whether they count.
  Tell(call.world, guild,
       STC_GUILD_SETTING_CHANGE_BRCT{.PassIntroduce = request.PassIntroduce(),
                                     .Introduce = std::string(request.Introduce()),
                                     .PassNotice = request.PassNotice(),
                                     .Notice = std::string(request.Notice()),
                                     .EmblemIndex = guild.emblem,
                                     .AutoJoinFlag = guild.autoJoin});
  // Uses FindCharacter and not Playing, so characters that are off line get the new emblem too.
  for (const Member& member : guild.members) {
    if (Character* character = call.world.FindCharacter(member.nick)) character->guildEmblem = guild.emblem;
  }
}

SANDBOX_HANDLER(CTS_GUILD_CHAT_NTF, call, request) {
  Guild* guild = GuildOf(call.world, call.Player().nick);
  // A notification expects no answer, so a message from someone without a guild is dropped without
  // an error.
  if (!guild) return;
  const Actor& speaker = ActorOf(call.world, call.Player());
  // Nobody is left out, so the speaker receives its own line as well.
  Tell(call.world, *guild,
       STC_GUILD_CHAT_BRCT{
           .EntityID = speaker.id, .CharName = call.Player().nick, .Message = std::string(request.Message())});
}

// Points: attendance, donations, levels and skills.

SANDBOX_HANDLER(CTS_GUILD_POINT_SEARCH_REQ, call, request) {
  call.Reply(STC_GUILD_POINT_SEARCH_ACKT{.GuildPoint = MyGuild(call).point});
}

SANDBOX_HANDLER(CTS_GUILD_ATTENDANCE_REQ, call, request) {
  Guild& guild = MyGuild(call);
  Member& me = Me(call, guild);
  Require(MayCheckIn(call.world, me), ErrorCode::eFailure_Guild_NotAttendance);
  const auto gain = static_cast<int32_t>(call.world.Vars().Guild_Exp_Attendance);
  me.attendanceTime = Stamp(LocalNow());
  // The donations of the day hang on the check-in: this line is what gives a member new ones.
  me.donateLeft = static_cast<int8_t>(call.world.Vars().GuildDonate_DailyCnt);
  Earn(guild, me, gain);
  ++guild.today;
  call.Reply(STC_GUILD_ATTENDANCE_ACKT{.GuildPoint = me.point,
                                       .GuildWeekPoint = me.weekPoint,
                                       .GuildAttendanceTime = me.attendanceTime,
                                       .GuildExpPoint = guild.point,
                                       .GuildToDayAttendance = guild.today,
                                       .GuildYesterDayAttendance = guild.yesterday});
  Tell(call.world, guild,
       STC_GUILD_ATTENDANCE_BRCT{.GuildPoint = guild.point,
                                 .GuildToDayAttendance = guild.today,
                                 .GuildYesterDayAttendance = guild.yesterday,
                                 .UserCharName = me.nick,
                                 .UserGuildPoint = me.point,
                                 .UserGuildWeekPoint = me.weekPoint,
                                 .UserGuildAttendanceTime = me.attendanceTime});
  // Last, so the answer and the broadcast show the new points with the old level, and a level
  // gained follows as news of its own.
  CheckLevel(call.world, guild);
}

SANDBOX_HANDLER(CTS_GUILD_DONATE_REQ, call, request) {
  Guild& guild = MyGuild(call);
  Member& me = Me(call, guild);
  Character& player = call.Player();
  const auto row = call.world.Table<GuildTables>().GuildDonate.Find(request.DonateIndex());
  // A row must name exactly one item as its cost, as only the first entry is read.
  Require(row && row->DonateItem.size() == 1, ErrorCode::State_Error);
  Require(me.donateLeft > 0, ErrorCode::State_Error);
  // An entry has parts divided by colons, of which the first is the item index and the third the
  // count; the second is not read. With the parts 11040101, 0 and 500, the cost is 500 of item
  // 11040101.
  const std::vector<std::string> cost = Split(row->DonateItem[0], ':');
  const int32_t costIndex = std::stoi(cost.at(0));
  const int64_t costCount = std::stoll(cost.at(2));
  Require(player.inventory.CountOf(costIndex) >= costCount, ErrorCode::eFailure_Item_NotEnough);
  STC_GUILD_DONATE_ACKT answer{.UpdateItem = player.inventory.Pay(costIndex, costCount)};
  // The donor's own reward, written in the same form as the cost. The points for guild and member
  // come from GetGuildExp.
  for (const std::string& entry : row->GetItem) {
    const std::vector<std::string> gift = Split(entry, ':');
    answer.GetItemList.push_back(player.inventory.Add(call.world, std::stoi(gift.at(0)), std::stoll(gift.at(2))));
  }
  --me.donateLeft;
  Earn(guild, me, static_cast<int32_t>(row->GetGuildExp));
  call.Reply(answer);
  Tell(call.world, guild,
       STC_GUILD_POINT_UP_BRCT{.GuildPoint = guild.point,
                               .UserCharName = me.nick,
                               .UserGuildPoint = me.point,
                               .UserGuildWeekPoint = me.weekPoint});
  CheckLevel(call.world, guild);
}

// The acknowledgement goes first: the client takes the cost on it, and then the total from the broadcast.
SANDBOX_HANDLER(CTS_GUILD_SKILL_LEARN_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  const auto& skills = call.world.Table<GuildTables>().GuildSkill;
  const auto skill = skills.Find(request.LearnGuildSkillIndex());
  // A skill can be learned once only, and an unknown index gives the same error.
  Require(skill && std::ranges::find(guild.skills, static_cast<int32_t>(skill->Index)) == guild.skills.end(),
          ErrorCode::State_Error);
  Require(guild.skillPoint >= int64_t{skill->NeedPoint}, ErrorCode::State_Error);
  // Adds up the cost of the learned skills in the group right below. For a skill of group 3, only
  // group 2 counts: two learned skills there at 2 and 3 points make 5, which opens a PointMin of 5
  // but not of 6.
  uint32_t spentBefore = 0;
  for (const int32_t learned : guild.skills) {
    const auto each = skills.Find(learned);
    if (each && static_cast<int32_t>(each->Group) == static_cast<int32_t>(skill->Group) - 1)
      spentBefore += each->NeedPoint;
  }
  // Group 1 has nothing below it and is always open.
  Require(static_cast<int32_t>(skill->Group) < 2 || spentBefore >= skill->PointMin, ErrorCode::State_Error);
  guild.skills.push_back(static_cast<int32_t>(skill->Index));
  guild.skillPoint = static_cast<int16_t>(guild.skillPoint - skill->NeedPoint);
  call.Reply(STC_GUILD_SKILL_LEARN_ACKT{});
  Tell(call.world, guild,
       STC_GUILD_SKILL_LEARN_BRCT{.LearnGuildSkillIndex = static_cast<int32_t>(skill->Index),
                                  .GuildSkillPoint = guild.skillPoint});
}

SANDBOX_HANDLER(CTS_GUILD_SKILL_RESET_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  // With nothing learned there is nothing to give back, so the price is not taken.
  Require(!guild.skills.empty(), ErrorCode::State_Error);
  const auto& vars = call.world.Vars();
  Character& player = call.Player();
  const auto goods = static_cast<int32_t>(vars.Guild_Skill_Reset_Goods_ID);
  Require(player.inventory.CountOf(goods) >= vars.Guild_Skill_Reset_Price, ErrorCode::eFailure_Item_NotEnough);
  const UpdateItemInfoT paid = player.inventory.Pay(goods, vars.Guild_Skill_Reset_Price);
  // The points are counted anew from the level rather than refunded skill by skill. If levels 1 to
  // 3 give 4, 4 and 5, a guild of level 3 has 13 again, whatever it had left before.
  int32_t points = 0;
  for (int32_t level = 1; level <= guild.level; ++level) {
    if (const auto row = call.world.Table<GuildTables>().GuildLevel.Find(level)) points += row->GiveSkillPoint;
  }
  guild.skills.clear();
  guild.skillPoint = static_cast<int16_t>(points);
  call.Reply(STC_GUILD_SKILL_RESET_ACKT{.UseItem = paid});
  Tell(call.world, guild, STC_GUILD_SKILL_RESET_BRCT{.GuildSkillPoint = guild.skillPoint});
}

// Wars.

SANDBOX_HANDLER(CTS_GUILD_WAR_SEARCH_REQ, call, request) {
  const std::string wanted = ToLower(std::string(request.WarSearchTargetGuildName()));
  STC_GUILD_WAR_SEARCH_ACKT found;
  for (const Guild& guild : All(call.world).all) {
    if (ToLower(guild.name).find(wanted) != std::string::npos) found.GuildSearchResultInfo.push_back(WarInfo(guild));
  }
  call.Reply(found);
}

SANDBOX_HANDLER(CTS_GUILD_WAR_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  Guild* target = FindGuild(call.world, request.WarTargetGuildName());
  Require(target && target != &guild, ErrorCode::eFailure_Guild_NotExistedGuild);
  // Only this guild's own declaration counts as a repeat; it may still declare on a guild that has
  // already declared on it.
  Require(std::ranges::find(guild.attacks, target->name) == guild.attacks.end(),
          ErrorCode::eFailure_Guild_warFailOverlap);
  const auto level = call.world.Table<GuildTables>().GuildLevel.Find(guild.level);
  // The limit depends on the guild's level and covers only the wars it declared, not those
  // declared on it.
  Require(level && guild.attacks.size() < level->EnemyListCnt, ErrorCode::eFailure_Guild_warFailMaxLimit);
  // Must come before the declaration is added, since after that the two are at war and nothing
  // would be cleared. If the target has already declared, the running tally stays.
  ForgetKills(guild, *target);
  guild.attacks.push_back(target->name);
  Record(call.world, guild, "Guild_History_War", target->name);
  call.Reply(STC_GUILD_WAR_ACKT{});
  const STC_GUILD_WAR_BRCT news{.WarGuildInfo = WarInfo(guild), .WarTargetGuildInfo = WarInfo(*target)};
  Tell(call.world, guild, news);
  Tell(call.world, *target, news);
  // All players hear of the war over chat, including the two guilds that have just had the field
  // message.
  TellChat(call.world, CSTC_GUILD_WAR_ALLSERVER_BRCT{.WarGuildName = guild.name, .WarTargetGuildName = target->name});
}

SANDBOX_HANDLER(CTS_GUILD_WAR_CANCEL_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  Guild* target = FindGuild(call.world, request.WarCancelTargetGuildName());
  // Erases the declaration while checking that there was one. Only the guild's own can be
  // cancelled; one made by the other side is ended by surrender.
  Require(target && std::erase(guild.attacks, target->name) > 0, ErrorCode::eFailure_Guild_warCancelFailOverlap);
  ForgetKills(guild, *target);
  call.Reply(STC_GUILD_WAR_CANCEL_ACKT{.DelayRemainSec = 0});
  const STC_GUILD_WAR_CANCEL_BRCT news{.WarGuildName = guild.name, .WarCancelTargetGuildName = target->name};
  Tell(call.world, guild, news);
  Tell(call.world, *target, news);
  TellChat(call.world,
           CSTC_GUILD_WAR_CANCEL_ALLSERVER_BRCT{.WarGuildName = guild.name, .WarCancelTargetGuildName = target->name});
}

SANDBOX_HANDLER(CTS_GUILD_WAR_SURREN_REQ, call, request) {
  Guild& guild = MyGuild(call);
  RequireGrade(call, guild, Grade::Master);
  Guild* declarer = FindGuild(call.world, request.WarSurrenTargetGuildName());
  // The reverse of a cancel: the declaration is taken from the other guild's list. If this guild
  // has declared as well, its own stays and the war goes on.
  Require(declarer && std::erase(declarer->attacks, guild.name) > 0, ErrorCode::eFailure_Guild_warSurrenFailOverlap);
  ForgetKills(guild, *declarer);
  call.Reply(STC_GUILD_WAR_SURREN_ACKT{.DelayRemainSec = 0});
  const STC_GUILD_WAR_SURREN_BRCT news{.WarGuildName = guild.name, .WarSurrenTargetGuildName = declarer->name};
  Tell(call.world, guild, news);
  Tell(call.world, *declarer, news);
  TellChat(call.world, CSTC_GUILD_WAR_SURREN_ALLSERVER_BRCT{.WarGuildName = guild.name,
                                                            .WarSurrenTargetGuildName = declarer->name});
}

SANDBOX_HANDLER(CTS_GUILD_WAR_HISTORY_SEARCH_REQ, call, request) {
  // Called only for its check that the player has a guild. The two guilds asked about may be any.
  MyGuild(call);
  const Guild* attacker = FindGuild(call.world, request.AttackGuildName());
  const Guild* defender = FindGuild(call.world, request.DefenceGuildName());
  // An unknown name gives 0 for both sides instead of an error.
  call.Reply(
      STC_GUILD_WAR_HISTORY_SEARCH_ACKT{.AttackGuildKill = attacker && defender ? KillsOf(*attacker, *defender) : 0,
                                        .DefenceGuildKill = attacker && defender ? KillsOf(*defender, *attacker) : 0});
}

// A copy of what a ranking needs, in the order of founding, so callers outside never touch the
// guilds themselves.
std::vector<GuildStanding> GuildStandings(World& world) {
  std::vector<GuildStanding> standings;
  for (const Guild& guild : All(world).all) {
    standings.push_back({.name = guild.name,
                         .emblem = guild.emblem,
                         .level = guild.level,
                         .members = static_cast<int16_t>(guild.members.size())});
  }
  return standings;
}

void CountGuildWarKill(World& world, const Character& killer, const Character& victim, int32_t mapIndex) {
  Guild* ours = GuildOf(world, killer.nick);
  Guild* theirs = GuildOf(world, victim.nick);
  // Nothing counts without a guild on both sides and a war between them; who declared it does not
  // matter.
  if (!ours || !theirs || ours == theirs || !AtWar(*ours, *theirs)) return;
  // Only the killer's side counts up, and a first kill starts the entry from 0. If a Crow fells an
  // Owl, the entry "owls" of the Crows grows by one.
  ++ours->kills[ToLower(theirs->name)];
  const STC_GUILD_WAR_BATTLE_BRCT news{.MapIndex = mapIndex,
                                       .AttackerCharNick = killer.nick,
                                       .AttackerGuildName = ours->name,
                                       .DeathCharNick = victim.nick,
                                       .DeathGuildName = theirs->name};
  Tell(world, *ours, news);
  Tell(world, *theirs, news);
}

}  // namespace farland::sandbox
