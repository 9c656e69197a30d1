/*
 * Checks the one-call helpers and the folder upload built on top of the FTP client, mostly against
 * a server on a real folder. With the helpers, what the server refuses comes back as a result,
 * such as false, 0 or no list, while a bad local file or port throws. The folder tests follow the
 * progress callback to see that its totals cover the whole tree, then download the files again to
 * compare their bytes.
 */
#include "tools/files/ftp_utility.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/harness/paths.h"
#include "tests/tools/files/loopback_ftp_server.h"
#include "tests/tools/files/scripted_ftp_server.h"
#include "tests/tools/files/test_files.h"
#include "tools/files/ftp_folder_upload.h"

namespace farland::vessa {
namespace {

namespace fs = std::filesystem;

class FtpTools : public testing::Test {
 protected:
  // The port is given as text and comes after the password, unlike in FTPClient, where it is a
  // number and follows the host.
  FTPUtility Utility() {
    return {"127.0.0.1", LoopbackFtpServer::kUser, LoopbackFtpServer::kPassword, std::to_string(server.Port()), true};
  }

  TempFolder local;
  LoopbackFtpServer server{local / "server"};
};

// The server listens on a port of its own, so each operation works only if it uses the configured port.
TEST_F(FtpTools, EveryOperationUsesTheConfiguredPort) {
  FTPUtility ftp = Utility();
  ftp.MakeDir("box");
  EXPECT_TRUE(fs::is_directory(server.Root() / "box"));
  // An empty list and no list are different answers: the folder exists and holds nothing, or it
  // could not be listed.
  EXPECT_EQ(ftp.GetFileList("box"), std::vector<std::string>{}) << "an empty folder is no failure";
  EXPECT_TRUE(ftp.GetFilesDetailList("box").empty());
  EXPECT_EQ(ftp.GetFileList("missing"), std::nullopt);

  const std::string bytes = Bytes(5000, 1);
  WriteFile(local / "up" / "five.bin", bytes);
  // Takes the remote folder first and the local file second. The file is stored under its local
  // name.
  EXPECT_TRUE(ftp.Upload("box", (local / "up" / "five.bin").string()));
  EXPECT_EQ(ReadFile(server.Root() / "box" / "five.bin"), bytes);
  EXPECT_EQ(ftp.GetFileList("box"), std::vector<std::string>{"five.bin"});
  ASSERT_EQ(ftp.GetFilesDetailList("box").size(), 1u);
  EXPECT_EQ(ftp.GetFileSize("box/five.bin"), 5000);
  DateTime modified;
  EXPECT_TRUE(ftp.GetFilesInfo("box/five.bin", modified));
  EXPECT_GE(modified.Year(), 2024);

  // Starts at -1 so that an event that was never raised cannot pass for a size of 0.
  int64_t announced = -1;
  int64_t received = 0;
  int pieces = 0;
  ftp.ftpDNTotalSizeEvt.Add([&](int64_t size) { announced = size; });
  const auto token = ftp.ftpDNRcvSizeEvt.Add([&](int32_t size) {
    EXPECT_LE(size, 2048);
    received += size;
    ++pieces;
  });
  // The folders down and deep do not exist yet, so the download has to create them.
  EXPECT_TRUE(ftp.Download((local / "down" / "deep" / "five.bin").string(), "box/five.bin"));
  EXPECT_EQ(ReadFile(local / "down" / "deep" / "five.bin"), bytes);
  EXPECT_EQ(announced, 5000);
  EXPECT_EQ(received, 5000);
  // With at most 2048 bytes a piece, 5000 bytes need at least three: 2048 + 2048 + 904. Short
  // reads can make it more, so the count is only a lower bound.
  EXPECT_GE(pieces, 3);
  // The token from Add removes exactly this handler. It captures local variables by reference, so
  // it must not outlive them.
  ftp.ftpDNRcvSizeEvt.Remove(token);
  EXPECT_FALSE(ftp.ftpDNRcvSizeEvt.HasSubscribers());

  ftp.Rename("box/five.bin", "box/renamed.bin");
  EXPECT_TRUE(fs::exists(server.Root() / "box" / "renamed.bin"));
  ftp.DeleteFTP("box/renamed.bin");
  EXPECT_TRUE(fs::is_empty(server.Root() / "box"));
}

TEST_F(FtpTools, FailuresAreResultsAndKeepLocalFiles) {
  FTPUtility ftp = Utility();
  WriteFile(local / "mine.txt", "mine");
  EXPECT_FALSE(ftp.Download((local / "mine.txt").string(), "missing.txt"));
  EXPECT_EQ(ReadFile(local / "mine.txt"), "mine");
  // The two entries are the server's folder and mine.txt. A temporary file left by the failed
  // download would be a third.
  EXPECT_EQ(std::distance(fs::directory_iterator(local.Path()), {}), 2) << "no partial file is left";

  // The server refuses this one, so the result is false. In the next line the local file itself is
  // absent, which throws instead.
  EXPECT_FALSE(ftp.Upload("no/such/folder", (local / "mine.txt").string()));
  EXPECT_THROW(ftp.Upload("box", (local / "absent.txt").string()), FtpError);
  EXPECT_EQ(ftp.GetFileSize("missing.txt"), 0);
  DateTime untouched(2020, 1, 1);
  // On failure the time passed in stays as it was, so a caller has to look at the result before
  // using it.
  EXPECT_FALSE(ftp.GetFilesInfo("missing.txt", untouched));
  EXPECT_EQ(untouched, DateTime(2020, 1, 1));

  FTPUtility wrong = Utility();
  wrong.ftpPassword = "wrong";
  EXPECT_FALSE(wrong.Download((local / "mine.txt").string(), "x"));
  wrong.ftpPort = "not a port";
  // A port that is no number throws, where the wrong password above only gave false.
  EXPECT_THROW(wrong.Upload("box", (local / "mine.txt").string()), FtpError);
}

TEST(FtpToolsScripted, UploadFailsWhenTheServerRefusesTheStoredFile) {
  ScriptedFtpServer server([](ScriptedFtpServer::Talk& talk) {
    talk.Say("220 Ready\r\n");
    talk.Hear();
    talk.Say("230 In.\r\n");
    talk.Hear();  // TYPE I
    talk.Say("200 Binary.\r\n");
    talk.Hear();
    TcpSocket listener = talk.AnswerPassive("127.0.0.1");
    talk.Hear();  // STOR
    talk.Say("150 Go on.\r\n");
    TcpSocket data = listener.Accept(2000);
    std::array<char, 512> piece;
    // Reads until the client closes the data connection, so the upload itself completes without
    // trouble.
    while (data.WaitReadable(2000) && data.Receive(piece) > 0) {
    }
    // Every byte has been taken by now, so this final reply is the only sign of failure. An upload
    // that trusted the transfer alone would report success.
    talk.Say("451 The disk is full.\r\n");
    talk.Hear();
  });
  TempFolder local;
  WriteFile(local / "a.txt", "some bytes");
  FTPUtility ftp("127.0.0.1", "dev", "", std::to_string(server.Port()), true);
  EXPECT_FALSE(ftp.Upload("box", (local / "a.txt").string()));
}

TEST_F(FtpTools, FolderTreeRoundTripsWithTotalsForTheWholeTree) {
  const fs::path tree = local / "tree";
  const std::string rootBytes = Bytes(1000, 2), innerBytes = Bytes(300, 3);
  WriteFile(tree / "root.bin", rootBytes);
  WriteFile(tree / "inner" / "inner.bin", innerBytes);
  // Counts only the files directly in the folder, 1000 bytes. With true the inner folder's 300 are
  // added, and a folder that does not exist counts as 0.
  EXPECT_EQ(Extension::GetDirectorySize(tree), 1000);
  EXPECT_EQ(Extension::GetDirectorySize(tree, true), 1300);
  EXPECT_EQ(Extension::GetDirectorySize(local / "missing", true), 0);

  fs::create_directories(server.Root() / "start" / "tree");  // an existing folder is no obstacle
  FTPClient client("127.0.0.1", server.Port(), LoopbackFtpServer::kUser, LoopbackFtpServer::kPassword);
  // The tree is uploaded below the client's current folder, so it ends up in start/tree.
  client.ChangeDir("start");
  std::vector<int64_t> sent;
  Extension::UploadFolderRecursively(
      client, tree, [&](const fs::path&, int64_t, int64_t, int64_t treeSent, int64_t treeTotal, int64_t) {
        // The total is that of the whole tree from the first call on, not that of the file being
        // sent.
        EXPECT_EQ(treeTotal, 1300);
        sent.push_back(treeSent);
      });
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), 1300);
  // The bytes sent for the tree never drop back when the next file begins, and they end at 1300.
  EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
  // Carries the bytes of finished files over to the next one. It is shared between uploads, so it
  // has to be back at 0 or the next upload would start with a wrong sum.
  EXPECT_EQ(Extension::oldBytesTotal, 0);

