/*
 * Runs the FTP client against two kinds of server on the local machine. One works on a real
 * folder, so results are checked on disk as well as through the client. The other follows a script
 * line by line, which allows replies such as silence, split data or a misleading address. Between
 * them the tests cover transfers in both data modes, refusals, sign-in, reply parsing and
 * timeouts.
 */
#include "tools/files/ftp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/harness/paths.h"
#include "tests/tools/files/loopback_ftp_server.h"
#include "tests/tools/files/scripted_ftp_server.h"
#include "tests/tools/files/test_files.h"

namespace farland::vessa {
namespace {

namespace fs = std::filesystem;
using Talk = ScriptedFtpServer::Talk;

// Only sets up the client and opens no connection. A test either calls Connect itself or lets the
// first command do it.
std::unique_ptr<FTPClient> SignedIn(const LoopbackFtpServer& server, bool passive) {
  auto client =
      std::make_unique<FTPClient>("127.0.0.1", server.Port(), LoopbackFtpServer::kUser, LoopbackFtpServer::kPassword);
  client->PassiveMode(passive);
  return client;
}

// The parameter chooses passive or active data connections, so the whole round trip runs once in
// each mode.
class FtpClientRoundTrip : public testing::TestWithParam<bool> {
 protected:
  // Must stay above the server, whose root lies inside this folder. Members are destroyed in
  // reverse, so the server goes before its files do.
  TempFolder local;
  LoopbackFtpServer server{local / "server"};
};

TEST_P(FtpClientRoundTrip, MovesFilesAndFoldersByteForByte) {
  const auto client = SignedIn(server, GetParam());
  FTPClient& ftp = *client;
  ftp.Connect();
  EXPECT_TRUE(ftp.IsConnected());
  EXPECT_EQ(ftp.GetWorkingDirectory(), "/");

  ftp.MakeDir("up");
  ftp.ChangeDir("up");
  EXPECT_EQ(ftp.GetWorkingDirectory(), "/up");
  const std::string bytes = Bytes(5000);
  WriteFile(local / "out.bin", bytes);
  ftp.OpenUpload((local / "out.bin").string(), "data.bin");
  // 5000 bytes make nine full pieces of 512, which is 4608, and a last one of 392. The call that
  // returns 0 ends the loop and is not counted.
  int64_t steps = 0;
  while (ftp.DoUpload() > 0) ++steps;
  EXPECT_EQ(steps, 10);  // pieces of 512
  EXPECT_EQ(ftp.BytesTotal(), 5000);
  EXPECT_EQ(ftp.FileSize(), 5000);
  EXPECT_EQ(ReadFile(server.Root() / "up" / "data.bin"), bytes);

  ftp.MakeDir("inner");
  const std::vector<std::string> files = ftp.ListFiles();
  ASSERT_EQ(files.size(), 1u);
  // An entry is the server's whole listing line with the name at its end, so only the ending is
  // compared.
  EXPECT_TRUE(files[0].ends_with(" data.bin")) << files[0];
  const std::vector<std::string> folders = ftp.ListDirectories();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_TRUE(folders[0].starts_with('d') && folders[0].ends_with(" inner")) << folders[0];
  EXPECT_EQ(ftp.NameList().size(), 2u);
  EXPECT_EQ(ftp.GetFileSize("data.bin"), 5000);
  EXPECT_GE(ftp.GetFileDate("data.bin").Year(), 2024);

  // A download that resumes after what the local file already holds.
  WriteFile(local / "in.bin", bytes.substr(0, 1000));
  // The true asks to resume. The 1000 bytes already on disk count as done, and only the other 4000
  // are fetched and appended.
  ftp.OpenDownload("data.bin", (local / "in.bin").string(), true);
  EXPECT_EQ(ftp.BytesTotal(), 1000);
  while (ftp.DoDownload() > 0) {
  }
  EXPECT_EQ(ReadFile(local / "in.bin"), bytes);

  ftp.RenameFile("data.bin", "renamed.bin");
  EXPECT_TRUE(fs::exists(server.Root() / "up" / "renamed.bin"));
  ftp.RemoveFile("renamed.bin");
  // Removed only after the file has been renamed and deleted, so the checks below see an empty
  // folder on disk and in the listing.
  ftp.RemoveDir("inner");
  EXPECT_TRUE(fs::is_empty(server.Root() / "up"));
  EXPECT_TRUE(ftp.List().empty());

  // The server doubles a quote inside the folder's name.
  ftp.MakeDir("say \"hi\"");
  ftp.ChangeDir("say \"hi\"");
  EXPECT_EQ(ftp.GetWorkingDirectory(), "/up/say \"hi\"");

  ftp.Disconnect();
  EXPECT_FALSE(ftp.IsConnected());
  EXPECT_EQ(ftp.GetWorkingDirectory(), "/") << "reconnects by itself";
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpClientRoundTrip, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Passive" : "Active"; });

TEST(FtpClient, RefusalsCarryTheReplyLineAndLeaveFilesAlone) {
  TempFolder local;
  LoopbackFtpServer server(local / "server");
  WriteFile(server.Root() / "keep.txt", "kept");

  FTPClient wrong("127.0.0.1", server.Port(), LoopbackFtpServer::kUser, "not the password");
  // A try block instead of EXPECT_THROW, because the text of the error is checked too: it begins
  // with the server's reply code.
  try {
    wrong.Connect();
    FAIL() << "signed in with a wrong password";
  } catch (const FtpError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("530")) << error.what();
  }
  EXPECT_FALSE(wrong.IsConnected());

  const auto client = SignedIn(server, true);
  FTPClient& ftp = *client;
  // No Connect came before this, so the command signs in first and is then refused.
  EXPECT_THROW(ftp.ChangeDir("missing"), FtpError);
  EXPECT_TRUE(ftp.ResponseString().starts_with("550"));
  EXPECT_TRUE(ftp.IsConnected()) << "a refused command keeps the connection";

  // A line break in a name would run the rest as a command of its own.
  EXPECT_THROW(ftp.RemoveFile("nothing\r\nDELE keep.txt"), FtpError);
  EXPECT_THROW(ftp.MakeDir("a\nb"), FtpError);
  EXPECT_EQ(ReadFile(server.Root() / "keep.txt"), "kept");

  // A refused download leaves the local file as it was.
  WriteFile(local / "mine.txt", "mine");
  EXPECT_THROW(ftp.OpenDownload("missing.txt", (local / "mine.txt").string()), FtpError);
  EXPECT_EQ(ReadFile(local / "mine.txt"), "mine");
  // Here it is the local file that does not exist. The failure is the same kind of error, and the
  // control connection still answers the next command.
  EXPECT_THROW(ftp.OpenUpload((local / "absent.txt").string(), "absent.txt"), FtpError);
  EXPECT_EQ(ftp.GetFileSize("keep.txt"), 4) << "the client is still usable";
}

TEST(FtpClient, SignInGoesOnOnlyAfter230Or331) {
  struct Case {
    std::string userReply;
    std::string pass;
    bool signedIn;
    std::string failure;
  };
  // The cases are: accepted on the user name alone, refused although a password is set, and asked
  // for a password when none is set. The last one fails inside the client, which never sends PASS.
  for (const Case& test :
       {Case{"230 Welcome.", "", true, ""}, Case{"530 Not allowed.", "secret", false, "530 Not allowed.\r"},
        Case{"331 Password?", "", false, "No password has been set."}}) {
    ScriptedFtpServer server([&](Talk& talk) {
      talk.Say("220 Ready\r\n");
      EXPECT_EQ(talk.Hear(), "USER dev");
      talk.Say(test.userReply + "\r\n");
      // After a successful sign-in the QUIT comes from Disconnect. In the failing cases Connect
      // sends it before it throws.
      EXPECT_EQ(talk.Hear(), "QUIT") << "nothing but QUIT follows";
    });
    FTPClient ftp("127.0.0.1:" + std::to_string(server.Port()), "dev", test.pass);
    if (test.signedIn) {
      EXPECT_NO_THROW(ftp.Connect());
      EXPECT_TRUE(ftp.IsConnected());
      ftp.Disconnect();
    } else {
      try {
        ftp.Connect();
        ADD_FAILURE() << test.userReply << " signed in";
      } catch (const FtpError& error) {
        // Reply lines are cut at the line feed only, so a server's text keeps its carriage return,
        // while the client's own message has none.
        EXPECT_EQ(error.what(), test.failure);
      }
      EXPECT_FALSE(ftp.IsConnected());
    }
  }
}

TEST(FtpClient, ReadsMultiLineRepliesAndTimesOutOnSilence) {
  ScriptedFtpServer server([](Talk& talk) {
    // A hyphen after the code opens a reply of several lines, and the same code followed by a
    // space ends it. A client that took the first line as the whole reply would be one answer
    // behind from here on.
    talk.Say("220-Hello\r\n220 Ready\r\n");
    talk.Hear();
    talk.Say("230 In.\r\n");
    talk.Hear();
    talk.Say("250-first\r\nsecond\r\n250 end\r\n");
    talk.Hear();  // CWD quiet: no answer
    talk.Hear();
  });
  FTPClient ftp("127.0.0.1", server.Port(), "dev", "");
  ftp.Connect();
  ftp.ChangeDir("a");
  EXPECT_EQ(ftp.Response(), 250);
  EXPECT_EQ(ftp.ResponseString(), "250 end\r");
  EXPECT_TRUE(ftp.MessagesAvailable());
  // Holds the lines before the final one, with the code and hyphen removed. The greeting's Hello
  // is gone by now, and reading the messages empties them, so the second call returns nothing.
  EXPECT_EQ(ftp.Messages(), "first\r\nsecond\r\n");
  EXPECT_EQ(ftp.Messages(), "");

  // Short only for the silence: the server's thread may take longer than this to answer on a loaded machine.
  ftp.Timeout(200);
  const auto start = std::chrono::steady_clock::now();
  try {
    ftp.ChangeDir("quiet");
    FAIL() << "a silent server answered";
  } catch (const FtpError& error) {
    EXPECT_STREQ(error.what(), "Timed out waiting on server to respond.");
  }
  // The limit is 200 ms. The bound of 3 s is wide enough for a slow machine and still shows that
  // the short limit was used.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // Unlike a refused command, a timeout gives up the connection. A late answer could otherwise be
  // taken for the reply to the next command.
  EXPECT_FALSE(ftp.IsConnected());
}

TEST(FtpClient, PassiveDataComesFromTheControlPeerAndIsReadToTheEnd) {
  ScriptedFtpServer server([](Talk& talk) {
    talk.Say("220 Ready\r\n");
    talk.Hear();
    talk.Say("230 In.\r\n");
    EXPECT_EQ(talk.Hear(), "PASV");
    // Nothing listens at the address shown: a client that believes it gets no listing.
    TcpSocket listener = talk.AnswerPassive("127.0.0.2");
    EXPECT_EQ(talk.Hear(), "LIST");
    talk.Say("150 Here it comes.\r\n");
    TcpSocket data = listener.Accept(2000);
    // The total line is no entry and must not turn up in the result.
    data.SendAll("total 2\r\ndrwxr-xr-x 2 a a 0 Jan 1 00:00 folder\r\n");
    // The pause splits the listing into two arrivals. A client that stopped at the first moment
    // without data would lose the last entry.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    data.SendAll("-rw-r--r-- 1 a a 5 Jan 1 00:00 last");  // no line break at the end
    data.Close();
    talk.Say("226 Done.\r\n");
    talk.Hear();
  });
  FTPClient ftp("127.0.0.1", server.Port(), "dev", "");
  EXPECT_EQ(ftp.List(),
            (std::vector<std::string>{"drwxr-xr-x 2 a a 0 Jan 1 00:00 folder", "-rw-r--r-- 1 a a 5 Jan 1 00:00 last"}));
}

TEST(FtpClient, ReadsServerTextsAndModificationTimes) {
  // The first 14 digits are the time, and the fraction and the carriage return after them are
  // ignored. The bad ones below have 13 digits, a letter among the digits, and a month 13.
  EXPECT_EQ(FTPClient::ConvertFTPDateToDateTime("20240131235959.123\r"), DateTime(2024, 1, 31, 23, 59, 59));
  for (const char* bad : {"2024013123595", "2024013A235959", "20241331235959"}) {
    EXPECT_THROW(FTPClient::ConvertFTPDateToDateTime(bad), std::invalid_argument) << bad;
  }

  ScriptedFtpServer server([](Talk& talk) {
    talk.Say("220 Ready\r\n");
    talk.Hear();
    talk.Say("230 In.\r\n");
  });
  FTPClient named("127.0.0.1:" + std::to_string(server.Port()), "dev", "");
  EXPECT_NO_THROW(named.Connect()) << "host:port names the port";

  // With more than one colon the text is not split into host and port. All of it stays the host
  // name, and the port stays at 21, as the error text shows.
  FTPClient colons("a:b:c", "dev", "");
  try {
    colons.Connect();
    FAIL();
  } catch (const FtpError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("[a:b:c,21]")) << error.what();
  }
  // A client built without a server has nothing to connect to and reports it as an FtpError.
  EXPECT_THROW(FTPClient().Connect(), FtpError);
}

}  // namespace
}  // namespace farland::vessa
