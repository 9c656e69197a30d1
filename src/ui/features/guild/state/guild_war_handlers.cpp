// Wars between guilds: the store's two war lists when the player's guild is one side, the enemy marks over the
// field's players, kills between warring guilds, and the whole server's news of wars.

#include "data/state/chat_log.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "net/dispatch/register.h"
#include "protocol/messages/chat_server.h"
#include "protocol/messages/guild_war.h"
#include "ui/features/guild/state/guild_manager.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

GuildManager& Guild() { return *GuildManager::Instance(); }

// False for a player outside a guild, so the handlers below leave both war lists as they are.
bool IsMine(std::string_view guildName) {
  const auto mine = Guild().GetMyGuildInfo();
  return mine && mine->GuildName == guildName;
}

void TellChat(const std::string& text, TBL::ChattingType kind) { WriteToChatLog("", text, kind); }

void TellLine(std::string_view key, std::string text) {
  if (const auto popups = PopupController::Instance()) popups->AddMsg(key, std::move(text));
}

}  // namespace

// Stores the other side of the war: the attacker goes into the defence list when we are the
// target, the target into the attack list when we declared it. If either record is absent, neither
// list changes.
FARLAND_HANDLER(STC_GUILD_WAR_BRC, packet) {
  GuildManager& guild = Guild();
  const auto attacker = packet.WarGuildInfo();
  const auto target = packet.WarTargetGuildInfo();
  if (attacker && target && IsMine(target->WarGuildName())) {
    guild.AddGuildDefenceWarInfo(*attacker);
  } else if (attacker && target && IsMine(attacker->WarGuildName())) {
    guild.AddGuildAttackWarInfo(*target);
  }
  GuildManager::RefreshTitleBars();
}

// The guild that declared the war is the one that cancels it, so on both sides the record leaves
// the list that STC_GUILD_WAR_BRC put it in.
FARLAND_HANDLER(STC_GUILD_WAR_CANCEL_BRC, packet) {
  GuildManager& guild = Guild();
  if (IsMine(packet.WarCancelTargetGuildName())) {
    guild.RemoveGuildDefenceWarInfo(packet.WarGuildName());
  } else if (IsMine(packet.WarGuildName())) {
    guild.RemoveGuildAttackWarInfo(packet.WarCancelTargetGuildName());
  }
  GuildManager::RefreshTitleBars();
}

// Here WarGuildName is the guild that gives up, and it is the one that was attacked. If A declared
// war on B and B surrenders, A drops B from its attack list and B drops A from its defence list,
// the reverse of a cancellation.
FARLAND_HANDLER(STC_GUILD_WAR_SURREN_BRC, packet) {
  GuildManager& guild = Guild();
  if (IsMine(packet.WarSurrenTargetGuildName())) {
    guild.RemoveGuildAttackWarInfo(packet.WarGuildName());
  } else if (IsMine(packet.WarGuildName())) {
    guild.RemoveGuildDefenceWarInfo(packet.WarSurrenTargetGuildName());
  }
  GuildManager::RefreshTitleBars();
}

FARLAND_HANDLER(STC_GUILD_WAR_BATTLE_BRC, packet) {
  const auto stage = TableManager::GetStage(packet.MapIndex());
  // An unknown map index drops the chat line as well as the popup, since both need the place.
  if (!stage) return;
  const std::string place = ToLocales(stage->Locale);
  // A kill by our guild names the victim's guild, and otherwise the killer's guild is named. The
  // other arguments run victim, killer, place in both texts.
  const std::string text = IsMine(packet.AttackerGuildName())
                               ? ToLocales("Guild_Battle_KillMsg", packet.DeathGuildName(), packet.DeathCharNick(),
                                           packet.AttackerCharNick(), place)
                               : ToLocales("Guild_Battle_DeadMsg", packet.AttackerGuildName(), packet.DeathCharNick(),
                                           packet.AttackerCharNick(), place);
  if (const auto popups = PopupController::Instance()) {
    popups->AddWorldPopupMsg(text, PopupController::WorldPopupDelay, TBL::ChattingType_SystemNotice, false);
  }
  TellChat(text, TBL::ChattingType_Normal);
}

// Of the three server-wide news items, this one alone also goes into the chat log.
FARLAND_HANDLER(CSTC_GUILD_WAR_ALLSERVER_BRC, packet) {
  const std::string text = ToLocales("Guild_UI_text_95", packet.WarGuildName(), packet.WarTargetGuildName());
  TellLine("Guild_UI_text_95", text);
  TellChat(text, TBL::ChattingType_SystemNotice);
}

FARLAND_HANDLER(CSTC_GUILD_WAR_CANCEL_ALLSERVER_BRC, packet) {
  TellLine("Guild_UI_text_96", ToLocales("Guild_UI_text_96", packet.WarGuildName(), packet.WarCancelTargetGuildName()));
}

// The guild surrendered to comes first.
FARLAND_HANDLER(CSTC_GUILD_WAR_SURREN_ALLSERVER_BRC, packet) {
  TellLine("Guild_UI_text_97", ToLocales("Guild_UI_text_97", packet.WarSurrenTargetGuildName(), packet.WarGuildName()));
}

}  // namespace farland
