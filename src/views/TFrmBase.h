#pragma once
// Base of every simple modal dialog: "Ok" (Enter) and "Cancel" (Esc) buttons
// and a window placement remembered in <placement folder>/<class name>.dsk,
// section "Default".
#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

class TFrmBase : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmBase(QWidget* owner = nullptr);
  ~TFrmBase() override;

  // Folder of the placement files (the application's Dsk folder); empty keeps
  // no placement.
  static void SetPlacementFolder(const QString& folder);
  static QString PlacementFolder();
  QString PlacementFileName() const;

  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;

 protected:
  // Where subclasses put their controls, above the buttons.
  QVBoxLayout* Body() const { return FBody; }
  QDialogButtonBox* Buttons() const { return FButtons; }
  // Runs when "Ok" is chosen; the base accepts.
  virtual void OkClicked();

  // Shows with the keyboard focus in the first field (unless a field already
  // has it), never on a button.
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FocusFirstField();
  void RestorePlacement();
  void SavePlacement();

  QVBoxLayout* FBody;
  QDialogButtonBox* FButtons;
  bool FPlacementRestored = false;
};
