// A CATEGORIES path may be as deep as the file reader takes a tree, and no
// deeper: a deeper one refuses the whole file (naming the to-do's line)
// before anything changes, however deep it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CSVTestSupport.h"
#include "ICSImport.h"
#include "IcsTestSupport.h"
#include "Stream.h"

namespace {
using ::testing::HasSubstr;

class IcsCategoryDepth : public ::testing::Test, public TExchangeFixture {
 protected:
  TPinnedZone Zone;
};

// A to-do on line 4 whose category path has `levels` names.
std::string TodoWithPath(int levels) {
  std::string path = "a";
  for (int i = 1; i < levels; ++i) path += "/a";
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Hand//EN\r\nBEGIN:VTODO\r\nUID:deep\r\nSUMMARY:Deep\r\n"
         "CATEGORIES:" + path + "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

TEST_F(IcsCategoryDepth, TheDeepestPathImportsAndTheFileLoadsAgain) {
  TICSImport importer(Kernel);
  ASSERT_TRUE(importer.Import(TodoWithPath(ITMCategory::MaxLevel))) << importer.GetErrorMessage();
  ASSERT_EQ(Tasks().GetCount(), 1);
  EXPECT_EQ(Tasks().GetItem(0)->GetCategory()->GetLevel(), ITMCategory::MaxLevel);

  TMemoryStream saved;
  Kernel.SetStream(&saved);
  Kernel.Save();
  TMemoryStream reread(saved.Bytes());
  TTMFacade copy;
  copy.SetStream(&reread);
  ASSERT_TRUE(copy.Load(false)) << ::testing::PrintToString(Prompt.Texts());
  EXPECT_EQ(copy.TaskManager().GetItem(0)->GetCategory()->GetLevel(), ITMCategory::MaxLevel);
}

TEST_F(IcsCategoryDepth, DeeperPathsAreRefusedAndChangeNothing) {
  AddTask("kept");
  const int categories = Categories().GetCount();
  for (const int levels : {ITMCategory::MaxLevel + 1, 100000}) {
    TICSImport importer(Kernel);
    EXPECT_FALSE(importer.Import(TodoWithPath(levels))) << levels;
    EXPECT_THAT(importer.GetErrorMessage(), HasSubstr("Line 4")) << levels;
    EXPECT_THAT(importer.GetErrorMessage(), HasSubstr("has " + std::to_string(levels) + " levels")) << levels;
    EXPECT_THAT(importer.GetErrorMessage(), HasSubstr("at most 200 levels deep")) << levels;
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"kept"});
    EXPECT_EQ(Categories().GetCount(), categories);
  }
}
}  // namespace
