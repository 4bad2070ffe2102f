// Every dialog of the views, on each of its pages, as a screen reader and a
// keyboard user meet it: each control has a name, labels and buttons carry
// access keys, and no key is used twice (AccessibilityCheck.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <memory>

#include "AccessibilityCheck.h"
#include "ITMRecurrenceRuleList.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TFindTaskParam.h"
#include "TFrmCategory.h"
#include "TFrmCategoryTree.h"
#include "TFrmFind.h"
#include "TFrmInputText.h"
#include "TFrmRecurrenceWizard.h"
#include "TFrmReminder.h"
#include "TFrmResource.h"
#include "TFrmTask.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleList.h"
#include "TTMResource.h"
#include "TTMResourceManager.h"
#include "TTMTaskEditController.h"
#include "TTaskDataObject.h"

namespace {
// Called for every state of a window worth checking: a page, a step.
using TCheck = std::function<void(const QString& state, QWidget& window)>;

void Show(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void Once(QWidget& window, const TCheck& check) {
  Show(window);
  check(QStringLiteral("shown"), window);
}

struct TCase {
  const char* Name;
  std::function<void(const TCheck&)> Visit;
};

const TCase kCases[] = {
    {"category",
     [](const TCheck& check) {
       TCategoryDataObject data;
       TFrmCategory dialog(nullptr, TFrmBaseEdit::ModeNew, data);
       Once(dialog, check);
     }},
    {"category picker",
     [](const TCheck& check) {
       TFrmCategoryTree picker;
       Once(picker, check);
     }},
    {"find",
     [](const TCheck& check) {
       TFindTaskParam param;
       TFrmFind dialog(param, nullptr);
       Once(dialog, check);
     }},
    {"input text",
     [](const TCheck& check) {
       // The caption is the caller's (a layout's name); the label is a text of the views.
       TFrmInputText dialog(QStringLiteral("Layout"), QString(),
                            QCoreApplication::translate("TTMColumnLayoutController", "&Name:"));
       Once(dialog, check);
     }},
    {"resource",
     [](const TCheck& check) {
       TResourceDataObject data;
       TFrmResource dialog(nullptr, TFrmBaseEdit::ModeNew, data);
       Once(dialog, check);
     }},
    {"reminder window",
     [](const TCheck& check) {
       TFrmReminder window(nullptr);
       Once(window, check);
     }},
    {"task editor",
     [](const TCheck& check) {
       TTMFacade kernel;
       for (const char* name : {"Ann", "Bob"}) kernel.ResourceManager().AddResource()->SetName(name);
       TTMTaskEditController controller(kernel);
       TTaskDataObject data;
       controller.LoadResourceRows(nullptr, data);
       TFrmTask form(nullptr, TFrmTask::ModeNew, data, controller);
       Show(form);
       auto* pages = form.findChild<QTabWidget*>("PageControl");
       ASSERT_NE(pages, nullptr);
       // Every page in turn, reached with Ctrl+Tab as the hint says.
       for (int i = 0; i < pages->count(); ++i) {
         check(pages->currentWidget()->objectName(), form);
         QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab,
                         Qt::ControlModifier);
       }
     }},
    {"recurrence wizard",
     [](const TCheck& check) {
       TTMRecurrenceRuleList rules;
       rules.CreateAllKinds();
       // Each kind of rule leads through its own pages to the summary.
       for (int kind = 0; kind < 5; ++kind) {
         TFrmRecurrenceWizard wizard;
         wizard.SetRules(rules);
         wizard.SetCurrentRule(wizard.Rules().FindByKind(kind));
         wizard.Prepare();
         Show(wizard);
         for (int step = 0; step < 6; ++step) {
           check(QStringLiteral("kind %1, page %2").arg(kind).arg(wizard.ActivePage()), wizard);
           if (wizard.IsLastPage()) break;
           QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
         }
         EXPECT_TRUE(wizard.IsLastPage()) << "kind " << kind;
       }
     }},
};

// Walks every case and expects no faults in any state; `more` checks each
// state further.
using TMore = std::function<void(const char* name, const QString& state, QWidget& window)>;
void CheckEveryDialog(const TMore& more = {}) {
  TPinnedClock clock(EncodeDateTime(2026, 3, 2, 9, 30));
  TScriptedPrompt prompt;
  for (const TCase& c : kCases) {
    int states = 0;
    c.Visit([&](const QString& state, QWidget& window) {
      ++states;
      const QStringList faults = AccessibilityCheck::Faults(&window);
      EXPECT_TRUE(faults.isEmpty()) << c.Name << ", " << state.toStdString() << ":\n  "
                                    << faults.join(QStringLiteral("\n  ")).toStdString();
      if (more) more(c.Name, state, window);
    });
    EXPECT_GT(states, 0) << c.Name;
  }
}

// The texts a reader sees: titles, labels, buttons, frames, tabs and the
// items of fixed drop-down lists. Values (numbers, dates, font names) are no
// texts of the program.
QStringList VisibleTexts(QWidget& window) {
  QStringList texts{window.windowTitle()};
  auto visible = [&window](const QWidget* w) { return w->isVisibleTo(&window); };
  for (QLabel* l : window.findChildren<QLabel*>())
    if (visible(l)) texts << l->text();
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (visible(b)) texts << b->text();
  for (QGroupBox* g : window.findChildren<QGroupBox*>())
    if (visible(g)) texts << g->title();
  for (QTabBar* bar : window.findChildren<QTabBar*>())
    for (int i = 0; visible(bar) && i < bar->count(); ++i) texts << bar->tabText(i);
  for (QComboBox* box : window.findChildren<QComboBox*>())
    if (visible(box) && !box->isEditable() && !qobject_cast<QFontComboBox*>(box))
      for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  QStringList words;
  for (const QString& t : texts)
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); })) words << t;
  return words;
}

