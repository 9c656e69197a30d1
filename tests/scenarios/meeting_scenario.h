#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/messages/party.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"

namespace farland {

// Other players who come to where the phone's own player stands, say a line nearby and form a party with her.
class MeetingScenario : public FieldScenario {
 protected:
  // Enters the world and waits until she can move and the map's banner has gone.
  void EnterAndSettle(sandbox::Character& own) {
    EnterWorld(own);
    WaitUntilFree();
    ui.WaitForHidden("MapBanner");
  }

  // Another player, who enters the town, or the meadow when `meadow`, and stands `at` once the phone shows him.
  OtherPlayer& Bring(int unitIndex, const std::string& nick, Vec3 at, bool meadow = false) {
    OtherPlayer& other = *_Others.emplace_back(std::make_unique<OtherPlayer>(ui, sandbox, unitIndex, nick));
    if (meadow) sandbox::Staging(World(), other.Character()).MoveToMap(kMeadow);
    other.EnterWorld();
    sandbox::Staging(World(), other.Character()).Place(at);
    WaitForUnit(other.EntityId());
    return other;
  }

  OtherPlayer& Other(std::string_view nick) const {
    const auto found = std::ranges::find(_Others, nick, [](const auto& other) { return other->Character().nick; });
    if (found == _Others.end()) throw std::out_of_range(fmt::format("no other player {}", nick));
    return **found;
  }

  // `leader` founds a party and invites each of `nicks`, who accepts: the phone's own player by its button, the others
  // through their own connection. Until the phone shows each of them in its party.
  void FormAParty(OtherPlayer& leader, const std::vector<std::string>& nicks) {
    leader.Send(CTS_PARTY_CREATE_REQT{});
    leader.Await<STC_PARTY_CREATE_ACK>();
    std::vector<int32_t> members{leader.EntityId()};
    for (const std::string& nick : nicks) {
      leader.Send(CTS_PARTY_INVITE_REQT{.ResCharName = nick});
      leader.Await<STC_PARTY_INVITE_ACK>();
      if (nick == Me().NickName) {
        ui.WaitForShown("RecInviteOkBtn");
        ui.Tap("RecInviteOkBtn");
        continue;
      }
      OtherPlayer& invited = Other(nick);
      invited.Send(CTS_PARTY_ACCEPT_REQT{.InviteIndex = invited.Await<STC_PARTY_INVITE_TO_RESPONSER_NTF>().InviteIndex,
                                         .Flag = true});
      members.push_back(invited.EntityId());
    }
    ui.WaitUntil(
        [members] {
          return std::ranges::all_of(members, [](int32_t id) {
            const Ref<Unit2D> unit = EntityManager::FindUnit(id);
            return unit && unit->IsMyParty();
          });
        },
        "the party about the phone");
  }

  void OpenTheChat() {
    ui.Tap("ChattingBtn");
    ui.WaitForShown("ChattingInputField");
  }
  // A line in Nearby from the open chat.
  void SayNearby(const std::string& line) {
    ui.Type("ChattingInputField", line);
    ui.Tap("SendBtn");
  }

  std::vector<std::unique_ptr<OtherPlayer>> _Others;
};

}  // namespace farland
