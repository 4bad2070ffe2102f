/*
 * These tests pin down the settings file format, from typed reads with defaults to saving, and the
 * comma-separated lists kept as text. Most of them write a raw file into a temporary folder, load
 * it, change values in memory and compare the saved text or a second load. Changes reach the disk
 * with UpdateFile, so the tests that look at files call it first. Random input from one shared
 * generator checks that a second save changes nothing and that lists survive a round trip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

#include "CommaText.h"
#include "Errors.h"
#include "Moment.h"
#include "SettingsFile.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {
// The default is returned just for an absent key. A key that is present but cannot be converted
// gives the zero of its type: letters=abc reads as 0 and not as 99.
TEST(SettingsFileTest, ReadsConvertByTheDefaultsType) {
  TTempDir dir;
  dir.Write("a.ini",
            "[S]\n"
            "int=42\nneg=-7\nplus=+5\nblank=\nletters=abc\ntrail=12x\nbig=99999999999\nspaced =  8  \n"
            "yes=Y\nlower=y\nword=Yes\nno=N\n"
            "float=1.5\ncomma=1,5\nnan=nan\n"
            "text=  some text  \n"
            "date=693596\n");
  const TSettings ini(dir.File("a.ini").string());

  struct TIntCase {
    const char* Key;
    int32_t Expected;
  };
  for (const TIntCase& c : {TIntCase{"int", 42}, {"neg", -7}, {"plus", 5}, {"blank", 0}, {"letters", 0},
                            {"trail", 0}, {"big", 0}, {"spaced", 8}, {"absent", 99}}) {
    EXPECT_EQ(ini.Read("S", c.Key, int32_t{99}), c.Expected) << c.Key;
  }
  // 99999999999 is above the int32_t maximum of 2147483647, so the narrow read gave 0, while the
  // 64-bit read returns it whole.
  EXPECT_EQ(ini.Read("S", "big", int64_t{1}), 99999999999);

  EXPECT_TRUE(ini.Read("S", "yes", false));
  // A capital Y alone means true. The default is true here, so a false result shows that the
  // stored text was judged and the default not used.
  EXPECT_FALSE(ini.Read("S", "lower", true));
  EXPECT_FALSE(ini.Read("S", "word", true));
  EXPECT_FALSE(ini.Read("S", "no", true));
  EXPECT_FALSE(ini.Read("S", "blank", true));
  EXPECT_TRUE(ini.Read("S", "absent", true));

  EXPECT_DOUBLE_EQ(ini.Read("S", "float", 9.0), 1.5);
  // The decimal sign is a point whatever the locale, and "nan" is refused so that no NaN reaches a
  // caller.
  EXPECT_DOUBLE_EQ(ini.Read("S", "comma", 9.0), 0.0);
  EXPECT_DOUBLE_EQ(ini.Read("S", "nan", 9.0), 0.0);
  EXPECT_DOUBLE_EQ(ini.Read("S", "absent", 9.0), 9.0);

  EXPECT_EQ(ini.Read("S", "text", "x"), "some text");
  EXPECT_EQ(ini.Read("S", "absent", "x"), "x");
  EXPECT_EQ(ini.Read("s", "TEXT", ""), "some text");  // names ignore letter case

  // The file counts days from a different start than the program, 693594 days apart: 693596 -
  // 693594 = 2.
  EXPECT_DOUBLE_EQ(ini.ReadDate("S", "date", 5.0), 2.0);  // 1 January 1900
}

TEST(SettingsFileTest, WritesUserEditableTextAndKeepsForeignLines) {
  TTempDir dir;
  dir.Write("a.ini", "; my comment\n[Other]\nkeep=1\n\n[S]\nb=old\n# note\n");
  TSettings ini(dir.File("a.ini").string());
  // Section and key are found without regard to case, and the line keeps its own spelling: "b=old"
  // becomes "b=new", not "B=new". New keys go to the end of their section, after the note, and a
  // new section follows a blank line.
  ini.Write("s", "B", std::string("new"));
  ini.Write("S", "flag", true);
  ini.Write("S", "off", false);
  ini.Write("S", "n", int32_t{-3});
  ini.Write("S", "f", 1234567.25);
  // The added 0.75 is 18:00. Just the whole day is stored, 45351 + 693594 = 738945, so reading it
  // back gives midnight.
  ini.WriteDate("S", "d", EncodeDate(2024, 2, 29) + 0.75);
  ini.Write("New", "k", "v");
  ini.UpdateFile();

  EXPECT_EQ(dir.Read("a.ini"),
            "; my comment\n[Other]\nkeep=1\n\n[S]\nb=new\n# note\nflag=Y\noff=N\nn=-3\nf=1234567.25\nd=738945\n"
            "\n[New]\nk=v\n");
  const TSettings again(dir.File("a.ini").string());
  EXPECT_DOUBLE_EQ(again.ReadDate("S", "d", 0), EncodeDate(2024, 2, 29));
  EXPECT_DOUBLE_EQ(again.Read("S", "f", 0.0), 1234567.25);
}

TEST(SettingsFileTest, ALineBreakInAValueCannotAddKeys) {
  TTempDir dir;
  TSettings ini(dir.File("a.ini").string());
  // Each CR and each LF turns into one space, so "\r\n" leaves two. Written as it is, the text
  // would open a section of its own and set AutoRun there.
  ini.Write("S", "Host", std::string("evil\n[Options]\r\nAutoRun=Y"));
  ini.UpdateFile();
  const TSettings again(dir.File("a.ini").string());
  EXPECT_FALSE(again.SectionExists("Options"));
  EXPECT_EQ(again.Read("S", "Host", ""), "evil [Options]  AutoRun=Y");
}

TEST(SettingsFileTest, DamagedFilesLoadWhatTheyCan) {
  TTempDir dir;
  // Unreadable bytes with NULs inside, placed before the first header. The explicit length keeps
  // the NULs, which a plain C string would cut off.
  const char raw[] = "\x01\xff\xfe[\0\0=\x7f\n\0\0\0garbage=\0";
  const std::string junk(raw, sizeof raw - 1);
  // Two mebibytes on one line, to show that long values are not cut.
  const std::string longLine(2 * 1024 * 1024, 'x');
  dir.Write("a.ini", junk + "\n[S]\r\nlong=" + longLine + "\r\n[Half\nk=1\nnoequals\n=novalue\n[S]\nk=second\n[S]\nlast=7");
  const TSettings ini(dir.File("a.ini").string());
  EXPECT_EQ(ini.Read("S", "long", "").size(), longLine.size());
  EXPECT_EQ(ini.Read("Half", "k", int32_t{0}), 1);       // header without its bracket
  EXPECT_EQ(ini.Read("S", "last", int32_t{-1}), -1);       // only the first of equal sections counts
  EXPECT_FALSE(ini.ValueExists("S", "noequals"));
  // Untouched lines come back byte for byte (line breaks become LF).
  TSettings copy(dir.File("a.ini").string());
  copy.Write("S", "added", "1");
  EXPECT_NE(copy.Text().find(junk), std::string::npos);
  // The input ended without a line break after last=7; the text that comes back has one.
  EXPECT_NE(copy.Text().find("[S]\nlast=7\n"), std::string::npos);
}

TEST(SettingsFileTest, AFailedWriteRaisesAndLeavesNothingBehind) {
  TTempDir dir;
  // A regular file stands where the path needs a folder, so the settings file cannot be created
  // below it.
  dir.Write("plain", "not a folder");
  TSettings blocked((dir.File("plain") / "plenvar.dsk").string());
  blocked.Write("S", "k", "v");
  EXPECT_THROW(blocked.UpdateFile(), EWriteError);
  EXPECT_EQ(blocked.Read("S", "k", ""), "v");  // the value in memory stays

  fs::create_directory(dir.File("folder"));
  TSettings isFolder(dir.File("folder").string());
  isFolder.Write("S", "k", "v");
  try {
    isFolder.UpdateFile();
    FAIL() << "writing over a folder succeeded";
  } catch (const EWriteError& e) {
    EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
  }
  // Counts regular files only. The one expected is "plain"; the folder does not count, and a
  // leftover temporary file would make it two.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1u);  // no temporary file left over
}

TEST(SettingsFileTest, UpdateFileKeepsALinkAndNeverGivesMoreThanOwnerAccess) {
  TTempDir dir;
  dir.Write("real.ini", "[S]\nk=1\n");
  ::chmod(dir.File("real.ini").c_str(), 0644);  // as older versions wrote it
  fs::create_symlink("real.ini", dir.File("link.ini"));
  // Saving through the link must change the file it points to. Replacing the link itself would
  // leave real.ini with the old value.
  TSettings ini(dir.File("link.ini").string());
  ini.Write("S", "k", int32_t{2});
  ini.UpdateFile();
  EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
  EXPECT_EQ(dir.Read("real.ini"), "[S]\nk=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("real.ini").c_str(), &st), 0);
  // The old mode is cut down to owner read and write: 0644 becomes 0600, while 0400 below has
  // nothing to lose and stays.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::chmod(dir.File("real.ini").c_str(), 0400);  // narrower stays
  ini.UpdateFile();
  ASSERT_EQ(::stat(dir.File("real.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0400u);
}

TEST(SettingsFileTest, NewFileHonoursTheUmaskAndStaysOwnerOnly) {
  struct TCase {
    mode_t Umask;
    mode_t Mode;
  };
  // The expected mode is 0600 without the bits in the umask. For 0277 the owner's write bit goes
  // as well, which leaves 0400; a umask of 0 must still not open the file to others.
  for (const TCase& c : {TCase{022, 0600}, TCase{077, 0600}, TCase{0277, 0400}, TCase{0, 0600}}) {
    TTempDir dir;
    // The umask belongs to the whole process. It is put back before the first ASSERT, which could
    // leave the test early and pass the changed mask on to later tests.
    const mode_t old = ::umask(c.Umask);
    TSettings ini(dir.File("new.dsk").string());
    ini.Write("SMTP", "Host", std::string("mail.example"));
    ini.UpdateFile();
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("new.dsk").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.Mode) << std::oct << c.Umask;
  }
}

// Random bytes biased towards the characters the format cares about.
std::string RandomText(std::mt19937& rng, size_t maxLength) {
  static const char special[] = "[]=;#\"\r\n\t ,\0Yy01";
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
  // The last index is the array's terminator, so NUL is drawn from there as well as from the one
  // inside the text.
  std::uniform_int_distribution<size_t> which(0, sizeof special - 1);
  std::string s(length(rng), ' ');
  // One character in four is any byte; the others come from the special list.
  for (char& c : s) c = pick(rng) == 0 ? static_cast<char>(byte(rng)) : special[which(rng)];
  return s;
}

TEST(SettingsFileTest, RandomFilesParseAndASecondSaveChangesNothing) {
  std::mt19937 rng(20240601);
  // The name is not used for writing, because UpdateFile is not called here.
  TSettings ini("unused.ini");
  for (int round = 0; round < 300; ++round) {
    const std::string input = RandomText(rng, 400);
    ini.SetText(input);
    ini.Write("Options", "AutoRun", true);
    // The first save may tidy the random input, so the second is compared with this text and not
    // with the input.
    const std::string once = ini.Text();
    ini.SetText(once);
    EXPECT_TRUE(ini.Read("Options", "AutoRun", false));
    ASSERT_EQ(ini.Text(), once) << "round " << round;
  }
}

TEST(CommaTextTest, AnyListSurvivesTheRoundTrip) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> count(0, 6);
  for (int round = 0; round < 500; ++round) {
    // Zero items and empty items both occur. An empty list and a list of one empty string must
    // stay different.
    std::vector<std::string> items(static_cast<size_t>(count(rng)));
    for (std::string& item : items) item = RandomText(rng, 12);
    ASSERT_EQ(FromCommaText(ToCommaText(items)), items) << ToCommaText(items);
  }
}

TEST(CommaTextTest, QuotesWhereNeededAndReadsBack) {
  struct TCase {
    std::vector<std::string> Items;
    std::string Text;
  };
  // An entry is quoted when it is empty or holds a space, tab, comma or quote, and an inner quote
  // is doubled: say "hi" becomes "say ""hi""".
  const TCase cases[] = {
      {{"/a/b.plnx", "/c.plnx"}, "/a/b.plnx,/c.plnx"},
      {{"/my files/a.plnx"}, "\"/my files/a.plnx\""},
      {{"a,b", "say \"hi\"", ""}, "\"a,b\",\"say \"\"hi\"\"\",\"\""},
      {{"tab\there"}, "\"tab\there\""},
      {{}, ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ToCommaText(c.Items), c.Text);
    EXPECT_EQ(FromCommaText(c.Text), c.Items) << c.Text;
  }
}

TEST(CommaTextTest, ReadsHandEditedLists) {
  struct TCase {
    std::string Text;
    std::vector<std::string> Items;
  };
  // Spaces around entries are dropped, but a comma counts even with nothing after it, so "a,"
  // gives two entries. A missing closing quote takes the rest of the text, and text right after a
  // closing quote starts a new entry.
  const TCase cases[] = {
      {"/my files/a.plnx", {"/my", "files/a.plnx"}},  // unquoted entries end at a space
      {"  a ,  b  ", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"\"unterminated", {"unterminated"}},
      {"\"a\"b", {"a", "b"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(FromCommaText(c.Text), c.Items) << c.Text;
}
}  // namespace
