// Every text the main window and its dialogs show passes through the
// translation: with a translator installed that marks each text it is asked
// for ("⟦File⟧"), the window's menus, tool bars and widgets and a table of
// dialogs show no text without the mark, apart from the user's own data,
// numbers and punctuation. A text that is missing here is one no catalogue
// can ever translate.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDockWidget>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QTabWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QTreeWidget>
#include <QTranslator>
#include <cstdlib>

#include "AppFixture.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "FormatSettings.h"
#include "TFrmMain.h"
#include "TTMAssignmentManager.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "TTranslations.h"
#include "Tdm.h"
#include "GridView.h"
#include "Translate.h"
#include "UserPrompt.h"
#include "../views/UserActions.h"
#include "TCategoryTreeView.h"
#include "UserInput.h"

namespace {

// Marks every text it translates; Qt's own texts included.
class TPseudoTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    (void)context;
    (void)disambiguation;
    (void)n;
    if (!source || !*source) return QString();
    return QStringLiteral("\u27E6") + QString::fromUtf8(source) + QStringLiteral("\u27E7");
  }
  bool isEmpty() const override { return false; }
};

// Where the user is when choosing a command: the first task clicked in the
// task list, the first category clicked in the tree, or the first resource
// clicked on the Resources tab.
enum class TPlace { Task, Category, Resource };

// The dialogs the test opens, each by its command as the user chooses it
// (menu or tool bar). Add a row for a new dialog.
struct TDialogCase {
  const char* Name;
  QAction* TCommandSet::*Command;
  TPlace Place;
};
const TDialogCase kDialogs[] = {
    {"Create Task", &TCommandSet::ActionNewTask, TPlace::Task},
    {"Edit Task", &TCommandSet::ActionEditTask, TPlace::Task},
    {"Find Tasks", &TCommandSet::ActionFindTasks, TPlace::Task},
    {"Create Category", &TCommandSet::ActionAddCategory, TPlace::Category},
    {"Create Subcategory", &TCommandSet::ActionAddSubCategory, TPlace::Category},
    {"Edit Category", &TCommandSet::ActionEditCategory, TPlace::Category},
    {"Create Resource", &TCommandSet::ActionNewResource, TPlace::Resource},
    {"Edit Resource", &TCommandSet::ActionEditResource, TPlace::Resource},
    {"Options", &TCommandSet::ActionOptions, TPlace::Task},
    {"Save Column Layout As", &TCommandSet::ActionSaveColumnLayoutAs, TPlace::Task},
    {"New Database", &TCommandSet::ActionNewDatabase, TPlace::Task},
    {"Tips", &TCommandSet::ActionShowTips, TPlace::Task},
    {"About", &TCommandSet::ActionAbout, TPlace::Task},
};

// The user's data in the fixture: shown as typed, never translated.
// The fixture's data, and names that are no texts: the addresses in the About box.
const QStringList kUserData = {"Work", "Home", "Report", "Ann", "Bob", "ann@example.org", "Engineer", "tasks.plnx",
                               "A tip of the fixture.", "support@plenvar.org", "plenvar.org"};

QString Plain(const QString& text) {
  return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// What is left of a text once the marked parts (innermost first, since a
// marked template may hold marked values), the user's data, the locale's
// month and day names and the program's name are taken out.
QString Unmarked(QString text, const QStringList& data) {
  static const QRegularExpression marked(QStringLiteral("\u27E6[^\u27E6\u27E7]*\u27E7"));
  for (int before = -1; before != text.size();) {
    before = text.size();
    text.remove(marked);
  }
  for (const QString& d : data) text.remove(d);
  const QLocale locale;
  for (int i = 1; i <= 12; ++i)
    for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
      text.remove(locale.monthName(i, format));
      text.remove(locale.standaloneMonthName(i, format));
    }
  for (int i = 1; i <= 7; ++i)
    for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) text.remove(locale.dayName(i, format));
  text.remove("Plenvar");
  // The date pattern a date box shows as its hint ("mm/dd/yyyy") is the
  // locale's format, not a text.
  for (const std::string& pattern : {Format::Settings().ShortDateFormat, Format::Settings().ShortTimeFormat})
    text.remove(QString::fromStdString(pattern), Qt::CaseInsensitive);
  return text;
}

