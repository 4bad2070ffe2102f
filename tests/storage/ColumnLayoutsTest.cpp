/*
 * These tests cover named column layouts, the current layout of each view kind and their storage
 * in an archive. GetCurrent may choose a layout and raise the change event, while PeekCurrent just
 * looks, so the tests use the second to see the state without altering it. A recorder attached to
 * the list collects the events for comparison. The archive tests write a section, rewind the
 * stream and load it into another list.
 */
#include <gtest/gtest.h>

#include "Archive.h"
#include "ColumnLayouts.h"
#include "Errors.h"

namespace {
struct TEvents {
  std::vector<std::pair<int32_t, std::string>> Seen;
  void Attach(TSTColumnListList& list) {
    // The name is copied, so the record stays valid after the layout is deleted. The callback
    // keeps a pointer to this recorder, which must not move or end while the list can raise
    // events.
    list.OnCurrentChanged = [this](int32_t kind, TSTColumnList* l) { Seen.push_back({kind, l ? l->GetName() : ""}); };
  }
};

TSTColumnList* Add(TSTColumnListList& list, const std::string& name, int32_t kind) {
  // AddLayout returns null for a name already taken, so callers of this helper must pass a new
  // one.
  TSTColumnList* l = list.AddLayout(name);
  l->SetViewKind(kind);
  return l;
}
}  // namespace

TEST(ColumnLayouts, NamesAreUniqueWithoutRegardToCase) {
  TSTColumnListList list;
  ASSERT_NE(list.AddLayout("Compact"), nullptr);
  EXPECT_EQ(list.AddLayout("COMPACT"), nullptr);
  EXPECT_EQ(list.FindByName("compact"), list.GetLayout(0));
  EXPECT_FALSE(list.DeleteByName("Wide"));
  EXPECT_TRUE(list.DeleteByName("cOmPaCt"));
  EXPECT_EQ(list.Count(), 0);
}

TEST(ColumnLayouts, LayoutsOfAKind) {
  TSTColumnListList list;
  TSTColumnList* a = Add(list, "a", 0);
  TSTColumnList* r = Add(list, "r", 1);
  TSTColumnList* b = Add(list, "b", 0);
  EXPECT_EQ(list.CountOfKind(0), 2);
  EXPECT_EQ(list.CountOfKind(1), 1);
  EXPECT_EQ(list.LayoutOfKind(0, 0), a);
  EXPECT_EQ(list.LayoutOfKind(0, 1), b);
  EXPECT_EQ(list.LayoutOfKind(0, 2), nullptr);  // n == CountOfKind
  EXPECT_EQ(list.LayoutOfKind(0, -1), nullptr);
  // The position counts layouts of that kind alone: b is third in the list but second of kind 0,
  // hence 1. A layout of another kind gives -1.
  EXPECT_EQ(list.IndexInKind(b, 0), 1);
  EXPECT_EQ(list.IndexInKind(r, 0), -1);
  EXPECT_EQ(list.IndexInKind(r, 1), 0);
}

TEST(ColumnLayouts, CurrentLayoutRules) {
  TSTColumnListList list;
  TEvents events;
  events.Attach(list);
  EXPECT_EQ(list.GetCurrent(0), nullptr);  // no layouts: nothing chosen, nothing raised
  TSTColumnList* a = Add(list, "a", 0);
  TSTColumnList* b = Add(list, "b", 0);
  EXPECT_EQ(list.GetCurrent(0), a);  // first of the kind becomes current
  EXPECT_EQ(list.GetCurrent(0), a);  // second call raises nothing
  list.SetCurrent(0, a);             // same layout: nothing
  list.SetCurrent(0, b);
  // Four calls gave two events: the first choice of a, and the change to b. Asking again or
  // setting the same layout stays silent.
  EXPECT_EQ(events.Seen, (std::vector<std::pair<int32_t, std::string>>{{0, "a"}, {0, "b"}}));
  events.Seen.clear();
  ASSERT_TRUE(list.DeleteByName("b"));
  // GetCurrent would pick a at once and hide that the choice had been cleared.
  EXPECT_EQ(list.PeekCurrent(0), nullptr);  // deleting the current one clears it
  EXPECT_TRUE(events.Seen.empty());
  EXPECT_EQ(list.GetCurrent(0), a);
  EXPECT_EQ(events.Seen, (std::vector<std::pair<int32_t, std::string>>{{0, "a"}}));
  EXPECT_EQ(list.GetCurrent(1), nullptr);  // kinds are independent
}

