// The task list as a reader with a dark palette or a screen reader meets it.
// On a dark Fusion palette the "Done" check box of an open and of a completed
// task (and of the selected one) stands out from the row, and the check mark
// from the box, by a contrast ratio a reader can see (WCAG asks 3:1 of a
// control); the list and its controls have names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "AccessibilityCheck.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "PinnedClock.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskDataSource.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "TaskListPresentation.h"

namespace {

// The relative luminance and contrast ratio of WCAG 2.
double Luminance(QRgb rgb) {
  auto channel = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, window);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, base);
    p.setColor(group, QPalette::AlternateBase, window);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::Button, window);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::Light, window.lighter(150));
    p.setColor(group, QPalette::Midlight, window.lighter(125));
    p.setColor(group, QPalette::Mid, window.darker(120));
    p.setColor(group, QPalette::Dark, window.darker(150));
    p.setColor(group, QPalette::Shadow, Qt::black);
    p.setColor(group, QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(group, QPalette::HighlightedText, Qt::white);
    p.setColor(group, QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  }
  return p;
}

class TaskList : public ::testing::Test {
 protected:
  void SetUp() override {
    FOldStyle = QApplication::style()->name();
    FOldPalette = QApplication::palette();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
    ITMCategory* category = FKernel.CategoryManager().GetRootCategory()->AddChild();
    category->SetName("Work");
    // The first task holds the focus; the others are drawn as plain rows.
    for (const char* name : {"current task", "open task", "done task"}) {
      TTMTask* task = FKernel.TaskManager().AddTask();
      task->SetName(name);
      task->SetCategory(category);
    }
    FKernel.TaskManager().GetItem(2)->SetCompleted(true);
    TaskListPresentation::TOptions options;
    options.Categories = std::make_shared<TaskListPresentation::TCategoryNames>(&FKernel.CategoryManager());
    FView = std::make_unique<TGridView>();
    TaskListPresentation::BindColumns(*FView, FController.TaskDataSource(), options);
    FController.SetTaskGridView(FView.get());
    FView->resize(700, 200);
    FView->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FView.get()));
  }
  void TearDown() override {
    FController.SetTaskGridView(nullptr);
    FView.reset();
    QApplication::setStyle(QStyleFactory::create(FOldStyle));
    QApplication::setPalette(FOldPalette);
  }

  // The check box area of the task's "Done" cell and the cell's background,
  // as drawn on the screen.
  struct TBox {
    QImage Image;
    QRgb Background;
  };
  TBox DoneBox(int record) {
    TGridTreeView* tree = FView->TreeView();
    const QImage shot = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int row = FView->RowOfRecord(record);
    const int column = FView->ColumnIndex(TaskListPresentation::ColDone);
    const QRect inView = FView->CellRect(row, column);
    const QRect cell(tree->viewport()->mapFrom(FView.get(), inView.topLeft()), inView.size());
    EXPECT_TRUE(cell.isValid());
    const int w = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = tree->style()->pixelMetric(QStyle::PM_IndicatorHeight);
    const QRect box(cell.center().x() - w / 2, cell.center().y() - h / 2, w, h);
    return {shot.copy(box), shot.pixel(cell.left() + 2, cell.center().y())};
  }
  static double MaxContrast(const QImage& image, QRgb against) {
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) best = std::max(best, Contrast(image.pixel(x, y), against));
    return best;
  }

  TPinnedClock FClock{EncodeDateTime(2026, 3, 2, 9, 30)};
  TTMFacade FKernel;
  TTMTaskViewController FController{FKernel};
  std::unique_ptr<TGridView> FView;
  QString FOldStyle;
  QPalette FOldPalette;
};

TEST_F(TaskList, DoneCheckBoxAndItsMarkKeepContrastOnADarkFusionPalette) {
  const TBox current = DoneBox(0);
  const TBox open = DoneBox(1);
  const TBox done = DoneBox(2);
  ASSERT_EQ(open.Image.size(), done.Image.size());
  // The box stands out from the row, checked or not, selected or not.
  EXPECT_GE(MaxContrast(current.Image, current.Background), 3.0) << "selected task's box";
  EXPECT_GE(MaxContrast(open.Image, open.Background), 3.0) << "open task's box";
  EXPECT_GE(MaxContrast(done.Image, done.Background), 3.0) << "done task's box";
  // The mark: where the completed task's box differs from the open one's.
  double mark = 1;
  int marked = 0;
  for (int y = 0; y < done.Image.height(); ++y)
    for (int x = 0; x < done.Image.width(); ++x)
      if (done.Image.pixel(x, y) != open.Image.pixel(x, y)) {
        ++marked;
        mark = std::max(mark, Contrast(done.Image.pixel(x, y), open.Image.pixel(x, y)));
      }
  EXPECT_GT(marked, 4) << "no check mark drawn";
  EXPECT_GE(mark, 3.0) << "check mark against the box";
}

// The list a screen reader lands in has a name, and so has every control of it.
TEST_F(TaskList, ListAndItsControlsAreNamed) {
  EXPECT_EQ(FView->TreeView()->accessibleName(), "Task list");
  const QStringList faults = AccessibilityCheck::Faults(FView.get());
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
