// The deepest tree the file reader takes is also the deepest the model lets
// anybody build: new children, indents and moves stop at ITMCategory::MaxLevel,
// and a tree at that depth saves and loads back whole.
#include <gmock/gmock.h>

#include "KernelFixture.h"
#include "Stream.h"

namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class CategoryDepth : public TKernelFixture {
 protected:
  // A chain of `levels` categories below `top`, named after their level; the
  // deepest one.
  ITMCategory* Chain(ITMCategory* top, int levels, const std::string& prefix) {
    ITMCategory* c = top;
    for (int i = 0; i < levels; ++i) c = AddCategory(c, prefix + std::to_string(c->GetLevel() + 1));
    return c;
  }
};

TEST_F(CategoryDepth, TheDeepestTreeSavesAndLoadsBackWhole) {
  ITMCategory* deepest = Chain(Root(), ITMCategory::MaxLevel, "L");
  ASSERT_EQ(deepest->GetLevel(), ITMCategory::MaxLevel);
  AddTask("deep", deepest);
  const int count = Categories().GetCount();

  EXPECT_THROW(deepest->AddChild(), ECategoryTooDeep);
  EXPECT_EQ(Categories().GetCount(), count);
  EXPECT_EQ(deepest->GetChildCount(), 0);

  TMemoryStream stream;
  FKernel.SetStream(&stream);
  FKernel.Save();
  TTMFacade copy;
  TMemoryStream reread(stream.Bytes());
  copy.SetStream(&reread);
  ASSERT_TRUE(copy.Load(false)) << ::testing::PrintToString(FPrompt.Texts());
  EXPECT_EQ(copy.CategoryManager().GetCount(), count);
  const ITMCategory* task = copy.TaskManager().GetItem(0)->GetCategory();
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetLevel(), ITMCategory::MaxLevel);
  EXPECT_EQ(task->GetName(), "L" + std::to_string(ITMCategory::MaxLevel));
}

TEST_F(CategoryDepth, MovesThatWouldNestTooDeeplyAreRefusedWithAWarning) {
  // A target two levels above the limit takes a subtree of height 2, not 3.
  ITMCategory* target = Chain(Root(), ITMCategory::MaxLevel - 2, "T");
  ITMCategory* tall = AddCategory(Root(), "Tall");
  Chain(tall, 2, "tall");
  ITMCategory* small = AddCategory(Root(), "Small");
  AddCategory(small, "small child");

  Categories().MoveCategories({tall->GetIdentifier(), small->GetIdentifier()}, target->GetIdentifier());
  EXPECT_EQ(tall->GetParent(), Root());
  EXPECT_EQ(small->GetParent(), target);
  EXPECT_THAT(FPrompt.Texts(TScriptedPrompt::TKind::Warning),
              ElementsAre(AllOf(HasSubstr("\"Tall\" cannot be moved there."), HasSubstr("at most 200 levels"))));

  // Indent at the deepest level: the sibling before it has no room below.
  FPrompt.ClearMessages();
  ITMCategory* above = Chain(Root(), ITMCategory::MaxLevel - 1, "D");
  ITMCategory* first = AddCategory(above, "First");
  ITMCategory* second = AddCategory(above, "Second");
  second->Indent();
  EXPECT_EQ(second->GetParent(), above);
  EXPECT_EQ(first->GetChildCount(), 0);
  EXPECT_THAT(FPrompt.Texts(TScriptedPrompt::TKind::Warning), ElementsAre(HasSubstr("\"Second\" cannot be moved")));
}
}  // namespace
