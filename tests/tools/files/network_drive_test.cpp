/*
 * Runs NetworkDrive's connecting, disconnecting and drive letter checks against a fake system
 * interface. A test hands the fake a queue of result codes, each connection attempt uses up one,
 * and the recorded calls then show what was tried. The last check passes no fake and is built only
 * outside Windows.
 */
#include "tools/files/network_drive.h"

#include <gtest/gtest.h>

namespace farland::vessa {
namespace {

// Answers each connection with the next code, and records what it was asked.
class FakeNetwork final : public NetworkDrive::Api {
 public:
  // Give one code for each attempt expected: UseConnection takes the front of this list, which is
  // undefined once the list is empty.
  explicit FakeNetwork(std::vector<int32_t> codes) : codes(std::move(codes)) {}

  int32_t UseConnection(const NetworkDrive::NETRESOURCE& resource, const std::string& password,
                        const std::string& userId) override {
    connections.push_back(resource);
    credentials.push_back(userId + "/" + password);
    const int32_t code = codes.front();
    codes.erase(codes.begin());
    return code;
  }
  int32_t CancelConnection(const std::string& name, bool force) override {
    // The "!" records a forced cancel, so a forced "Z:" is kept as "Z:!".
    cancelled.push_back(name + (force ? "!" : ""));
    return 0;
  }
  std::vector<std::string> LogicalDrives() override { return {"C:\\", "Z:\\"}; }
  void CloseOldConnection(const std::string& remoteName) override { closed.push_back(remoteName); }

  std::vector<int32_t> codes;
  std::vector<NetworkDrive::NETRESOURCE> connections;
  std::vector<std::string> credentials, cancelled, closed;
};

TEST(NetworkDrive, ConnectsOnceMoreAfterDroppingAConflictingConnection) {
  // The first attempt gets 1219, which leads to closing the old connection to the share and a
  // second attempt; that one gets 0, the result returned.
  FakeNetwork network({1219, 0});
  EXPECT_EQ(NetworkDrive::SetRemoteConnection("\\\\host\\share", "dev", "pw", "Z", true, network), 0);
  EXPECT_EQ(network.closed, std::vector<std::string>{"\\\\host\\share"});
  ASSERT_EQ(network.connections.size(), 2u);
  EXPECT_EQ(network.connections[0].dwType, NetworkDrive::kDiskResource);
  EXPECT_EQ(network.connections[0].lpRemoteName, "\\\\host\\share");
  EXPECT_EQ(network.connections[0].lpLocalName, "Z:") << "the share goes to the letter given";
  EXPECT_EQ(network.credentials[1], "dev/pw");
  EXPECT_TRUE(network.cancelled.empty()) << "a drive that holds the letter is left alone";

  // When the retry fails too, its code is what the caller gets.
  FakeNetwork stubborn({1219, 1219});
  EXPECT_EQ(NetworkDrive::SetRemoteConnection("\\\\host\\share", "dev", "pw", "", true, stubborn), 1219);
  EXPECT_EQ(stubborn.connections.size(), 2u) << "one retry only";
  EXPECT_EQ(stubborn.connections[0].lpLocalName, std::nullopt);
  // With the fifth argument false, 1219 comes straight back: nothing is closed and no second code
  // is needed.
  FakeNetwork once({1219});
  EXPECT_EQ(NetworkDrive::SetRemoteConnection("\\\\host\\share", "dev", "pw", "", false, once), 1219);
  EXPECT_TRUE(once.closed.empty());
}

TEST(NetworkDrive, RefusesEmptyTextsAndReadsDriveLetters) {
  // No codes at all, since an empty share, user or password must be refused before any attempt.
  FakeNetwork network({});
  for (const auto& [share, user, password] :
       {std::tuple{"", "dev", "pw"}, {"\\\\h\\s", "", "pw"}, {"\\\\h\\s", "dev", ""}}) {
    EXPECT_EQ(NetworkDrive::SetRemoteConnection(share, user, password, "Z", true, network), -1);
  }
  EXPECT_TRUE(network.connections.empty());
  // The letter's case does not matter: "z" matches the fake's "Z:\".
  EXPECT_TRUE(NetworkDrive::IsDriveMapped("z", network));
  EXPECT_FALSE(NetworkDrive::IsDriveMapped("Y", network));
  EXPECT_EQ(NetworkDrive::DisconnectNetworkDrive("Z", true, network), 0);
  EXPECT_EQ(network.cancelled, std::vector<std::string>{"Z:!"});
#ifndef _WIN32
  EXPECT_EQ(NetworkDrive::SetRemoteConnection("\\\\h\\s", "dev", "pw", "", true), -1) << "no network drives here";
#endif
}

}  // namespace
}  // namespace farland::vessa
