/*
 * Couples a line edit and an arrow button with a popup frame that shows a hosted widget below the
 * field, or above it where the screen ends. The button, Alt+Down and F4 lead to DropDown, which
 * lets the owner prepare the content, then sizes, places and shows the frame. However the popup
 * gets hidden, its Hide event passes through eventFilter, the one place that raises OnCloseUp.
 */
#include "TPopupEdit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

TPopupEdit::TPopupEdit(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FEdit = new QLineEdit(this);
  layout->addWidget(FEdit, 1);
  FButton = new QToolButton(this);
  FButton->setArrowType(Qt::DownArrow);
  FButton->setFocusPolicy(Qt::NoFocus);
  FButton->setToolTip(tr("Open the list (Alt+Down)"));
  FButton->setAccessibleName(tr("Open the list"));

  layout->addWidget(FButton);
  setFocusProxy(FEdit);
  FPopup = new QFrame(this, Qt::Popup);
  FPopup->setFrameShape(QFrame::StyledPanel);
  FPopupLayout = new QVBoxLayout(FPopup);
  FPopupLayout->setContentsMargins(1, 1, 1, 1);
  FPopup->installEventFilter(this);
  FEdit->installEventFilter(this);
  connect(FButton, &QToolButton::clicked, this, [this] {
    if (IsDroppedDown()) CloseUp();
    else DropDown();
  });
  connect(FEdit, &QLineEdit::textEdited, this, &TPopupEdit::TextEdited);
}

// The popup is a child and is deleted by the base destructor, after this class's own members are
// gone, so its events are detached first.
TPopupEdit::~TPopupEdit() { FPopup->removeEventFilter(this); }

QString TPopupEdit::Text() const { return FEdit->text(); }
void TPopupEdit::SetText(const QString& text) { FEdit->setText(text); }
void TPopupEdit::SetReadOnly(bool on) { FEdit->setReadOnly(on); }

void TPopupEdit::SetPopupWidget(QWidget* widget) {
  if (FContent) FPopupLayout->removeWidget(FContent);
  FContent = widget;
  if (!widget) return;
  widget->setParent(FPopup);
  FPopupLayout->addWidget(widget);
}

bool TPopupEdit::IsDroppedDown() const { return FPopup->isVisible(); }

void TPopupEdit::DropDown() {
  if (IsDroppedDown() || !isEnabled()) return;
  // The owner's handler runs before sizeHint is read, so content it fills in here is what gets
  // measured.
  if (OnDropDown) OnDropDown();
  const QSize hint = FContent ? FContent->sizeHint() : QSize(200, 150);
  // A hint of 300 by 50 on a field 150 wide gives 304 by 120. The 640 cap never makes the popup
  // narrower than the field.
  const int w = std::max(width(), std::min(hint.width() + 4, 640));
  const int h = std::clamp(hint.height() + 4, 120, 320);
  QPoint pos = mapToGlobal(QPoint(0, this->height()));
  if (const QScreen* screen = QGuiApplication::screenAt(pos)) {
    const QRect area = screen->availableGeometry();
    if (pos.y() + h > area.bottom()) pos.setY(mapToGlobal(QPoint(0, 0)).y() - h);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the popup is wider than the screen.
    pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - w)));
  }
  FPopup->setGeometry(QRect(pos, QSize(w, h)));
  FPopup->show();
  if (FContent) FContent->setFocus(Qt::PopupFocusReason);
}

void TPopupEdit::CloseUp() {
  if (IsDroppedDown()) FPopup->hide();
}

bool TPopupEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FPopup && event->type() == QEvent::Hide) {
    if (OnCloseUp) OnCloseUp();
  }
  if (watched == FEdit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) || key->key() == Qt::Key_F4) {
      DropDown();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
