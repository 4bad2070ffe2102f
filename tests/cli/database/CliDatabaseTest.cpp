// plenvar-cli new, info, dump, upgrade and passwd, run as the real binary.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <sstream>
#include <algorithm>

#include <nlohmann/json.hpp>

#include "Archive.h"
#include "CliRun.h"
#include "DatabaseFileStream.h"
#include "DumpJson.h"
#include "FormatSettings.h"
#include "FullModel.h"
#include "ITMRecurrenceRuleFactory.h"
#include "ReadOnlyFolder.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
using CliRun::TRun;

TRun RunCli(const TTempDir& dir, std::vector<std::string> args, rlim_t addressSpace = 0) {
  return CliRun::Run(CliRun::Cli(), dir, std::move(args), addressSpace);
}

// `typed` holds one line per password prompt, in the order of the prompts. What the terminal
// showed, prompts included, comes back in `Err`, so a test for an echoed password has to search
// there and not in `Out`.
TRun RunOnTerminal(const TTempDir& dir, std::vector<std::string> args, const std::string& typed) {
  return CliRun::RunOnTerminal(CliRun::Cli(), dir, std::move(args), typed);
}

// A database with a tree, two tasks, a resource and an assignment.
void MakeDatabase(const fs::path& path, const std::string& password = "") {
  // The stream is declared before the facade that uses it, so it is destroyed after it. Both are
  // gone when the function returns, and the database is then no longer held open when a test
  // starts the program on it.
  auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::CreateNew);
  TTMFacade k;
  k.SetStream(file.get());
  TTMCategory* root = k.CategoryManager().GetRootCategory();
  // The root is not a category a user sees: the dump starts at its children. Child 0 is "My
  // Tasks", which a new database already has, so "Sub" becomes the second category.
  ITMCategory* sub = root->GetChild(0)->AddChild();
  sub->SetName("Sub");
  TTMTask* t = k.TaskManager().AddTask();
  t->SetName("Pay bills");
  t->SetNote({"gas", "water"});
  t->SetHasDueDate(true);
  t->SetDueDate(45000.5);  // 2023-03-15 12:00
  t->SetCategory(sub);
  // Times are fractions of a day: 1.5 / 24 is 0.0625 of a day, which the dump prints as "1.5
  // hours".
  t->SetEstimatedTime(1.5 / 24);
  k.TaskManager().AddTask()->SetName("Second");
  ITMResource* r = k.ResourceManager().AddResource();
  r->SetName("Ann");
  r->SetDepartment("Sales");
  k.AssignmentManager().Assign(t, r);
  // The password has to be set before the save below, since it is the save that writes the file
  // encrypted. An empty `password` leaves the file plain.
  if (!password.empty()) {
    k.SetPasswordProtected(true);
    k.SetPassword(password);
  }
  k.Save();
}

// Builds a version 12 file value by value, because a save writes version 18. The values carry no
// tags, so their order is the format: a write left out or swapped shifts all that follows. The
// first four writes are the header, ten bytes long, which another test cuts off to put its own in
// front of the rest.
std::string Version12File() {
  TMemoryStream s;
  TTMArch a(s);
  a.WriteInteger(12);
  a.WriteByte(2);
  a.WriteByte(0);
  a.WriteString("");
  a.WriteInteger(0);                                           // categories
  a.WriteInteger(0);                                           // tasks
  a.WriteByte(0), a.WriteDouble(0), a.WriteByte(0), a.WriteInteger(0);  // filter
  a.WriteInteger(0), a.WriteInteger(0);                         // resources, assignments
  a.WriteInteger(0), a.WriteString(""), a.WriteString("");      // layouts
  return s.Text();
}
}  // namespace

