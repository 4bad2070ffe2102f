// The category tree's export (Excel, HTML, Text), print preview and print,
// and the note's print and print preview.
#include <QAction>
#include <QDesktopServices>
#include <QTextEdit>
#include <QUrl>

#include "AppCore.h"
#include "CommandSet.h"
#include "GridExport.h"
#include "GridPrinter.h"
#include "ModalSeam.h"
#include "TCategoryTreeView.h"
#include "MainView.h"
#include "TNoteEditor.h"
#include "TTMTaskNoteController.h"
#include "UserPrompt.h"

namespace {
// The macro only marks the text for the translation tools, under the TCommandSet context. The
// lookup happens in tr(kCategoryTitle) when a preview or print runs.
const char* const kCategoryTitle = QT_TRANSLATE_NOOP("TCommandSet", "Categories");
}  // namespace

// Each action here gets a handler and a rule. The handlers share one pattern: refresh all the
// rules, look at the action's own state, then work on the part of the window that the rule has
// just found present.
void TCommandSet::BuildCategoryAndNotePrintCommands() {
  // AddUpdate calls this rule at once, when there may be no window yet, so it tests the parts for
  // null and uses none of them.
  auto treeShown = [this](QAction* a) { a->setEnabled(FDm.IsDatabaseOpen() && Window() && FParts.CategoryTree); };
  const struct {
    // A reference to the command set's own pointer, so assigning e.Action in the loop fills that
    // member although the table itself is const.
    QAction*& Action;
    const char* Name;
    const char* Caption;
    const char* Hint;
    TGridExportFormat Format;
  } exports[] = {
      {ActionExportCategoryToExcel, "ActionExportCategoryToExcel", QT_TR_NOOP("Export View To Excel"),
       QT_TR_NOOP("Export Category View To Excel"), TGridExportFormat::Excel},
      {ActionExportCategoryToHTML, "ActionExportCategoryToHTML", QT_TR_NOOP("Export View To HTML"),
       QT_TR_NOOP("Export Category View To HTML"), TGridExportFormat::Html},
      {ActionExportCategoryToTxt, "ActionExportCategoryToTxt", QT_TR_NOOP("Export View To Text"),
       QT_TR_NOOP("Export Category View To Text"), TGridExportFormat::Text},
  };
  for (const auto& e : exports) {
    e.Action = NewAction(e.Name, tr(e.Caption), e.Hint[0] ? tr(e.Hint) : QString());
    // The handler outlives the table, so it captures copies of the pointer and the format.
    // Capturing e would leave it with a dangling reference.
    QAction* action = e.Action;
    const TGridExportFormat format = e.Format;
    connect(action, &QAction::triggered, this, [this, action, format] {
      // The timer may last have refreshed the rules up to 200 ms ago. This call brings them up to
      // date, so the test below also guards ExportCategories, which uses the tree without a null
      // check.
      UpdateAll();
      if (action->isEnabled()) ExportCategories(format);
    });
    AddUpdate(action, treeShown);
  }

  ActionCategoryPreview = NewAction("ActionCategoryPreview", tr("Preview"), tr("Category Tree Preview"));
  connect(ActionCategoryPreview, &QAction::triggered, this, [this] {
    UpdateAll();
    if (ActionCategoryPreview->isEnabled())
      GridPrinter::Preview(GridExport::FromTree(*FParts.CategoryTree, tr(kCategoryTitle)), FDm.DialogOwner());
  });
  AddUpdate(ActionCategoryPreview, treeShown);
  ActionCategoryPrint = NewAction("ActionCategoryPrint", tr("Print"), tr("Category Tree Print"));
  connect(ActionCategoryPrint, &QAction::triggered, this, [this] {
    UpdateAll();
    if (ActionCategoryPrint->isEnabled())
      GridPrinter::Print(GridExport::FromTree(*FParts.CategoryTree, tr(kCategoryTitle)), FDm.DialogOwner());
  });
  AddUpdate(ActionCategoryPrint, treeShown);

  // The note of the task the note panel shows.
  auto noteShown = [this](QAction* a) {
    // The note editor alone is not enough: NoteTask() must also give a task. Window() is tested
    // before it is used, and that order must stay.
    a->setEnabled(FDm.IsDatabaseOpen() && Window() && FParts.NoteEditor && Window()->NoteTask());
  };
  ActionPrintNote = NewAction("ActionPrintNote", tr("Print Note"));
  connect(ActionPrintNote, &QAction::triggered, this, [this] {
    UpdateAll();
    // The document is fetched when the command runs, so the print shows what the editor holds at
    // that moment.
    if (ActionPrintNote->isEnabled())
      GridPrinter::Print(*FParts.NoteEditor->Editor()->document(), FDm.DialogOwner());
  });
  AddUpdate(ActionPrintNote, noteShown);
  ActionPreviewNote = NewAction("ActionPreviewNote", tr("Preview Note"));
  connect(ActionPreviewNote, &QAction::triggered, this, [this] {
    UpdateAll();
    if (ActionPreviewNote->isEnabled())
      GridPrinter::Preview(*FParts.NoteEditor->Editor()->document(), FDm.DialogOwner());
  });
  AddUpdate(ActionPreviewNote, noteShown);
}

// As the view exports: a file name asked, the tree written, the question
// whether to open the file.
void TCommandSet::ExportCategories(TGridExportFormat format) {
  QString filter, extension;
  // The default branch serves Text. It would also take Xml, which none of the category actions
  // passes.
  switch (format) {
    case TGridExportFormat::Excel: filter = tr("Microsoft Excel files(*.xls)"); extension = "xls"; break;
    case TGridExportFormat::Html: filter = tr("HTML files(*.html)"); extension = "html"; break;
    default: filter = tr("Text files(*.txt)"); extension = "txt"; break;
  }
  const QString chosen = ModalSeam::SaveFileName(FDm.DialogOwner(), tr("Enter a filename for the export operation"), filter,
                                                 extension, ProposedExportFile(extension));
  // An empty name means the dialog was cancelled, so nothing is written.
  if (chosen.isEmpty()) return;
  // The resulting path is used both for writing and for opening, so the two cannot name different
  // files.
  const QString path = GridExport::WithExtension(chosen, format);
  // A failed export ends here without a message, and the question about opening the file is not
  // asked.
  if (!GridExport::ExportTree(*FParts.CategoryTree, format, path)) return;
  if (Prompt::Confirm(tr("Operation is successfully accomplished.\nDo you want to open the file?").toStdString()))
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
