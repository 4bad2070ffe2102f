// send-todo and publish of plenvar-cli, run as the real program against real
// SMTP and FTP servers, with the settings file of a temporary home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DatabaseFileStream.h"
#include "DistServers.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "TTMAssignmentManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace fs = std::filesystem;

namespace {
// Status is the exit code of the program; Out and Err hold all it wrote to the two standard
// streams.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Each test gets its own home folder with a saved list of three resources, one task each. Bob's
// task is completed, so he is the one with nothing to send.
class CliDistribution : public ::testing::Test {
 protected:
  CliDistribution() {
    // The kernel lives only for the constructor. The program under test sees this data solely
    // through the file saved below.
    TTMFacade kernel;
    auto add = [&](const std::string& name, const std::string& email, bool completed) {
      ITMResource* r = kernel.ResourceManager().AddResource();
      r->SetName(name);
      r->SetEMail(email);
      ITMTask* t = kernel.TaskManager().AddTask();
      t->SetName(name + "'s task");
      t->SetCompleted(completed);
      kernel.AssignmentManager().Assign(t, r);
    };
    add("Ann", "ann@example.org", false);
    add("Bob", "bob@example.org", true);
    add("Cid", "cid@example.org", false);
    auto stream = TDatabaseFileStream::Open(Db(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
    kernel.SetStream(stream.get());
    kernel.Save();
    // The stream is declared after the kernel and so is destroyed before it; detaching it first
    // leaves the kernel without a dangling pointer.
    kernel.SetStream(nullptr);
  }

  std::string Db() const { return Home.File("list.plnx").string(); }

  // The temporary ofstream is closed at the end of its statement, so the text is on disk before
  // Cli starts the program. A second call replaces the earlier settings.
  void WriteSettings(const std::string& text) {
    fs::create_directories(Home.Path() / "Dsk");
    std::ofstream(Home.Path() / "Dsk" / "plenvar.dsk") << text;
  }

  // Runs the program through the shell and waits for it. The argument text is pasted into the
  // command line as it is, so spaces separate the arguments.
  TRun Cli(const std::string& arguments) {
    const std::string out = Home.File("out.txt").string(), err = Home.File("err.txt").string();
    const std::string home = Home.Path().string();
    // setsid gives the program a session without a controlling terminal, and -w makes it wait and
    // hand on the exit code. The variables turn every home and configuration folder to the
    // temporary one, and LC_ALL=C fixes the locale.
    const std::string command = "setsid -w env PLENVAR_HOME=" + home + " HOME=" + home + " XDG_CONFIG_HOME=" + home +
                                " XDG_DATA_HOME=" + home + " TMPDIR=" + Tmp.Path().string() +
                                " PLENVAR_NO_KEYRING=1 LC_ALL=C " PLENVAR_CLI_PATH " " + arguments + " >" + out +
                                " 2>" + err;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be taken out of it.
    return {WEXITSTATUS(status), ReadFileBytes(out), ReadFileBytes(err)};
  }

  // Two folders, because the captured output and the settings lie in Home, while Tmp is the TMPDIR
  // of the program and shows which temporary files it left behind.
  TTempDir Home;
  TTempDir Tmp;
};

TEST_F(CliDistribution, SendTodoMailsTheNamedResources) {
  TSmtpTestServer smtp;
  WriteSettings("[Options_SMTP]\nHost=127.0.0.1\nPort=" + std::to_string(smtp.Port()) +
                "\nType=0\nSenderEMail=desk@example.org\nSenderName=Desk\n");
  const TRun run = Cli("send-todo " + Db() + " --resource Ann --resource Bob --resource Cid");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Sending message...\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("SMTP: Connected.\n"), std::string::npos) << run.Out;
  // A resource without open tasks is reported on the error stream but does not change the exit
  // code, which is 0 above.
  EXPECT_NE(run.Err.find("No data to send for resource 'Bob',all task have been completed."), std::string::npos);
  const auto msgs = smtp.Messages();
  ASSERT_EQ(msgs.size(), 2u);
  // Cid was named last and is mailed first: the messages go out in reverse order.
  EXPECT_EQ(msgs[0]["rcpt_tos"][0], "cid@example.org");
  EXPECT_EQ(msgs[1]["headers"]["Subject"], "To Do List for 'Ann'");
  EXPECT_TRUE(PlenvarFilesIn(Tmp.Path()).empty());

  // Naming nobody, or both --all and single resources, is a usage error with code 2. A well-formed
  // call with an unknown name ends with code 1.
  EXPECT_EQ(Cli("send-todo " + Db()).Status, 2);
  EXPECT_EQ(Cli("send-todo " + Db() + " --all --resource Ann").Status, 2);
  EXPECT_EQ(Cli("send-todo " + Db() + " --resource Nobody").Status, 1);
}

TEST_F(CliDistribution, SendTodoSkipsARefusedRecipientAndExitsWithOne) {
  TSmtpTestServer server({.Refuse = {"cid@example.org"}});
  WriteSettings("[Options_SMTP]\nHost=127.0.0.1\nPort=" + std::to_string(server.Port()) +
                "\nType=0\nSenderEMail=desk@example.org\nSenderName=Desk\n");
  const TRun run = Cli("send-todo " + Db() + " --all");
  // One refused address is enough for exit code 1, although Ann's message was delivered.
  EXPECT_EQ(run.Status, 1) << run.Err;
  const auto msgs = server.Messages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0]["rcpt_tos"], nlohmann::json::array({"ann@example.org"}));
  // The report lists both groups, and the server's own reply follows the refused address.
  EXPECT_NE(run.Err.find("Some messages were not sent.\n\nSent:\n  'Ann' (ann@example.org)\nNot sent:\n"
                         "  'Cid' (cid@example.org): 550 5.1.1 <cid@example.org>: Recipient address rejected"),
            std::string::npos)
      << run.Err;
}

TEST_F(CliDistribution, SendTodoFailsWithoutSmtpHost) {
  WriteSettings("[Options_SMTP]\nHost=\n");
  const TRun run = Cli("send-todo " + Db() + " --all");
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("You need to fill SMTP Options (Tools->Options->SMTP), before sending email."),
            std::string::npos);
}

TEST_F(CliDistribution, PublishPutsEveryResourcesPage) {
  TFtpTestServer ftp({"web:pw"});
  const std::string common = "[Options_FTP]\nHost=127.0.0.1:" + std::to_string(ftp.Port()) +
                             "\nUser=web\nOutdir=\nSendNotify=N\n";
  WriteSettings(common + "Password=pw\n");
  const TRun run = Cli("publish " + Db() + " --all");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("Putting data to ftp...\n"), std::string::npos) << run.Out;
  EXPECT_TRUE(fs::exists(ftp.Home() / "Ann.html"));
  EXPECT_TRUE(fs::exists(ftp.Home() / "Cid.html"));
  // Bob has only a completed task, so even --all makes no page for him.
  EXPECT_FALSE(fs::exists(ftp.Home() / "Bob.html"));

  WriteSettings(common + "Password=wrong\n");
  // The same server and list with another password: the login is refused, and the server's reply
  // must reach the error stream.
  const TRun refused = Cli("publish " + Db() + " --resource Ann");
  EXPECT_EQ(refused.Status, 1);
  EXPECT_NE(refused.Err.find("530 Authentication failed."), std::string::npos) << refused.Err;
  EXPECT_TRUE(PlenvarFilesIn(Tmp.Path()).empty());
}
}  // namespace
