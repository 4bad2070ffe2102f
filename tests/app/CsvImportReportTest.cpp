// File > Import > Import from CSV tells what it did: the tasks added and
// updated, and the record, column and reason that stopped it.
#include <fstream>

#include "AppFixture.h"
#include "ITMTaskManager.h"
#include "MenuPath.h"
#include "TFrmMain.h"
#include "TTMFacade.h"
#include "Tdm.h"

using TKind = TScriptedPrompt::TKind;

class CsvImportReport : public AppFixture {
 protected:
  void Import(const std::string& csv) {
    std::ofstream(Home("in.csv").toStdString(), std::ios::binary) << csv;
    AnswerFile(Home("in.csv"));
    ASSERT_TRUE(MenuPath::Choose(*FWindow, {"File", "Import", "Import from CSV"}));
  }
  int TaskCount() { return FDm->Kernel().GetTaskManager()->GetCount(); }
};

TEST_F(CsvImportReport, ABadRecordIsNamedWithItsColumnAndTheCounts) {
  MakeDatabase(Home("tasks.plnx"), "Work");
  Start({Home("tasks.plnx")});
  FWindow->show();
  QApplication::processEvents();  // the tip of the day, queued at the first show
  FPrompt->ClearMessages();
  Import("\"name\",\"due_date\"\r\"first\",\"01/20/2027\"\r\"second\",\"13/45/2027\"\r\"third\",\"\"\r");
  EXPECT_EQ(TaskCount(), 1);
  const std::vector<std::string> errors = FPrompt->Texts(TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  for (const char* part : {"Record 3", "\"13/45/2027\"", "\"due_date\"", "1 tasks added, 0 tasks updated.",
                           "The tasks read before the error were kept."})
    EXPECT_NE(errors[0].find(part), std::string::npos) << part << " in: " << errors[0];
  EXPECT_TRUE(FPrompt->Texts(TKind::Information).empty());

  FPrompt->ClearMessages();
  Import("\"name\"\r\"fourth\"\r\"fifth\"\r");
  EXPECT_EQ(FPrompt->Texts(TKind::Information),
            std::vector<std::string>{"Operation is successfully accomplished\n2 tasks added, 0 tasks updated."});
  EXPECT_TRUE(FPrompt->Texts(TKind::Error).empty());
  EXPECT_EQ(TaskCount(), 3);
}
