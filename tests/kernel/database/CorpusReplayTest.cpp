// Replays the fuzzer's seed corpus (and every input it once failed on, kept
// there as a regression) through Load: each file either loads and saves in a
// stable form, or fails with an empty model.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbFileWriter.h"
#include "DbTestKernel.h"
#include "TempDir.h"
#include "TestPaths.h"

namespace fs = std::filesystem;

TEST(DatabaseCorpus, EveryCorpusFileLoadsOrFailsCleanly) {
  const fs::path folder = TestPaths::SourceDir() / "fuzz" / "corpus" / "database_load_fuzz";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  int files = 0, loaded = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    TDbKernel k(ReadFileBytes(entry.path()), true);
    if (!k.Result) {
      const bool refusedKind = k.Prompt.Texts().size() == 2;
      EXPECT_TRUE(k.ModelEmpty() || refusedKind);
      continue;
    }
    ++loaded;
    // The saved form is stable (the first save may normalise absurd values).
    TDbKernel again(k.Save());
    ASSERT_TRUE(again.Result);
    const std::string second = again.Save();
    TDbKernel third(second);
    ASSERT_TRUE(third.Result);
    EXPECT_EQ(third.Save(), second);
  }
  EXPECT_GE(files, 5);
  EXPECT_GE(loaded, 3);
}

// Writes the seed corpus; run by hand with PLENVAR_CORPUS_OUT set and
// --gtest_also_run_disabled_tests.
TEST(DatabaseCorpus, DISABLED_WriteSeeds) {
  const char* out = std::getenv("PLENVAR_CORPUS_OUT");
  ASSERT_NE(out, nullptr);
  auto put = [&](const std::string& name, const std::string& bytes) { WriteFileBytes(fs::path(out) / name, bytes); };
  for (int32_t version : {7, 8, 10, 12, 13, 18}) {
    TDbFile f;
    f.Version = version;
    TDbTask t;
    t.Category = TestId(90);
    t.Note = {"n"};
    f.Tasks = {t};
    f.Resources = {{TestId(50), "Ann", "a@x", "", "", "", "a.html", "D"}};
    f.Assignments = {{TestId(60), "", TestId(50), t.Identifier}};
    f.FilterCategories = {TestId(90)};
    TDbFileWriter layouts;
    layouts.Int(1).Str("L").Int(0).Int(1).Str("c").Byte(1).Int(80).Int(-1).Lines({"0=1"}).Str("L").Str("");
    f.Layouts = layouts.Bytes();
    put("v" + std::to_string(version) + ".plnx", f.Bytes());
  }
  {
    TDbFile f;
    f.Categories = [](TDbFileWriter& w) {
      w.Int(1);
      WriteCategory(w, TestId(1), "a", 0, [](TDbFileWriter& c) { WriteCategory(c, TestId(2), "b", 1); }, 1);
    };
    put("tree.plnx", f.Bytes());
  }
  for (int32_t version : {2, 5, 6}) {
    TDbFileWriter w;
    w.Int(version);
    if (version >= 4) w.Byte(0).Str("");
    w.Int(0).Int(1).Int(3).Str("c").Int(1).Int(1);
    w.Int(1).Str("t").Lines({"n"}).Byte(2).Byte(1).Double(40000).Byte(0).Int(3).Byte(0).Double(0).Double(0).Str("");
    if (version >= 3) w.Int(50);
    if (version >= 5) w.Str("e");
    if (version >= 6) w.Byte(1);
    put("old" + std::to_string(version) + ".plnx", w.Bytes());
  }
  TDbKernel empty;
  empty.Kernel.SetStream(&empty.Stream);
  empty.Kernel.Load(true);
  put("empty.plnx", empty.Save());
}