// Every translation the German catalogue holds.
QSet<QString> GermanTexts() {
  QFile file(QStringLiteral(PLENVAR_VIEWS_DE_TS));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QSet<QString> texts;
  QXmlStreamReader xml(&file);
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (xml.isStartElement() && xml.name() == QLatin1String("translation"))
      texts.insert(xml.readElementText(QXmlStreamReader::SkipChildElements));
    else if (!xml.isStartElement())
      xml.readNext();
  }
  return texts;
}

TEST(Accessibility, EveryDialogNamesItsControlsAndGivesUniqueAccessKeys) { CheckEveryDialog(); }

// In German every text shown comes from the catalogue (none was left out of
// it, none is left in English), and the catalogue keeps the keys apart in its
// own words.
TEST(Accessibility, EveryDialogInGermanToo) {
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(PLENVAR_VIEWS_DE_QM)));
  QCoreApplication::installTranslator(&german);
  const QSet<QString> catalogue = GermanTexts();
  ASSERT_GT(catalogue.size(), 100);
  CheckEveryDialog([&](const char* name, const QString& state, QWidget& window) {
    QStringList missing;
    for (const QString& text : VisibleTexts(window))
      if (!catalogue.contains(text)) missing << text;
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << name << ", " << state.toStdString() << ": not from the catalogue: \""
                                   << missing.join(QStringLiteral("\", \"")).toStdString() << '"';
  });
  QCoreApplication::removeTranslator(&german);
}

// The check itself finds what it is there to find.
TEST(Accessibility, CheckFindsAnUnnamedBoxAMissingKeyAndAKeyUsedTwice) {
  TFindTaskParam param;
  TFrmFind dialog(param, nullptr);
  Show(dialog);
  ASSERT_TRUE(AccessibilityCheck::Faults(&dialog).isEmpty());
  dialog.OkButton()->setText(QStringLiteral("&Search"));
  dialog.CancelButton()->setText(QStringLiteral("Close"));
  auto* box = new QLineEdit(&dialog);
  box->setObjectName("Unnamed");
  box->show();
  const QString faults = AccessibilityCheck::Faults(&dialog).join('\n');
  EXPECT_TRUE(faults.contains("access key S")) << faults.toStdString();
  EXPECT_TRUE(faults.contains("\"Cancel\" (Close) has no access key")) << faults.toStdString();
  EXPECT_TRUE(faults.contains("\"Unnamed\" has no name")) << faults.toStdString();
}
}  // namespace
