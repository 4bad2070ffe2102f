#pragma once
// The Options dialog: every application setting on six pages (General,
// Appearance, Tasks List, SMTP, FTP, E-Mail) and the password protection of
// the open database. Nothing is applied until "Ok": Apply then hands every
// field to the settings' setters (each changed group is notified once) and the
// protection to the kernel. "Test..." sends a test message with the SMTP
// values as typed. The last page shown is kept with the dialog's placement.
#include <QString>
#include <functional>
#include <vector>

#include "DistributionOptions.h"
#include "TFrmBase.h"

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class THotKeyBindings;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TTMApplicationPropManager;
class TTMFacade;

class TFrmOptions : public TFrmBase {
  Q_OBJECT
 public:
  // The proxy kinds in the order the "Type:" list shows them.
  static const std::vector<int>& ProxyKindOrder();

  // Fills every field from the settings and the protection from the kernel.
  TFrmOptions(TTMApplicationPropManager& settings, TTMFacade& kernel, QWidget* owner = nullptr);
  ~TFrmOptions() override;

  // The settings part of "Ok", in the dialog's order, without saving: the
  // general settings, then the rest. Protection is applied between the two
  // by ApplyProtection.
  void ApplyGeneral();
  void ApplyRest();
  // Hands the protection box and a new password to the kernel; true when
  // something changed (the database must be saved then).
  bool ApplyProtection();

  // What the test message starts from (trusted certificates, time-outs); the
  // typed values replace host, port, authentication, user, password and sender.
  std::function<TSmtpOptions()> SmtpTemplate;
  // The options "Test..." sends with.
  TSmtpOptions TypedSmtpOptions() const;
  void RunSmtpTest();
  // Shows beside each hot key whether it works as the settings stand.
  void ShowHotKeyStates(const THotKeyBindings& bindings);

  QTabWidget* Pages() const { return FPages; }
  QLabel* TestStatus() const { return FTestStatus; }
  bool HasNewPassword() const { return !FNewPassword.isEmpty(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QWidget* BuildGeneral();
  QWidget* BuildAppearance();
  QWidget* BuildTasksList();
  QWidget* BuildSmtp();
  QWidget* BuildFtp();
  QWidget* BuildEMail();
  QWidget* BuildHotKeys();
  void Fill();
  void UpdateEnabling();
  void ProtectionToggled(bool on);
  void ChangePassword();

  TTMApplicationPropManager& FSettings;
  TTMFacade& FKernel;
  QTabWidget* FPages = nullptr;
  // General.
  QCheckBox* FAutoRun = nullptr;
  QCheckBox* FMinimized = nullptr;
  QCheckBox* FProtection = nullptr;
  QPushButton* FChangePassword = nullptr;
  QSpinBox* FAutoSave = nullptr;
  QCheckBox* FMinimizeByEsc = nullptr;
  QComboBox* FReminderAlert = nullptr;
  // Hot Keys.
  QCheckBox* FGlobalHotKeys = nullptr;
  QKeySequenceEdit* FHotKeyEdits[3] = {};
  QLabel* FHotKeyStates[3] = {};
  // Appearance.
  QComboBox* FLookAndFeel = nullptr;
  QCheckBox* FNativeStyle = nullptr;
  // Tasks List.
  QSpinBox* FRowHeight = nullptr;
  QCheckBox* FCrossOut = nullptr;
  QCheckBox* FPlainNotes = nullptr;
  // SMTP.
  QLineEdit* FSmtpHost = nullptr;
  QComboBox* FSmtpAuth = nullptr;
  QLineEdit* FSmtpUser = nullptr;
  QLineEdit* FSmtpPassword = nullptr;
  QSpinBox* FSmtpPort = nullptr;
  QCheckBox* FSmtpAllowPlain = nullptr;
  QLabel* FSmtpPlainWarning = nullptr;
  QLineEdit* FSenderName = nullptr;
  QLineEdit* FSenderEMail = nullptr;
  QPushButton* FTest = nullptr;
  QLabel* FTestStatus = nullptr;
  // FTP.
  QLineEdit* FFtpHost = nullptr;
  QLineEdit* FFtpUser = nullptr;
  QLineEdit* FFtpPassword = nullptr;
  QLineEdit* FFtpOutdir = nullptr;
  QCheckBox* FSendNotify = nullptr;
  QLineEdit* FHttpAddress = nullptr;
  QCheckBox* FProxyUsing = nullptr;
  QLineEdit* FProxyHost = nullptr;
  QSpinBox* FProxyPort = nullptr;
  QLineEdit* FProxyUser = nullptr;
  QLineEdit* FProxyPassword = nullptr;
  QComboBox* FProxyType = nullptr;
  // E-Mail: one box per task column, in column order.
  std::vector<QCheckBox*> FColumns;

  QString FNewPassword;  // set through the new-password dialog
  bool FTesting = false;
};
