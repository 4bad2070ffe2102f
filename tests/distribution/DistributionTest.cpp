// The distribution routines on a real kernel, against real SMTP and FTP
// servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "DistServers.h"
#include "FormatSettings.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TTMApplicationPropManager.h"
#include "TTMAssignmentManager.h"
#include "TTMDistribution.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace fs = std::filesystem;

namespace {
using json = nlohmann::json;

// A kernel, its settings and the distribution under test, with the clock held at 2 March 2026,
// 9:00. Prompts and status lines are collected instead of shown, so that a test can compare them
// afterwards.
class TDistributionFixture {
 public:
  TDistributionFixture() : Clock(EncodeDateTime(2026, 3, 2, 9, 0, 0)), Distribution(Settings) {
    // The format settings are shared by the whole process, so each fixture puts the defaults back
    // before any text is made.
    Format::SetSettings(TFormatSettings());
    Settings.SetSenderName("Plan Desk");
    Settings.SetSenderEMail("desk@example.org");
    Settings.SetSMTPType(0);
    Distribution.SetStatusHook([this](const std::string& s) { Status.push_back(s); });
  }

  ITMResource* Resource(const std::string& name, const std::string& email, const std::string& fileName = "") {
    ITMResource* r = Kernel.ResourceManager().AddResource();
    r->SetName(name);
    r->SetEMail(email);
    r->SetToDoFileName(fileName);
    return r;
  }
  // dueDay counts from 1 March 2026: 0 is the day before the pinned date, 1 is that date itself
  // and 2 the day after.
  ITMTask* Task(const std::string& name, double dueDay, int priority, bool completed = false) {
    ITMTask* t = Kernel.TaskManager().AddTask();
    t->SetName(name);
    t->SetHasDueDate(true);
    t->SetDueDate(EncodeDate(2026, 3, 1) + dueDay);
    t->SetPriority(static_cast<TTaskPriority>(priority));
    t->SetCompleted(completed);
    return t;
  }
  void Assign(ITMTask* t, ITMResource* r) { Kernel.AssignmentManager().Assign(t, r); }
  void UseSmtp(int port) {
    Settings.SetSMTPHost("127.0.0.1");
    Settings.SetSMTPPort(port);
  }
  // The user and password match the login "web:pw" that the tests give the FTP server. The port is
  // part of the host text, and an empty outdir means the login folder.
  void UseFtp(int port, const std::string& outdir) {
    Settings.SetFTPHost("127.0.0.1:" + std::to_string(port));
    Settings.SetFTPUser("web");
    Settings.SetFTPPassword("pw");
    Settings.SetOutdir(outdir);
  }

