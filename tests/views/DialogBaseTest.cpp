/*
 * Checks the base of the edit dialogs, the parsing of duration texts and the duration box. A
 * sample dialog with one text field loads from and saves to a string that the test owns, so a test
 * can see exactly when the dialog stores. The placement folder and the format settings are shared
 * by the whole program, so the tests that change them put them back at their end.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DurationText.h"
#include "FormatSettings.h"
#include "ScriptedPrompt.h"
#include "TFrmBaseEdit.h"
#include "TempDir.h"

namespace {
class TFrmSample : public TFrmBaseEdit {
 public:
  // Bind() runs last because LoadControls() writes to FEdit, which must exist by then. The tests
  // expect the loaded text and the mode in the caption right after construction.
  TFrmSample(int mode, QString* data) : TFrmBaseEdit(nullptr, mode), FData(data) {
    setWindowTitle("Sample");
    FEdit = new QLineEdit(this);
    Body()->addWidget(FEdit);
    WatchChanges(this);
    Bind();
  }
  QLineEdit* FEdit;
  bool FValid = true;

 protected:
  void LoadControls() override { FEdit->setText(*FData); }
  void SaveControls() override { *FData = FEdit->text(); }
  void Validate(bool& ok, QString& message, bool) override {
    ok = FValid;
    message = "Name is missing.";
  }

 private:
  // Not owned: the string must outlive the dialog, which writes through this pointer on a
  // successful Ok.
  QString* FData;
};
}  // namespace

TEST(DialogBase, CaptionModeAndOkEnabling) {
  QString data = "old";
  TFrmSample edit(TFrmBaseEdit::ModeEdit, &data);
  EXPECT_EQ(edit.windowTitle(), "Sample [ Edit ]");
  EXPECT_EQ(edit.FEdit->text(), "old");
  EXPECT_FALSE(edit.OkButton()->isEnabled());
  edit.FEdit->setFocus();
  edit.FEdit->selectAll();
  edit.FEdit->insert("new");
  emit edit.FEdit->textEdited("new");
  EXPECT_TRUE(edit.OkButton()->isEnabled());

  TScriptedPrompt prompt;
  edit.FValid = false;
  edit.OkButton()->click();
  EXPECT_FALSE(edit.ClosedByOk());
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"Name is missing."}));
  // A refused Ok must leave the caller's string as it was.
  EXPECT_EQ(data, "old");
  edit.FValid = true;
  edit.OkButton()->click();
  EXPECT_TRUE(edit.ClosedByOk());
  EXPECT_EQ(data, "new");

  QString none;
  TFrmSample created(TFrmBaseEdit::ModeNew, &none);
  EXPECT_EQ(created.windowTitle(), "Sample [ New ]");
  EXPECT_EQ(created.FEdit->text(), "");
}

TEST(DialogBase, PlacementFileKeepsTheGeometry) {
  TTempDir dir;
  TFrmBase::SetPlacementFolder(QString::fromStdString(dir.Path().string()));
  {
    QString data;
    TFrmSample dialog(TFrmBaseEdit::ModeNew, &data);
    dialog.show();
    dialog.setGeometry(40, 50, 333, 222);
    dialog.reject();
    // The sample declares no Q_OBJECT, so its meta-object is that of a base class. The file
    // expected here carries the base's name too.
    EXPECT_EQ(dialog.PlacementFileName().toStdString(), (dir.Path() / "TFrmBaseEdit.dsk").string());
  }
  const std::string text = dir.Read("TFrmBaseEdit.dsk");
  EXPECT_NE(text.find("[Default]"), std::string::npos);
  EXPECT_NE(text.find("Width=333"), std::string::npos);
  {
    QString data;
    TFrmSample dialog(TFrmBaseEdit::ModeNew, &data);
    dialog.show();
    // No size is set on this second dialog, so 333 can only come from the file.
    EXPECT_EQ(dialog.width(), 333);
    dialog.reject();
  }
  TFrmBase::SetPlacementFolder(QString());
}

TEST(DurationText, ReadsNumbersAndUnits) {
  const TFormatSettings saved = Format::Settings();
  struct Case {
    const char* text;
    long long minutes;
  };
  // A bare number counts as minutes and so does an unknown unit. 2.5d is 2.5 * 1440 = 3600, the
  // sign of -2h is dropped, and 1.5 gives 2.
  const Case cases[] = {{"90", 90}, {"1m", 1}, {"3h", 180}, {"2.5d", 3600}, {"2w", 20160},
                        {"-2h", 120}, {" 4 Hours ", 240}, {"7 parsecs", 7}, {"1.5", 2}};
  for (const auto& c : cases) {
    const auto v = ParseDurationText(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.minutes) << c.text;
  }
  EXPECT_FALSE(ParseDurationText("abc").has_value());
  EXPECT_FALSE(ParseDurationText("").has_value());
  TFormatSettings comma = saved;
  comma.DecimalSeparator = ',';
  Format::SetSettings(comma);
  EXPECT_EQ(ParseDurationText("1,5h").value_or(-1), 90);
  Format::SetSettings(saved);
}

#include "TDurationEdit.h"

TEST(DurationEdit, ListAndTexts) {
  TDurationEdit box;
  EXPECT_EQ(box.itemText(0), "0 minutes");
  EXPECT_EQ(box.itemText(6), "1 hour");
  EXPECT_EQ(box.itemText(box.count() - 1), "2 weeks");
  EXPECT_EQ(box.count(), 25);
  box.setEditText("90");
  EXPECT_EQ(box.GetMinutes(), 90);
  box.showPopup();
  // Opening the list rewrites the typed text in the largest fitting wording: 90 minutes become 1.5
  // hours.
  EXPECT_EQ(box.currentText(), "1.5 hours");
  box.hidePopup();
  box.SetDays(2.5);
  EXPECT_EQ(box.currentText(), "2.5 days");
  EXPECT_DOUBLE_EQ(box.GetDays(), 2.5);
  box.setEditText("abc");
  // A text that can't be read counts as zero minutes.
  EXPECT_EQ(box.GetMinutes(), 0);
}
