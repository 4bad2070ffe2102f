/*
 * Runs a two-way link between one QTextEdit and a set of toolbar widgets. Editor signals lead to
 * SyncToolBar, which reads the format at the cursor into the buttons and boxes. User commands go
 * the other way, mostly as a QTextCharFormat holding a single property that MergeFormat lays over
 * the selection before syncing again. FSyncing marks the first direction, so that a box being
 * updated does not write back into the text. The editor, boxes and actions are held as QPointers
 * and may be absent.
 */
#include "TRichEditController.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include "Clock.h"
#include "FormatSettings.h"

namespace {
// The colour box offers these, in this order.
const std::pair<const char*, QRgb> kColors[] = {{QT_TRANSLATE_NOOP("TRichEditController", "Black"), 0x000000},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Maroon"), 0x800000},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Green"), 0x008000},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Olive"), 0x808000},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Navy"), 0x000080},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Purple"), 0x800080},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Teal"), 0x008080},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Gray"), 0x808080},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Silver"), 0xC0C0C0},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Red"), 0xFF0000},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Lime"), 0x00FF00},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Yellow"), 0xFFFF00},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Blue"), 0x0000FF},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Fuchsia"), 0xFF00FF},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "Aqua"), 0x00FFFF},
                                                {QT_TRANSLATE_NOOP("TRichEditController", "White"), 0xFFFFFF}};

QIcon Swatch(QColor color) {
  QPixmap pixmap(12, 12);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// The family a stored font name stands for.
QString ShownFamily(QString family) {
  if (family == "MS Sans Serif") return "Microsoft Sans Serif";
  return family;
}
}  // namespace

TRichEditController::TRichEditController(QObject* parent) : QObject(parent) {}

TRichEditController::~TRichEditController() {
  if (FEdit) FEdit->removeEventFilter(this);
}

// Moves the controller to another editor. The old one's filter and connections go first, so it can
// no longer drive the toolbar. A null editor leaves the controls disabled with their last values.
void TRichEditController::SetRichEdit(QTextEdit* edit) {
  if (FEdit) {
    FEdit->removeEventFilter(this);
    for (const auto& c : FEditConnections) disconnect(c);
  }
  FEditConnections.clear();
  FEdit = edit;
  if (edit) {
    edit->installEventFilter(this);
    FEditConnections.push_back(connect(edit, &QTextEdit::cursorPositionChanged, this, &TRichEditController::SyncToolBar));
    FEditConnections.push_back(connect(edit, &QTextEdit::currentCharFormatChanged, this, &TRichEditController::SyncToolBar));
    FEditConnections.push_back(connect(edit, &QTextEdit::selectionChanged, this, &TRichEditController::SyncToolBar));
    // The QPointer is already null when destroyed is emitted, so EnableActions sees no editor and
    // greys the controls out.
    FEditConnections.push_back(connect(edit, &QObject::destroyed, this, [this] {
      FEditConnections.clear();
      EnableActions();
    }));
  }
  SyncToolBar();
}

void TRichEditController::SetFontNameCombo(QFontComboBox* box) {
  FFontName = box;
  if (!box) return;
  // Unlike activated, currentFontChanged also fires when the program sets the font, as SyncToolBar
  // does. Without the FSyncing test, moving the cursor could write the shown family into the text.
  connect(box, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    if (FSyncing || !FEdit) return;
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    MergeFormat(f);
  });
}

void TRichEditController::SetColorCombo(QComboBox* box) {
  FColor = box;
  if (!box) return;
  box->clear();
  // The colour goes in as item data, which SyncToolBar later searches. QColor ignores the missing
  // alpha bits of these values, so 0xC0C0C0 becomes an opaque light grey.
  for (const auto& [name, rgb] : kColors) box->addItem(Swatch(QColor(rgb)), tr(name), QColor(rgb));
  connect(box, &QComboBox::activated, this, [this](int index) {
    if (FSyncing || !FColor || index < 0) return;
    SetSelectionColor(FColor->itemData(index).value<QColor>());
  });
}

