// The e-mail queue against a real SMTP server (aiosmtpd on 127.0.0.1).
#include <gtest/gtest.h>

#include <filesystem>

#include "DistServers.h"
#include "EMailQueue.h"
#include "ScriptedPrompt.h"
#include "TempFiles.h"

namespace {
using json = nlohmann::json;

// Starts with the parenthesis that closes the network error, so finding this text also finds where
// that inner error ends.
const char* const kSmtpErrorTail =
    ")\nThe error can occur with failing internet connections or wrong SMTP options(Tools->Options->SMTP).";

// A queue wired to a test server on the given port, with options a test may still change. The
// order of members matters: Tmp comes first, so TMPDIR is redirected before any attachment is
// made, and Queue comes last, so it is destroyed while the Options and Status its lambdas use
// still exist. The lambdas hold this, so a fixture must stay where it was built.
struct TQueueFixture {
  TScopedTmpDir Tmp;  // attachments are made here, so leftovers show
  TScriptedPrompt Prompt;
  TSmtpOptions Options;
  std::vector<std::string> Status;
  // The queue gets its options by calling this function, so what a test writes to Options after
  // construction still counts when it sends.
  TEMailQueue Queue{[this] { return Options; }};

  explicit TQueueFixture(int port) {
    Options.Host = "127.0.0.1";
    Options.Port = port;
    Options.Auth = TSmtpAuth::None;
    Options.SenderName = "Plan Desk";
    Options.SenderEMail = "desk@example.org";
    Queue.SetStatusHook([this](const std::string& s) { Status.push_back(s); });
  }

