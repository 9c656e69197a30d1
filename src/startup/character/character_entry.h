/*
 * Turns one character record from the server into a CharInfo behind a Shared handle, so the
 * character list and the slot that shows it can work on the same object.
 */
#pragma once

#include "data/state/character_records.h"
#include "protocol/messages/character_records.h"
#include "support/shared_record.h"

namespace farland {

// The character list's entry for what the server tells of a character.
inline Shared<CharInfo> ToCharInfo(const UserCharacterInfo& record) {
  // Designated initialisers must follow the order in which CharInfo declares its members.
  return Share(CharInfo{.m_DBSeq = record.CharacterSeq(),
                        .m_CharType = record.CharacterIndex(),
                        .m_CharLv = record.CharacterLevel(),
                        .m_CharExp = static_cast<uint64_t>(record.CharacterExp()),
                        .m_CharHP = record.CharacterHP(),
                        .m_CharNickName = record.CharacterNick(),
                        .m_DeleteRemainSec = record.CharacterDeleteRemainSecond()});
}

}  // namespace farland