TEST(ColumnLayouts, SectionRoundTripsAndRestoresCurrentByName) {
  TSTColumnListList list;
  TSTColumnList* a = Add(list, "Planning", 0);
  TSTColumn* c = a->AddColumn();
  c->SetName("gridTaskViewColumnTasksName");
  c->SetWidth(240);
  c->SetGroupIndex(-1);
  c = a->AddColumn();
  c->SetName("gridTaskViewColumnTasksPriority");
  c->SetVisible(false);
  c->SetWidth(60);
  c->SetGroupIndex(0);
  a->SetSorting({"1=2", "0=1"});
  Add(list, "People", 1);
  // Kind 0 is left without a current layout, so the load has to restore one chosen kind and one
  // empty one.
  list.SetCurrent(1, list.FindByName("People"));

  TMemoryStream s;
  TTMArch w(s);
  list.WriteToArchive(w);

  TSTColumnListList back;
  // Loading replaces what the list held; otherwise the count below would be 3.
  Add(back, "stale", 0);
  TEvents events;
  events.Attach(back);
  s.Seek(0);
  TTMArch r(s);
  back.ReadFromArchive(r);
  // The section must be read to its exact end, or whatever follows it in an archive would be read
  // from the wrong place.
  EXPECT_EQ(r.Remaining(), 0u);
  ASSERT_EQ(back.Count(), 2);
  const TSTColumnList* p = back.GetLayout(0);
  EXPECT_EQ(p->GetName(), "Planning");
  ASSERT_EQ(p->Count(), 2);
  EXPECT_EQ(p->GetColumn(1)->GetName(), "gridTaskViewColumnTasksPriority");
  EXPECT_FALSE(p->GetColumn(1)->GetVisible());
  EXPECT_EQ(p->GetColumn(1)->GetWidth(), 60);
  EXPECT_EQ(p->GetColumn(1)->GetGroupIndex(), 0);
  EXPECT_EQ(p->GetColumn(0)->GetGroupIndex(), -1);
  EXPECT_EQ(p->GetSorting(), (std::vector<std::string>{"1=2", "0=1"}));
  EXPECT_EQ(back.PeekCurrent(0), nullptr);  // none was stored for the task grid
  EXPECT_EQ(back.PeekCurrent(1), back.GetLayout(1));
  EXPECT_EQ(events.Seen, (std::vector<std::pair<int32_t, std::string>>{{1, "People"}}));
}

TEST(ColumnLayouts, CurrentNameMatchesWithoutCaseAndUnknownNamesGiveNone) {
  TMemoryStream s;
  TTMArch w(s);
  // The section written by hand: one layout with its name, kind 0, no columns and empty sorting,
  // then the current name for kind 0 and for kind 1.
  w.WriteInteger(1);
  w.WriteString("Wide");
  w.WriteInteger(0);
  w.WriteInteger(0);
  w.WriteString("");
  w.WriteString("WIDE");
  w.WriteString("missing");
  s.Seek(0);
  TTMArch r(s);
  TSTColumnListList list;
  list.ReadFromArchive(r);
  EXPECT_EQ(list.PeekCurrent(0), list.GetLayout(0));
  EXPECT_EQ(list.PeekCurrent(1), nullptr);
}

TEST(ColumnLayouts, AbsurdCountsFailBeforeAllocating) {
  // -1 is no valid count and 0x7FFFFFFF is far more than the stream could hold. 2 looks
  // reasonable, but the data ends before two layouts or two columns are complete.
  for (int32_t count : {-1, 0x7FFFFFFF, 2}) {
    TMemoryStream s;
    TTMArch w(s);
    w.WriteInteger(count);
    w.WriteString("x");
    w.WriteInteger(0);
    w.WriteInteger(count);  // columns of the one layout
    s.Seek(0);
    TTMArch r(s);
    TSTColumnListList list;
    EXPECT_THROW(list.ReadFromArchive(r), EReadError) << count;
  }
}
