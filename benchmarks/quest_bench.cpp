#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_set.h"
#include "engine/render/screen.h"
#include "net/client/network_client.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/login_lists.h"
#include "protocol/messages/quest.h"
#include "protocol/messages/server_move.h"
#include "protocol/packet_id.h"
#include "sandbox/messages/quests.h"
#include "startup/loading/loading_ui.h"
#include "support/json.h"
#include "tests/harness/paths.h"
#include "tests/scenarios/game_driver.h"
#include "ui/features/quest/state/quest_manager.h"
#include "ui/features/quest/view/quest_helper_ui.h"
#include "ui/features/quest/view/quest_ui.h"

namespace farland {
namespace {

constexpr double kFrameSeconds = 1 / 60.0;
constexpr int kGunner = 10004;
// Side quests of the player's own past, beyond the sample's: finished ones, and those she runs.
constexpr int32_t kFirstExtra = 60001;
constexpr int kMostFinished = 500, kRunning = 200;
constexpr int kUpdates = 100;
// An entry takes a few hundred frames; more would be a stuck one.
constexpr int kMostEntryFrames = 3000;

// One frame of the client, up to the finished triangles, with the sandbox's share done before it; callgrind counts the
// frame alone, towards the part that the caller dumps once its frames are done.
double ClientFrame(GameDriver& ui) {
  ui.SandboxAhead(kFrameSeconds);
  CALLGRIND_TOGGLE_COLLECT;
  const auto start = std::chrono::steady_clock::now();
  ui.App().Tick(kFrameSeconds);
  Screen::Compose();
  const auto end = std::chrono::steady_clock::now();
  CALLGRIND_TOGGLE_COLLECT;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int32_t Extra(int nth) { return kFirstExtra + nth; }

// The sample's quest tables with the extra side quests, as one text that both the client and the sandbox load.
std::string QuestTables() {
  Json merged = Json::object();
  for (const auto& file : std::filesystem::directory_iterator(SourceFolder() / "content/tables/Quest")) {
    const std::optional<Json> source = ParseJson(ReadFile(file.path()));
    if (!source) throw std::runtime_error("unreadable " + file.path().string());
    for (const auto& member : source->items()) {
      for (const Json& row : member.value()) merged[member.key()].push_back(row);
    }
  }
  for (int nth = 0; nth < kMostFinished + kRunning; ++nth) {
    merged["Quest"].push_back({{"Index", Extra(nth)},
                               {"QuestType", "QuestType_Sub"},
                               {"IssueLevel", 1},
                               {"ChallengeType", "ChallengeType_Kill"},
                               {"SpeciesType", "SpeciesType_Monster"},
                               {"ChallengeValue", 1000},
                               {"QuestName", "Quest_2001_Name"},
                               {"QuestDes", "Quest_2001_Des"},
                               {"QuestSubDes", "Quest_2001_SubDes"},
                               {"RewardExp", 80},
                               {"NextQuestIndex", {0}}});
  }
  return WriteJson(merged);
}

STC_QUEST_COM_LIST_NTFT Finished(int count) {
  STC_QUEST_COM_LIST_NTFT list{.End = true};
  for (int nth = 0; nth < count; ++nth) list.QuestComList.emplace_back(QuestComInfoT{.QuestIndex = Extra(nth)});
  return list;
}

// A gunner of level 70 past the main chain, in the town, with `finished` side quests done and `running` under way.
// The server tells the finished ones with the rest of its lists at every entry.
class QuestSession {
 public:
  QuestSession(int finished, int running) {
    _Sandbox.Script().StopRecording();
    _Ui.LaunchToTitle();
    const std::string tables = QuestTables();
    TableSet::Current().Load("FLM_Quest", tables);
    _Sandbox.World().tables.Load("FLM_Quest", tables);
    const std::string playerId = _Ui.SignInAsGuest();
    sandbox::World& world = _Sandbox.World();
    sandbox::Character& anna = world.CreateCharacter(world.AccountOf(playerId), kGunner, "Anna");
    _Anna = &anna;
    anna.level = 70;
    sandbox::FinishMainQuests(world, anna);
    _Ui.GoToCharacters();
    TellOnEntry(PacketID::CTS_SELECT_CHARACTER_REQ, finished);
    _Ui.EnterAs(anna.nick);
    _Ui.Run(3);
    if (!TableManager::GetQuest(Extra(0))) throw std::runtime_error("the client lost the extra quests");
    if (finished > 0 && !QuestManager::Instance()->GetQuestInfo(Extra(finished - 1))) {
      throw std::runtime_error("the client was not told of the finished quests");
    }
    if (running > 0) {
      STC_QUEST_RUN_LIST_NTFT list;
      for (int nth = 0; nth < running; ++nth) {
        list.QuestRunList.emplace_back(QuestRunInfoT{.QuestIndex = Extra(kMostFinished + nth), .ProgresValue = 1});
      }
      _Sandbox.Script().Push(list);
    }
    _Ui.Run(1);
    _Finished = finished;
  }

  GameDriver& Ui() { return _Ui; }
  sandbox::Script& Script() { return _Sandbox.Script(); }

  // A move to another game server, which signs the player in again and sends her lists anew: from the server's notice
  // until the loading screen has gone. The client's frames alone are counted, as one part.
  double MoveServer(const char* part) {
    TellOnEntry(PacketID::CTS_MOVE_SERVER_LOGIN_REQ, _Finished);
    _Anna->account.moveToken = "ticket";
    _Sandbox.Script().Push(STC_MOVE_SERVER_NTFT{
        .IsMoveServer = true,
        .MoveServerData = ServerInfoT{.IP = Sandbox::kHost, .Port = _Sandbox.GamePort(), .MoveToken = "ticket"}});
    double milliseconds = 0;
    bool loading = false;
    for (int frame = 0; frame < kMostEntryFrames; ++frame) {
      milliseconds += ClientFrame(_Ui);
      const bool shown = LoadingUI::Instance()->IsShown();
      if (loading && !shown) {
        CALLGRIND_DUMP_STATS_AT(part);
        if (_Finished > 0 && !QuestManager::Instance()->GetQuestInfo(Extra(_Finished - 1))) {
          throw std::runtime_error("the move lost the finished quests");
        }
        return milliseconds;
      }
      loading = loading || shown;
    }
    throw std::runtime_error(fmt::format("no entry after {} frames", kMostEntryFrames));
  }

 private:
  // The finished quests join the lists that the entry's login sends.
  void TellOnEntry(PacketID login, int finished) {
    if (finished == 0) return;
    _Sandbox.Script().Answer(login, [finished](sandbox::Call& call) {
      call.world.Serve(call);
      call.Send(Finished(finished));
    });
  }

  Sandbox _Sandbox{{.content = BuildFolder() / "content"}};
  GameDriver _Ui{_Sandbox};
  sandbox::Character* _Anna = nullptr;
  int _Finished = 0;
};

// A player who has finished 0, 100 or 500 side quests moves to another game server, which sends her lists anew, twice:
// "quest_field_entry_<N>_ms", the client's frames from the server's notice to the end of the loading screen, the mean
// of the two; under callgrind the part "quest_field_entry_<N>".
void EnterTheFieldWithQuestsDone(benchmark::State& state) {
  for (auto _ : state) {
    for (const int finished : {0, 100, kMostFinished}) {
      QuestSession session(finished, 0);
      const Instrumented instrumented;
      const std::string part = fmt::format("quest_field_entry_{}", finished);
      const double first = session.MoveServer(part.c_str());
      const double second = session.MoveServer(part.c_str());
      ReportFigure(part + "_ms", (first + second) / 2);
      fmt::print("{} finished quests: the entries take {:.1f} ms and {:.1f} ms\n", finished, first, second);
    }
  }
}
BENCHMARK(EnterTheFieldWithQuestsDone)->Unit(benchmark::kMillisecond)->Iterations(1);

// A hundred kills that count towards quests of a character who runs 200 side quests, while the quest window is open on
// its main list: "quest_window_update_ms", the median of the two frames in which one arrives and is handled (a fixed
// step comes every other frame); under callgrind the part "quest_window_update". Two frames with none
// ("quest_window_still") follow each.
void UpdateQuestsWithTheWindowOpen(benchmark::State& state) {
  for (auto _ : state) {
    QuestSession session(0, kRunning);
    GameDriver& ui = session.Ui();
    QuestUI::Instance()->Open();
    ui.Run(1);
    if (QuestUI::Instance()->MainEntries().size() < static_cast<size_t>(kRunning)) {
      throw std::runtime_error("the quest window lists fewer quests than the character runs");
    }
    const Instrumented instrumented;
    const auto frames = [&ui](const char* part) {
      const double milliseconds = ClientFrame(ui) + ClientFrame(ui);
      CALLGRIND_DUMP_STATS_AT(part);
      return milliseconds;
    };
    std::vector<double> updates, still;
    for (int update = 0; update < kUpdates; ++update) {
      const int32_t quest = Extra(kMostFinished + update * 7 % kRunning);
      session.Script().Push(
          STC_QUEST_UPDATE_NTFT{.QuestUpdateInfo = {QuestRunInfoT{.QuestIndex = quest, .ProgresValue = 2 + update}}});
      updates.push_back(frames("quest_window_update"));
      still.push_back(frames("quest_window_still"));
    }
    ReportFigure("quest_window_update_ms", Median(updates));
    ReportFigure("quest_window_still_ms", Median(still));
  }
}
BENCHMARK(UpdateQuestsWithTheWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
