// The print settings the user chooses are kept for the next print or preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "GridExport.h"
#include "GridPrinter.h"
#include "TempDir.h"

namespace {
// Opens the preview and runs `user` on it once it is up; the preview then closes.
void InPreview(const TGridExportTable& table, const std::function<void(QPrintPreviewDialog&)>& user) {
  bool seen = false;
  // The timer is armed before Preview because Preview blocks while the modal dialog is open; the
  // callback runs inside that dialog's event loop, and reject() lets Preview return.
  QTimer::singleShot(200, [&] {
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      seen = true;
      user(*dialog);
      dialog->reject();
    }
  });
  GridPrinter::Preview(table, nullptr);
  // Without this check, a preview that never appeared would skip the expectations in `user` and
  // the test would still pass.
  EXPECT_TRUE(seen);
}
}  // namespace

TEST(PrintSettings, TheOrientationChosenInThePreviewIsThereNextTime) {
  TTempDir dir;
  GridPrinter::SetSettingsFile(QString::fromStdString((dir.Path() / "Print.dsk").string()));
  TGridExportTable table;
  table.Title = "Tasks list";
  table.Captions = {"Name"};
  table.Widths = {100};
  table.Alignments = {Qt::AlignLeft};
  table.Rows.push_back({0, false, {QString("row")}, {QVariant()}});
  InPreview(table, [](QPrintPreviewDialog& d) {
    EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Portrait);
    // The button is looked up by its action's text and really clicked, so the choice takes the
    // same path as a user's.
    for (QToolBar* bar : d.findChildren<QToolBar*>())
      for (QAction* a : bar->actions())
        if (a->text() == "Landscape")
          if (QWidget* button = bar->widgetForAction(a)) QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Landscape);
  });
  // A second Preview call, so Landscape has to come from what the first one stored.
  InPreview(table, [](QPrintPreviewDialog& d) {
    EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Landscape);
  });
  // The settings path outlives the test body, so it is replaced before `dir` is destroyed.
  GridPrinter::SetSettingsFile({});
}
