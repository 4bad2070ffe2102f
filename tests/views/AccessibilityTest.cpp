// Every dialog of the views, on each of its pages, as a screen reader and a
// keyboard user meet it: each control has a name, labels and buttons carry
// access keys, and no key is used twice (AccessibilityCheck.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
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
       TFrmInputText dialog(QStringLiteral("Layout"), QStringLiteral("Save Layout"), QStringLiteral("&Name:"));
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

// Walks every case and expects no faults in any state.
void CheckEveryDialog() {
  TPinnedClock clock(EncodeDateTime(2026, 3, 2, 9, 30));
  TScriptedPrompt prompt;
  for (const TCase& c : kCases) {
    int states = 0;
    c.Visit([&](const QString& state, QWidget& window) {
      ++states;
      const QStringList faults = AccessibilityCheck::Faults(&window);
      EXPECT_TRUE(faults.isEmpty()) << c.Name << ", " << state.toStdString() << ":\n  "
                                    << faults.join(QStringLiteral("\n  ")).toStdString();
    });
    EXPECT_GT(states, 0) << c.Name;
  }
}

TEST(Accessibility, EveryDialogNamesItsControlsAndGivesUniqueAccessKeys) { CheckEveryDialog(); }

// The German catalogue keeps the keys apart in its own words.
TEST(Accessibility, EveryDialogInGermanToo) {
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(PLENVAR_VIEWS_DE_QM)));
  QCoreApplication::installTranslator(&german);
  TFrmFind find(TFindTaskParam{}, nullptr);
  EXPECT_EQ(find.windowTitle(), "Suchen");
  CheckEveryDialog();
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
