// The rankings: a crowd of made-up players, among whom the world's own characters take their places by level. Each list
// goes out in pages of a hundred, every page but the last marked to be continued.

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/messages/ranking.h"
#include "sandbox/game/handlers.h"
#include "sandbox/messages/guild.h"
#include "sandbox/messages/pvp.h"

namespace farland::sandbox {
namespace {

constexpr int kPage = 100;
constexpr int kCrowd = 480;
// As many as GuildOf has names, 13 words times 10 kinds, so the loop that fills the guild table up
// to this count ends before a name would have to repeat.
constexpr int kGuilds = 130;

struct Ranked {
  std::string nick;
  int32_t unitIndex = 0;
  int32_t level = 0;
  std::string guild;
  int32_t emblem = 0;
};

std::string NameOf(int n) {
  static constexpr const char* kFirst[] = {"Ar",  "Bel", "Cor", "Dan", "El", "Fin", "Gar",  "Hal", "Ira", "Jon",
                                           "Kel", "Lun", "Mor", "Nia", "Or", "Pel", "Quin", "Ros", "Syl", "Tor"};
  static constexpr const char* kLast[] = {"an",  "eth", "ia",  "os", "wyn", "ric",  "la",
                                          "dor", "mir", "ven", "is", "ard", "elle", "ox"};
  static constexpr const char* kMore[] = {"", "a", "o", "en", "ir"};
  // The three picks work like digits of n, so a combination comes back only after 20 * 14 * 5 =
  // 1400. For n = 300 they are 0, 1 and 1, which gives "Aretha".
  return std::string(kFirst[n % 20]) + kLast[(n / 20) % 14] + kMore[(n / 280) % 5];
}

std::string GuildOf(int g) {
  static constexpr const char* kWords[] = {"Dawn",  "Iron", "Silver", "Ember", "Frost", "Storm", "Oak",
                                           "Raven", "Tide", "Stone",  "Gale",  "Thorn", "Ash"};
  static constexpr const char* kKinds[] = {"Guard",  "Blades", "Order", "Wardens", "Company",
                                           "Circle", "Hand",   "Pact",  "Watch",   "Legion"};
  return std::string(kWords[g % 13]) + " " + kKinds[(g / 13) % 10];
}

// The same crowd every time; a third of them without a guild, the others five or so to a guild.
std::vector<Ranked> Crowd() {
  std::vector<Ranked> crowd;
  for (int n = 0; n < kCrowd; ++n) {
    // Levels fall by one every seven players, from 80 at n = 0 to 12 at n = 479, so the crowd is
    // already best first. The unit indices run through 10001 to 10006 in turn.
    Ranked& one = crowd.emplace_back(Ranked{.nick = NameOf(n), .unitIndex = 10001 + (n * 7) % 6, .level = 80 - n / 7});
    if (n % 3 != 2) {
      one.guild = GuildOf(n % 97);
      // Depends on the guild's number alone, so that its members agree: n = 3 and n = 100 both
      // have guild number 3 and emblem 4.
      one.emblem = 1 + n % 97 % 8;
    }
  }
  return crowd;
}

// The crowd and the world's characters, best first.
std::vector<Ranked> ByLevel(World& world, int32_t unitIndex) {
  std::vector<Ranked> all;
  for (Ranked& one : Crowd()) {
    // A unitIndex of 0 takes everyone; one of the crowd's six values keeps 80 of the 480.
    if (unitIndex == 0 || one.unitIndex == unitIndex) all.push_back(std::move(one));
  }
  for (Account& account : world.accounts) {
    for (Character& character : account.characters) {
      if (unitIndex != 0 && character.unitIndex != unitIndex) continue;
      all.push_back({.nick = character.nick,
                     .unitIndex = character.unitIndex,
                     .level = character.level,
                     .guild = character.guildName,
                     .emblem = character.guildName.empty() ? 0 : std::max(character.guildEmblem, 1)});
    }
  }
  // Stable, so at equal levels the crowd stays ahead, having been added first: in the unfiltered
  // list a lone character of level 80 comes eighth, after n = 0 to 6.
  std::ranges::stable_sort(all, std::greater{}, &Ranked::level);
  return all;
}

// Ranks move a little from one period to the next, and a few are new.
int32_t PreviousRank(int32_t rank) {
  // 0 marks a newcomer, as at ranks 11 and 22. The others shift by -2 to +2 with rank % 5: rank 5
  // was 3 and rank 4 was 6. Rank 1 would come to 0, which the max lifts to 1 lest it read as new.
  if (rank % 11 == 0) return 0;
  return std::max(1, rank + (rank % 5) - 2);
}

FarlandProtocol::BaseRankingInfoT BaseOf(const Ranked& one, int32_t rank) {
  return {.CharacterNick = one.nick,
          .Characterindex = one.unitIndex,
          .Ranking = rank,
          .GuildName = one.guild,
          .GuildEmblem = one.emblem,
          .PreRanking = PreviousRank(rank)};
}

// Sends the rows in pages; the pages go out in reverse, as a server's do at times, so that the client must sort them.
template <class Notice, class Row>
void SendPages(const Call& call, std::vector<Row> rows) {
  const int count = static_cast<int>(rows.size());
  // The test for start == 0 lets an empty list still send one page, empty and not continued, so
  // that the request gets an answer.
  for (int start = 0; start < count || start == 0; start += kPage) {
    Notice page;
    // Strictly less, so a count of exactly 300 ends with the third page rather than promising a
    // fourth.
    page.Continue = start + kPage < count;
    const int end = std::min(count, start + kPage);
    // Within a page the rows go last first: 250 rows leave as 100 to 1, 200 to 101 and 250 to 201.
    // No index is visited twice, so each row can be moved out.
    for (int i = end - 1; i >= start; --i) page.RankingList.push_back(std::move(rows[i]));
    call.Send(page);
    if (count == 0) break;
  }
}

// Ranks are positions in the list as handed over, counted from 1, so a caller that wants another
// order rearranges the list first.
template <class Notice>
void SendBase(const Call& call, const std::vector<Ranked>& ranked, int limit) {
  std::vector<FarlandProtocol::BaseRankingInfoT> rows;
  for (int i = 0; i < std::min<int>(limit, static_cast<int>(ranked.size())); ++i)
    rows.push_back(BaseOf(ranked[i], i + 1));
  SendPages<Notice>(call, std::move(rows));
}

}  // namespace

SANDBOX_HANDLER(CTS_LEVEL_RANKING_LIST_REQ, call, request) {
  // With a unit index chosen, ranks count within that selection, not among all players.
  SendBase<STC_LEVEL_RANKING_LIST_NTFT>(call, ByLevel(call.world, request.CharacterIndex()), 300);
}

SANDBOX_HANDLER(CTS_WEALTH_RANKING_LIST_REQ, call, request) {
  std::vector<Ranked> ranked = ByLevel(call.world, 0);
  // Needs at least 17 entries, which the unfiltered crowd ensures. The top 17 by level move to the
  // end, beyond the limit of 300, so they are not sent at all and the 18th leads.
  std::ranges::rotate(ranked, ranked.begin() + 17);  // the rich are not the strong
  SendBase<STC_WEALTH_RANKING_LIST_NTFT>(call, ranked, 300);
}

SANDBOX_HANDLER(CTS_COLOSSEUM_RANKING_LIST_REQ, call, request) {
  std::vector<Ranked> ranked = ByLevel(call.world, 0);
  std::ranges::rotate(ranked, ranked.begin() + 5);
  SendBase<STC_COLOSSEUM_RANKING_LIST_NTFT>(call, ranked, 450);
}

SANDBOX_HANDLER(CTS_PVP_RANKING_LIST_REQ, call, request) {
  const std::vector<Ranked> ranked = ByLevel(call.world, 0);
  std::vector<FarlandProtocol::PVPRankingInfoT> rows;
  for (int i = 0; i < std::min<int>(300, static_cast<int>(ranked.size())); ++i) {
    // The kill count stays positive only within the limit of 300: the last possible row, i = 299,
    // has 3.
    rows.push_back({.BaseRankingData = BaseOf(ranked[i], i + 1), .KillCount = 900 - 3 * i, .PrisonCount = i % 4});
  }
  SendPages<STC_PVP_RANKING_LIST_NTFT>(call, std::move(rows));
}

SANDBOX_HANDLER(CTS_SNAKE_TOWER_RANKING_LIST_REQ, call, request) {
  const std::vector<Ranked> ranked = ByLevel(call.world, 0);
  std::vector<FarlandProtocol::SnakeTowerRankingInfoT> rows;
  for (int i = 0; i < std::min<int>(420, static_cast<int>(ranked.size())); ++i) {
    const Ranked& one = ranked[i];
    // Nine neighbours share a floor, from 50 at the top down to 4 at i = 419, the last row the
    // limit allows.
    rows.push_back({.Ranking = i + 1,
                    .CharacterNick = one.nick,
                    .Characterindex = one.unitIndex,
                    .GuildName = one.guild,
                    .GuildEmblem = one.emblem,
                    .Floor = static_cast<int16_t>(std::max(1, 50 - i / 9)),
                    .PlayTime = 240'000 - 317 * i,
                    .PreRanking = PreviousRank(i + 1)});
  }
  SendPages<STC_SNAKE_TOWER_RANKING_LIST_NTFT>(call, std::move(rows));
}

SANDBOX_HANDLER(CTS_GUILD_RANKING_LIST_REQ, call, request) {
  // The world's own guilds as they are, then made-up ones.
  std::vector<GuildStanding> guilds = GuildStandings(call.world);
  const size_t known = guilds.size();
  for (int g = 0; static_cast<int>(guilds.size()) < kGuilds; ++g) {
    // A made-up name that one of the world's guilds already bears is passed over, and g runs on to
    // the next, so that no made-up guild doubles a real one.
    if (std::ranges::find(guilds, GuildOf(g), &GuildStanding::name) == guilds.end())
      guilds.push_back({.name = GuildOf(g)});
  }
  std::vector<FarlandProtocol::GuildRankingInfoT> rows;
  // With 130 guilds, i = 0 gets rank 44 and the ranks wrap round to 1 at i = 87. Each rank is
  // given once, but the rows are not in rank order.
  for (int i = 0; i < static_cast<int>(guilds.size()); ++i) {
    // The world's own guilds sit in the middle of the table.
    const int rank = (i + kGuilds / 3) % static_cast<int>(guilds.size()) + 1;
    const bool madeUp = static_cast<size_t>(i) >= known;
    rows.push_back({.Ranking = rank,
                    .GuildName = guilds[i].name,
                    .GuildEmblem = madeUp ? 1 + i % 8 : guilds[i].emblem,
                    .GuildLevel = madeUp ? std::max(1, 10 - rank / 14) : guilds[i].level,
                    .CurCount = madeUp ? static_cast<int16_t>(30 - rank % 25) : guilds[i].members,
                    .PreRanking = PreviousRank(rank)});
  }
  SendPages<STC_GUILD_RANKING_LIST_NTFT>(call, std::move(rows));
}

SANDBOX_HANDLER(CTS_HONOR_RANKING_LIST_REQ, call, request) {
  const std::vector<Ranked> crowd = Crowd();
  std::vector<FarlandProtocol::HonorRankingInfoT> rows;
  for (int i = 0; i < 60; ++i) {
    // 13 shares no factor with 480, so the 60 picks are 60 different players. A step or crowd size
    // that broke this could list someone twice.
    const Ranked& one = crowd[(i * 13) % kCrowd];
    rows.push_back({.Ranking = i + 1,
                    .CharacterNick = one.nick,
                    .Characterindex = one.unitIndex,
                    .Honor = 12'000 - 150 * i,
                    .PreRanking = PreviousRank(i + 1)});
  }
  SendPages<STC_HONOR_RANKING_LIST_NTFT>(call, std::move(rows));
}

SANDBOX_HANDLER(CTS_WANTED_RANKING_LIST_REQ, call, request) {
  const std::vector<Ranked> crowd = Crowd();
  STC_WANTED_RANKING_LIST_ACKT answer;
  for (int i = 0; i < 40; ++i) {
    // The step of 29 shares no factor with 480 either, so no player is picked twice; the offset of
    // 3 starts the list at another player than the honor ranking.
    const Ranked& one = crowd[(i * 29 + 3) % kCrowd];
    answer.RankingList.push_back(FarlandProtocol::WantedRankingInfoT{.Ranking = i + 1,
                                                                     .CharacterNick = one.nick,
                                                                     .Characterindex = one.unitIndex,
                                                                     .Prize = 4'000 - 90 * i,
                                                                     .PreRanking = PreviousRank(i + 1)});
  }
  // Must follow the loop and precede the reply, since the world's bounties take their places among
  // the rows already in the answer.
  AddBounties(call.world, answer);
  call.Reply(answer);
}

}  // namespace farland::sandbox
