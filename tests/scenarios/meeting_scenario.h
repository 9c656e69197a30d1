#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/text_input.h"
#include "engine/scene/clock.h"
#include "protocol/messages/field_social.h"
#include "protocol/messages/party.h"
#include "protocol/messages/party_member.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "tests/scenarios/title_bars.h"
#include "ui/features/chat/state/chat_manager.h"

namespace farland {

// Other players who come up to the phone's own player, as the servers send them: they stand where they are put, form
// a party, say lines in Nearby and play emotions; and a watch of the title bars at every frame, told who speaks from
// the lines that the phone hears (TitleBarWatch).
class MeetingScenario : public FieldScenario {
 protected:
  // Enters the world, on the map that the phone's own player stands on unless `map` is given, and stands at `at`.
  OtherPlayer& Come(const std::string& nick, int unitIndex, Vec3 at, int map = 0) {
    _Others.push_back(std::make_unique<OtherPlayer>(ui, sandbox, unitIndex, nick));
    OtherPlayer& other = *_Others.back();
    if (map) sandbox::Staging(World(), other.Character()).MoveToMap(map);
    other.EnterWorld();
    sandbox::Staging(World(), other.Character()).Place(at);
    WaitForUnit(other.EntityId());
    return other;
  }
  OtherPlayer& Other(std::string_view nick) const {
    for (const auto& other : _Others) {
      if (other->Character().nick == nick) return *other;
    }
    throw std::out_of_range(std::string(nick));
  }

  // The leader founds a party and invites each of the others named: the phone's own player accepts on her screen,
  // the others by their answers.
  void FormAParty(OtherPlayer& leader, std::span<const std::string> invited) {
    leader.Send(CTS_PARTY_CREATE_REQT{});
    leader.Await<STC_PARTY_CREATE_ACK>();
    for (const std::string& nick : invited) {
      leader.Send(CTS_PARTY_INVITE_REQT{.ResCharName = nick});
      leader.Await<STC_PARTY_INVITE_ACK>();
      if (nick == Me().NickName) {
        ui.WaitForShown("RecInviteOkBtn");
        ui.Tap("RecInviteOkBtn");
        continue;
      }
      OtherPlayer& other = Other(nick);
      other.Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = other.Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>().InviteIndex,
                                       .Flag = true});
    }
    ui.WaitUntil(
        [&] {
          return std::ranges::all_of(invited, [&](const std::string& nick) {
            const Ref<Unit2D> unit =
                nick == Me().NickName ? EntityManager::MyUnit() : EntityManager::FindUnit(Other(nick).EntityId());
            return unit && (unit->IsMyEntity() || unit->IsMyParty());
          });
        },
        "the party about the phone");
  }

  // The phone's own player types it, the chat left open or closed after it; another sends it, to his party if he
  // says so.
  void Say(const std::string& nick, const std::string& line, bool chatLeftOpen = false, bool toTheParty = false) {
    if (nick != Me().NickName && toTheParty) return Other(nick).Send(CTS_PARTY_CHAT_NTFT{.Message = line});
    if (nick != Me().NickName) return Other(nick).Send(CTS_NORMAL_CHATTING_NTFT{.Message = line});
    if (!ui.IsShown("ChattingInputField")) {
      ui.Tap("ChattingBtn");
      ui.WaitForShown("ChattingInputField");
    }
    ui.Type("ChattingInputField", line);
    EXPECT_EQ(ui.Get<TextInput>("ChattingInputField").GetText(), line) << "the input takes the line whole";
    ui.Tap("SendBtn");
    if (chatLeftOpen) return;
    ui.Tap("BtnClose");
    ui.WaitForShown("QuestHelper");
  }

  // From now on, at every frame, until StopWatching: the lines that the phone has heard from a unit, in Nearby, the
  // party or the team, stand in their speakers' balloons from the frame after it heard each until their time is over.
  void WatchEveryFrame() {
    const double playTime = TableManager::Vars()->Chatting_NormalPlayTime;
    ChatManager::Instance()->Heard.Subscribe(&_Watching, [this](const ChatHeard& line) {
      using enum TBL::ChattingType;
      if (line.Type == ChattingType_Normal || line.Type == ChattingType_Party || line.Type == ChattingType_Team)
        _Heard[line.Sender] = {Clock::UnscaledNow(), line.Text};
    });
    ui.AfterEachFrame(&_Watching, [this, playTime] {
      const double now = Clock::UnscaledNow();
      std::map<std::string, std::string> speaking;
      for (const auto& [nick, heard] : _Heard) {
        if (now >= heard.at + 0.05 && now <= heard.at + playTime - 0.1) speaking.emplace(nick, heard.line);
      }
      _Watch.Look(speaking);
    });
  }
  // Runs until the last line heard has had its time.
  void RunOutTheLines() {
    double last = Clock::UnscaledNow();
    for (const auto& [nick, heard] : _Heard) {
      last = std::max(last, heard.at + TableManager::Vars()->Chatting_NormalPlayTime);
    }
    ui.Run(last - Clock::UnscaledNow());
  }
  bool Heard(const std::string& nick) const { return _Heard.contains(nick); }
  size_t HeardLines() const { return _Heard.size(); }
  // Fails the test for each thing that stood astray while it watched, on whose phone.
  void StopWatching() {
    _Watching.Reset();
    for (const std::string& told : _Watch.Told()) ADD_FAILURE() << told << ", on " << Me().NickName << "'s phone";
  }

  std::vector<std::unique_ptr<OtherPlayer>> _Others;
  TitleBarWatch _Watch;

 private:
  struct Line {
    double at;
    std::string line;
  };
  std::map<std::string, Line> _Heard;
  Scope _Watching;
};

}  // namespace farland