  FTPUtility ftp = Utility();
  ASSERT_TRUE(ftp.Download((local / "back" / "root.bin").string(), "start/tree/root.bin"));
  ASSERT_TRUE(ftp.Download((local / "back" / "inner" / "inner.bin").string(), "start/tree/inner/inner.bin"));
  EXPECT_EQ(ReadFile(local / "back" / "root.bin"), rootBytes);
  EXPECT_EQ(ReadFile(local / "back" / "inner" / "inner.bin"), innerBytes);

  int64_t lastTotal = 0;
  client.ChangeDir("/");
  Extension::UploadFile(client, tree / "root.bin",
                        [&](const fs::path&, int64_t, int64_t, int64_t, int64_t total, int64_t) { lastTotal = total; });
  EXPECT_EQ(lastTotal, 1000) << "a single file's totals are its own";
  EXPECT_EQ(ReadFile(server.Root() / "root.bin"), rootBytes);

  // A remote file that stands where the folder should go stops the upload.
  WriteFile(server.Root() / "blocked" / "tree", "a file");
  // Entering blocked makes the upload look for its folder tree exactly where the plain file of
  // that name stands.
  client.ChangeDir("/blocked");
  EXPECT_THROW(Extension::UploadFolderRecursively(client, tree), FtpError);
}

}  // namespace
}  // namespace farland::vessa
