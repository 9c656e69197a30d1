/*
 * Sends the client broken, empty and oddly filled messages through the sandbox server's script,
 * and then checks that it still works. Two tests share SendNonsense, one on the character screen
 * and one in the world, and each ends with an ordinary event whose effect must still arrive. The
 * other two send well-formed messages whose contents are odd: ids without a unit or row, and hit
 * points below zero.
 */
#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "net/dispatch/register.h"
#include "protocol/messages/battle_play.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/unit_state.h"
#include "tests/scenarios/field_scenario.h"
#include "tests/scenarios/leading_away.h"
#include "ui/features/shop/state/shop_manager.h"

namespace farland {
namespace {

using Body = std::vector<uint8_t>;

// A table whose first `fields` fields all hold `byte`s. It is sound where those are numbers, and broken elsewhere.
Body TableOf(int fields, uint8_t byte) {
  flatbuffers::FlatBufferBuilder builder;
  // AddElement leaves out a value equal to its default, here 0, so without this a `byte` of 0
  // would give a table with no fields at all.
  builder.ForceDefaults(true);
  const auto start = builder.StartTable();
  for (int i = 0; i < fields; ++i) {
    // The product repeats `byte` in all eight bytes: 0x7F gives 0x7F7F7F7F7F7F7F7F. A narrower
    // number read there sees the same pattern, and a string or vector field takes it for an offset
    // far past the buffer's end.
    builder.AddElement<uint64_t>(flatbuffers::FieldIndexToOffset(i), 0x0101010101010101u * byte, 0);
  }
  builder.Finish(flatbuffers::Offset<void>(builder.EndTable(start)));
  // The bytes are copied out because the builder frees its buffer on return.
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

class BadInputScenario : public FieldScenario {
 protected:
  void SendNonsense() {
    ExpectLoggedError("Dropped a malformed");
    AllowLoggedError("");
    // The second body opens with the root offset 0x7FFFFFFF, little-endian, in a buffer of seven
    // bytes. TableOf(0, 0) is a valid table with every field absent; 0x7F makes large positive
    // numbers, and 0x80 makes negative ones in signed fields.
    const Body bodies[] = {
        {}, {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}, TableOf(0, 0), TableOf(1, 0x7F), TableOf(8, 0x7F), TableOf(8, 0x80)};
    for (const PacketKind& kind : PacketKinds()) {
      if (kind.direction != PacketDirection::GameToClient || !Register::GETINSTANCE().Find(kind.id)) continue;
      for (const Body& body : bodies) {
        // Kinds that LeadsAway picks out get only the bodies that VerifyBody rejects; the other
        // kinds get all six.
        if (!LeadsAway(kind.name) || !VerifyBody(kind.id, PacketSender::Server, body)) Script().PushBody(kind.id, body);
      }
      ui.Step();
    }
  }
};

TEST_F(BadInputScenario, TheCharacterScreenSurvivesAnyMessage) {
  Stage(kFighter, "Anna");
  ui.GoToCharacters();
  SendNonsense();

  // Zeroed after the nonsense, so that the 3 awaited below can come only from the message pushed
  // next.
  ShopManager::Instance()->NewSellingCount.Set(0);
  Script().Push(STC_TRADE_SHOP_COUNT_NTFT{.NewSellingCount = 3});
  ui.WaitUntil([] { return ShopManager::Instance()->NewSellingCount.Get() == 3; }, "a sound message");
}

TEST_F(BadInputScenario, TheWorldSurvivesAnyMessage) {
  sandbox::Character& anna = PlayAs(kFighter);
  SendNonsense();

  // Spawned after the nonsense, so its unit appears only if the client still handles what the
  // server sends.
  const int32_t slime = sandbox::Staging(World(), anna).Spawn(kSlime, {2, 0, 0}).id;
  EXPECT_TRUE(WaitForUnit(slime));
}

TEST_F(BadInputScenario, UnknownUnitsAndRowsArePassedOverAndTheRestCounts) {
  PlayAs(kFighter);
  const int32_t me = Me().EntityId, nobody = 404;
  const auto hit = [](int32_t target, int32_t hp) {
    return NewSkillHitUserInfoT{.EntityId = target, .DamageType = 1, .Hp = hp, .DamageHP = 1};
  };
  Script().Push(STC_NEW_ATTACK_BRCT{.AttackList = {NewAttackInfoT{.EntityID = nobody, .TargetID = me, .RemainHP = 1},
                                                   NewAttackInfoT{.EntityID = me, .TargetID = nobody}}});
  Script().Push(STC_NEW_SKILL_BRCT{
      .SkillInfoList = {NewSkillInfoT{.EntityId = nobody}, NewSkillInfoT{.EntityId = me, .SkillIndex = 404}}});
  Script().Push(STC_BUFF_BRCT{
      .EntityId = me,
      .BuffData =
          BattleBuffInfoT{.BuffIndex = 404, .BuffTime = 5, .ChildBuffInfo = -1, .OverlapCount = 1, .LifeCount = 1}});
  // The unknown target stands ahead of the hero in the same list, so 40 arrives only if the rest
  // of that list is still read. Had either later record counted, 3 or 4 would have replaced it.
  Script().Push(STC_NEW_SKILL_HIT_BRCT{
      .HitInfoList = {
          NewSkillHitInfoT{.AttackerID = me, .AbilityIndex = 1101, .HitUserInfos = {hit(nobody, 2), hit(me, 40)}},
          NewSkillHitInfoT{.AttackerID = me, .AbilityIndex = 404, .HitUserInfos = {hit(me, 3)}},
          NewSkillHitInfoT{.AttackerID = nobody, .AbilityIndex = 1101, .HitUserInfos = {hit(me, 4)}}}});
  ui.Step(2);
  EXPECT_EQ(Me().Stat.CurHP, 40);
  EXPECT_THAT(LoggedText(), testing::HasSubstr("unknown ability 404"));
  ui.ExpectClean();
}

TEST_F(BadInputScenario, AnOverkillLeavesTheOwnHitPointsAtZero) {
  sandbox::Character& anna = PlayAs(kFighter);
  const int32_t slime = sandbox::Staging(World(), anna).Spawn(kSlime, {2, 0, 0}).id;
  ASSERT_TRUE(WaitForUnit(slime));
  Script().Push(STC_NEW_ATTACK_BRCT{
      .AttackList = {NewAttackInfoT{.EntityID = slime, .TargetID = Me().EntityId, .RemainHP = -7, .DamageHP = 30}}});
  ui.Step(2);
  EXPECT_EQ(CharacterInfo::Instance()->CharInfo.CharHp.Get(), 0);
  // The stored value and the drawn text are checked apart: a 0 in CharHp does not prove that no
  // label was written from the raw -7.
  EXPECT_THAT(ui.ScreenText(), testing::Not(testing::HasSubstr("-7/")));
}

}  // namespace
}  // namespace farland
