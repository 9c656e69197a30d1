#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace farland::vessa {

// Connects the machine to a Windows network share. Elsewhere the system's networking functions are absent and every
// connection fails with -1.
class NetworkDrive {
 public:
  static constexpr int32_t kDiskResource = 1;
  // Windows' refusal of a second connection to one server under other credentials.
  static constexpr int32_t kSessionCredentialConflict = 1219;

  // Laid out as the system's network resource record.
  struct NETRESOURCE {
    int32_t dwScope = 0;
    int32_t dwType = 0;
    int32_t dwDisplayType = 0;
    int32_t dwUsage = 0;
    std::optional<std::string> lpLocalName;
    std::optional<std::string> lpRemoteName;
    std::optional<std::string> lpComment;
    std::optional<std::string> lpProvider;
  };

  // The system's networking functions.
  class Api {
   public:
    virtual ~Api() = default;
    // The system's error code; 0 on success.
    virtual int32_t UseConnection(const NETRESOURCE& resource, const std::string& password,
                                  const std::string& userId) = 0;
    virtual int32_t CancelConnection(const std::string& name, bool force) = 0;
    // Such as "C:\".
    virtual std::vector<std::string> LogicalDrives() = 0;
    // Has the system's own tool drop the machine's connection to the share, then gives it a second to do so.
    virtual void CloseOldConnection(const std::string& remoteName) = 0;
  };

  static Api& System();

  // With a drive letter the share is mapped to it; without one the machine connects to the share alone. With
  // `removeOldConnection`, a connection to the same server under other credentials is dropped and the connection
  // tried once more. -1 when a text is empty or the system cannot connect at all.
  static int32_t SetRemoteConnection(const std::string& strRemoteConnectString, const std::string& strRemoteUserID,
                                     const std::string& strRemotePWD, const std::string& driveLetter,
                                     bool removeOldConnection, Api& api = System());
  static bool IsDriveMapped(const std::string& sDriveLetter, Api& api = System());
  static int32_t DisconnectNetworkDrive(const std::string& sDriveLetter, bool bForceDisconnect, Api& api = System());
  static void CloseOldConnection(const std::string& connectString, Api& api = System()) {
    api.CloseOldConnection(connectString);
  }
};

}  // namespace farland::vessa