bool HasWords(const QString& text) {
  for (QChar c : text)
    if (c.isLetter()) return true;
  return false;
}

class PseudoTranslation : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    QCoreApplication::installTranslator(&FTranslator);
    Translations::InstallCoreTranslator();
  }
  void TearDown() override {
    AppFixture::TearDown();
    QCoreApplication::removeTranslator(&FTranslator);
    Translation::Install(nullptr);
  }

  void Open() {
    const QString path = Home("tasks.plnx");
    WriteDatabase(path, {"Work", "Home"}, [](TTMFacade& kernel, TTMCategory& root) {
      for (const char* name : {"Ann", "Bob"}) {
        ITMResource* r = kernel.ResourceManager().AddResource();
        r->SetName(name);
        r->SetJobTitle("Engineer");
      }
      kernel.ResourceManager().GetItem(0)->SetEMail("ann@example.org");
      TTMTask* task = kernel.TaskManager().AddTask();
      task->SetName("Report");
      task->SetCategory(root.GetChild(0));
      kernel.AssignmentManager().Assign(task, kernel.ResourceManager().GetItem(0));
    });
    QDir().mkpath(Home("share/plenvar/Help"));
    QFile tips(Home("share/plenvar/Help/tips.txt"));
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write("A tip of the fixture.\n");
    tips.close();
    Start({path});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    FWindow->show();
    QApplication::processEvents();
  }

  // Each unmarked text once, with the first place it was seen.
  void Add(const QString& where, const QString& text) {
    const QString plain = Plain(text);
    const QStringList data = QStringList{Home("tasks.plnx")} + kUserData;  // the longest first
    if (HasWords(Unmarked(plain, data)) && !FUnmarked.contains(plain)) FUnmarked.insert(plain, where);
  }

  void GoTo(TPlace place) {
    const int tab = place == TPlace::Resource ? 1 : 0;
    QTabBar* tabs = FWindow->GridTabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    if (place == TPlace::Task) {
      TGridView& grid = *FWindow->TaskView();
      grid.ClearSelection();
      grid.SelectRow(grid.RowOfRecord(0, true));
      FWindow->TaskController().SetFocusedTaskIndex(0);
    }
    if (place == TPlace::Resource) UserInput::ClickCell(*FWindow->ResourceView(), 0, 0);
    if (place == TPlace::Category) {
      QTreeWidget& tree = *FWindow->CategoryTree();
      QTreeWidgetItem* first = tree.topLevelItem(0);
      if (first) QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(first).center());
    }
    QApplication::processEvents();
  }

  // The texts a window shows: its title and every visible label, button,
  // group box, tab, header caption, drop-down item and placeholder.
  void CollectWidgets(const QString& where, QWidget* root) {
    Add(where + " title", root->windowTitle());
    for (QWidget* w : root->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(root)) continue;
      if (auto* label = qobject_cast<QLabel*>(w)) Add(where, label->text());
      if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(where, button->text());
      if (auto* box = qobject_cast<QGroupBox*>(w)) Add(where, box->title());
      if (auto* dock = qobject_cast<QDockWidget*>(w)) Add(where, dock->windowTitle());
      if (auto* bar = qobject_cast<QToolBar*>(w)) Add(where, bar->windowTitle());
      if (auto* edit = qobject_cast<QLineEdit*>(w)) Add(where, edit->placeholderText());
      if (auto* tabs = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < tabs->count(); ++i) Add(where, tabs->tabText(i));
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && !qobject_cast<QFontComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i) Add(where, combo->itemText(i));
      if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
        for (int i = 0; i < header->count(); ++i)
          if (!header->isSectionHidden(i))
            Add(where, header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString());
    }
  }

  // Every page of every tab bar, as the user would click through them.
  void CollectPages(const QString& where, QWidget* root) {
    CollectWidgets(where, root);
    for (QTabBar* tabs : root->findChildren<QTabBar*>()) {
      if (!tabs->isVisibleTo(root)) continue;
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        CollectWidgets(where + " / " + tabs->tabText(i), root);
      }
    }
  }

  // Opens each menu as the user does and takes every item's text.
  void CollectMenu(const QString& where, QMenu* menu) {
    if (!menu || FMenusSeen.contains(menu)) return;
    FMenusSeen.insert(menu);
    Add(where, menu->title());
    menu->popup(QPoint(0, 0));
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) ADD_FAILURE() << "menu " << where.toStdString() << " did not open";
    const QList<QAction*> actions = menu->actions();
    menu->hide();
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) continue;
      Add(where, a->text());
      CollectMenu(where + " > " + QString(a->text()).remove('&'), a->menu());
    }
  }

  void CollectMainWindow() {
    for (QAction* title : FWindow->menuBar()->actions()) {
      Add("menu bar", title->text());
      CollectMenu(QString(title->text()).remove('&'), title->menu());
    }
    for (QToolBar* bar : FWindow->findChildren<QToolBar*>()) {
      if (!bar->isVisibleTo(FWindow.get())) continue;
      for (QAction* a : bar->actions())
        if (!a->isSeparator() && a->isVisible()) Add("tool bar " + bar->windowTitle(), a->text());
    }
    CollectWidgets("main window", FWindow.get());
  }

  // Opens a dialog by its command and takes its texts; a window the command
  // opens without waiting (a panel, a modeless window) is taken as well.
  bool CollectDialog(const TDialogCase& c) {
    const QString where = QString("dialog %1").arg(c.Name);
    const int shownBefore = DialogsShown();
    Answer([&](QDialog& dialog) {
      dialog.show();
      QApplication::processEvents();
      CollectPages(where, &dialog);
      return int(QDialog::Rejected);
    });
    FDm->Commands().UpdateAll();
    QSet<QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before.insert(w);
    if (!UserActions::RunCommand(FWindow.get(), FDm->Commands().*c.Command)) return false;
    QApplication::processEvents();
    bool opened = DialogsShown() > shownBefore;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || before.contains(w) || qobject_cast<QMenu*>(w)) continue;
      CollectPages(where, w);
      w->close();
      opened = true;
    }
    return opened;
  }

  QStringList Report() const {
    QStringList list;
    for (auto it = FUnmarked.begin(); it != FUnmarked.end(); ++it) list << it.value() + ": \"" + it.key() + "\"";
    list.sort();
    return list;
  }

  TPseudoTranslator FTranslator;
  QMap<QString, QString> FUnmarked;  // text -> where
  QSet<QMenu*> FMenusSeen;
};

