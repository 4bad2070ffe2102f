#pragma once
// The task editor: six pages ("General", "Reminder", "Resources",
// "Hyperlink", "Note", "Info") over a TTaskDataObject. The controls keep each
// other consistent (due date and recurrence, reminder kinds, status and
// percent complete), are checked before the dialog closes and are copied into
// the data object on OK. Ctrl+Enter runs OK unless a note editor has the focus.
#include <QStringList>
#include <memory>

#include "TFrmBaseEdit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCategoryTreeView;
class TDateBox;
class TFrmCategoryTree;
class TTMCategoryEditController;
class TTMCategoryTreeController;
class TDurationEdit;
class TFrmSelectResource;
class TNoteEditor;
class TPopupEdit;
class TSoundPlayer;
class TTMTaskEditController;
class TTableCheckController;
class TTableCheckData;
class TTimeBox;
struct TTaskDataObject;

class TFrmTask : public TFrmBaseEdit {
  Q_OBJECT
 public:
  TFrmTask(QWidget* owner, int mode, TTaskDataObject& data, TTMTaskEditController& controller);
  ~TFrmTask() override;

  TTaskDataObject& Data() const { return FData; }
  QTabWidget* Pages() const { return FPages; }
  // The category chosen in the drop-down (GUID text), empty for none.
  std::string CategoryId() const { return FCategoryId; }
  void SelectCategory(const std::string& identifier);
  QStringList EMailHistory() const { return FEMailHistory; }
  // Confirms the e-mail text: it joins the recent list (at most 10 entries).
  void ConfirmEMail();
  // Runs "Ok" as Ctrl+Enter does.
  void CtrlEnter();

  // Controls, by form name.
  QLineEdit* eName;
  QComboBox* ePriority;
  TPopupEdit* eCategory;
  // The category picker in the drop-down and its tree.
  TFrmCategoryTree* FrmCategoryTree;
  TCategoryTreeView* CategoryTree;
  TTMCategoryTreeController& CategoryController() const { return *FCategoryController; }
  QTextEdit* eNoteSmall;
  QComboBox* eStatus;
  QSpinBox* eComplete;
  QToolButton* bCheck;
  TDurationEdit* eEstimatedTime;
  TDurationEdit* eActualTime;
  QCheckBox* eIsDueDate;
  QRadioButton* erOnce;
  TDateBox* eDueDate;
  TTimeBox* eDueTime;
  QRadioButton* erReccurence;
  QLineEdit* eNextDueDate;
  QToolButton* bNextDueDateEdit;
  QToolButton* bNextDueDateInfo;
  QCheckBox* eIsReminder;
  QRadioButton* rReminderOnce;
  TDateBox* eReminderDate;
  TTimeBox* eReminderTime;
  QRadioButton* rReminderRelative;
  QSpinBox* eRemindRelativeValue;
  QComboBox* eRemindRelativeKind;
  QLineEdit* eReminderFile;
  QToolButton* bReminderFileBrowse;
  QToolButton* bReminderFilePlay;
  TPopupEdit* eReminderEMail;
  QCheckBox* chReminderMsgBox;
  QTableView* GridAssign;
  QLineEdit* eFileURL;
  QToolButton* bFileURLBrowse;
  QToolButton* bFileURLOpen;
  TNoteEditor* eNoteEditor;
  QTextEdit* eNote;
  QLabel* lDateCreated;
  QLabel* lDateOpened;
  QLabel* lDateCompleted;
  QLabel* lDateModified;
  QWidget* tabGeneral;
  QWidget* tabReminder;
  QWidget* tabResources;
  QWidget* tabFileURL;
  QWidget* tabNote;
  QWidget* tabInfo;

 protected:
  void Validate(bool& ok, QString& message, bool interactive) override;
  void PrepareControls() override;
  void LoadControls() override;
  void SaveControls() override;
  QString GetCaption() override;
  void OkClicked() override;
  void done(int result) override;

 private:
  // Page building.
  void BuildGeneralPage();
  void BuildReminderPage();
  void BuildResourcesPage();
  void BuildHyperlinkPage();
  void BuildNotePage();
  void BuildInfoPage();
  void BuildCategoryTree();
  void ConnectReactions();
  // Reactions.
  void UpdateDueDateControls();
  void UpdateReminderControls();
  void OnceClicked();
  void RecurrenceClicked();
  void EditNextDueDate();
  void ShowRuleInfo();
  void ReminderSwitched();
  void StatusChosen();
  void PercentChangedByUser();
  void MirrorNote(QTextEdit* from, QTextEdit* to);
  void BrowseSound();
  void PlaySound();
  void BrowseDocument();
  void OpenDocument();
  void CategoryDropDown();
  void CategoryPicked(const std::string& identifier);
  void CategoryCloseUp();
  void EMailDropDown();
  void EMailRowsChanged();
  bool IsNoteEditorFocused() const;
  bool IsDropDownOpen() const;
  // Dialog memory.
  void RestoreMemory();
  void SaveMemory();

  TTaskDataObject& FData;
  TTMTaskEditController& FController;
  QTabWidget* FPages;
  std::string FCategoryId;
  std::unique_ptr<TTMCategoryEditController> FCategoryEdit;
  TTMCategoryTreeController* FCategoryController;
  std::unique_ptr<TTableCheckController> FResourceGrid;
  std::unique_ptr<TTableCheckController> FEMailGrid;
  std::unique_ptr<TTableCheckData> FEMailRows;
  TFrmSelectResource* FEMailPicker = nullptr;
  TSoundPlayer* FPlayer = nullptr;
  QStringList FEMailHistory;
  bool FLoading = false;
  bool FMirroring = false;
  bool FStatusReacting = false;
};