  // Makes a file in the redirected temporary folder and returns its path. The message it is queued
  // with takes the file over: tests do not delete it, and they check that it is gone once the
  // message was sent or dropped.
  std::string Attachment(const std::string& content) {
    std::string p = TempFiles::Make(".csv");
    WriteFileBytes(p, content);
    return p;
  }
};

// Two messages of different kinds go out in one call: HTML with an attachment, then plain text
// without one. The server's records are in order of arrival, so index 0 is the message queued
// last.
TEST(EMailQueue, SendsLastQueuedFirstOverOneConnection) {
  TSmtpTestServer server;
  TQueueFixture f(server.Port());
  const std::string csv = f.Attachment("\"id\",\"name\"\r\"1\",\"Write report\"\r");
  f.Queue.QueueEMail("html", "ann@example.org", csv, {"<html>", "<body>Ann's list</body></html>"},
                     "To Do List for 'Ann'");
  f.Queue.QueueEMail("", "bob@example.org", "", {"Click to link below for view your new to do list:", "x/Bob.html"},
                     "To Do List for 'Bob' has been updated");
  f.Queue.SendQueuedEMails();

  EXPECT_TRUE(f.Prompt.Messages().empty());
  EXPECT_EQ(f.Queue.Count(), 0u);
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  // Last queued first, both on the first connection.
  EXPECT_EQ(msgs[0]["rcpt_tos"], json::array({"bob@example.org"}));
  EXPECT_EQ(msgs[1]["rcpt_tos"], json::array({"ann@example.org"}));
  EXPECT_EQ(msgs[0]["connection"], 1);
  EXPECT_EQ(msgs[1]["connection"], 1);
  int connects = 0;
  // rfind with position 0 tests for a prefix, and the resulting bool adds 0 or 1 to the count. The
  // same idiom serves the other event checks.
  for (const auto& e : server.Events()) connects += e.rfind("CONNECT", 0) == 0;
  EXPECT_EQ(connects, 1);

  const json& plain = msgs[0];
  EXPECT_EQ(plain["mail_from"], "desk@example.org");
  EXPECT_EQ(plain["headers"]["From"], "Plan Desk <desk@example.org>");
  EXPECT_EQ(plain["headers"]["Sender"], "Plan Desk <desk@example.org>");
  EXPECT_EQ(plain["headers"]["Reply-To"], "desk@example.org");
  EXPECT_EQ(plain["headers"]["To"], "bob@example.org");
  EXPECT_EQ(plain["headers"]["Subject"], "To Do List for 'Bob' has been updated");
  EXPECT_TRUE(plain["headers"].contains("Date"));
  EXPECT_TRUE(plain["headers"].contains("Message-ID"));
  ASSERT_EQ(plain["parts"].size(), 1u);
  EXPECT_EQ(plain["parts"][0]["content_type"], "text/plain");
  EXPECT_EQ(plain["parts"][0]["charset"], "utf-8");
  EXPECT_EQ(plain["parts"][0]["transfer_encoding"], "7bit");
  // Lines given to QueueEMail are joined by CRLF and the last one is ended as well. The text is
  // pure ASCII, hence the 7bit encoding above.
  EXPECT_EQ(plain["parts"][0]["content"], "Click to link below for view your new to do list:\r\nx/Bob.html\r\n");
  EXPECT_TRUE(plain["defects"].empty());

  const json& html = msgs[1];
  EXPECT_EQ(html["content_type"], "multipart/mixed");
  ASSERT_EQ(html["parts"].size(), 2u);
  EXPECT_EQ(html["parts"][0]["content_type"], "text/html");
  // The line break before a boundary belongs to the boundary.
  EXPECT_EQ(html["parts"][0]["content"], "<html>\r\n<body>Ann's list</body></html>");
  EXPECT_EQ(html["parts"][1]["content_type"], "text/csv");
  EXPECT_EQ(html["parts"][1]["disposition"], "attachment");
  EXPECT_EQ(html["parts"][1]["filename"], std::filesystem::path(csv).filename().string());
  // The rows of this file end in a lone CR. The attachment must arrive byte for byte, without the
  // line-ending changes that message text goes through.
  EXPECT_EQ(html["parts"][1]["content"], "\"id\",\"name\"\r\"1\",\"Write report\"\r");
  EXPECT_NE(html["headers"]["Message-ID"], plain["headers"]["Message-ID"]);

  // The attachment went with its message; the status line ends cleared.
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
  ASSERT_FALSE(f.Status.empty());
  EXPECT_EQ(f.Status.front(), "Sending message...");
  EXPECT_EQ(f.Status.back(), "");
  // Skips the first and last entries, which have fixed texts checked above; everything in between
  // must be a protocol line. Writing i + 1 < size() avoids subtracting from an unsigned size.
  for (size_t i = 1; i + 1 < f.Status.size(); ++i) EXPECT_EQ(f.Status[i].rfind("SMTP: ", 0), 0u) << f.Status[i];
  EXPECT_GT(f.Prompt.EventsProcessed(), 0);
}

// Carriage returns and line feeds are planted in the sender name, the recipient and the subject.
// Passed on raw, they would start a new header line or a new SMTP command, and so add a recipient
// the user never chose.
TEST(EMailQueue, UserTextNeverBreaksIntoHeadersOrEnvelope) {
  TSmtpTestServer server;
  TQueueFixture f(server.Port());
  f.Options.SenderName = "Jürgen \"JM\" Müller\r\nBcc: spy@evil.example";
  // Each body line is a hard case for SMTP. A lone "." would end the message unless doubled in
  // transit, trailing spaces can get lost, 1200 characters exceed the 998 allowed per line, and
  // the embedded line feed has to arrive as CRLF. Quoted-printable with soft line breaks carries
  // all of this.
  f.Queue.QueueEMail("", "ann@example.org\r\nRCPT TO:<spy@evil.example>", "",
                     {"Grüße", ".", "line with trailing space ", std::string(1200, 'x'), "two\nlines"},
                     "Tâches für Jürgen\r\nBcc: spy@evil.example");
  f.Queue.SendQueuedEMails();
  ASSERT_TRUE(f.Prompt.Messages().empty()) << f.Prompt.Messages()[0].Text;
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  const json& m = msgs[0];
  EXPECT_EQ(m["rcpt_tos"].size(), 1u);
  EXPECT_EQ(m["rcpt_tos"][0].get<std::string>().find("spy"), std::string::npos);
  for (const auto& name : m["header_names"]) EXPECT_NE(name, "Bcc");
  // The CR and the LF each became a space, hence the two spaces before "Bcc:", which is now mere
  // subject text.
  EXPECT_EQ(m["headers"]["Subject"], "Tâches für Jürgen  Bcc: spy@evil.example");
  const std::string from = m["headers"]["From"];
  EXPECT_NE(from.find("Jürgen"), std::string::npos) << from;
  EXPECT_NE(from.find("Müller"), std::string::npos) << from;
  EXPECT_TRUE(from.ends_with("<desk@example.org>")) << from;
  // Non-ASCII header text travels as encoded words, never as raw 8-bit bytes.
  EXPECT_EQ(m["raw_headers"]["Subject"].get<std::string>().rfind("=?UTF-8?B?", 0), 0u);
  const std::string raw = server.RawMessage(0);
  // The first empty line ends the headers, so head leaves out the body.
  const std::string head = raw.substr(0, raw.find("\r\n\r\n"));
  // The cast matters: where char is signed, bytes from 0x80 up are negative and would pass the
  // comparison unnoticed.
  for (char c : head) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(m["parts"][0]["transfer_encoding"], "quoted-printable");
  EXPECT_EQ(m["parts"][0]["content"],
            "Grüße\r\n.\r\nline with trailing space \r\n" + std::string(1200, 'x') + "\r\ntwo\r\nlines\r\n");
  EXPECT_TRUE(m["defects"].empty());
}

TEST(EMailQueue, AuthenticatesWithUserNameAndPassword) {
  TSmtpTestServer server({.Auth = "bob:s3cret"});
  {
    TQueueFixture f(server.Port());
    f.Options.Auth = TSmtpAuth::UserPassword;
    f.Options.User = "bob";
    f.Options.Password = "s3cret";
    f.Queue.QueueEMail("", "ann@example.org", "", {"hi"}, "With AUTH");
    f.Queue.SendQueuedEMails();
    EXPECT_TRUE(f.Prompt.Messages().empty());
  }
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_TRUE(msgs[0]["authenticated"].get<bool>());
}

// Log-in can fail in two ways: a wrong password is answered 535, and sending without any log-in to
// a server that demands one is answered 530. Either way one error box stands for the whole queue,
// and the second message is dropped along with the first, attachments included.
TEST(EMailQueue, RefusedLogInShowsTheServersReplyAndDropsTheQueue) {
  TSmtpTestServer server({.Auth = "bob:s3cret"});
  struct TCase {
    TSmtpAuth Auth;
    std::string Password;
    std::string Reply;  // part of the server's refusal shown in parentheses
  };
  // Each round has a fresh fixture, so its prompt and status start empty, but the server is
  // shared. The check after the loop therefore covers both rounds.
  for (const TCase& c : {TCase{TSmtpAuth::UserPassword, "wrong", "535"}, TCase{TSmtpAuth::None, "", "530"}}) {
    TQueueFixture f(server.Port());
    f.Options.Auth = c.Auth;
    f.Options.User = "bob";
    f.Options.Password = c.Password;
    f.Queue.QueueEMail("html", "ann@example.org", f.Attachment("x"), {"a"}, "one");
    f.Queue.QueueEMail("html", "bob@example.org", f.Attachment("y"), {"b"}, "two");
    f.Queue.SendQueuedEMails();
    const auto errors = f.Prompt.Texts(TScriptedPrompt::TKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error while trying to send email.\n(" + c.Reply, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(kSmtpErrorTail), std::string::npos);
    EXPECT_EQ(f.Queue.Count(), 0u);
    EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
    EXPECT_EQ(f.Status.back(), "");
  }
  EXPECT_TRUE(server.Messages().empty());
}

TEST(EMailQueue, UsesStartTlsAndChecksTheCertificate) {
  TTestCertificate cert;
  // With a certificate and without ImplicitTls, the server offers STARTTLS on a connection that
  // begins unencrypted.
  TSmtpTestServer server({.Auth = "bob:s3cret", .CertFile = cert.CertFile, .KeyFile = cert.KeyFile});
  {
    // The system store does not know the throw-away CA: nothing may be sent.
    TQueueFixture f(server.Port());
    f.Options.Auth = TSmtpAuth::UserPassword;
    f.Options.User = "bob";
    f.Options.Password = "s3cret";
    f.Queue.QueueEMail("", "ann@example.org", "", {"hi"}, "Untrusted");
    f.Queue.SendQueuedEMails();
    ASSERT_EQ(f.Prompt.Texts(TScriptedPrompt::TKind::Error).size(), 1u);
  }
  {
    TQueueFixture f(server.Port());
    f.Options.Auth = TSmtpAuth::UserPassword;
    f.Options.User = "bob";
    f.Options.Password = "s3cret";
    f.Options.CaFile = cert.CaFile;
    f.Queue.QueueEMail("", "ann@example.org", "", {"hi"}, "Trusted");
    f.Queue.SendQueuedEMails();
    EXPECT_TRUE(f.Prompt.Messages().empty()) << f.Prompt.Messages()[0].Text;
  }
  const auto msgs = server.Messages();
  // One message in total: the attempt without the CA delivered nothing, although it used the same
  // valid log-in.
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_TRUE(msgs[0]["tls"].get<bool>());
  EXPECT_TRUE(msgs[0]["authenticated"].get<bool>());
  bool authOverTls = false;
  for (const auto& e : server.Events()) {
    // Later AUTH events overwrite earlier ones, so the last log-in must have succeeded under TLS.
    // Without any AUTH event the flag stays false and the test fails.
    if (e.rfind("AUTH", 0) == 0) authOverTls = e.find("ok tls=1") != std::string::npos;
  }
  EXPECT_TRUE(authOverTls);
}

TEST(EMailQueue, PasswordNeverTravelsUnencryptedToAnotherHost) {
  // The IPv4-mapped form reaches the loopback server, but by its name it is
  // not this machine: without STARTTLS on offer the password stays home.
  TSmtpTestServer server({.Auth = "bob:s3cret"});
  TQueueFixture f(server.Port());
  // The brackets set the IPv6 address apart from a port, as in a URL.
  f.Options.Host = "[::ffff:127.0.0.1]";
  f.Options.Auth = TSmtpAuth::UserPassword;
  f.Options.User = "bob";
  f.Options.Password = "s3cret";
  f.Queue.QueueEMail("", "ann@example.org", "", {"hi"}, "Plain");
  f.Queue.SendQueuedEMails();
  const auto errors = f.Prompt.Texts(TScriptedPrompt::TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("(The server offers no encrypted connection; the password is not sent in the clear"),
            std::string::npos)
      << errors[0];
  // An empty message list would not prove that the password stayed home, since it travels before
  // any message. The server's log must show that no AUTH command was even begun.
  for (const auto& e : server.Events()) EXPECT_EQ(e.rfind("AUTH", 0), std::string::npos) << e;
  EXPECT_TRUE(server.Messages().empty());
}

TEST(EMailQueue, ImplicitTlsFromTheFirstByte) {
  TTestCertificate cert;
  // ImplicitTls has to be set on both sides: this server expects the TLS handshake at once, so a
  // client waiting for a plain greeting would get none.
  TSmtpTestServer server({.Auth = "bob:s3cret", .CertFile = cert.CertFile, .KeyFile = cert.KeyFile,
                          .ImplicitTls = true});
  {
    TQueueFixture f(server.Port());
    f.Options.ImplicitTls = true;
    f.Options.Auth = TSmtpAuth::UserPassword;
    f.Options.User = "bob";
    f.Options.Password = "s3cret";
    f.Options.CaFile = cert.CaFile;
    f.Queue.QueueEMail("", "ann@example.org", "", {"hi"}, "Over TLS");
    f.Queue.SendQueuedEMails();
    EXPECT_TRUE(f.Prompt.Messages().empty()) << f.Prompt.Messages()[0].Text;
  }
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_TRUE(msgs[0]["authenticated"].get<bool>());
  EXPECT_TRUE(msgs[0]["tls"].get<bool>());
  // No STARTTLS: the connection was encrypted before the greeting.
  for (const auto& e : server.Events()) EXPECT_EQ(e.rfind("STARTTLS", 0), std::string::npos) << e;
}

TEST(EMailQueue, EmptyHostWarnsOnceAndClearsTheQueue) {
  TScopedTmpDir tmp;
  TScriptedPrompt prompt;
  // A host made of blanks counts as empty. The address is judged before any connection, so this
  // test needs no server.
  TEMailQueue queue([] { return TSmtpOptions{.Host = "  "}; });
  for (const char* r : {"a@x.org", "b@x.org", "c@x.org"}) {
    std::string csv = TempFiles::Make(".csv");
    queue.QueueEMail("html", r, csv, {"x"}, "s");
  }
  queue.SendQueuedEMails();
  // Three messages were waiting, yet there is one warning, and no second box of another kind.
  EXPECT_EQ(prompt.Texts(TScriptedPrompt::TKind::Warning),
            std::vector<std::string>{"You need to fill SMTP Options (Tools->Options->SMTP), before sending email."});
  EXPECT_EQ(prompt.Messages().size(), 1u);
  EXPECT_EQ(queue.Count(), 0u);
  EXPECT_TRUE(PlenvarFilesIn(tmp.Path()).empty());
}

TEST(EMailQueue, NetworkFailuresShowTheComposedErrorBox) {
  struct TCase {
    std::string Host;
    int Port;
    std::string Inner;  // part of the network error between the parentheses
  };
  // Nothing listens on this port, so connecting is refused at once. Its number serves as the
  // expected part of the network error.
  const int closed = FreeLoopbackPort();
  // A refused port on the loopback: no name service and no network involved.
  for (const TCase& c : {TCase{"127.0.0.1", closed, std::to_string(closed)}}) {
    TScopedTmpDir tmp;
    TScriptedPrompt prompt;
    std::vector<std::string> status;
    TEMailQueue queue([&] { return TSmtpOptions{.Host = c.Host, .Port = c.Port, .Auth = TSmtpAuth::None}; });
    queue.SetStatusHook([&](const std::string& s) { status.push_back(s); });
    queue.QueueEMail("html", "a@x.org", TempFiles::Make(".csv"), {"x"}, "s");
    queue.SendQueuedEMails();
    const auto errors = prompt.Texts(TScriptedPrompt::TKind::Error);
    ASSERT_EQ(errors.size(), 1u) << c.Host;
    const std::string& e = errors[0];
    EXPECT_EQ(e.rfind("Error while trying to send email.\n(", 0), 0u) << e;
    const size_t close = e.find(kSmtpErrorTail);
    ASSERT_NE(close, std::string::npos) << e;
    // 35 is the length of the prefix checked above: 33 characters up to the full stop, the line
    // feed and the opening parenthesis. What lies between it and the tail is the network error
    // alone.
    const std::string inner = e.substr(35, close - 35);
    EXPECT_NE(inner.find(c.Inner), std::string::npos) << inner;
    EXPECT_EQ(status.front(), "Sending message...");
    EXPECT_EQ(status.back(), "");
    EXPECT_TRUE(PlenvarFilesIn(tmp.Path()).empty());
  }
}

// A prompt whose event processing re-enters the queue, as a GUI command would.
class TReentrantPrompt : public TScriptedPrompt {
 public:
  // Runs once, at the next processing of events after it was set, and is then empty again.
  std::function<void()> OnEvents;
  void ProcessPendingEvents() override {
    TScriptedPrompt::ProcessPendingEvents();
    if (OnEvents) {
      // The callback is moved out and the member cleared before the call. The callback sends mail,
      // which may process events again; with OnEvents still set it would call itself without end.
      // A moved-from std::function has no specified content, so it is reset explicitly.
      auto f = std::move(OnEvents);
      OnEvents = nullptr;
      f();
    }
  }
};

TEST(EMailQueue, SecondSendWhileSendingReturnsAtOnceAndLaterMessagesStillGo) {
  // The delay keeps each message under way long enough for events to be processed meanwhile. Two
  // messages at 0.6 seconds make well over a second, room for the eight rounds of events expected
  // at the end.
  TSmtpTestServer server({.Delay = 0.6});
  TReentrantPrompt prompt;
  TSmtpOptions options{.Host = "127.0.0.1", .Port = server.Port(), .Auth = TSmtpAuth::None,
                       .SenderEMail = "desk@example.org"};
  TEMailQueue queue([&] { return options; });
  queue.QueueEMail("", "first@example.org", "", {"1"}, "first");
  size_t countDuringSecondCall = 0;
  prompt.OnEvents = [&] {
    // A reminder pass queues a notice and asks for a sending meanwhile.
    queue.QueueEMail("", "second@example.org", "", {"2"}, "second");
    // A failed ASSERT in a lambda leaves just the lambda. The count below would then stay 0 and
    // fail the test after all.
    ASSERT_TRUE(queue.IsSending());
    queue.SendQueuedEMails();
    countDuringSecondCall = queue.Count();
  };
  queue.SendQueuedEMails();
  // The first message had already left the queue when the callback ran, so the 1 is the second
  // message, still waiting. Had the inner call sent it, the count would be 0.
  EXPECT_EQ(countDuringSecondCall, 1u);  // the inner call left the queue alone
  EXPECT_TRUE(prompt.Messages().empty());
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0]["rcpt_tos"][0], "first@example.org");
  // No further call was made for this message: the outer SendQueuedEMails takes up what is queued
  // while it runs.
  EXPECT_EQ(msgs[1]["rcpt_tos"][0], "second@example.org");
  EXPECT_FALSE(queue.IsSending());
  // The interface kept processing events while the server took its time.
  EXPECT_GE(prompt.EventsProcessed(), 8);
}
}  // namespace

TEST(EMailQueue, AnExplicitAllowanceLetsThePasswordGoToAPlainServer) {
  // The same server by a name that is not this machine's, with the user's
  // allowance for a plain server on a trusted network.
  TSmtpTestServer server({.Auth = "bob:s3cret"});
  TQueueFixture f(server.Port());
  f.Options.Host = "[::ffff:127.0.0.1]";
  f.Options.Auth = TSmtpAuth::UserPassword;
  f.Options.User = "bob";
  f.Options.Password = "s3cret";
  // The one difference from the test that expects a refusal. With it the log-in succeeds although
  // the connection has no TLS, as the last two checks show.
  f.Options.AllowPlainPassword = true;
  f.Queue.QueueEMail("", "ann@example.org", "", {"hi"}, "Plain");
  f.Queue.SendQueuedEMails();
  EXPECT_TRUE(f.Prompt.Texts(TScriptedPrompt::TKind::Error).empty());
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_FALSE(msgs[0]["tls"].get<bool>());
  EXPECT_TRUE(msgs[0]["authenticated"].get<bool>());
}