  // The order of the members matters: TMPDIR is redirected before the others are built and
  // restored after they are gone, and Settings must exist before Distribution, which is
  // constructed from it.
  TScopedTmpDir Tmp;
  TScriptedPrompt Prompt;
  TPinnedClock Clock;
  TTMFacade Kernel;
  TTMApplicationPropManager Settings;
  TTMDistribution Distribution;
  std::vector<std::string> Status;
};

// The names in the CSV attachment, in record order.
std::vector<std::string> CsvNames(const std::string& csv) {
  std::vector<std::string> names;
  size_t pos = 0;
  bool header = true;
  // Each '\r' ends a record, and the first one ends the header, so the names start with the record
  // after it. A '\r' that is the last character starts no further record.
  while ((pos = csv.find('\r', pos)) != std::string::npos && pos + 1 < csv.size()) {
    ++pos;
    if (header) header = false;
    // Second field of the record starting at pos.
    size_t a = csv.find("\",\"", pos);
    // Both searches find the three characters between two quoted fields. For the record
    // "1","first","x" they give a = 2 and b = 10, so 5 characters from position 5 are taken:
    // first.
    size_t b = csv.find("\",\"", a + 3);
    names.push_back(csv.substr(a + 3, b - a - 3));
  }
  return names;
}

TEST(Distribution, ToDoListsGoToEachResourceLaterResourceFirst) {
  TSmtpTestServer server;
  TDistributionFixture f;
  f.UseSmtp(server.Port());
  ITMResource* ann = f.Resource("Ann", "ann@example.org");
  ITMResource* bob = f.Resource("Bob", "bob@example.org");
  ITMResource* cid = f.Resource("Cid", "cid@example.org");
  // Ann's tasks: sorted by due date, then priority, then name without case.
  f.Assign(f.Task("zeta", 2, 3), ann);
  f.Assign(f.Task("Beta", 2, 1), ann);
  f.Assign(f.Task("alpha", 2, 1), ann);
  f.Assign(f.Task("first", 1, 5), ann);
  f.Assign(f.Task("old", 0, 2, /*completed=*/true), ann);
  f.Assign(f.Task("done", 1, 2, true), bob);
  f.Assign(f.Task("Cid's", 3, 2), cid);

  // The list is given as Ann, Bob, Cid. Bob has no open task, so two messages are due, Cid's
  // before Ann's.
  f.Distribution.SendToDoListsByEMail({ann, bob, cid}, f.Kernel.ResourceManager());

  // Having nothing to send is told to the user and does not stop the others.
  EXPECT_EQ(f.Prompt.Texts(),
            std::vector<std::string>{"No data to send for resource 'Bob',all task have been completed."});
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0]["rcpt_tos"], json::array({"cid@example.org"}));
  EXPECT_EQ(msgs[1]["rcpt_tos"], json::array({"ann@example.org"}));
  const json& m = msgs[1];
  EXPECT_EQ(m["headers"]["Subject"], "To Do List for 'Ann'");
  ASSERT_EQ(m["parts"].size(), 2u);
  EXPECT_EQ(m["parts"][0]["content_type"], "text/html");
  const std::string html = m["parts"][0]["content"];
  // rfind from position 0 checks only the beginning of the page, with its CRLF line ends and
  // charset.
  EXPECT_EQ(html.rfind("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                       "<title>\r\nTo Do List for 'Ann'\r\n</title>",
                       0),
            0u)
      << html;
  // "first" leads by its earlier date in spite of priority 5. The other three share a date: alpha
  // and Beta have priority 1 and come before zeta with 3, and without regard to case alpha
  // precedes Beta.
  EXPECT_LT(html.find("first"), html.find("alpha"));
  EXPECT_LT(html.find("alpha"), html.find("Beta"));
  EXPECT_LT(html.find("Beta"), html.find("zeta"));
  // "old" has the earliest date but is completed, so it must not appear at all.
  EXPECT_EQ(html.find("old"), std::string::npos);
  EXPECT_EQ(m["parts"][1]["content_type"], "text/csv");
  // The attachment has to follow the same order and selection as the page.
  EXPECT_EQ(CsvNames(m["parts"][1]["content"]), (std::vector<std::string>{"first", "alpha", "Beta", "zeta"}));
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
  EXPECT_EQ(f.Status.front(), "Sending message...");
  // The closing empty text clears the status line; the later tests check it after failures too.
  EXPECT_EQ(f.Status.back(), "");
}

TEST(Distribution, ARefusedRecipientSkipsOnlyItsMessage) {
  TSmtpTestServer server({.Refuse = {"bob@example.org"}});
  TDistributionFixture f;
  f.UseSmtp(server.Port());
  ITMResource* ann = f.Resource("Ann", "ann@example.org");
  ITMResource* bob = f.Resource("Bob", "bob@example.org");
  // This address has no @ sign. It is meant to fail without the server's help, while Bob's is well
  // formed and fails by the server's reply.
  ITMResource* cid = f.Resource("Cid", "cid at example.org");
  ITMResource* dee = f.Resource("Dee", "dee@example.org");
  for (ITMResource* r : {ann, bob, cid, dee}) f.Assign(f.Task(r->GetName() + "'s task", 1, 2), r);

  f.Distribution.SendToDoListsByEMail({ann, bob, cid, dee}, f.Kernel.ResourceManager());

  const auto msgs = server.Messages();
  // Both failures lie between the two good addresses, so Ann's message arriving last shows that
  // the sending went on after each of them.
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0]["rcpt_tos"], json::array({"dee@example.org"}));
  EXPECT_EQ(msgs[1]["rcpt_tos"], json::array({"ann@example.org"}));
  const auto errors = f.Prompt.Texts(TScriptedPrompt::TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  // All results come in one error message. Each group keeps the sending order, last resource
  // first: Dee and Ann were sent, Cid and Bob were not. Only Bob's line carries an SMTP reply
  // code.
  EXPECT_EQ(errors[0],
            "Some messages were not sent.\n\n"
            "Sent:\n  'Dee' (dee@example.org)\n  'Ann' (ann@example.org)\n"
            "Not sent:\n"
            "  'Cid' (cid at example.org): The address is not a valid e-mail address.\n"
            "  'Bob' (bob@example.org): 550 5.1.1 <bob@example.org>: Recipient address rejected");
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
  EXPECT_EQ(f.Status.back(), "");
}

