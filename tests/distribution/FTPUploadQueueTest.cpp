// The upload queue against a real FTP server (pyftpdlib on 127.0.0.1) and,
// for the HTTP-proxy kind, through tinyproxy.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "DistServers.h"
#include "FTPUploadQueue.h"
#include "FtpClient.h"
#include "ScriptedPrompt.h"
#include "TempFiles.h"

namespace fs = std::filesystem;

namespace {
// Shared setup for the upload tests. The queue fetches its options through a lambda that copies
// Options at each call, so tests can change the password, CA file or proxy after construction. The
// lambdas hold this, so the fixture must stay where it was built.
struct TUploadFixture {
  TScopedTmpDir Tmp;
  TScriptedPrompt Prompt;
  TFtpOptions Options;
  std::vector<std::string> Status;
  TFTPUploadQueue Queue{[this] { return Options; }};

  TUploadFixture(int port, const std::string& outdir) {
    Options.Host = "127.0.0.1:" + std::to_string(port);
    Options.User = "web";
    Options.Password = "pw";
    Options.Outdir = outdir;
    Queue.SetStatusHook([this](const std::string& s) { Status.push_back(s); });
  }

  // Writes the page to a temporary file and queues it under its remote name, which is independent
  // of the local one. The tests expect the queue to remove the file, whether the upload works or
  // not.
  void Page(const std::string& remote, const std::string& content) {
    std::string p = TempFiles::Make(".html");
    WriteFileBytes(p, content);
    Queue.QueueUpload(p, remote);
  }
};

// The file as stored; in ASCII mode the server may keep or convert line ends.
std::string Stored(const fs::path& p) {
  std::string s = ReadFileBytes(p);
  // Drops every carriage return, so a page sent as "a\r\n" compares equal to "a\n" whichever line
  // ends the server stored.
  std::erase(s, '\r');
  return s;
}

// The commands between log-in and the first transfer, the way the server saw them.
std::vector<std::string> CommandsNamed(const std::vector<std::string>& log, const std::string& verb) {
  // Searches the whole log by prefix and keeps the order. A verb may include an argument, such as
  // "TYPE A", and "CONNECT" counts the connections the server recorded.
  std::vector<std::string> out;
  for (const auto& l : log) {
    if (l.rfind(verb, 0) == 0) out.push_back(l);
  }
  return out;
}

TEST(FTPUploadQueue, UploadsIntoOutdirInAsciiModeOverOneConnection) {
  TFtpTestServer server({"web:pw"});
  fs::create_directories(server.Home() / "pub" / "todo");
  // The old page is longer than the new one, so overwriting without truncation would leave a
  // visible tail.
  WriteFileBytes(server.Home() / "pub" / "todo" / "Ann.html", "an older and much longer page\r\n");
  TUploadFixture f(server.Port(), "pub/todo");
  f.Page("Ann.html", "<html>\r\n<body>Ann</body></html>\r\n");
  f.Page("Bob.html", "<html>\r\n<body>Bob</body></html>\r\n");
  EXPECT_TRUE(f.Queue.PutQueuedFiles());

  EXPECT_TRUE(f.Prompt.Messages().empty());
  // The old, longer page is replaced, not appended to.
  EXPECT_EQ(Stored(server.Home() / "pub/todo/Ann.html"), "<html>\n<body>Ann</body></html>\n");
  EXPECT_EQ(Stored(server.Home() / "pub/todo/Bob.html"), "<html>\n<body>Bob</body></html>\n");
  const auto log = server.Commands();
  EXPECT_EQ(CommandsNamed(log, "CONNECT").size(), 1u);
  EXPECT_EQ(CommandsNamed(log, "PASS").size(), 1u);
  // The whole path goes out in one command, once for both files, not folder by folder.
  EXPECT_EQ(CommandsNamed(log, "CWD"), std::vector<std::string>{"CWD pub/todo"});
  // Files go out in the order they were queued. The extra parentheses keep the preprocessor from
  // splitting the macro argument at the comma inside the braces.
  EXPECT_EQ(CommandsNamed(log, "STOR"), (std::vector<std::string>{"STOR Ann.html", "STOR Bob.html"}));
  EXPECT_FALSE(CommandsNamed(log, "TYPE A").empty());
  EXPECT_TRUE(CommandsNamed(log, "APPE").empty());
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
  EXPECT_EQ(f.Queue.Count(), 0u);
  EXPECT_EQ(f.Status.front(), "Putting data to ftp...");
  EXPECT_EQ(f.Status.back(), "");
  for (size_t i = 1; i + 1 < f.Status.size(); ++i) EXPECT_EQ(f.Status[i].rfind("FTP: ", 0), 0u) << f.Status[i];
}

TEST(FTPUploadQueue, ConnectionLostBetweenFilesStillUploadsIntoOutdir) {
  TFtpTestServer server({"web:pw"}, false, /*hangUp=*/true);
  fs::create_directories(server.Home() / "pub");
  // The leading slash is kept and the trailing one dropped, so the server sees "CWD /pub".
  TUploadFixture f(server.Port(), "/pub/");
  // This replaces the hook set by the fixture, so it has to record the status itself. The hook
  // runs in the course of the upload, and sleeping in it holds the transfer back. If the status
  // text ever changes, the pause is skipped and the count of two connections below fails.
  f.Queue.SetStatusHook([&](const std::string& s) {
    f.Status.push_back(s);
    // The interface is busy for a moment between two files; the server hangs up meanwhile.
    if (s == "FTP: Storing Bob.html.") std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  });
  f.Page("Ann.html", "a\r\n");
  f.Page("Bob.html", "b\r\n");
  EXPECT_TRUE(f.Queue.PutQueuedFiles()) << f.Prompt.Texts()[0];
  EXPECT_TRUE(fs::exists(server.Home() / "pub" / "Ann.html"));
  EXPECT_TRUE(fs::exists(server.Home() / "pub" / "Bob.html"));
  const auto log = server.Commands();
  EXPECT_EQ(CommandsNamed(log, "CONNECT").size(), 2u);
  // A new FTP session starts in the log-in folder. Without the second CWD, Bob.html would land
  // there and not in /pub.
  EXPECT_EQ(CommandsNamed(log, "CWD"), (std::vector<std::string>{"CWD /pub", "CWD /pub"}));
}

TEST(FTPUploadQueue, UsesTlsWhenTheServerOffersIt) {
  TTestCertificate cert;
  TFtpTestServer server({"web:pw"}, false, false, &cert);
  {
    // An untrusted certificate stops the upload before the password goes out.
    TUploadFixture f(server.Port(), "");
    f.Page("Ann.html", "a\r\n");
    // No CA file is set here, so the server's certificate cannot be verified.
    EXPECT_FALSE(f.Queue.PutQueuedFiles());
    EXPECT_TRUE(CommandsNamed(server.Commands(), "PASS").empty());
  }
  TUploadFixture f(server.Port(), "");
  f.Options.CaFile = cert.CaFile;
  f.Page("Ann.html", "a\r\n");
  EXPECT_TRUE(f.Queue.PutQueuedFiles()) << f.Prompt.Texts()[0];
  EXPECT_EQ(Stored(server.Home() / "Ann.html"), "a\n");
  const auto log = server.Commands();
  // The log-in travelled encrypted: on the second connection AUTH came first.
  const size_t start = std::find(log.rbegin(), log.rend(), "CONNECT").base() - log.begin();
  // Searching backwards finds the last CONNECT, and base() points one past it, so start is the
  // index of the first command on that connection. With CONNECT, AUTH, CONNECT, AUTH, USER it is
  // 3. The assertion makes sure that both entries read below exist.
  ASSERT_GE(log.size(), start + 2);
  EXPECT_EQ(log[start].rfind("AUTH ", 0), 0u) << log[start];
  EXPECT_EQ(log[start + 1], "USER web");
}

TEST(FTPUploadQueue, EmptyOutdirStillChangesFolder) {
  {
    TFtpTestServer server({"web:pw"});
    TUploadFixture f(server.Port(), "");
    f.Page("Ann.html", "a\r\n");
    EXPECT_TRUE(f.Queue.PutQueuedFiles());
    // With no folder set, the command is still sent, without an argument.
    EXPECT_EQ(CommandsNamed(server.Commands(), "CWD"), std::vector<std::string>{"CWD"});
    EXPECT_TRUE(fs::exists(server.Home() / "Ann.html"));
  }
  {
    // The same setup against a server that refuses the bare command: the refusal counts as a
    // failed upload, its text is shown unchanged, and no page is stored.
    TFtpTestServer server({"web:pw"}, /*refuseEmptyCwd=*/true);
    TUploadFixture f(server.Port(), "");
    f.Page("Ann.html", "a\r\n");
    EXPECT_FALSE(f.Queue.PutQueuedFiles());
    EXPECT_EQ(f.Prompt.Texts(TScriptedPrompt::TKind::Error), std::vector<std::string>{"550 No folder given."});
    EXPECT_FALSE(fs::exists(server.Home() / "Ann.html"));
    EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
  }
}

TEST(FTPUploadQueue, FailuresShowTheServersMessageAndDropTheQueue) {
  TFtpTestServer server({"web:pw"});
  struct TCase {
    std::string Password, Outdir, Message;
  };
  // The first case fails at log-in, the second at the change of folder. Both happen before any
  // transfer, so no STOR may appear for either.
  for (const TCase& c : {TCase{"wrong", "", "530 Authentication failed."},
                         TCase{"pw", "missing", "550 No such file or directory."}}) {
    TUploadFixture f(server.Port(), c.Outdir);
    f.Options.Password = c.Password;
    f.Page("Ann.html", "a\r\n");
    f.Page("Bob.html", "b\r\n");
    EXPECT_FALSE(f.Queue.PutQueuedFiles());
    const auto errors = f.Prompt.Texts(TScriptedPrompt::TKind::Error);
    // Two pages were queued, but the first failure ends the run with a single error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.Message);
    EXPECT_EQ(f.Queue.Count(), 0u);
    EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
    EXPECT_EQ(f.Status.back(), "");
  }
  EXPECT_TRUE(CommandsNamed(server.Commands(), "STOR").empty());
}

TEST(FTPUploadQueue, RemoteNamesNeverLeaveOutdir) {
  TFtpTestServer server({"web:pw"});
  fs::create_directories(server.Home() / "pub");
  TUploadFixture f(server.Port(), "pub");
  // Three ways to break out: parent folders with slashes, a parent folder with a backslash, and a
  // line break that would start a second FTP command.
  f.Page("../../escape.html", "x\r\n");
  f.Page("..\\win.html", "y\r\n");
  f.Page("a\r\nDELE b.html", "z\r\n");
  // Such names are changed, not refused: the upload still succeeds.
  EXPECT_TRUE(f.Queue.PutQueuedFiles());
  for (const auto& stor : CommandsNamed(server.Commands(), "STOR")) {
    EXPECT_EQ(stor.find('/'), std::string::npos) << stor;
    EXPECT_EQ(stor.find('\\'), std::string::npos) << stor;
    EXPECT_EQ(stor.find(".."), std::string::npos) << stor;
  }
  EXPECT_TRUE(CommandsNamed(server.Commands(), "DELE").empty());
  size_t inPub = 0;
  for (const auto& e : fs::directory_iterator(server.Home() / "pub")) inPub += e.is_regular_file();
  // All three files must arrive in the folder, so the cleaned names must also stay different from
  // one another.
  EXPECT_EQ(inPub, 3u);
  size_t atHome = 0;
  for (const auto& e : fs::directory_iterator(server.Home())) atHome += e.is_regular_file();
  EXPECT_EQ(atHome, 0u);
}

// The FTP-proxy kinds: the test server plays the proxy and records the log-in
// sequence the client sends before the change of folder.
TEST(FTPUploadQueue, ProxyKindsSendTheirLogInSequences) {
  struct TCase {
    TFtpProxyKind Kind;
    std::string ProxyUser;
    std::vector<std::string> Expected;  // USER/PASS/SITE/OPEN commands in order
  };
  const std::string site = "ftp.example.org";
  const std::vector<TCase> cases = {
      {TFtpProxyKind::UserSite, "", {"USER web@" + site, "PASS pw"}},
      {TFtpProxyKind::UserSite, "fw", {"USER fw", "PASS fwpw", "USER web@" + site, "PASS pw"}},
      {TFtpProxyKind::Site, "fw", {"USER fw", "PASS fwpw", "SITE " + site, "USER web", "PASS pw"}},
      {TFtpProxyKind::Open, "fw", {"USER fw", "PASS fwpw", "OPEN " + site, "USER web", "PASS pw"}},
      {TFtpProxyKind::UserPass, "fw", {"USER web@fw@" + site, "PASS pw@fwpw"}},
      {TFtpProxyKind::Transparent, "", {"USER web", "PASS pw"}},
      {TFtpProxyKind::Transparent, "fw", {"USER fw", "PASS fwpw", "USER web", "PASS pw"}},
  };
  for (const TCase& c : cases) {
    // The accounts cover every user and password pair that the sequences above can produce, the
    // combined ones included.
    TFtpTestServer proxy({"web:pw", "fw:fwpw", "web@" + site + ":pw", "web@fw@" + site + ":pw@fwpw"});
    fs::create_directories(proxy.Home() / "pub");
    // Port 0 is never used, because the host is replaced on the next line.
    TUploadFixture f(0, "pub");
    f.Options.Host = site;
    // The site's name appears only in the commands; the connection itself goes to the proxy on the
    // loopback address.
    f.Options.Proxy = {.Using = true, .Host = "127.0.0.1", .Port = proxy.Port(), .User = c.ProxyUser,
                       .Password = "fwpw", .Kind = c.Kind};
    f.Page("Ann.html", "a\r\n");
    EXPECT_TRUE(f.Queue.PutQueuedFiles()) << int(c.Kind);
    std::vector<std::string> login;
    for (const auto& l : proxy.Commands()) {
      // The log-in is over at the change of folder, so later commands are left out of the
      // comparison. Other commands before it are ignored by the list of verbs below.
      if (l.rfind("CWD", 0) == 0) break;
      for (const char* verb : {"USER", "PASS", "SITE", "OPEN"}) {
        if (l.rfind(verb, 0) == 0) login.push_back(l);
      }
    }
    EXPECT_EQ(login, c.Expected) << "kind " << int(c.Kind) << " proxy user '" << c.ProxyUser << "'";
    EXPECT_TRUE(fs::exists(proxy.Home() / "pub" / "Ann.html"));
  }
}

TEST(FTPUploadQueue, HttpProxyKindTunnelsThroughConnect) {
  // One round without proxy credentials and one with them; both must give the same result on the
  // FTP side.
  for (const std::string auth : {"", "px:pxpw"}) {
    TTinyProxy proxy(auth);
    TFtpTestServer server({"web:pw"});
    fs::create_directories(server.Home() / "pub");
    TUploadFixture f(server.Port(), "pub");
    f.Options.Proxy = {.Using = true, .Host = "127.0.0.1", .Port = proxy.Port(), .User = auth.empty() ? "" : "px",
                       .Password = auth.empty() ? "" : "pxpw", .Kind = TFtpProxyKind::HttpProxy};
    f.Page("Ann.html", "a\r\n");
    f.Page("Bob.html", "b\r\n");
    // The text is guarded because an upload could fail without leaving a message, and indexing an
    // empty list would hide the real failure.
    EXPECT_TRUE(f.Queue.PutQueuedFiles()) << (f.Prompt.Messages().empty() ? "" : f.Prompt.Messages()[0].Text);
    EXPECT_EQ(Stored(server.Home() / "pub/Ann.html"), "a\n");
    EXPECT_EQ(Stored(server.Home() / "pub/Bob.html"), "b\n");
    // The FTP server can also be reached directly, so only the proxy's own log proves that the
    // upload did not go around it.
    EXPECT_NE(proxy.Log().find("CONNECT"), std::string::npos);
  }
}

TEST(FTPUploadQueue, WrongHttpProxyPasswordFails) {
  TTinyProxy proxy("px:pxpw");
  TFtpTestServer server({"web:pw"});
  TUploadFixture f(server.Port(), "");
  // The user name is right and only the password differs from what the proxy expects.
  f.Options.Proxy = {.Using = true, .Host = "127.0.0.1", .Port = proxy.Port(), .User = "px", .Password = "nope",
                     .Kind = TFtpProxyKind::HttpProxy};
  f.Page("Ann.html", "a\r\n");
  EXPECT_FALSE(f.Queue.PutQueuedFiles());
  EXPECT_EQ(f.Prompt.Texts(TScriptedPrompt::TKind::Error).size(), 1u);
  // The log holds not even a CONNECT entry, so the client did not fall back to a direct connection
  // after the proxy refused it.
  EXPECT_TRUE(server.Commands().empty());
}
}  // namespace
