#pragma once
// A text field with a drop-down button whose drop-down hosts any widget (a
// category tree, a check-list table). The drop-down closes on a click outside
// or on Esc, or when its owner calls CloseUp.
#include <QFrame>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;
class QVBoxLayout;

class TPopupEdit : public QWidget {
  Q_OBJECT
 public:
  explicit TPopupEdit(QWidget* parent = nullptr);
  ~TPopupEdit() override;

  QLineEdit* LineEdit() const { return FEdit; }
  QToolButton* DropButton() const { return FButton; }
  QString Text() const;
  void SetText(const QString& text);
  void SetReadOnly(bool on);

  // The hosted widget (re-parented into the drop-down).
  void SetPopupWidget(QWidget* widget);
  QWidget* PopupWidget() const { return FContent; }
  QFrame* Popup() const { return FPopup; }
  void DropDown();
  void CloseUp();
  bool IsDroppedDown() const;

  // Raised just before the drop-down shows and after it has closed.
  std::function<void()> OnDropDown;
  std::function<void()> OnCloseUp;

 signals:
  void TextEdited(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* FEdit;
  QToolButton* FButton;
  QFrame* FPopup;
  QVBoxLayout* FPopupLayout;
  QPointer<QWidget> FContent;
};