TEST(Distribution, AConnectionFailureListsWhatWasNotSent) {
  TDistributionFixture f;
  // Nothing listens on this port, so the connection itself fails and no recipient is tried.
  f.UseSmtp(FreeLoopbackPort());
  ITMResource* ann = f.Resource("Ann", "ann@example.org");
  ITMResource* bob = f.Resource("Bob", "bob@example.org");
  for (ITMResource* r : {ann, bob}) f.Assign(f.Task(r->GetName() + "'s task", 1, 2), r);
  f.Distribution.SendToDoListsByEMail({ann, bob}, f.Kernel.ResourceManager());
  const auto errors = f.Prompt.Texts(TScriptedPrompt::TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Only the beginning is compared, because the text in the brackets depends on the error met.
  EXPECT_EQ(errors[0].rfind("Error while trying to send email.\n(", 0), 0u) << errors[0];
  // Bob is last in the list and so first to be sent: his line holds the reason, and Ann's says
  // only that the sending had stopped.
  EXPECT_NE(errors[0].find("Sent: none\nNot sent:\n  'Bob' (bob@example.org): "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\n  'Ann' (ann@example.org): not sent, the sending stopped."), std::string::npos)
      << errors[0];
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
}

TEST(Distribution, EmptySmtpHostWarnsOnceForAllResources) {
  TDistributionFixture f;
  // All three have an open task, so a check made for each resource would show three warnings
  // instead of one.
  std::vector<ITMResource*> resources;
  for (const char* n : {"Ann", "Bob", "Cid"}) {
    ITMResource* r = f.Resource(n, std::string(n) + "@example.org");
    f.Assign(f.Task(std::string(n) + "'s task", 1, 2), r);
    resources.push_back(r);
  }
  f.Distribution.SendToDoListsByEMail(resources, f.Kernel.ResourceManager());
  EXPECT_EQ(f.Prompt.Texts(), std::vector<std::string>{
                                  "You need to fill SMTP Options (Tools->Options->SMTP), before sending email."});
  // Nothing may stay queued, or these messages would go out with a later sending.
  EXPECT_EQ(f.Distribution.EMailQueue().Count(), 0u);
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
}

TEST(Distribution, SelectedTasksGoToTheirResourcesAsTasksInfo) {
  TSmtpTestServer server;
  TDistributionFixture f;
  f.UseSmtp(server.Port());
  ITMResource* ann = f.Resource("Ann", "ann@example.org");
  ITMResource* bob = f.Resource("Bob", "bob@example.org");
  ITMResource* cid = f.Resource("Cid", "cid@example.org");
  // One task with two resources must reach both. It is completed, which would keep it out of a
  // to-do list.
  ITMTask* shared = f.Task("shared", 1, 2, /*completed=*/true);
  ITMTask* annOnly = f.Task("ann only", 2, 2);
  ITMTask* notSelected = f.Task("not selected", 3, 2);
  f.Assign(shared, ann);
  f.Assign(annOnly, ann);
  f.Assign(notSelected, ann);
  f.Assign(shared, bob);
  // Cid's only task is not in the selection, so no message is due for Cid.
  f.Assign(notSelected, cid);

  // The selection names the tasks in the opposite order to Ann's assignments, which lets the check
  // below tell the two orders apart.
  f.Distribution.SendTasksToResources({annOnly, shared}, f.Kernel.AssignmentManager());

  EXPECT_TRUE(f.Prompt.Messages().empty());
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  // Keyed by address, so the test does not depend on which of the two messages arrives first.
  std::map<std::string, std::vector<std::string>> byRecipient;
  for (const auto& m : msgs) {
    EXPECT_EQ(m["headers"]["Subject"], "Tasks Info");
    EXPECT_NE(m["parts"][0]["content"].get<std::string>().find("<h3>Tasks Info</h3>"), std::string::npos);
    byRecipient[m["rcpt_tos"][0]] = CsvNames(m["parts"][1]["content"]);
  }
  // Completed tasks go too; the order is the resource's assignment order.
  EXPECT_EQ(byRecipient["ann@example.org"], (std::vector<std::string>{"shared", "ann only"}));
  EXPECT_EQ(byRecipient["bob@example.org"], (std::vector<std::string>{"shared"}));
  EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
}

TEST(Distribution, PublishesPagesUnderTheirRemoteNamesAndMailsTheLinks) {
  // The web address is tried with and without a final slash; both must give the same links, with
  // exactly one slash before the file name.
  for (const std::string address : {"http://web.example/todo", "http://web.example/todo/"}) {
    TSmtpTestServer smtp;
    TFtpTestServer ftp({"web:pw"});
    // The remote folder is made beforehand; publishing into a folder that does not exist fails.
    fs::create_directories(ftp.Home() / "todo");
    TDistributionFixture f;
    f.UseSmtp(smtp.Port());
    f.UseFtp(ftp.Port(), "todo");
    f.Settings.SetSendNotify(true);
    f.Settings.SetHTTPAdress(address);
    ITMResource* smith = f.Resource("J. Smith (Sales)", "smith@example.org");
    // Bob has a file name of his own, and it is used instead of the resource name. The extension
    // is added even though the name already ends in .html, which gives smith.html.html.
    ITMResource* bob = f.Resource("Bob", "bob@example.org", "smith.html");
    ITMResource* cid = f.Resource("Cid", "cid@example.org");
    f.Assign(f.Task("call back", 1, 2), smith);
    f.Assign(f.Task("ship", 1, 2), bob);
    f.Assign(f.Task("done", 1, 2, true), cid);

    f.Distribution.PublishToDoListsByFTP({smith, bob, cid}, f.Kernel.ResourceManager());

    EXPECT_EQ(f.Prompt.Texts(),
              std::vector<std::string>{"No data to send for resource 'Cid',all task have been completed."});
    // In the remote name each dot, space and bracket of "J. Smith (Sales)" becomes an underscore:
    // two after J, two after Smith and one at the end.
    const std::string page = ReadFileBytes(ftp.Home() / "todo" / "J__Smith__Sales_.html");
    EXPECT_NE(page.find("<h3>To Do List for "), std::string::npos);
    EXPECT_NE(page.find("call back"), std::string::npos);
    EXPECT_TRUE(fs::exists(ftp.Home() / "todo" / "smith.html.html"));
    const auto msgs = smtp.Messages();
    ASSERT_EQ(msgs.size(), 2u);
    // The notifications also go out with the later resource first. Cid has no page and therefore
    // gets no notification.
    EXPECT_EQ(msgs[0]["rcpt_tos"], json::array({"bob@example.org"}));
    EXPECT_EQ(msgs[0]["headers"]["Subject"], "To Do List for 'Bob' has been updated");
    // A notification is plain text alone, without the page or the CSV attachment.
    EXPECT_EQ(msgs[0]["parts"].size(), 1u);
    EXPECT_EQ(msgs[0]["parts"][0]["content_type"], "text/plain");
    EXPECT_EQ(msgs[0]["parts"][0]["content"],
              "Click to link below for view your new to do list:\r\nhttp://web.example/todo/smith.html.html\r\n");
    EXPECT_EQ(msgs[1]["parts"][0]["content"],
              "Click to link below for view your new to do list:\r\nhttp://web.example/todo/J__Smith__Sales_.html\r\n");
    EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
    EXPECT_EQ(f.Status.back(), "");
  }
}

TEST(Distribution, NotificationsFollowTheSettings) {
  // Without notifications no mail is queued and the queue is not sent.
  {
    TSmtpTestServer smtp;
    TFtpTestServer ftp({"web:pw"});
    TDistributionFixture f;
    f.UseSmtp(smtp.Port());
    f.UseFtp(ftp.Port(), "");
    f.Settings.SetHTTPAdress("");
    f.Settings.SetSendNotify(false);
    ITMResource* ann = f.Resource("Ann", "ann@example.org");
    f.Assign(f.Task("t", 1, 2), ann);
    // A message queued beforehand shows whether publishing touches the queue: it must still be
    // there, unsent, at the end.
    f.Distribution.EMailQueue().QueueEMail("", "waiting@example.org", "", {"x"}, "queued before");
    f.Distribution.PublishToDoListsByFTP({ann}, f.Kernel.ResourceManager());
    EXPECT_TRUE(f.Prompt.Messages().empty());
    EXPECT_TRUE(fs::exists(ftp.Home() / "Ann.html"));
    EXPECT_TRUE(smtp.Messages().empty());
    EXPECT_EQ(f.Distribution.EMailQueue().Count(), 1u);
  }
  // A failed upload still lets the notifications go; the link is the bare
  // remote name without a web address.
  {
    TSmtpTestServer smtp;
    TFtpTestServer ftp({"web:pw"});
    TDistributionFixture f;
    f.UseSmtp(smtp.Port());
    // This folder was never made on the server, so the upload is refused.
    f.UseFtp(ftp.Port(), "missing");
    f.Settings.SetSendNotify(true);
    f.Settings.SetHTTPAdress("");
    ITMResource* ann = f.Resource("Ann", "ann@example.org");
    f.Assign(f.Task("t", 1, 2), ann);
    f.Distribution.PublishToDoListsByFTP({ann}, f.Kernel.ResourceManager());
    // The server's reply is the whole error text; the mail that follows adds no error of its own.
    EXPECT_EQ(f.Prompt.Texts(TScriptedPrompt::TKind::Error),
              std::vector<std::string>{"550 No such file or directory."});
    const auto msgs = smtp.Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0]["parts"][0]["content"], "Click to link below for view your new to do list:\r\nAnn.html\r\n");
    EXPECT_TRUE(PlenvarFilesIn(f.Tmp.Path()).empty());
  }
  // Notifications on but no SMTP host: the pages go up, the warning comes once.
  {
    TFtpTestServer ftp({"web:pw"});
    TDistributionFixture f;
    f.UseFtp(ftp.Port(), "");
    f.Settings.SetSendNotify(true);
    ITMResource* ann = f.Resource("Ann", "ann@example.org");
    // Two resources with pages, so that a warning given once per notification would be seen twice.
    ITMResource* bob = f.Resource("Bob", "bob@example.org");
    f.Assign(f.Task("t", 1, 2), ann);
    f.Assign(f.Task("u", 1, 2), bob);
    f.Distribution.PublishToDoListsByFTP({ann, bob}, f.Kernel.ResourceManager());
    EXPECT_EQ(f.Prompt.Texts(), std::vector<std::string>{
                                    "You need to fill SMTP Options (Tools->Options->SMTP), before sending email."});
    EXPECT_TRUE(fs::exists(ftp.Home() / "Ann.html"));
    EXPECT_TRUE(fs::exists(ftp.Home() / "Bob.html"));
  }
}

TEST(Distribution, OptionsComeFromTheSettings) {
  TDistributionFixture f;
  f.Settings.SetSMTPHost("mail.example.org");
  f.Settings.SetSMTPPort(587);
  f.Settings.SetSMTPUser("desk");
  f.Settings.SetSMTPPassword("secret");
  f.Settings.SetSMTPType(1);
  // SmtpOptions builds its result from the settings as they are at the call, so each change below
  // needs a new call to be seen.
  TSmtpOptions smtp = f.Distribution.SmtpOptions();
  EXPECT_EQ(smtp.Host, "mail.example.org");
  EXPECT_EQ(smtp.Port, 587);
  // Type 1 stands for a login with user and password, and type 0 further down for none.
  EXPECT_EQ(smtp.Auth, TSmtpAuth::UserPassword);
  EXPECT_EQ(smtp.Password, "secret");
  EXPECT_EQ(smtp.SenderEMail, "desk@example.org");
  f.Settings.SetSMTPType(7);  // unknown kinds keep the authentication
  EXPECT_EQ(f.Distribution.SmtpOptions().Auth, TSmtpAuth::UserPassword);
  f.Settings.SetSMTPType(0);
  EXPECT_EQ(f.Distribution.SmtpOptions().Auth, TSmtpAuth::None);

  f.Settings.SetFTPProxyHost("fw.example.org");
  f.Settings.SetFTPProxyPort(8080);
  f.Settings.SetFTPProxyType(6);
  // A proxy that is fully described stays out of use until it is switched on.
  EXPECT_FALSE(f.Distribution.FtpOptions().Proxy.Using);
  f.Settings.SetFTPProxyUsing(true);
  const TFtpOptions ftp = f.Distribution.FtpOptions();
  EXPECT_TRUE(ftp.Proxy.Using);
  // The number 6 set above is the stored form of the HTTP proxy kind.
  EXPECT_EQ(ftp.Proxy.Kind, TFtpProxyKind::HttpProxy);
  EXPECT_EQ(ftp.Proxy.Port, 8080);
}
}  // namespace
