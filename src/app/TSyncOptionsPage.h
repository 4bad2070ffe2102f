#pragma once
// The "Sync" page of the Options dialog: the CalDAV collection the open list
// syncs with (server or collection URL, user name, password), "Find" to list
// the to-do collections of a server and pick one, "Create..." to make one,
// "Test" to say in plain words whether the server, the log-in and the
// collection work, "Unlink", and the window's choices (sync every N minutes,
// sync after each save). The link is written when the dialog is confirmed.
#include <QWidget>
#include <string>
#include <vector>

struct TCollectionInfo;

class IAppCore;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TSyncController;

class TSyncOptionsPage : public QWidget {
  Q_OBJECT
 public:
  TSyncOptionsPage(IAppCore& dm, TSyncController& sync, QWidget* parent);
  // "Ok": the choices to the settings file, the link and the password.
  void Apply();

  QLabel* TestStatus() const { return FStatus; }
  QComboBox* Collections() const { return FCollections; }

 private:
  void Fill();
  void Find();
  void Create();
  // The collections found, to pick from: "Name  (URL)", the URL as the data.
  void ShowCollections(const std::vector<TCollectionInfo>& collections);
  void Test();
  void Unlink();
  void Say(const QString& text);
  // The collection the page points at: the one picked, else the URL typed.
  QString ChosenCollection() const;

  IAppCore& FDm;
  TSyncController& FSync;
  QLineEdit* FUrl = nullptr;
  QLineEdit* FUser = nullptr;
  QLineEdit* FPassword = nullptr;
  QComboBox* FCollections = nullptr;
  QPushButton* FFind = nullptr;
  QPushButton* FCreate = nullptr;
  QPushButton* FTest = nullptr;
  QPushButton* FUnlink = nullptr;
  QSpinBox* FInterval = nullptr;
  QCheckBox* FAfterSave = nullptr;
  QLabel* FLinked = nullptr;
  QLabel* FStatus = nullptr;
  std::string FLinkedUrl;  // the link as it was when the page was filled
  bool FUnlinked = false;
};
