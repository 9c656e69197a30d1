#pragma once

#include "net/dormant/quor/message.h"

// How servers report and change their state, and authenticate themselves. A name's two capitals are its sender and
// its receiver: a WS request is answered by SW, a GI request by IG.
namespace farland::Quor {

enum class eServerStatus : int32_t {
  eSERVER_STATUS_NOT_REGISTERD,
  eSERVER_STATUS_STARTTING,
  eSERVER_STATUS_RUNNING,
  eSERVER_STATUS_STOPPING,
  eSERVER_STATUS_STOPPED,
};

enum class eServerCommand : int32_t { eSERVER_COMMAND_START, eSERVER_COMMAND_STOP };

enum class eServerCommandResult : int32_t {
  eSERVER_COMMAND_RESULT_NOT_REGISTERD,
  eSERVER_COMMAND_RESULT_STARTED,
  eSERVER_COMMAND_RESULT_STOPPED,
  eSERVER_COMMAND_RESULT_ALERADY_STARTED,
  eSERVER_COMMAND_RESULT_ALERADY_STOPPED,
};

struct ServerStatusInfo : Message<ServerStatusInfo> {
  eServerStatus m_eServerStatus{};
  std::string m_Name;
  QUOR_MESSAGE("ServerStatusInfo", "gi", 0, m_eServerStatus, m_Name)
};

using ServerStatusInfoList = std::vector<ServerStatusInfo>;

struct WSServerStatusReq : Message<WSServerStatusReq> {
  ServerStatusInfoList m_Servers;
  QUOR_MESSAGE("WSServerStatusReq", "gi", 1, m_Servers)
};

struct SWServerStatusAck : Message<SWServerStatusAck> {
  ServerStatusInfoList m_Servers;
  QUOR_MESSAGE("SWServerStatusAck", "gi", 2, m_Servers)
};

struct WSServerCommandReq : Message<WSServerCommandReq> {
  std::string m_Name;
  eServerCommand m_eCommand{};
  QUOR_MESSAGE("WSServerCommandReq", "gi", 3, m_Name, m_eCommand)
};

struct SWServerCommandAck : Message<SWServerCommandAck> {
  std::string m_Name;
  eServerCommand m_eCommand{};
  eServerCommandResult m_eResult{};
  QUOR_MESSAGE("SWServerCommandAck", "gi", 4, m_Name, m_eCommand, m_eResult)
};

namespace GI {

struct Property : Message<Property> {
  std::string m_section, m_key, m_value;
  QUOR_MESSAGE("GI.Property", "gi", 5, m_section, m_key, m_value)
};

using Properties = std::vector<Property>;

struct GIAuthReq : Message<GIAuthReq> {
  std::string m_ServerType, m_ServerServiceName, m_ServerLocal;
  QUOR_MESSAGE("GI.GIAuthReq", "gi", 6, m_ServerType, m_ServerServiceName, m_ServerLocal)
};

struct IGAuthedAck : Message<IGAuthedAck> {
  Properties m_Properties;
  QUOR_MESSAGE("GI.IGAuthedAck", "gi", 7, m_Properties)
};

struct GIRegistNameNotify : Message<GIRegistNameNotify> {
  Properties m_Properties;
  QUOR_MESSAGE("GI.GIRegistNameNotify", "gi", 8, m_Properties)
};

}  // namespace GI

using gi_Init = Repository<ServerStatusInfo, WSServerStatusReq, SWServerStatusAck, WSServerCommandReq,
                           SWServerCommandAck, GI::Property, GI::GIAuthReq, GI::IGAuthedAck, GI::GIRegistNameNotify>;
template <class T>
using gi_Parser = gi_Init::Parser<T>;

}  // namespace farland::Quor