TEST(CliDatabase, NewThenInfo) {
  TTempDir dir;
  TRun r = RunCli(dir, {"new", "todo.plnx"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  r = RunCli(dir, {"info", "todo.plnx"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "file: todo.plnx\nversion: 18\nkind: 2\nprotected: no\ncategories: 1\ntasks: 0\nresources: 0\n"
            "assignments: 0\nlayouts: 0\n");
  // A second `new` on the same name must refuse with status 1 and not overwrite the database.
  r = RunCli(dir, {"new", "todo.plnx"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("exists"), std::string::npos);
}

// Wrong arguments end with status 2 and print nothing to the output. No file "a" exists here, and
// the status is still not the 1 of an unreadable file, so the arguments are judged before the file
// matters. The cases cover too few and too many names, unknown options, an option without its
// value, and an option that belongs to another command.
TEST(CliDatabase, UsageErrors) {
  TTempDir dir;
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"info"}, {"info", "a", "b"}, {"dump", "a", "--bogus"}, {"info", "a", "--password", "x"},
           {"dump", "a", "--password-file"}, {"new"}, {"upgrade", "--date-format", "x", "a"}}) {
    const TRun r = RunCli(dir, args);
    EXPECT_EQ(r.Status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_TRUE(r.Out.empty());
  }
}

TEST(CliDatabase, DumpIsTheWholeModelAsJson) {
  TTempDir dir;
  MakeDatabase(dir.File("db.plnx"));
  const TRun r = RunCli(dir, {"dump", "db.plnx", "--date-format", "yyyy-MM-dd", "--time-format", "HH:mm"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // `parse` throws on anything that is not one complete JSON value, which fails the test, so stray
  // text around the document is caught here too.
  const json j = json::parse(r.Out);
  EXPECT_EQ(j["header"]["version"], 18);
  EXPECT_EQ(j["header"]["kind"], 2);
  EXPECT_EQ(j["categories"][0]["name"], "My Tasks");
  EXPECT_EQ(j["categories"][0]["children"][0]["name"], "Sub");
  ASSERT_EQ(j["tasks"].size(), 2u);
  const json& t = j["tasks"][0];
  EXPECT_EQ(t["name"], "Pay bills");
  EXPECT_EQ(t["note"], json::array({"gas", "water"}));
  // Tasks refer to categories by identifier, so the link is checked against the identifier printed
  // in the category tree. The second task was given no category and has null further down.
  EXPECT_EQ(t["category_id"], j["categories"][0]["children"][0]["id"]);
  EXPECT_EQ(t["computed"]["due_date"], 45000.5);
  // The text is the date and the time in the two formats given on the command line, joined by a
  // space. The .5 of 45000.5 is half a day, hence 12:00.
  EXPECT_EQ(t["computed"]["due_date_text"], "2023-03-15 12:00");
  EXPECT_EQ(t["computed"]["estimated_time_text"], "1.5 hours");
  EXPECT_EQ(t["computed"]["resource_names"], "Ann");
  EXPECT_EQ(t["computed"]["resource_departments"], "Sales");
  // A new task already carries six recurrence rules, though the test set none. The rule at index 2
  // has all seven days of the week selected from the start.
  ASSERT_EQ(t["rules"].size(), 6u);
  EXPECT_EQ(t["rules"][2]["kind"], 2);
  EXPECT_EQ(t["rules"][2]["days_of_week"], json::array({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(t["rules"][5]["description"].is_string());
  EXPECT_TRUE(j["tasks"][1]["category_id"].is_null());
  EXPECT_EQ(j["resources"][0]["department"], "Sales");
  EXPECT_EQ(j["assignments"][0]["task_id"], t["id"]);
  EXPECT_EQ(j["filter"]["done_filter"], 0);
  EXPECT_TRUE(j["column_layouts"]["current"]["task_grid"].is_null());
}

namespace {
// The dump as one JSON value printed whole: what `dump` printed before it
// wrote the document piece by piece.
std::string WholeDump(TTMFacade& k, int32_t version, int kind) {
  json categories = json::array();
  const TTMCategory* root = k.CategoryManager().GetRootCategory();
  // Only the children of the root are added; the root itself does not appear in the dump.
  for (int i = 0; i < root->GetChildCount(); ++i) categories.push_back(DumpJson::Category(*root->GetChild(i)));
  json tasks = json::array();
  for (int i = 0; i < k.TaskManager().GetCount(); ++i)
    tasks.push_back(DumpJson::Task(*k.TaskManager().GetItem(i), k.AssignmentManager()));
  json resources = json::array();
  for (int i = 0; i < k.ResourceManager().GetCount(); ++i)
    resources.push_back(DumpJson::Resource(*k.ResourceManager().GetItem(i)));
  json assignments = json::array();
  for (int i = 0; i < k.AssignmentManager().GetCount(); ++i)
    assignments.push_back(DumpJson::Assignment(*k.AssignmentManager().GetItem(i)));
  // The order of the entries here does not matter: nlohmann's `json` keeps the keys of an object
  // sorted, so "assignments" is printed first and "tasks" last. `DumpJson::Write`, which writes
  // piece by piece, has to follow that same order for the texts to be equal.
  const json dump = {
      {"header", DumpJson::Header(k, version, kind)},
      {"categories", categories},
      {"tasks", tasks},
      {"filter", DumpJson::Filter(*k.GetFilter())},
      {"resources", resources},
      {"assignments", assignments},
      {"column_layouts", DumpJson::Layouts(k.ColumnLayouts())},
  };
  // An indent of two spaces, with characters outside ASCII left as UTF-8. The `replace` handler
  // puts U+FFFD in place of bytes that are not valid UTF-8; with the default handler the names and
  // notes of `BuildDumpModel` would make `dump` throw.
  return dump.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Every field of the file, and what the dump treats apart: a rich note read
// empty (the note stands in), lines with breaks of every kind, bytes that are
// no UTF-8, a rule list of another shape, due dates on whole minutes (so
// that the texts of the time left change for all tasks at the same moment).
void BuildDumpModel(TTMFacade& k) {
  // The full model brings four tasks and the code below adds three, which gives the seven that the
  // test expects after loading.
  BuildFullModel(k);
  TUpdateBracket bracket(k);
  TTMTask* plain = k.TaskManager().AddTask();
  plain->SetName("Caf\xE9 \xFF");
  plain->SetNote({"only the note", "  indented", ""});
  plain->SetHasDueDate(true);
  plain->SetDueDate(46000.5);
  TTMTask* shaped = k.TaskManager().AddTask();
  shaped->SetName("Two rules");
  ITMRecurrenceRuleList* rules = shaped->GetRecurrenceRules();
  // A new task comes with its six rules, so they are cleared first. The two added afterwards give
  // a list that differs from the usual one in both length and kinds.
  rules->Clear();
  rules->Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Monthly));
  rules->Add(RecurrenceRuleFactory().CreateRule(RecurrenceKind::Hourly));
  shaped->SetRecurrenceKind(RecurrenceKind::Monthly);
  // Texts and numbers of every form the printer treats apart.
  TTMTask* odd = k.TaskManager().AddTask();
  // The NUL is appended as a string of its own with an explicit length. Written inside a plain
  // literal, it would end the text there, and "end" would be lost.
  odd->SetName(std::string("quote \" back\\ tab\t bell\x07 del\x7F nul", 29) + std::string(1, '\0') + "end");
  // The first line has valid UTF-8 sequences of two, three and four bytes. The second has a lead
  // byte with nothing after it and a three-byte sequence cut after two. The third is made of
  // control characters, which JSON must escape.
  odd->SetNote({"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "broken \xC3 and \xE2\x82 tail", "\x1F\x01"});
  odd->SetHyperlink("https://example.org/?a=1&b=\"2\"");
  // The three numbers take different paths through a number printer: 1e-7 calls for an exponent,
  // 123456789012345.0 is large without a fraction, and 0.1 + 0.2 is 0.30000000000000004, which
  // needs all 17 digits to read back as the same value.
  odd->SetEstimatedTime(1e-7);
  odd->SetActualTime(123456789012345.0);
  odd->SetHasDueDate(true);
  odd->SetDueDate(0.1 + 0.2);
}

// Gives this process the formats the program runs with, so that the texts made here can equal the
// program's. The variable has to be set before `InitFromLocale` reads the locale, and the two
// formats are put on top afterwards, as the command line options do. The environment stays changed
// for the rest of the process.
void UseFormatsOfTheCli(const std::string& date, const std::string& time) {
  setenv("LC_ALL", "C", 1);
  Format::InitFromLocale();
  TFormatSettings settings = Format::Settings();
  settings.ShortDateFormat = date;
  settings.LongTimeFormat = time;
  Format::SetSettings(settings);
}
}  // namespace

TEST(CliDatabase, DumpPrintsWhatTheWholeDocumentPrints) {
  UseFormatsOfTheCli("yyyy-MM-dd", "HH:mm:ss");
  TTempDir dir;
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "every field" : "empty");
    {
      auto file = TDatabaseFileStream::Open(dir.File("db.plnx"), TDatabaseFileStream::TOpenMode::CreateNew);
      TTMFacade k;
      k.SetStream(file.get());
      if (full) BuildDumpModel(k);
      k.Save();
    }
    WriteFileBytes(dir.File("pw"), "secret\n");
    auto file = TDatabaseFileStream::Open(dir.File("db.plnx"), TDatabaseFileStream::TOpenMode::ReadOnly);
    TTMFacade k;
    // The check reports through its argument: `rejected` becomes true when the password does not
    // fit. It is installed before `Load`, which is where a protected file needs it.
    k.SetPasswordCheck([&](bool& rejected) { rejected = !k.CheckPassword("secret"); });
    k.SetStream(file.get());
    ASSERT_TRUE(k.Load(false));
    EXPECT_EQ(k.TaskManager().GetCount(), full ? 7 : 0);

    std::ostringstream written;
    DumpJson::Write(written, k, 18, 2);
    // First comparison, within this process: the document written in pieces against the one
    // printed whole, from the same model.
    EXPECT_EQ(written.str(), WholeDump(k, 18, 2));

    // The real program, on the file: its "now" lies between the two
    // documents made here.
    file.reset();
    // Some texts depend on the current time, so the model is printed once before and once after
    // the program runs. If a minute ends in between, the program's output may match either one;
    // only when it matches neither does the test fail.
    const std::string before = WholeDump(k, 18, 2);
    const TRun r = RunCli(dir, {"dump", "db.plnx", "--password-file", "pw", "--date-format", "yyyy-MM-dd",
                                "--time-format", "HH:mm:ss"});
    const std::string after = WholeDump(k, 18, 2);
    ASSERT_EQ(r.Status, 0) << r.Err;
    if (r.Out != after) {
      EXPECT_EQ(r.Out, before);
    }
    // The next round creates the database under the same name with `CreateNew`, so this one has to
    // go first.
    fs::remove(dir.File("db.plnx"));
  }
}

TEST(CliDatabase, ProtectedDatabaseAsksForThePassword) {
  TTempDir dir;
  MakeDatabase(dir.File("p.plnx"), "s3cret");
  dir.Write("right", "s3cret\n");
  dir.Write("wrong", "s3cre7\n");
  TRun r = RunCli(dir, {"info", "p.plnx", "--password-file", "right"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("protected: encrypted"), std::string::npos);
  r = RunCli(dir, {"dump", "p.plnx", "--password-file", "wrong"});
  // Status 3 stands for a password that is wrong or cannot be asked for, apart from 1 for other
  // failures and 2 for wrong usage.
  EXPECT_EQ(r.Status, 3);
  EXPECT_TRUE(r.Out.empty());  // no model output
  EXPECT_NE(r.Err.find("Wrong password, or the file is damaged."), std::string::npos) << r.Err;
  r = RunCli(dir, {"info", "p.plnx"});  // no terminal, no file: refused
  EXPECT_EQ(r.Status, 3);
  EXPECT_TRUE(r.Out.empty());

  r = RunOnTerminal(dir, {"info", "p.plnx"}, "s3cret\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("tasks: 2"), std::string::npos);
  EXPECT_EQ(r.Err.find("s3cret"), std::string::npos);  // not echoed
  r = RunOnTerminal(dir, {"info", "p.plnx"}, "nope\n");
  EXPECT_EQ(r.Status, 3);

  // passwd asks the current password, then the new one twice.
  r = RunOnTerminal(dir, {"passwd", "p.plnx"}, "s3cret\nnew one\nnew 0ne\n");
  // The current password was right and only the repetition differs, by a zero for an "o", so this
  // is status 1 and not 3.
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("the two passwords differ"), std::string::npos) << r.Err;
  r = RunOnTerminal(dir, {"passwd", "p.plnx"}, "s3cret\nnew one\nnew one\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Err.find("Repeat new password: "), std::string::npos);
  EXPECT_EQ(r.Err.find("new one"), std::string::npos);  // not echoed
  dir.Write("new", "new one\n");
  // Shows that the new password reached the file, and that the line break at the end of a password
  // file is not part of the password.
  EXPECT_EQ(RunCli(dir, {"info", "p.plnx", "--password-file", "new"}).Status, 0);
}

TEST(CliDatabase, UnreadableFilesExitWithOne) {
  TTempDir dir;
  // The length is given because the text contains NULs. 0x12 is 18, the current version, so the
  // file is not turned away for its age. The header takes ten bytes, and the two that remain are
  // too few for the four-byte integer that follows it.
  dir.Write("bad.plnx", std::string("\x12\0\0\0\x2\0\0\0\0\0\xff\xff", 12));
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"info", "bad.plnx"}, {"dump", "bad.plnx"}, {"upgrade", "bad.plnx"}, {"info", "missing.plnx"}}) {
    const TRun r = RunCli(dir, args);
    EXPECT_EQ(r.Status, 1) << args[0] << " " << args[1];
    EXPECT_NE(r.Err.find("Error while reading file."), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty());
  }
}

// A file of the layout before version 7 with one category and one task.
std::string OldLayoutFile(int32_t version) {
  // Fields are added by version: version 2 has none of the conditional ones, while version 5 has
  // all but the last byte. Testing both therefore covers a task record in its shortest form and
  // one that has grown. As in the newer layout, only the order tells the reader which value is
  // which.
  TMemoryStream s;
  TTMArch a(s);
  a.WriteInteger(version);
  if (version >= 4) a.WriteByte(0), a.WriteString("");
  a.WriteInteger(0);  // unused
  a.WriteInteger(1), a.WriteInteger(7), a.WriteString("Home"), a.WriteInteger(2);
  a.WriteInteger(1), a.WriteInteger(1), a.WriteString("Old task"), a.WriteLines({"note"});
  a.WriteByte(1), a.WriteByte(0), a.WriteDouble(0), a.WriteByte(0), a.WriteInteger(7);
  a.WriteByte(0), a.WriteDouble(0), a.WriteDouble(0), a.WriteString("");
  if (version >= 3) a.WriteInteger(40);
  if (version >= 5) a.WriteString("");
  if (version >= 6) a.WriteByte(0);
  return s.Text();
}

// While the program has the database open (and saves it), the reading
// commands read its last save and say so; the writing ones are refused.
TEST(CliDatabase, ReadingCommandsReadTheLastSaveOfAHeldDatabase) {
  TTempDir dir;
  MakeDatabase(dir.File("held.plnx"));
  // This stream stays open to the end of the test; it is what makes the database held for each run
  // below.
  auto held = TDatabaseFileStream::Open(dir.File("held.plnx"), TDatabaseFileStream::TOpenMode::ReadWrite);
  const std::string note = "\"held.plnx\" is open in another program; read as it was last saved.";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"info", "held.plnx"}, {"dump", "held.plnx"}, {"export-csv", "held.plnx", "out.csv"}}) {
    const TRun r = RunCli(dir, args);
    EXPECT_EQ(r.Status, 0) << args[0] << ": " << r.Err;
    EXPECT_NE(r.Err.find(note), std::string::npos) << args[0] << ": " << r.Err;
  }
  EXPECT_NE(RunCli(dir, {"dump", "held.plnx"}).Out.find("Pay bills"), std::string::npos);
  EXPECT_NE(dir.Read("out.csv").find("Pay bills"), std::string::npos);
  // A save of the holder in the meantime: the next reader sees it.
  TTMFacade k;
  k.SetStreamToLoad(held.get());
  ASSERT_TRUE(k.Load(false));
  k.TaskManager().AddTask()->SetName("Saved while held");
  k.Save();
  EXPECT_NE(RunCli(dir, {"dump", "held.plnx"}).Out.find("Saved while held"), std::string::npos);
  EXPECT_TRUE(fs::exists(TDatabaseFileStream::LockPathOf(dir.File("held.plnx"))));  // the holder's lock file stays

  // A proper file to import, so that the refusal below can only come from the held database.
  dir.Write("in.csv", "name\nx\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"upgrade", "held.plnx"}, {"import-csv", "held.plnx", "in.csv"}}) {
    const TRun r = RunCli(dir, args);
    EXPECT_EQ(r.Status, 1) << args[0];
    EXPECT_NE(r.Err.find("open in another program"), std::string::npos) << args[0] << ": " << r.Err;
  }
}

TEST(CliDatabase, UpgradeRewritesOlderFilesAndReadingLeavesThemAlone) {
  for (const auto& [version, bytes] : {std::pair{12, Version12File()}, std::pair{2, OldLayoutFile(2)},
                                       std::pair{5, OldLayoutFile(5)}}) {
    SCOPED_TRACE("version " + std::to_string(version));
    TTempDir dir;
    dir.Write("old.plnx", bytes);
    TRun r = RunCli(dir, {"info", "old.plnx"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("version: " + std::to_string(version)), std::string::npos) << r.Out;
    r = RunCli(dir, {"dump", "old.plnx"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The version 12 file has no tasks, so only the two older layouts have a name to look for.
    if (version < 7) EXPECT_NE(r.Out.find("\"Old task\""), std::string::npos) << r.Out;
    EXPECT_EQ(dir.Read("old.plnx"), bytes);  // reading never writes
    r = RunCli(dir, {"upgrade", "old.plnx"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "old.plnx: version " + std::to_string(version) + " upgraded to 18\n");
    r = RunCli(dir, {"info", "old.plnx"});
    EXPECT_NE(r.Out.find("version: 18"), std::string::npos);
    // A second upgrade finds the current version and says so, still without an error.
    r = RunCli(dir, {"upgrade", "old.plnx"});
    EXPECT_EQ(r.Out, "old.plnx: already version 18\n");
  }
}

TEST(CliDatabase, DamagedFileGivesTheReasonOnTheNextLine) {
  TTempDir dir;
  dir.Write("bad.plnx", std::string("\x12\0\0\0\x2\0\0\0\0\0\xff\xff", 12));
  for (const char* command : {"info", "dump", "upgrade"}) {
    const TRun r = RunCli(dir, {command, "bad.plnx"});
    EXPECT_EQ(r.Status, 1);
    const std::string first = "plenvar-cli: Error while reading file.\n";
    const size_t at = r.Err.find(first);
    ASSERT_NE(at, std::string::npos) << r.Err;
    const std::string reason = r.Err.substr(at + first.size(), r.Err.find('\n', at + first.size()) - at - first.size());
    EXPECT_GT(reason.size(), 5u) << command << ": " << r.Err;
  }
}

// The lock file sits beside the database as ".db.plnx.lock". Here something else already has that
// name, and each command must refuse, name the path and give the reason. Opening a fifo normally
// blocks until its other end is opened, so a program that simply opened it would hang.
TEST(CliDatabase, PlantedLockFilesAreRefusedWithoutWaiting) {
  struct TCase {
    const char* Name;
    // Returns void because `ASSERT_EQ` leaves the function with a plain `return`, which would not
    // compile in a lambda that returns a value.
    std::function<void(const TTempDir&)> Plant;
    const char* Why;
  };
  const std::vector<TCase> cases = {
      {"link", [](const TTempDir& d) { fs::create_symlink(d.File("victim"), d.File(".db.plnx.lock")); },
       "symbolic link"},
      {"fifo", [](const TTempDir& d) { ASSERT_EQ(mkfifo(d.File(".db.plnx.lock").c_str(), 0666), 0); },
       "not a regular file"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    // The database has to be made before the lock file is planted, since creating it opens the
    // same path as the commands do.
    MakeDatabase(dir.File("db.plnx"));
    dir.Write("in.csv", "\"name\"\r\"x\"\r");
    c.Plant(dir);
    const std::string before = dir.Read("db.plnx");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"info", "db.plnx"}, {"dump", "db.plnx"}, {"import-csv", "db.plnx", "in.csv"}, {"upgrade", "db.plnx"}}) {
      const TRun r = RunCli(dir, args);
      EXPECT_EQ(r.Status, 1) << c.Name << " " << args[0] << ": " << r.Err;
      EXPECT_NE(r.Err.find(dir.File(".db.plnx.lock").string()), std::string::npos) << r.Err;
      EXPECT_NE(r.Err.find(c.Why), std::string::npos) << r.Err;
    }
    // The link points to a file that does not exist. Opening it for creation would have made that
    // file, so its absence shows that the link was not followed.
    EXPECT_FALSE(fs::exists(dir.File("victim"))) << c.Name;
    EXPECT_EQ(dir.Read("db.plnx"), before);
  }
}

TEST(CliDatabase, UpgradeRefusesAnEmptyFile) {
  TTempDir dir;
  dir.Write("empty.plnx", "");
  const TRun r = RunCli(dir, {"upgrade", "empty.plnx"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(r.Out.empty()) << r.Out;
  EXPECT_NE(r.Err.find("empty"), std::string::npos) << r.Err;
  // The refusal must leave the file at zero bytes and not turn it into a new database.
  EXPECT_EQ(dir.Read("empty.plnx"), "");
}

// A password file others can read still opens the database, with a warning.
TEST(CliDatabase, APasswordFileOthersCanReadIsWarnedAbout) {
  TTempDir dir;
  MakeDatabase(dir.File("p.plnx"), "s3cret");
  dir.Write("pw", "s3cret\n");
  for (const mode_t mode : {0600, 0640, 0604, 0400}) {
    ASSERT_EQ(chmod(dir.File("pw").c_str(), mode), 0);
    const TRun r = RunCli(dir, {"info", "p.plnx", "--password-file", "pw"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const bool warned = r.Err.find("warning: the password file pw can be read by others") != std::string::npos;
    // 044 is the read bit of the group and that of all others. 0640 & 044 is 040 and 0604 & 044 is
    // 04, so both warn; 0600 and 0400 give 0 and do not.
    EXPECT_EQ(warned, (mode & 044) != 0) << std::oct << mode << ": " << r.Err;
  }
}

// On Linux a folder can be opened for reading and fails only at the read, so it could pass for a
// file with an empty password. It has to be reported as status 1 with its own message, not as the
// status 3 of a wrong password.
TEST(CliDatabase, AFolderAsPasswordFileIsNotAWrongPassword) {
  TTempDir dir;
  MakeDatabase(dir.File("p.plnx"), "s3cret");
  fs::create_directory(dir.File("secrets"));
  for (const char* command : {"info", "dump"}) {
    const TRun r = RunCli(dir, {command, "p.plnx", "--password-file", "secrets"});
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_NE(r.Err.find("cannot read the password file secrets: it is a folder"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("Wrong password."), std::string::npos) << r.Err;
  }
}

TEST(CliDatabase, ReadingCommandsRemoveAKilledSavesTemporaryFile) {
  TTempDir dir;
  MakeDatabase(dir.File("db.plnx"));
  for (const char* command : {"info", "dump"}) {
    // Written anew in each round, because the command before has already removed it.
    dir.Write(".db.plnx.save-Xy12Zq", std::string(4096, 'h'));
    const TRun r = RunCli(dir, {command, "db.plnx"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_FALSE(fs::exists(dir.File(".db.plnx.save-Xy12Zq"))) << command;
  }
}

TEST(CliDatabase, RunningOutOfMemoryEndsWithAMessageAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  TTempDir dir;
  {
    auto file = TDatabaseFileStream::Open(dir.File("big.plnx"), TDatabaseFileStream::TOpenMode::CreateNew);
    TTMFacade k;
    k.SetStream(file.get());
    // The note is one line of 30 << 20, that is 31,457,280 characters.
    k.TaskManager().AddTask()->SetNote({std::string(size_t{30} << 20, 'n')});
    k.Save();
  }
  // Enough to start and load a task with a 30 MB note, not enough to dump it:
  // the dump of one task holds its note several times over (the lines, the
  // JSON value, the printed text).
  const TRun r = RunCli(dir, {"dump", "big.plnx"}, rlim_t{160} << 20);
  EXPECT_EQ(r.Status, 1) << r.Err;
  EXPECT_NE(r.Err.find("plenvar-cli: out of memory"), std::string::npos) << r.Err;
  // "terminate called" is what the C++ runtime prints for an exception nobody caught, so the
  // failed allocation has to be caught and turned into the message above.
  EXPECT_EQ(r.Err.find("terminate called"), std::string::npos) << r.Err;
}

TEST(CliDatabase, AFolderThatTakesNoFilesIsNotAReadingError) {
  TTempDir dir;
  fs::create_directory(dir.File("ro"));
  dir.Write("ro/old.plnx", Version12File());
  // Made after the file is in place, as nothing can be created in the folder afterwards. Being
  // declared after `dir`, it is destroyed before it. Permission bits do not stop root, for
  // example, so the test is skipped when the folder still takes files.
  TReadOnlyFolder readOnly(dir.File("ro"));
  if (!readOnly.Active()) GTEST_SKIP() << "cannot make a read-only folder here";
  const TRun r = RunCli(dir, {"upgrade", "ro/old.plnx"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err.find("Error while reading file."), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("Cannot save \"" + dir.File("ro/old.plnx").string() + "\""), std::string::npos) << r.Err;
  // The failed save must leave the old bytes as they were, not a half-written file.
  EXPECT_EQ(dir.Read("ro/old.plnx"), Version12File());
  // Reading still works there.
  EXPECT_EQ(RunCli(dir, {"info", "ro/old.plnx"}).Status, 0);
}

TEST(CliDatabase, PasswdSetsChangesAndRemovesThePassword) {
  TTempDir dir;
  MakeDatabase(dir.File("db.plnx"));
  // Removing the password of an unprotected file just saves it (a saved file
  // holds the note as rich text too, which the writer above left out).
  ASSERT_EQ(RunCli(dir, {"passwd", "db.plnx", "--remove"}).Status, 0);
  // The plain bytes as the program itself saves them. They serve twice: to look up how each text
  // is stored, and to compare with the file once the password has been removed again.
  const std::string plain = dir.Read("db.plnx");
  dir.Write("one", "first pw\n");
  dir.Write("two", "second pw\n");
  TRun r = RunCli(dir, {"passwd", "db.plnx", "--new-password-file", "one"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "db.plnx: password set, the file is encrypted\n");
  // Each text as the plain file stores it, with the four bytes before it, so
  // that a short text cannot turn up by chance among the encrypted bytes.
  for (const char* text : {"Pay bills", "gas", "Ann", "Sales"}) {
    const size_t at = plain.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    // For "gas" at 500, `from` is 496 and the piece searched for is 4 + 3 = 7 bytes long. A text
    // nearer than four bytes to the start takes what there is.
    const size_t from = at >= 4 ? at - 4 : 0;
    EXPECT_EQ(dir.Read("db.plnx").find(plain.substr(from, at - from + std::strlen(text))), std::string::npos) << text;
  }
  EXPECT_EQ(dir.Read("db.plnx").find("first pw"), std::string::npos);
  r = RunCli(dir, {"info", "db.plnx", "--password-file", "one"});
  EXPECT_NE(r.Out.find("protected: encrypted\ncategories: 2\ntasks: 2\n"), std::string::npos) << r.Out;

  // Changing needs the current password; a wrong one changes nothing.
  const std::string encrypted = dir.Read("db.plnx");
  // "two" is not the password yet, so giving it as the current one has to fail before the new one
  // is applied.
  r = RunCli(dir, {"passwd", "db.plnx", "--password-file", "two", "--new-password-file", "two"});
  EXPECT_EQ(r.Status, 3);
  EXPECT_EQ(dir.Read("db.plnx"), encrypted);
  r = RunCli(dir, {"passwd", "db.plnx", "--password-file", "one", "--new-password-file", "two"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Both sides are checked: the old password no longer opens the file and the new one does.
  EXPECT_EQ(RunCli(dir, {"info", "db.plnx", "--password-file", "one"}).Status, 3);
  EXPECT_EQ(RunCli(dir, {"info", "db.plnx", "--password-file", "two"}).Status, 0);

  // Usage errors and a missing terminal leave the file alone.
  const std::string changed = dir.Read("db.plnx");
  // In turn: two options that exclude each other, no new password with no terminal to ask for one,
  // and an option without its value.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"passwd", "db.plnx", "--password-file", "two", "--remove", "--new-password-file", "one"},
           {"passwd", "db.plnx", "--password-file", "two"},
           {"passwd", "db.plnx", "--new-password-file"}}) {
    r = RunCli(dir, args);
    EXPECT_EQ(r.Status, 2) << r.Err;
  }
  EXPECT_EQ(dir.Read("db.plnx"), changed);

  // Removing writes the plain format again, the same bytes as before.
  r = RunCli(dir, {"passwd", "db.plnx", "--password-file", "two", "--remove"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "db.plnx: password removed\n");
  EXPECT_EQ(dir.Read("db.plnx"), plain);
  r = RunCli(dir, {"info", "db.plnx"});
  EXPECT_NE(r.Out.find("protected: no"), std::string::npos);
}

TEST(CliDatabase, AnOlderProtectedFileShowsItsVerifierUntilItIsRewritten) {
  TTempDir dir;
  TMemoryStream s;
  TTMArch a(s);
  a.WriteInteger(18), a.WriteByte(2), a.WriteByte(1), a.WriteString("clear pw");  // an early writer's header
  // Skips the ten header bytes of the version 12 file: four for the version, two single bytes and
  // four for the string. Its empty lists read the same under version 18, so they can follow the
  // header written above.
  const std::string tail = Version12File().substr(4 + 1 + 1 + 4);
  dir.Write("old.plnx", s.Text() + tail);
  dir.Write("pw", "clear pw\n");
  TRun r = RunCli(dir, {"info", "old.plnx", "--password-file", "pw"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("protected: verifier only"), std::string::npos);
  dir.Write("bad", "clear pq\n");
  r = RunCli(dir, {"info", "old.plnx", "--password-file", "bad"});
  EXPECT_EQ(r.Status, 3);
  EXPECT_NE(r.Err.find("Wrong password."), std::string::npos);
  // Saving it (here: setting the same password) encrypts it.
  r = RunCli(dir, {"passwd", "old.plnx", "--password-file", "pw", "--new-password-file", "pw"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The same password was set again, yet the file has changed: the text that stood readable in the
  // header is gone.
  EXPECT_EQ(dir.Read("old.plnx").find("clear pw"), std::string::npos);
  r = RunCli(dir, {"info", "old.plnx", "--password-file", "pw"});
  EXPECT_NE(r.Out.find("protected: encrypted"), std::string::npos);
}
