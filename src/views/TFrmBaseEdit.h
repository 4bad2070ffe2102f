#pragma once
// Base of the dialogs that edit one data object in "new" or "edit" mode. The
// OK button is enabled exactly while something was modified.
#include "TFrmBase.h"

class TFrmBaseEdit : public TFrmBase {
  Q_OBJECT
 public:
  static constexpr int ModeEdit = 0;
  static constexpr int ModeNew = 1;

  TFrmBaseEdit(QWidget* owner, int mode);

  int Mode() const { return FMode; }
  bool Modified() const { return FModified; }
  void SetModified(bool value);
  bool ClosedByOk() const { return FClosedByOk; }
  QString BaseCaption() const { return FBaseCaption; }

 protected:
  // Subclasses call Bind at the end of their constructor, once their controls
  // exist: PrepareControls, LoadControls in edit mode, caption, Modified false.
  void Bind();
  void SetBaseCaption(const QString& caption) { FBaseCaption = caption; }
  // Marks the dialog modified whenever an editor below `root` changes.
  void WatchChanges(QWidget* root);

  virtual void Validate(bool& ok, QString& message, bool interactive);
  virtual void PrepareControls() {}
  virtual void LoadControls() {}
  virtual void SaveControls() {}
  virtual QString GetCaption();

  void OkClicked() override;

 private:
  int FMode;
  QString FBaseCaption;
  bool FModified = false;
  bool FClosedByOk = false;
  bool FBinding = false;
};
