/*
 * Drives the edit dialog base through a one-field sample, then the reading and display of
 * durations. The sample copies a caller's string into its field on construction and writes it back
 * when OK passes validation. Placement goes through a file that one dialog writes on closing and
 * the next reads. The placement folder and the format settings are global, so the tests that
 * change them put them back at the end.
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
#include "UserActions.h"

namespace {
// Smallest dialog that uses the hooks of TFrmBaseEdit. The string behind FData belongs to the
// caller and must outlive the dialog.
class TFrmSample : public TFrmBaseEdit {
 public:
  TFrmSample(int mode, QString* data) : TFrmBaseEdit(nullptr, mode), FData(data) {
    setWindowTitle("Sample");
    // FEdit has to exist before anything calls LoadControls, which dereferences it. Binding starts
    // here because virtual calls made in the base constructor would not reach these overrides.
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
  QString* FData;
};
}  // namespace

// OK stays disabled until the text differs from what was loaded. A failed validation shows its
// message, keeps the dialog open and leaves `data` untouched; the same click saves once FValid is
// true.
TEST(DialogBase, CaptionModeAndOkEnabling) {
  QString data = "old";
  TFrmSample edit(TFrmBaseEdit::ModeEdit, &data);
  EXPECT_EQ(edit.windowTitle(), "Sample [ Edit ]");
  EXPECT_EQ(edit.FEdit->text(), "old");
  EXPECT_FALSE(edit.OkButton()->isEnabled());
  UserActions::TypeOver(edit.FEdit, "new");
  EXPECT_TRUE(edit.OkButton()->isEnabled());

  TScriptedPrompt prompt;
  edit.FValid = false;
  QTest::mouseClick(edit.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(edit.ClosedByOk());
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{"Name is missing."}));
  EXPECT_EQ(data, "old");
  edit.FValid = true;
  QTest::mouseClick(edit.OkButton(), Qt::LeftButton);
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
    // The file is not named after TFrmSample. That class declares no Q_OBJECT, so Qt does not
    // report its name as the class name either.
    EXPECT_EQ(dialog.PlacementFileName().toStdString(), (dir.Path() / "TFrmBaseEdit.dsk").string());
  }
  const std::string text = dir.Read("TFrmBaseEdit.dsk");
  EXPECT_NE(text.find("[Default]"), std::string::npos);
  EXPECT_NE(text.find("Width=333"), std::string::npos);
  {
    QString data;
    TFrmSample dialog(TFrmBaseEdit::ModeNew, &data);
    dialog.show();
    EXPECT_EQ(dialog.width(), 333);
    dialog.reject();
  }
  TFrmBase::SetPlacementFolder(QString());
}

// 2.5d is 2.5 × 1440 = 3600 minutes. A minus sign is dropped, an unknown unit counts as minutes,
// and 1.5 without a unit rounds to 2. Text without a number gives no value.
TEST(DurationText, ReadsNumbersAndUnits) {
  const TFormatSettings saved = Format::Settings();
  struct Case {
    const char* text;
    long long minutes;
  };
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
  // The fallback of -1 makes a failed parse differ from the expected 90.
  EXPECT_EQ(ParseDurationText("1,5h").value_or(-1), 90);
  Format::SetSettings(saved);
}

#include "TDurationEdit.h"

// A bare 90 is read as minutes, and opening the list rewrites it as "1.5 hours". Unreadable text
// gives 0 here, where ParseDurationText returns no value.
TEST(DurationEdit, ListAndTexts) {
  TDurationEdit box;
  EXPECT_EQ(box.itemText(0), "0 minutes");
  EXPECT_EQ(box.itemText(6), "1 hour");
  EXPECT_EQ(box.itemText(box.count() - 1), "2 weeks");
  EXPECT_EQ(box.count(), 25);
  UserActions::TypeOver(&box, "90");
  EXPECT_EQ(box.GetMinutes(), 90);
  QTest::keyClick(box.lineEdit(), Qt::Key_F4);  // opens the list
  ASSERT_TRUE(box.view()->isVisible());
  EXPECT_EQ(box.currentText(), "1.5 hours");
  QTest::keyClick(box.view(), Qt::Key_Escape);
  box.SetDays(2.5);
  EXPECT_EQ(box.currentText(), "2.5 days");
  EXPECT_DOUBLE_EQ(box.GetDays(), 2.5);
  UserActions::TypeOver(&box, "abc");
  EXPECT_EQ(box.GetMinutes(), 0);
}
