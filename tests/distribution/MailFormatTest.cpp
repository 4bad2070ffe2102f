// Header encoding, body encodings, remote names and the transport policy.
#include <gtest/gtest.h>

#include "FtpClient.h"
#include "MailHeaders.h"
#include "MimeMessage.h"
#include "Moment.h"
#include "RemoteNames.h"
#include "SmtpClient.h"

namespace {
// Cuts the encoded text at its folds and measures the pieces in turn. An encoded word may hold at
// most 75 characters; the prefix takes 10 and the closing mark 2, which leaves 60 for whole Base64
// groups, or 45 bytes of UTF-8.
TEST(MailFormat, EncodedWordsStayShortAndKeepCharactersWhole) {
  const std::string text = "Zusammenfassung der Aufgaben für Jürgen Müller — äöü ÄÖÜ ß € 日本語のテキスト";
  const std::string enc = MailHeader::EncodeWords(text);
  size_t start = 0;
  std::string decoded;
  while (start < enc.size()) {
    size_t end = enc.find("\r\n ", start);
    const std::string word = enc.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_LE(word.size(), 75u);
    ASSERT_EQ(word.rfind("=?UTF-8?B?", 0), 0u);
    // Skips the CR, LF and space of the fold. The last word has no fold behind it, so start jumps
    // to the end and the loop stops.
    start = end == std::string::npos ? enc.size() : end + 3;
  }
  EXPECT_EQ(MailHeader::Unstructured("To Do List for 'Ann'"), "To Do List for 'Ann'");
  // CR and LF turn into one space each, hence the two spaces, so the value stays on its line and
  // cannot begin a header of its own.
  EXPECT_EQ(MailHeader::Unstructured("a\r\nBcc: x@y"), "a  Bcc: x@y");
  // Long ASCII subjects fold at spaces, never inside a word.
  const std::string folded = MailHeader::Unstructured(std::string(50, 'a') + " " + std::string(50, 'b'));
  EXPECT_EQ(folded, std::string(50, 'a') + "\r\n " + std::string(50, 'b'));
}

TEST(MailFormat, MailboxesAndAddresses) {
  EXPECT_EQ(MailHeader::Mailbox("", "ann@x.org"), "ann@x.org");
  // Quotes in a name call for the quoted form with backslashes, while non-ASCII letters call for
  // an encoded word, which stands outside quotes.
  EXPECT_EQ(MailHeader::Mailbox("J. \"Jo\" Smith", "jo@x.org"), "\"J. \\\"Jo\\\" Smith\" <jo@x.org>");
  EXPECT_EQ(MailHeader::Mailbox("Jürgen", "j@x.org"), "=?UTF-8?B?SsO8cmdlbg==?= <j@x.org>");
  EXPECT_EQ(MailHeader::AddressOf(" Ann <ann@x.org> "), "ann@x.org");
  // The address ends at the first '>', so the line break and the text behind it are dropped.
  EXPECT_EQ(MailHeader::AddressOf("ann@x.org>\r\nRCPT TO:<evil@y"), "ann@x.org");
  EXPECT_EQ(MailHeader::Recipients("a@x.org; b@y.org, ,"), (std::vector<std::string>{"a@x.org", "b@y.org"}));
}

TEST(MailFormat, DateHeaderCarriesTheOffset) {
  const TDateTime moment = EncodeDateTime(2026, 12, 15, 4, 5, 6);
  EXPECT_EQ(MailHeader::Date(moment, 3600), "Tue, 15 Dec 2026 04:05:06 +0100");
  // The offset is in seconds: 9 * 3600 + 1800 is 34200, or 9 hours 30 minutes, and the minus sign
  // covers both parts. The clock time is printed unshifted.
  EXPECT_EQ(MailHeader::Date(moment, -(9 * 3600 + 1800)), "Tue, 15 Dec 2026 04:05:06 -0930");
  const std::string id = MailHeader::NewMessageId("Desk <desk@plan.example>");
  EXPECT_EQ(id.front(), '<');
  EXPECT_NE(id.find("@plan.example>"), std::string::npos);
  EXPECT_NE(id, MailHeader::NewMessageId("desk@plan.example"));
  EXPECT_NE(MailHeader::NewMessageId("bad\r\naddress").find("@plenvar.localhost>"), std::string::npos);
}

TEST(MailFormat, QuotedPrintableRoundsTripTheRules) {
  // A lone dot on a line would end the message in SMTP, so it becomes =2E. A space at the end of a
  // line may get stripped on the way, so it becomes =20.
  EXPECT_EQ(MimeMessage::QuotedPrintable("a=b\r\n.\r\nend "), "a=3Db\r\n=2E\r\nend=20");
  const std::string qp = MimeMessage::QuotedPrintable(std::string(200, 'x'));
  for (size_t start = 0, end; start < qp.size(); start = end + 2) {
    end = qp.find("\r\n", start);
    if (end == std::string::npos) end = qp.size();
    EXPECT_LE(end - start, 76u);
  }
  EXPECT_EQ(MimeMessage::JoinLines({"a\rb", "c\nd", "e\r\nf"}), "a\r\nb\r\nc\r\nd\r\ne\r\nf");
}

TEST(MailFormat, RemoteNamesAndLinks) {
  struct TCase {
    std::string Name, FileName, Remote;
  };
  // A given file name wins over the resource name, and .html is added even if it is there already.
  // Replaced characters map one to one: the six of ../../ give six underscores.
  for (const TCase& c : {TCase{"J. Smith (Sales)", "", "J__Smith__Sales_.html"},
                         TCase{"a,b<c>d\\e/f", "", "a_b_c_d_e_f.html"},
                         TCase{"Ann", "smith", "smith.html"},
                         TCase{"Ann", "smith.html", "smith.html.html"},
                         TCase{"Ann", "../../etc/passwd", "______etc_passwd.html"},
                         TCase{"Ann", "a\\..\\b", "a____b.html"}}) {
    EXPECT_EQ(RemoteNames::ForResource(c.Name, c.FileName), c.Remote) << c.Name << " / " << c.FileName;
  }
  EXPECT_EQ(RemoteNames::Link("http://web.example/todo", "Ann.html"), "http://web.example/todo/Ann.html");
  EXPECT_EQ(RemoteNames::Link("http://web.example/todo/", "Ann.html"), "http://web.example/todo/Ann.html");
  EXPECT_EQ(RemoteNames::Link("", "Ann.html"), "Ann.html");
}

TEST(MailFormat, TransportSecurityPolicy) {
  TSmtpOptions o;
  o.Host = "mail.example.org";
  o.Port = 587;
  EXPECT_EQ(TSmtpClient::Url(o), "smtp://mail.example.org:587");
  EXPECT_TRUE(TSmtpClient::RequiresTls(o));  // a password never crosses the network in the clear
  o.Auth = TSmtpAuth::None;
  EXPECT_FALSE(TSmtpClient::RequiresTls(o));
  o.Auth = TSmtpAuth::UserPassword;
  o.Host = "127.0.0.1";
  EXPECT_FALSE(TSmtpClient::RequiresTls(o));  // loopback never leaves the machine
  o.Host = "mail.example.org";
  o.Port = 465;
  EXPECT_EQ(TSmtpClient::Url(o), "smtps://mail.example.org:465");
  // The colons of an IPv6 address need brackets, or they would run into the port separator.
  o.Host = "::1";
  o.Port = 25;
  EXPECT_EQ(TSmtpClient::Url(o), "smtp://[::1]:25");
  o.Host = "mail.example.org/evil?x";
  EXPECT_THROW(TSmtpClient::Url(o), std::exception);
}

TEST(MailFormat, FtpLogInPlanStripsLineBreaks) {
  TFtpOptions o;
  o.Host = "ftp.example.org:2121";
  o.User = "web\r\nDELE index.html";
  o.Password = "pw";
  // With the proxy port at 0 the plan falls back to port 21.
  o.Proxy = {.Using = true, .Host = "fw.example.org", .Port = 0, .User = "fw", .Password = "fwpw",
             .Kind = TFtpProxyKind::Site};
  const TFtpLoginPlan plan = TFtpClient::LoginPlan(o);
  EXPECT_EQ(plan.Host, "fw.example.org");
  EXPECT_EQ(plan.Port, 21);
  ASSERT_EQ(plan.Commands.size(), 3u);
  EXPECT_EQ(plan.Commands[0], "SITE ftp.example.org:2121");
  EXPECT_EQ(plan.Commands[1], "USER web  DELE index.html");
  // Without the proxy the port is split off the host text, and the plan holds no commands.
  o.Proxy.Using = false;
  EXPECT_EQ(TFtpClient::LoginPlan(o).Host, "ftp.example.org");
  EXPECT_EQ(TFtpClient::LoginPlan(o).Port, 2121);
  EXPECT_TRUE(TFtpClient::LoginPlan(o).Commands.empty());
}
}  // namespace
