#include "tools/files/network_drive.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "support/strings.h"

#ifdef _WIN32
#include <windows.h>
#include <winnetwk.h>
#endif

namespace farland::vessa {
namespace {

#ifdef _WIN32

const char* OrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

class WindowsNetwork final : public NetworkDrive::Api {
 public:
  int32_t UseConnection(const NetworkDrive::NETRESOURCE& resource, const std::string& password,
                        const std::string& userId) override {
    NETRESOURCEA record{};
    record.dwScope = resource.dwScope;
    record.dwType = resource.dwType;
    record.dwDisplayType = resource.dwDisplayType;
    record.dwUsage = resource.dwUsage;
    record.lpLocalName = const_cast<char*>(OrNull(resource.lpLocalName));
    record.lpRemoteName = const_cast<char*>(OrNull(resource.lpRemoteName));
    record.lpComment = const_cast<char*>(OrNull(resource.lpComment));
    record.lpProvider = const_cast<char*>(OrNull(resource.lpProvider));
    char accessName[64] = {};
    DWORD bufferSize = sizeof(accessName);
    DWORD result = 0;
    return static_cast<int32_t>(
        WNetUseConnectionA(nullptr, &record, password.c_str(), userId.c_str(), 0, accessName, &bufferSize, &result));
  }

  int32_t CancelConnection(const std::string& name, bool force) override {
    const std::wstring wide(name.begin(), name.end());
    return static_cast<int32_t>(WNetCancelConnection2W(wide.c_str(), 0, force));
  }

  std::vector<std::string> LogicalDrives() override {
    char buffer[512] = {};
    const DWORD length = GetLogicalDriveStringsA(sizeof(buffer), buffer);
    std::vector<std::string> drives;
    for (const char* drive = buffer; drive < buffer + length && *drive; drive += std::strlen(drive) + 1) {
      drives.emplace_back(drive);
    }
    return drives;
  }

  void CloseOldConnection(const std::string& remoteName) override {
    // One quoted argument of the tool itself, so no command interpreter reads the name.
    if (remoteName.find('"') == std::string::npos) {
      std::string command = "net.exe use \"" + remoteName + "\" /delete";
      STARTUPINFOA startup{};
      startup.cb = sizeof(startup);
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = SW_HIDE;
      PROCESS_INFORMATION process{};
      if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                         &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
      }
    }
    Sleep(1000);
  }
};

#else

// The system has no such functions.
class NoNetworkDrives final : public NetworkDrive::Api {
 public:
  int32_t UseConnection(const NetworkDrive::NETRESOURCE&, const std::string&, const std::string&) override {
    return -1;
  }
  int32_t CancelConnection(const std::string&, bool) override { return -1; }
  std::vector<std::string> LogicalDrives() override { return {}; }
  void CloseOldConnection(const std::string&) override {}
};

#endif

}  // namespace

NetworkDrive::Api& NetworkDrive::System() {
#ifdef _WIN32
  static WindowsNetwork api;
#else
  static NoNetworkDrives api;
#endif
  return api;
}

int32_t NetworkDrive::SetRemoteConnection(const std::string& strRemoteConnectString, const std::string& strRemoteUserID,
                                          const std::string& strRemotePWD, const std::string& driveLetter,
                                          bool removeOldConnection, Api& api) {
  if (strRemoteConnectString.empty() || strRemoteUserID.empty() || strRemotePWD.empty()) return -1;
  try {
    NETRESOURCE resource;
    resource.dwType = kDiskResource;
    resource.lpRemoteName = strRemoteConnectString;
    // The share goes to the letter it was given. A letter already in use is refused by the system, and whatever
    // holds it now is left alone.
    if (!driveLetter.empty()) resource.lpLocalName = driveLetter + ":";
    const int32_t code = api.UseConnection(resource, strRemotePWD, strRemoteUserID);
    if (code == kSessionCredentialConflict && removeOldConnection) {
      CloseOldConnection(strRemoteConnectString, api);
      return SetRemoteConnection(strRemoteConnectString, strRemoteUserID, strRemotePWD, driveLetter, false, api);
    }
    return code;
  } catch (const std::exception&) {
    return -1;
  }
}

bool NetworkDrive::IsDriveMapped(const std::string& sDriveLetter, Api& api) {
  const std::vector<std::string> drives = api.LogicalDrives();
  return std::any_of(drives.begin(), drives.end(),
                     [&](const std::string& drive) { return EqualsIgnoreCase(drive, sDriveLetter + ":\\"); });
}

int32_t NetworkDrive::DisconnectNetworkDrive(const std::string& sDriveLetter, bool bForceDisconnect, Api& api) {
  return api.CancelConnection(sDriveLetter + ":", bForceDisconnect);
}

}  // namespace farland::vessa
