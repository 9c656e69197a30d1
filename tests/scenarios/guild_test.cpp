#include "ui/features/guild/guild_ui.h"

#include "engine/canvas/widgets.h"
#include "protocol/messages/guild_info.h"
#include "protocol/messages/guild_member.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/other_player.h"
#include "ui/features/guild/guild_manager.h"

namespace farland {
namespace {

class GuildScenario : public FieldScenario {
 protected:
  sandbox::Character& EnterAs(int unitIndex, const std::string& nick) {
    sandbox::Character& character = Stage(unitIndex, nick);
    character.inventory.Add(World(), kZen, 50000);
    EnterWorld(character);
    return character;
  }
  void OpenGuild() {
    if (ui.IsShown("ExtendBtn")) ui.Tap("ExtendBtn");
    ui.TapText("Guild");
    ui.WaitForShown("Guild");
  }
  void Found(const std::string& name, int mark) {
    ui.Tap("Toggle_Create");
    ui.WaitForShown("CreateObj");
    ui.Tap(*ui.FindAll("BGBtn").at(mark));
    ui.Type("NameInputField", name);
    ui.Run(0.2);
    ui.Tap("CreateBtn");
    ui.TapText("OK");
    ui.WaitForShown("Base_Main");
  }
  static GuildManager& Guild() { return *GuildManager::Instance(); }

  static constexpr int kZen = 11040101;
};

TEST_F(GuildScenario, AGuildIsFoundedWithItsMark) {
  EnterAs(kFighter, "Anna");
  OpenGuild();
  ui.WaitForText("Owls");
  EXPECT_TRUE(ui.Shows("Crows"));
  ui.Screenshot("guild_none");

  Found("Falcons", 3);
  ASSERT_TRUE(Guild().IsJoinGuild());
  EXPECT_EQ(Guild().GetMyGuildName(), "Falcons");
  EXPECT_EQ(Guild().GetMyGuildInfo()->Emblem, 4);
  EXPECT_EQ(Guild().GetMyGuildInfo()->MasterName, "Anna");
  EXPECT_EQ(ui.TextOf("GuildName"), "Falcons");
  ui.Screenshot("guild_main");
}

}  // namespace
}  // namespace farland
