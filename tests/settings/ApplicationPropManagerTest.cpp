/*
 * Exercises the settings manager through its public setters, Load and Save, checking both the
 * values in memory and the exact text that reaches the disk. The fixture gives each test a
 * temporary folder with one settings file and one credential file, so a second manager built on
 * the same paths shows what really survived a save. Ordinary settings travel through the settings
 * file, while passwords go through a credential store that can be replaced by one that refuses.
 * Change handlers are grouped as general, view, SMTP and FTP, and the tests count or record their
 * calls to pin when and in which order they fire. A manager holds its creation values until Load
 * runs, and these differ in places from the defaults Load applies when there is no file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>

#include "Errors.h"
#include "FileCredentialStore.h"
#include "ScopedEnv.h"
#include "SettingsFile.h"
#include "TTMApplicationPropManager.h"
#include "TempDir.h"

namespace {
using TProps = TTMApplicationPropManager;

// Counts the notifications of each group.
struct TCounts {
  // Assigning an empty TCounts sets all four back to zero without disturbing the attached
  // handlers, because they refer to the object and not to its values.
  int General = 0, View = 0, SMTP = 0, FTP = 0;
  // The handlers capture this, so the counter object must stay at its address and outlive any
  // change made through props.
  void Attach(TProps& props) {
    props.SetOnGeneralChange([this](TProps&) { ++General; });
    props.SetOnViewChange([this](TProps&) { ++View; });
    props.SetOnSMTPChange([this](TProps&) { ++SMTP; });
    props.SetOnFTPChange([this](TProps&) { ++FTP; });
  }
  int Total() const { return General + View + SMTP + FTP; }
};

// Each test gets its own folder and environment, so nothing one test saves can be read by the
// next.
class ApplicationPropManagerTest : public ::testing::Test {
 protected:
  // Redirects the home and XDG folders as well as PLENVAR_HOME into the temporary folder, so a
  // path worked out from these variables lands there and not in the real profile of whoever runs
  // the tests.
  void SetUp() override {
    FEnv.Set("HOME", FDir.Path().string())
        .Set("XDG_CONFIG_HOME", (FDir.Path() / "config").string())
        .Set("XDG_DATA_HOME", (FDir.Path() / "data").string())
        .Set("PLENVAR_HOME", (FDir.Path() / "home").string());
  }
  std::string SettingsFile() const { return FDir.File("plenvar.dsk").string(); }
  std::filesystem::path CredentialFile() const { return FDir.File("plenvar.credentials"); }
  // Builds a manager on the shared settings and credential paths but does not load it, so it still
  // has its creation values. Calling this twice gives two independent objects that can exchange
  // data only through the files, which is what the round-trip tests rely on.
  std::unique_ptr<TProps> MakeProps() {
    auto props = std::make_unique<TProps>(std::make_unique<TFileCredentialStore>(CredentialFile()));
    props->SetSettingsFileName(SettingsFile());
    return props;
  }
  // The text must be on disk before Load runs. It replaces any earlier plenvar.dsk of the same
  // test, while the credential file is left as it was.
  std::unique_ptr<TProps> Loaded(const std::string& fileText) {
    FDir.Write("plenvar.dsk", fileText);
    auto props = MakeProps();
    props->Load();
    return props;
  }

  // Members are destroyed in reverse order, so FEnv goes before the folder its variables point
  // into.
  TTempDir FDir;
  TScopedEnv FEnv;
};

// Built without a credential store or a file name, so this shows the bare creation values. They
// matter because they are what Load compares against when it decides whether a setting has
// changed.
TEST_F(ApplicationPropManagerTest, CreationValuesDifferFromTheFreshFileDefaults) {
  TProps props;
  EXPECT_EQ(props.GetAutoSaveMin(), 3);
  EXPECT_EQ(props.GetSMTPType(), 0);
  EXPECT_FALSE(props.GetAutoRun());
  EXPECT_EQ(props.GetFTPProxyPort(), 0);
  EXPECT_FALSE(props.GetSendNotify());
  EXPECT_EQ(props.GetApplicationTitle(), "Plenvar");
  // If Load applied the fresh-file defaults here, AutoSaveMin would turn from 3 into 2; the
  // unchanged 3 proves that it returned early.
  props.Load();  // no file name: nothing happens
  EXPECT_EQ(props.GetAutoSaveMin(), 3);
  props.Save();
}

// There is no settings file yet, so each value here comes from the default Load uses for a missing
// key. AutoSaveMin moves from 3 to 2, the SMTP type from 0 to 1 and the proxy port from 0 to 3128.
TEST_F(ApplicationPropManagerTest, AFreshInstallationReadsTheDefaults) {
  auto props = MakeProps();
  props->Load();
  EXPECT_FALSE(props->GetMinimizeOnStartUp());
  EXPECT_TRUE(props->GetAutoRun());
  EXPECT_EQ(props->GetAutoSaveMin(), 2);
  EXPECT_TRUE(props->GetShowTipsAtStartup());
  EXPECT_FALSE(props->GetMinimizeByEsc());
  EXPECT_EQ(props->GetSMTPHost(), "");
  EXPECT_EQ(props->GetSMTPPassword(), "");
  EXPECT_EQ(props->GetSMTPType(), 1);
  EXPECT_EQ(props->GetSMTPPort(), 25);
  EXPECT_TRUE(props->GetSendNotify());
  EXPECT_FALSE(props->GetFTPProxyUsing());
  EXPECT_EQ(props->GetFTPProxyPort(), 3128);
  EXPECT_EQ(props->GetFTPProxyType(), 0);
  EXPECT_EQ(props->GetGridRowHeight(), 22);
  EXPECT_TRUE(props->GetCrossOutDone());
  EXPECT_TRUE(props->GetNoteAsPlainText());
  EXPECT_TRUE(props->GetNativeStyle());
  EXPECT_EQ(props->GetLookAndFeel(), 2);
  EXPECT_EQ(props->GetDatabaseFile(), "");
  EXPECT_TRUE(props->GetFileHistory().empty());
  // One character per task column, 22 in all, with 1 meaning visible.
  EXPECT_EQ(props->GetTaskColumnList().GetVisibility(), std::string(22, '1'));
}

// A key that is present but unreadable is not the same as a missing key: it gives zero or false
// and not the default. So GridRowHeight=12px reads as 0, neither 12 nor the default 22, and
// AutoRun=yes reads as false although a missing AutoRun reads as true.
TEST_F(ApplicationPropManagerTest, EmptyAndMalformedValuesReadAsZeroOrFalse) {
  auto props = Loaded(
      "[Options]\nAutoSaveMin=\nGridRowHeight=12px\nLookAndFeel=two\nCrossOutDone=y\nAutoRun=yes\n"
      "NativeStyle=\nShowTipsAtStartup=true\n[Options_SMTP]\nPort=99999999999\nType=\n");
  EXPECT_EQ(props->GetAutoSaveMin(), 0);  // auto-saving off
  EXPECT_EQ(props->GetGridRowHeight(), 0);
  EXPECT_EQ(props->GetLookAndFeel(), 0);
  EXPECT_FALSE(props->GetCrossOutDone());  // only "Y" is true
  EXPECT_FALSE(props->GetAutoRun());
  EXPECT_FALSE(props->GetNativeStyle());
  EXPECT_FALSE(props->GetShowTipsAtStartup());
  // 99999999999 does not fit in 32 bits; it reads as 0 and is neither wrapped nor clamped.
  EXPECT_EQ(props->GetSMTPPort(), 0);
  EXPECT_EQ(props->GetSMTPType(), 0);
}

// Compares the whole file as one string, so a moved key, a renamed section or a changed blank line
// fails the test. Extend the expected text whenever a key that is written by default is added.
TEST_F(ApplicationPropManagerTest, SaveWritesEveryKeyInItsOrder) {
  auto props = MakeProps();
  props->Load();
  props->SetSMTPHost("smtp.example.org");
  // Set only so that the comparison below would fail if the password were written to the settings
  // file.
  props->SetSMTPPassword("s3cret");
  props->SetDatabaseFile("/home/u/My Lists/todo.plnx");
  // Two characters are enough for 22 columns: the first is hidden, the second is visible and the
  // remaining 20 are filled up as visible, which gives the 0 followed by 21 ones below.
  props->GetTaskColumnList().SetVisibility("01");
  props->Save();
  EXPECT_EQ(FDir.Read("plenvar.dsk"),
            "[Options]\n"
            "MinimizeByEsc=N\nMinimizeOnStartUp=N\nAutoRun=Y\nGridRowHeight=22\nAutoSaveMin=2\n"
            "ShowTipsAtStartup=Y\nNativeStyle=Y\nLookAndFeel=2\nCrossOutDone=Y\nNoteAsPlainText=Y\n"
            "\n[Options_SMTP]\n"
            "Host=smtp.example.org\nUser=\nSenderName=\nSenderEMail=\nType=1\nPort=25\n"
            "\n[Options_FTP]\n"
            "Host=\nUser=\nOutdir=\nHTTPAdress=\nSendNotify=Y\n"
            "\n[Options_FTPProxy]\n"
            "Host=\nUser=\nPort=3128\nType=0\nUsing=N\n"
            "\n[DatabaseFile]\n"
            "LastOpened=/home/u/My Lists/todo.plnx\nFileHistory=\"/home/u/My Lists/todo.plnx\"\n"
            "\n[TaskColumnListVisible]\n"
            "TaskColumnListVisible=0111111111111111111111\n");
}

// Each value set here differs from its fresh-file default, so a setting that was dropped on save
// or skipped on load would come back as the default and fail its check. Keep to that rule when
// adding a setting.
TEST_F(ApplicationPropManagerTest, SaveAndLoadRoundTripEverySetting) {
  auto a = MakeProps();
  a->SetMinimizeOnStartUp(true);
  a->SetAutoRun(false);
  a->SetAutoSaveMin(15);
  a->SetShowTipsAtStartup(false);
  a->SetMinimizeByEsc(true);
  a->SetNativeStyle(false);
  a->SetLookAndFeel(3);
  a->SetGridRowHeight(0);
  a->SetCrossOutDone(false);
  a->SetNoteAsPlainText(false);
  a->SetSMTPHost("mail");
  a->SetSMTPUser("me");
  a->SetSMTPPassword("pw1");
  a->SetSMTPType(0);
  a->SetSMTPPort(2525);
  a->SetSenderEMail("me@example.org");
  a->SetSenderName("Me, Myself");
  a->SetFTPHost("ftp");
  a->SetFTPUser("up");
  a->SetFTPPassword("pw2");
  a->SetOutdir("/pub/todo");
  a->SetHTTPAdress("http://example.org/todo/");
  a->SetSendNotify(false);
  a->SetFTPProxyUsing(true);
  a->SetFTPProxyHost("proxy");
  a->SetFTPProxyUser("px");
  // The equals sign and the spaces check that the credential file returns the whole secret and
  // does not cut it at a separator.
  a->SetFTPProxyPassword("pw3 with = sign");
  a->SetFTPProxyPort(8021);
  a->SetFTPProxyType(6);
  // Two files are opened so that the order is tested too: the later one becomes the current file
  // and heads the history.
  a->SetDatabaseFile("/b.plnx");
  a->SetDatabaseFile("/a.plnx");
  a->GetTaskColumnList().SetVisibility("1010");
  a->Save();

  // A separate object, so what it reports can only have come from the two files and not from
  // memory left in the first.
  auto b = MakeProps();
  b->Load();
  EXPECT_TRUE(b->GetMinimizeOnStartUp());
  EXPECT_FALSE(b->GetAutoRun());
  EXPECT_EQ(b->GetAutoSaveMin(), 15);
  EXPECT_FALSE(b->GetShowTipsAtStartup());
  EXPECT_TRUE(b->GetMinimizeByEsc());
  EXPECT_FALSE(b->GetNativeStyle());
  EXPECT_EQ(b->GetLookAndFeel(), 3);
  EXPECT_EQ(b->GetGridRowHeight(), 0);
  EXPECT_FALSE(b->GetCrossOutDone());
  EXPECT_FALSE(b->GetNoteAsPlainText());
  EXPECT_EQ(b->GetSMTPHost(), "mail");
  EXPECT_EQ(b->GetSMTPUser(), "me");
  EXPECT_EQ(b->GetSMTPPassword(), "pw1");
  EXPECT_EQ(b->GetSMTPType(), 0);
  EXPECT_EQ(b->GetSMTPPort(), 2525);
  EXPECT_EQ(b->GetSenderEMail(), "me@example.org");
  EXPECT_EQ(b->GetSenderName(), "Me, Myself");
  EXPECT_EQ(b->GetFTPHost(), "ftp");
  EXPECT_EQ(b->GetFTPUser(), "up");
  EXPECT_EQ(b->GetFTPPassword(), "pw2");
  EXPECT_EQ(b->GetOutdir(), "/pub/todo");
  EXPECT_EQ(b->GetHTTPAdress(), "http://example.org/todo/");
  EXPECT_FALSE(b->GetSendNotify());
  EXPECT_TRUE(b->GetFTPProxyUsing());
  EXPECT_EQ(b->GetFTPProxyHost(), "proxy");
  EXPECT_EQ(b->GetFTPProxyUser(), "px");
  EXPECT_EQ(b->GetFTPProxyPassword(), "pw3 with = sign");
  EXPECT_EQ(b->GetFTPProxyPort(), 8021);
  EXPECT_EQ(b->GetFTPProxyType(), 6);
  EXPECT_EQ(b->GetDatabaseFile(), "/a.plnx");
  EXPECT_EQ(b->GetFileHistory(), (std::vector<std::string>{"/a.plnx", "/b.plnx"}));
  EXPECT_EQ(b->GetTaskColumnList().GetVisibility(), "1010" + std::string(18, '1'));

  // No password stands in the settings file.
  const std::string text = FDir.Read("plenvar.dsk");
  EXPECT_EQ(text.find("Password"), std::string::npos);
  // All three passwords start with pw and no other saved value contains it, so this one search
  // covers them all.
  EXPECT_EQ(text.find("pw"), std::string::npos);
}

// Choices away from their defaults are kept in the file while they hold and
// leave it again when the user goes back, so the usual file keeps its layout.
TEST_F(ApplicationPropManagerTest, ChoicesAwayFromTheirDefaultsComeAndGo) {
  // Load comes first so that the starting point is the fresh-file defaults, from which the four
  // choices below then depart.
  auto props = MakeProps();
  props->Load();
  props->SetReminderAlert(TTMApplicationPropManager::AlertBoth);
  props->SetGlobalHotKeys(false);
  props->SetHotKeyNewTask("Ctrl+Meta+N");
  props->SetSMTPAllowPlainPassword(true);
  props->Save();
  auto again = MakeProps();
  again->Load();
  EXPECT_EQ(again->GetReminderAlert(), TTMApplicationPropManager::AlertBoth);
  EXPECT_FALSE(again->GetGlobalHotKeys());
  EXPECT_EQ(again->GetHotKeyNewTask(), "Ctrl+Meta+N");
  // This shortcut was never set, so it still reads as its default although the other shortcut was
  // customized.
  EXPECT_EQ(again->GetHotKeyMinimize(), "Ctrl+Alt+H");
  EXPECT_TRUE(again->GetSMTPAllowPlainPassword());
  // These four calls return to the defaults. The next Save therefore has to remove keys that the
  // previous one wrote, not merely leave them out of a new file.
  again->SetReminderAlert(TTMApplicationPropManager::AlertWindow);
  again->SetGlobalHotKeys(true);
  again->SetHotKeyNewTask("Ctrl+Alt+A");
  again->SetSMTPAllowPlainPassword(false);
  again->Save();
  const std::string text = FDir.Read("plenvar.dsk");
  // The search is by substring, so HotKey catches the name of either shortcut key as well as
  // GlobalHotKeys.
  for (const char* key : {"ReminderAlert", "GlobalHotKeys", "HotKey", "AllowPlainPassword"})
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  // With the keys gone from the file, a new load must arrive at the same values through the
  // defaults.
  auto third = MakeProps();
  third->Load();
  EXPECT_FALSE(third->GetSMTPAllowPlainPassword());
  EXPECT_TRUE(third->GetGlobalHotKeys());
}

// Save edits the existing text and does not rebuild it: the comment, the unknown key and the
// foreign section all survive, and AutoRun keeps its place. Keys the file lacked go after the
// user's own lines of the section.
TEST_F(ApplicationPropManagerTest, SaveKeepsTheUsersOwnLines) {
  auto props = Loaded("; edited by hand\n[Options]\nAutoRun=N\nMyOwnKey=1\n[Plugins]\nx=y\n");
  props->SetAutoSaveMin(7);
  props->Save();
  const TSettings ini(SettingsFile());
  // Searching backwards from position 0 can match only at the start, so this is a test that the
  // file begins with the given text.
  EXPECT_EQ(FDir.Read("plenvar.dsk").rfind("; edited by hand\n[Options]\nAutoRun=N\nMyOwnKey=1\n", 0), 0u);
  EXPECT_EQ(ini.Read("Plugins", "x", ""), "y");
  EXPECT_EQ(ini.Read("Options", "AutoSaveMin", int32_t{0}), 7);
}

// The Dsk folder does not exist beforehand. Load is not called either, so Save has to work from
// creation values alone.
TEST_F(ApplicationPropManagerTest, SaveMakesAMissingFolder) {
  TProps props;
  props.SetSettingsFileName(FDir.File("Dsk/plenvar.dsk").string());
  props.Save();
  EXPECT_NE(FDir.Read("Dsk/plenvar.dsk").find("[Options]\n"), std::string::npos);
}

TEST_F(ApplicationPropManagerTest, AFailedSaveRaisesAndKeepsTheValues) {
  // A regular file stands where the path needs a folder, so the write fails whatever rights the
  // user running the test has, root included.
  FDir.Write("blocker", "");
  TProps props(std::make_unique<TFileCredentialStore>(CredentialFile()));
  props.SetSettingsFileName(FDir.File("blocker/plenvar.dsk").string());
  props.SetAutoSaveMin(9);
  props.SetSMTPHost("kept");
  EXPECT_THROW(props.Save(), EWriteError);
  // The settings in memory must outlive the failure, so that the user can save again without
  // entering them anew.
  EXPECT_EQ(props.GetAutoSaveMin(), 9);
  EXPECT_EQ(props.GetSMTPHost(), "kept");
}

// --- File history -----------------------------------------------------------

TEST_F(ApplicationPropManagerTest, AHistoryEntryWithASpaceTravelsQuoted) {
  // The history is one comma-separated line with the newest file first. Only the entry that
  // contains a space is quoted; the plain path is written bare.
  auto a = MakeProps();
  a->SetDatabaseFile("/data/plain.plnx");
  a->SetDatabaseFile("/home/u/My Documents/todo list.plnx");
  a->Save();
  EXPECT_NE(FDir.Read("plenvar.dsk").find(
                "FileHistory=\"/home/u/My Documents/todo list.plnx\",/data/plain.plnx\n"),
            std::string::npos);
  auto b = MakeProps();
  b->Load();
  EXPECT_EQ(b->GetFileHistory(),
            (std::vector<std::string>{"/home/u/My Documents/todo list.plnx", "/data/plain.plnx"}));
}

// The history is limited to ten entries. After eleven files f11 is at the front, f2 is last and f1
// has dropped out.
TEST_F(ApplicationPropManagerTest, TheEleventhFileDropsTheOldest) {
  TProps props;
  for (int i = 1; i <= 11; ++i) props.SetDatabaseFile("/f" + std::to_string(i) + ".plnx");
  const auto& h = props.GetFileHistory();
  ASSERT_EQ(h.size(), 10u);
  EXPECT_EQ(h.front(), "/f11.plnx");
  EXPECT_EQ(h.back(), "/f2.plnx");
}

TEST_F(ApplicationPropManagerTest, ReopeningMovesTheEntryToTheTopWithTheNewSpelling) {
  TProps props;
  props.SetDatabaseFile("/a/Todo.plnx");
  props.SetDatabaseFile("/b.plnx");
  props.SetDatabaseFile("/c.plnx");
  props.SetDatabaseFile("/A/TODO.plnx");
  EXPECT_EQ(props.GetFileHistory(), (std::vector<std::string>{"/A/TODO.plnx", "/c.plnx", "/b.plnx"}));
  EXPECT_EQ(props.GetDatabaseFile(), "/A/TODO.plnx");
}

TEST_F(ApplicationPropManagerTest, SettingTheCurrentFileLeavesTheOrder) {
  TProps props;
  props.SetFileHistory({"/x.plnx", "/cur.plnx", "/y.plnx"});
  props.SetDatabaseFile("/cur.plnx");  // different from "" : moves to the top
  // Puts the old order back without touching the current file, so the next call meets an equal
  // value and must leave the list alone.
  props.SetFileHistory({"/x.plnx", "/cur.plnx", "/y.plnx"});
  props.SetDatabaseFile("/cur.plnx");  // equal: nothing happens
  EXPECT_EQ(props.GetFileHistory(), (std::vector<std::string>{"/x.plnx", "/cur.plnx", "/y.plnx"}));
  props.SetDatabaseFile("");  // no database: the history keeps no blank entry
  EXPECT_EQ(props.GetFileHistory().size(), 3u);
}

TEST_F(ApplicationPropManagerTest, LoadedHistoriesAreCleanedAndFallBackToTheLastFile) {
  struct TCase {
    std::string File;
    std::vector<std::string> Expected;
  };
  // Twelve entries, two over the limit. Loading keeps the first ten, which are the newest because
  // the list runs from newest to oldest.
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += (i > 1 ? "," : "") + std::string("/f") + std::to_string(i);
  // LastOpened is used only when FileHistory is missing or empty; otherwise it is not merged in,
  // so the third case has no /last.plnx. In the fourth case the blank entries are dropped, /A
  // counts as a repeat of /a, and the entry whose quote is never closed still reads as /b.
  const TCase cases[] = {
      {"[DatabaseFile]\nLastOpened=/last.plnx\n", {"/last.plnx"}},
      {"[DatabaseFile]\nLastOpened=/last.plnx\nFileHistory=\n", {"/last.plnx"}},
      {"[DatabaseFile]\nLastOpened=/last.plnx\nFileHistory=/a,/b\n", {"/a", "/b"}},  // replaces the whole history
      {"[DatabaseFile]\nFileHistory=\"\",/a,,/A,\"/b\n", {"/a", "/b"}},
      {"[DatabaseFile]\nFileHistory=" + twelve + "\n",
       {"/f1", "/f2", "/f3", "/f4", "/f5", "/f6", "/f7", "/f8", "/f9", "/f10"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    auto props = Loaded(c.File);
    EXPECT_EQ(props->GetFileHistory(), c.Expected);
  }
}

// The length of the stored string need not match the number of columns. Columns beyond its end
// stay visible, so 01 hides only the first.
TEST_F(ApplicationPropManagerTest, ColumnVisibilityOfTheSettingsFile) {
  auto props = Loaded("[TaskColumnListVisible]\nTaskColumnListVisible=01\n");
  const TTaskColumnList& columns = props->GetTaskColumnList();
  EXPECT_FALSE(columns.GetColumn(0)->Visible);
  EXPECT_TRUE(columns.GetColumn(1)->Visible);
  EXPECT_EQ(columns.GetVisibility(), "01" + std::string(20, '1'));

  // Surplus characters are ignored: 40 zeros hide the 22 existing columns and create no new ones.
  auto longer = Loaded("[TaskColumnListVisible]\nTaskColumnListVisible=" + std::string(40, '0') + "\n");
  EXPECT_EQ(longer->GetTaskColumnList().GetVisibility(), std::string(22, '0'));
  EXPECT_EQ(longer->GetTaskColumnList().Count(), 22);
}

// --- Change notification ------------------------------------------------------

TEST_F(ApplicationPropManagerTest, EachSetterNotifiesItsGroupOncePerRealChange) {
  // None stands for settings that notify no group at all, such as the history and the startup
  // tips.
  enum TGroup { General, View, SMTP, FTP, None };
  struct TCase {
    const char* Name;
    TGroup Group;
    std::function<void(TProps&)> Change;
  };
  // Each change is worked out from the current value, by flipping, adding one or appending a
  // letter, so it differs from the creation value whatever that is. The proxy settings belong to
  // the FTP group and have no handler of their own. A new setter that notifies needs a row here.
  const TCase cases[] = {
      {"MinimizeOnStartUp", General, [](TProps& p) { p.SetMinimizeOnStartUp(!p.GetMinimizeOnStartUp()); }},
      {"AutoRun", General, [](TProps& p) { p.SetAutoRun(!p.GetAutoRun()); }},
      {"AutoSaveMin", General, [](TProps& p) { p.SetAutoSaveMin(p.GetAutoSaveMin() + 1); }},
      {"MinimizeByEsc", General, [](TProps& p) { p.SetMinimizeByEsc(!p.GetMinimizeByEsc()); }},
      {"NativeStyle", General, [](TProps& p) { p.SetNativeStyle(!p.GetNativeStyle()); }},
      {"LookAndFeel", General, [](TProps& p) { p.SetLookAndFeel(p.GetLookAndFeel() + 1); }},
      {"GridRowHeight", View, [](TProps& p) { p.SetGridRowHeight(p.GetGridRowHeight() + 1); }},
      {"CrossOutDone", View, [](TProps& p) { p.SetCrossOutDone(!p.GetCrossOutDone()); }},
      {"NoteAsPlainText", View, [](TProps& p) { p.SetNoteAsPlainText(!p.GetNoteAsPlainText()); }},
      {"SMTPHost", SMTP, [](TProps& p) { p.SetSMTPHost(p.GetSMTPHost() + "x"); }},
      {"SMTPUser", SMTP, [](TProps& p) { p.SetSMTPUser(p.GetSMTPUser() + "x"); }},
      {"SMTPPassword", SMTP, [](TProps& p) { p.SetSMTPPassword(p.GetSMTPPassword() + "x"); }},
      {"SMTPType", SMTP, [](TProps& p) { p.SetSMTPType(p.GetSMTPType() + 1); }},
      {"SMTPPort", SMTP, [](TProps& p) { p.SetSMTPPort(p.GetSMTPPort() + 1); }},
      {"SenderEMail", SMTP, [](TProps& p) { p.SetSenderEMail(p.GetSenderEMail() + "x"); }},
      {"SenderName", SMTP, [](TProps& p) { p.SetSenderName(p.GetSenderName() + "x"); }},
      {"FTPHost", FTP, [](TProps& p) { p.SetFTPHost(p.GetFTPHost() + "x"); }},
      {"FTPUser", FTP, [](TProps& p) { p.SetFTPUser(p.GetFTPUser() + "x"); }},
      {"FTPPassword", FTP, [](TProps& p) { p.SetFTPPassword(p.GetFTPPassword() + "x"); }},
      {"Outdir", FTP, [](TProps& p) { p.SetOutdir(p.GetOutdir() + "x"); }},
      {"HTTPAdress", FTP, [](TProps& p) { p.SetHTTPAdress(p.GetHTTPAdress() + "x"); }},
      {"SendNotify", FTP, [](TProps& p) { p.SetSendNotify(!p.GetSendNotify()); }},
      {"FTPProxyHost", FTP, [](TProps& p) { p.SetFTPProxyHost(p.GetFTPProxyHost() + "x"); }},
      {"FTPProxyUser", FTP, [](TProps& p) { p.SetFTPProxyUser(p.GetFTPProxyUser() + "x"); }},
      {"FTPProxyPassword", FTP, [](TProps& p) { p.SetFTPProxyPassword(p.GetFTPProxyPassword() + "x"); }},
      {"FTPProxyPort", FTP, [](TProps& p) { p.SetFTPProxyPort(p.GetFTPProxyPort() + 1); }},
      {"FTPProxyType", FTP, [](TProps& p) { p.SetFTPProxyType(p.GetFTPProxyType() + 1); }},
      {"FTPProxyUsing", FTP, [](TProps& p) { p.SetFTPProxyUsing(!p.GetFTPProxyUsing()); }},
      {"ShowTipsAtStartup", None, [](TProps& p) { p.SetShowTipsAtStartup(!p.GetShowTipsAtStartup()); }},
      {"DatabaseFile", None, [](TProps& p) { p.SetDatabaseFile(p.GetDatabaseFile() + "x"); }},
      {"FileHistory", None, [](TProps& p) { p.SetFileHistory({"/x"}); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new manager for each row keeps the counts at zero before the change, so one row cannot
    // hide an extra notification from another.
    TProps props;
    TCounts counts;
    counts.Attach(props);
    c.Change(props);
    // Each comparison gives 1 for the row's own group and 0 for the others, so a None row expects
    // four zeros. This catches a setter that notifies the wrong group as well as one that notifies
    // twice.
    const int expected[4] = {c.Group == General, c.Group == View, c.Group == SMTP, c.Group == FTP};
    EXPECT_EQ(counts.General, expected[0]);
    EXPECT_EQ(counts.View, expected[1]);
    EXPECT_EQ(counts.SMTP, expected[2]);
    EXPECT_EQ(counts.FTP, expected[3]);
  }
}

// No load is done, so the literals used here must equal the creation values: an empty host, port
// 25 and the proxy off.
TEST_F(ApplicationPropManagerTest, SettingTheCurrentValueNotifiesNothing) {
  TProps props;
  TCounts counts;
  counts.Attach(props);
  props.SetAutoSaveMin(props.GetAutoSaveMin());
  props.SetCrossOutDone(props.GetCrossOutDone());
  props.SetSMTPHost("");
  props.SetSMTPPort(25);
  props.SetFTPProxyUsing(false);
  EXPECT_EQ(counts.Total(), 0);
  props.SetSMTPHost("Mail");
  // Unlike paths in the file history, a host that differs only in letter case is a real change,
  // hence two notifications.
  props.SetSMTPHost("mail");  // strings compare with letter case
  EXPECT_EQ(counts.SMTP, 2);
}

TEST_F(ApplicationPropManagerTest, AChangeScopeNotifiesEachChangedGroupOnceWhenItCloses) {
  TProps props;
  std::vector<std::string> order;
  props.SetOnGeneralChange([&](TProps& p) { order.push_back("general " + std::to_string(p.GetAutoSaveMin())); });
  props.SetOnViewChange([&](TProps&) { order.push_back("view"); });
  props.SetOnSMTPChange([&](TProps& p) { order.push_back("smtp " + p.GetSMTPHost()); });
  props.SetOnFTPChange([&](TProps&) { order.push_back("ftp"); });
  {
    // While a scope is open, changes are remembered and not announced. Setters still take effect
    // at once; only the handlers wait.
    TProps::TChangeScope outer(props);
    props.SetSMTPHost("mail");
    props.SetSMTPPort(2525);
    {
      // Scopes nest, and only the closing of the outermost one releases the notifications. General
      // changes twice in here yet is announced once.
      TProps::TChangeScope inner(props);
      props.SetAutoSaveMin(7);
      props.SetAutoRun(true);
    }
    EXPECT_TRUE(order.empty()) << "an inner scope closing notifies nothing";
    props.SetCrossOutDone(props.GetCrossOutDone());  // no real change
  }
  // Handlers see the final values; groups without a change stay quiet.
  EXPECT_EQ(order, (std::vector<std::string>{"general 7", "smtp mail"}));
  props.SetSMTPHost("other");
  EXPECT_EQ(order.back(), "smtp other") << "outside a scope each change notifies at once";
}

// Load goes through the same change check as the setters, so a value equal to the one in memory
// notifies nobody. View stays at 0 because its creation values already equal the fresh-file
// defaults.
TEST_F(ApplicationPropManagerTest, LoadNotifiesOnlyWhatTheFileChanges) {
  auto props = MakeProps();
  TCounts counts;
  counts.Attach(*props);
  props->Load();  // fresh defaults: AutoRun, AutoSaveMin / SMTP Type / proxy port, SendNotify
  EXPECT_EQ(counts.General, 2);
  EXPECT_EQ(counts.View, 0);
  EXPECT_EQ(counts.SMTP, 1);
  EXPECT_EQ(counts.FTP, 2);
  // Writes the loaded values out, so that the second Load reads a real file and finds nothing
  // different.
  props->Save();
  counts = {};
  counts.Attach(*props);
  props->Load();  // the same values again
  EXPECT_EQ(counts.Total(), 0);
}

TEST_F(ApplicationPropManagerTest, LoadReadsTheKeysInTheirOrder) {
  // Each value must differ from its creation value, for example port 26 where 25 is the starting
  // value, or its letter would be missing from the recorded order. ShowTipsAtStartup differs too
  // but belongs to no group and leaves no letter.
  FDir.Write("plenvar.dsk",
             "[Options]\nMinimizeOnStartUp=Y\nAutoRun=Y\nAutoSaveMin=5\nShowTipsAtStartup=N\nMinimizeByEsc=Y\n"
             "GridRowHeight=30\nCrossOutDone=N\nNoteAsPlainText=N\nNativeStyle=N\nLookAndFeel=3\n"
             "[Options_SMTP]\nHost=h\nUser=u\nPassword=p\nSenderEMail=e\nSenderName=n\nType=1\nPort=26\n"
             "[Options_FTP]\nHost=h\nUser=u\nPassword=p\nOutdir=o\nHTTPAdress=a\nSendNotify=Y\n"
             "[Options_FTPProxy]\nUsing=Y\nHost=h\nUser=u\nPassword=p\nPort=1\nType=2\n");
  auto props = MakeProps();
  std::string order;
  props->SetOnGeneralChange([&](TProps&) { order += 'G'; });
  props->SetOnViewChange([&](TProps&) { order += 'V'; });
  props->SetOnSMTPChange([&](TProps&) { order += 'S'; });
  props->SetOnFTPChange([&](TProps& p) {
    order += 'F';
    // Four general and seven SMTP calls come first, so the fourteenth call is the third of the FTP
    // section, after host and user: the password.
    if (order.size() == 14) {
      EXPECT_EQ(p.GetFTPPassword(), "p");  // handlers see the new value
    }
  });
  props->Load();  // every value differs from the one at creation
  // Load opens no change scope, so there is one letter per changed value: 4 general, 7 SMTP, 6
  // FTP, 6 proxy, 3 view and a last 2 general for NativeStyle and LookAndFeel. Reordering the
  // reads across groups changes this string.
  EXPECT_EQ(order, "GGGG" "SSSSSSS" "FFFFFF" "FFFFFF" "VVV" "GG");
}

// --- Passwords ----------------------------------------------------------------

TEST_F(ApplicationPropManagerTest, PasswordsInAnOldFileMoveToTheCredentialStore) {
  // A password found in the settings file is still accepted on load; the next Save moves it to the
  // store and takes its key out of the file. The second one contains an equals sign, so the line
  // has to be split at the first one only.
  auto props = Loaded(
      "[Options_SMTP]\nHost=mail\nPassword=smtp pw\n"
      "[Options_FTP]\nPassword=ftp=pw\n"
      "[Options_FTPProxy]\nPassword=\n");
  EXPECT_EQ(props->GetSMTPPassword(), "smtp pw");
  EXPECT_EQ(props->GetFTPPassword(), "ftp=pw");
  EXPECT_EQ(props->GetFTPProxyPassword(), "");
  props->Save();

  const std::string text = FDir.Read("plenvar.dsk");
  EXPECT_EQ(text.find("Password"), std::string::npos) << text;
  EXPECT_EQ(text.find("pw"), std::string::npos) << text;
  EXPECT_NE(text.find("Host=mail"), std::string::npos);

  // Opens the credential file independently of the manager. Secrets are filed under the same
  // section and key names they had in the settings file.
  TFileCredentialStore store(CredentialFile());
  std::string secret;
  ASSERT_EQ(store.Lookup("Options_SMTP", "Password", secret), TCredentialStatus::Found);
  EXPECT_EQ(secret, "smtp pw");
  ASSERT_EQ(store.Lookup("Options_FTP", "Password", secret), TCredentialStatus::Found);
  EXPECT_EQ(secret, "ftp=pw");
  // An empty password is not stored as an empty secret; no entry is made for it.
  EXPECT_EQ(store.Lookup("Options_FTPProxy", "Password", secret), TCredentialStatus::NotFound);
  struct stat st {};
  ASSERT_EQ(::stat(CredentialFile().c_str(), &st), 0);
  // The mask leaves the permission bits alone: reading and writing for the owner, nothing for
  // group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The settings file no longer holds any password, so these values can only come from the store.
  auto again = MakeProps();
  again->Load();
  EXPECT_EQ(again->GetSMTPPassword(), "smtp pw");
  EXPECT_EQ(again->GetFTPPassword(), "ftp=pw");
}

// A store that refuses every write.
class TRefusingStore : public ICredentialStore {
 public:
  // Unavailable is a different answer from NotFound: the store could not say whether a secret
  // exists. The output argument is left untouched.
  TCredentialStatus Lookup(const std::string&, const std::string&, std::string&) override {
    return TCredentialStatus::Unavailable;
  }
  // A false result is what Save has to turn into an EWriteError when there is a password to store.
  bool Store(const std::string&, const std::string&, const std::string&) override { return false; }
  std::string Describe() const override { return "refusing store"; }
};

TEST_F(ApplicationPropManagerTest, AClearPasswordStaysInTheFileUntilItIsStored) {
  const std::string old = "[Options_SMTP]\nPassword=old\n";
  FDir.Write("plenvar.dsk", old);
  TProps props(std::make_unique<TRefusingStore>());
  props.SetSettingsFileName(SettingsFile());
  props.Load();
  EXPECT_EQ(props.GetSMTPPassword(), "old");
  EXPECT_THROW(props.Save(), EWriteError);
  // The file must be unchanged to the last character. Had Save removed the password before the
  // store accepted it, the only copy on disk would be gone.
  EXPECT_EQ(FDir.Read("plenvar.dsk"), old);
}

// An unavailable store must not block saving the other settings. Load leaves the password empty
// without raising, and Save succeeds as long as no password has been changed.
TEST_F(ApplicationPropManagerTest, AStoreThatDoesNotAnswerIsLeftAloneUntilAPasswordChanges) {
  TProps props(std::make_unique<TRefusingStore>());
  props.SetSettingsFileName(SettingsFile());
  props.Load();
  EXPECT_EQ(props.GetSMTPPassword(), "");
  props.Save();  // nothing to store: no error
  // Now there is a secret that exists only in memory, so the refusal has to reach the caller and
  // cannot be passed over.
  props.SetFTPPassword("new");
  EXPECT_THROW(props.Save(), EWriteError);
}
}  // namespace