void TRichEditController::SetFontSizeCombo(QComboBox* box) {
  FFontSize = box;
  if (!box) return;
  box->clear();
  for (int size = 5; size <= 44; ++size) box->addItem(QString::number(size));
  connect(box, &QComboBox::textActivated, this, [this](const QString& text) {
    // Text that is no number converts to 0 and is dropped along with zero and negative sizes,
    // while 10.5 passes.
    if (FSyncing || !FEdit || text.toDouble() <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(text.toDouble());
    MergeFormat(f);
  });
}

// Puts an action into its slot and links it to a command. The previous action's links to this
// controller are cut first, so setting the same action twice does not run the command twice. The
// lambda tests FEdit because the toggle commands use it unchecked.
void TRichEditController::Hook(QAction* action, QPointer<QAction>& slot, void (TRichEditController::*command)()) {
  if (slot) disconnect(slot, nullptr, this, nullptr);
  slot = action;
  if (action && command)
    connect(action, &QAction::triggered, this, [this, command] {
      if (FEdit) (this->*command)();
    });
  EnableActions();
}

void TRichEditController::SetAction_Bold(QAction* a) { Hook(a, FBold, &TRichEditController::ToggleBold); }
void TRichEditController::SetAction_Italic(QAction* a) { Hook(a, FItalic, &TRichEditController::ToggleItalic); }
void TRichEditController::SetAction_Underline(QAction* a) { Hook(a, FUnderline, &TRichEditController::ToggleUnderline); }
void TRichEditController::SetAction_Bullets(QAction* a) { Hook(a, FBullets, &TRichEditController::ToggleBullets); }
void TRichEditController::SetAction_FontSizeUp(QAction* a) { Hook(a, FSizeUp, &TRichEditController::FontSizeUp); }
void TRichEditController::SetAction_FontSizeDown(QAction* a) { Hook(a, FSizeDown, &TRichEditController::FontSizeDown); }
void TRichEditController::SetAction_AlignLeft(QAction* a) {
  // Hook gets no command, since Align takes an argument. It must run before the connect below:
  // when the same action is set again, its disconnect would cut a link made earlier.
  Hook(a, FLeft, nullptr);
  // AlignAbsolute makes left mean the left edge even in right-to-left text, where plain AlignLeft
  // would be mirrored.
  if (a) connect(a, &QAction::triggered, this, [this] { Align(Qt::AlignLeft | Qt::AlignAbsolute); });
}
void TRichEditController::SetAction_AlignCenter(QAction* a) {
  Hook(a, FCenter, nullptr);
  if (a) connect(a, &QAction::triggered, this, [this] { Align(Qt::AlignHCenter); });
}
void TRichEditController::SetAction_AlignRight(QAction* a) {
  Hook(a, FRight, nullptr);
  if (a) connect(a, &QAction::triggered, this, [this] { Align(Qt::AlignRight | Qt::AlignAbsolute); });
}

void TRichEditController::EnableActions() {
  const bool on = FEdit != nullptr && FEdit->isEnabled();
  for (const QPointer<QAction>& a : {FBold, FItalic, FUnderline, FBullets, FSizeUp, FSizeDown, FLeft, FCenter, FRight})
    if (a) a->setEnabled(on);
  for (QWidget* w : {static_cast<QWidget*>(FFontName.data()), static_cast<QWidget*>(FColor.data()),
                     static_cast<QWidget*>(FFontSize.data())})
    if (w) w->setEnabled(on);
}

double TRichEditController::SelectionSize() const {
  if (!FEdit) return 0;
  const double size = FEdit->currentCharFormat().fontPointSize();
  // The character format reports 0 when the text carries no point size of its own.
  return size > 0 ? size : FEdit->document()->defaultFont().pointSizeF();
}

void TRichEditController::SyncToolBar() {
  EnableActions();
  if (!FEdit) return;
  // The flag is for the boxes. The buttons do not need it: setChecked emits toggled but not
  // triggered, so no command runs.
  FSyncing = true;
  const QTextCharFormat f = FEdit->currentCharFormat();
  auto check = [](const QPointer<QAction>& a, bool on) {
    if (a) a->setChecked(on);
  };
  check(FBold, f.fontWeight() >= QFont::Bold);
  check(FItalic, f.fontItalic());
  check(FUnderline, f.fontUnderline());
  const Qt::Alignment a = FEdit->alignment();
  // Exactly one of the three alignment states comes out true. Justified text matches neither test
  // and shows as left.
  const bool right = (a & Qt::AlignRight) && !(a & Qt::AlignHCenter);
  const bool center = (a & Qt::AlignHCenter) != 0;
  check(FLeft, !right && !center);
  check(FCenter, center);
  check(FRight, right);
  check(FBullets, FEdit->textCursor().currentList() != nullptr);
  if (FFontSize) {
    // Size 12 becomes "12" and is found at index 7 of the list from 5 to 44. A size of 10.5 is not
    // listed and goes into an editable box as text.
    const int index = FFontSize->findText(QString::number(SelectionSize()));
    if (index >= 0) FFontSize->setCurrentIndex(index);
    else FFontSize->setEditText(FFontSize->isEditable() ? QString::number(SelectionSize()) : QString());
  }
  if (FFontName) {
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? FEdit->document()->defaultFont().family() : families.first();
    FFontName->setCurrentFont(QFont(ShownFamily(family)));
  }
  if (FColor) {
    // No brush means the text has no colour of its own and takes the palette's. A colour outside
    // the sixteen gives index -1, which leaves the box without a choice.
    const QColor color = f.foreground().style() == Qt::NoBrush ? FEdit->palette().text().color() : f.foreground().color();
    const int index = FColor->findData(color);
    FColor->setCurrentIndex(index);
  }
  FSyncing = false;
}

// With a selection the format applies to it; without one it becomes the
// format of what is typed next, the text around the cursor keeps its own.
void TRichEditController::MergeFormat(const QTextCharFormat& format) {
  // With nothing selected this is the format of what is typed next; the
  // word at the caret stays as it is, as in every word processor.
  FEdit->mergeCurrentCharFormat(format);
  SyncToolBar();
}

// The new state comes from the format at the cursor and goes over the whole selection, so mixed
// text becomes uniform. Only the weight is set in f, so the merge leaves other formatting alone.
// Weights above bold count as bold.
void TRichEditController::ToggleBold() {
  QTextCharFormat f;
  f.setFontWeight(FEdit->currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
  MergeFormat(f);
}

void TRichEditController::ToggleItalic() {
  QTextCharFormat f;
  f.setFontItalic(!FEdit->currentCharFormat().fontItalic());
  MergeFormat(f);
}

void TRichEditController::ToggleUnderline() {
  QTextCharFormat f;
  f.setFontUnderline(!FEdit->currentCharFormat().fontUnderline());
  MergeFormat(f);
}

void TRichEditController::ToggleBullets() {
  QTextCursor cursor = FEdit->textCursor();
  if (QTextList* list = cursor.currentList()) {
    // Every selected paragraph leaves the list.
    const int end = cursor.selectionEnd();
    // The walk takes in every paragraph that starts at or before the selection's end: with
    // paragraphs at 0, 6 and 12, a selection from 2 to 12 covers all three. The list is looked up
    // per paragraph, as a selection may span several.
    QTextBlock block = FEdit->document()->findBlock(cursor.selectionStart());
    while (block.isValid() && block.position() <= end) {
      if (QTextList* l = block.textList()) l->remove(block);
      QTextCursor c(block);
      QTextBlockFormat format = c.blockFormat();
      // Qt adds the list's indent to a paragraph taken out of it, so the indent is set back to
      // zero.
      format.setIndent(0);
      c.setBlockFormat(format);
      block = block.next();
    }
    (void)list;
  } else {
    cursor.createList(QTextListFormat::ListDisc);
  }
  SyncToolBar();
}

void TRichEditController::FontSizeUp() {
  QTextCharFormat f;
  f.setFontPointSize(SelectionSize() + 1);
  MergeFormat(f);
}

void TRichEditController::FontSizeDown() {
  const double size = SelectionSize();
  // A step never goes under 1 point: 2 becomes 1, while 1.5 stays.
  if (size < 2) return;
  QTextCharFormat f;
  f.setFontPointSize(size - 1);
  MergeFormat(f);
}

void TRichEditController::Align(Qt::Alignment alignment) {
  if (!FEdit) return;
  FEdit->setAlignment(alignment);
  SyncToolBar();
}

void TRichEditController::SetSelectionColor(const QColor& color) {
  if (!FEdit || !color.isValid()) return;
  QTextCharFormat f;
  f.setForeground(color);
  MergeFormat(f);
}

void TRichEditController::InsertDateTime() {
  // Tested before the clipboard is touched, because the date text replaces its content. Going
  // through paste makes the text enter the way other pasted text does, replacing a selection.
  if (!FEdit || FEdit->isReadOnly()) return;
  const TDateTime now = Clock::Now();
  const QString text = QString::fromStdString(Format::ShortDate(now) + " " + Format::LongTime(now));
  QApplication::clipboard()->setText(text);
  FEdit->paste();
}

bool TRichEditController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FEdit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out. With Shift, Ctrl or Alt held, F5 goes on to the editor; plain
    // F5 is consumed even when InsertDateTime declines.
    if (key->key() == Qt::Key_F5 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      InsertDateTime();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