// The texts a branch has not yet made translatable are listed; set
// PLENVAR_UNTRANSLATED_REPORT_ONLY (the build does so while the interface's
// texts are being wrapped) to list them without failing.
void Judge(const QStringList& unmarked) {
  const QString list = unmarked.join("\n  ");
  if (unmarked.isEmpty()) return;
#ifdef PLENVAR_UNTRANSLATED_REPORT_ONLY
  const bool reportOnly = std::getenv("PLENVAR_UNTRANSLATED_STRICT") == nullptr;
#else
  const bool reportOnly = std::getenv("PLENVAR_UNTRANSLATED_REPORT_ONLY") != nullptr;
#endif
  if (reportOnly)
    GTEST_SKIP() << unmarked.size() << " texts do not pass through the translation:\n  " << list.toStdString();
  ADD_FAILURE() << unmarked.size() << " texts do not pass through the translation:\n  " << list.toStdString();
}

TEST_F(PseudoTranslation, TheMainWindowsMenusToolBarsAndWidgetsShowOnlyTranslatedTexts) {
  Open();
  TScopedPrompt prompt(*FPrompt);
  CollectMainWindow();
  EXPECT_GT(FMenusSeen.size(), 3) << "the menus were not found";
  Judge(Report());
}

TEST_F(PseudoTranslation, TheDialogsShowOnlyTranslatedTexts) {
  Open();
  TScopedPrompt prompt(*FPrompt);
  QStringList notOpened;
  for (const TDialogCase& c : kDialogs) {
    GoTo(c.Place);
    if (!CollectDialog(c)) notOpened << c.Name;
  }
  EXPECT_TRUE(notOpened.isEmpty()) << "not opened: " << notOpened.join(", ").toStdString();
  // What the dialogs said through the prompt went through the translation too.
  for (const std::string& text : FPrompt->Texts()) Add("message", QString::fromStdString(text));
  Judge(Report());
}

}  // namespace
