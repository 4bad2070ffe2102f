#include "TNoteEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
std::vector<std::string> SplitLines(const QString& text) {
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}
}  // namespace

TNoteEditor::TNoteEditor(QWidget* parent, bool withToolBar) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FEdit = new QTextEdit(this);
  FEdit->setAcceptRichText(true);
  FEdit->setTabChangesFocus(true);
  if (withToolBar) {
    FBar = new QToolBar(this);
    FBar->setIconSize(QSize(16, 16));
    FFontName = new QFontComboBox(FBar);
    FFontName->setToolTip("Font");
    FFontName->setFocusPolicy(Qt::ClickFocus);
    FBar->addWidget(FFontName);
    FFontSize = new QComboBox(FBar);
    FFontSize->setToolTip("Font Size");
    FFontSize->setFocusPolicy(Qt::ClickFocus);
    for (int size = 5; size <= 44; ++size) FFontSize->addItem(QString::number(size));
    FBar->addWidget(FFontSize);
    QAction* colour = FBar->addAction("Colour");
    colour->setToolTip("Font Colour");
    connect(colour, &QAction::triggered, this, [this] {
      const QColor c = QColorDialog::getColor(FEdit->textColor(), this, "Font Colour");
      if (!c.isValid()) return;
      QTextCharFormat f;
      f.setForeground(c);
      MergeFormat(f);
    });
    FBar->addSeparator();
    auto toggle = [this](const QString& text, const QString& tip, QKeySequence key) {
      QAction* a = FBar->addAction(text);
      a->setToolTip(tip);
      a->setCheckable(true);
      if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      }
      return a;
    };
    FBold = toggle("B", "Bold", QKeySequence::Bold);
    QFont bold = FBold->font();
    bold.setBold(true);
    FBold->setFont(bold);
    FItalic = toggle("I", "Italic", QKeySequence::Italic);
    QFont italic = FItalic->font();
    italic.setItalic(true);
    FItalic->setFont(italic);
    FUnderline = toggle("U", "Underline", QKeySequence::Underline);
    QFont underline = FUnderline->font();
    underline.setUnderline(true);
    FUnderline->setFont(underline);
    FBar->addSeparator();
    FLeft = toggle("Left", "Align Left", {});
    FCenter = toggle("Center", "Align Center", {});
    FRight = toggle("Right", "Align Right", {});
    auto* align = new QActionGroup(this);
    for (QAction* a : {FLeft, FCenter, FRight}) align->addAction(a);
    FBullets = toggle("Bullets", "Bullets", {});
    QAction* up = FBar->addAction("A+");
    up->setToolTip("Font Size Up");
    QAction* down = FBar->addAction("A-");
    down->setToolTip("Font Size Down");
    layout->addWidget(FBar);

    connect(FBold, &QAction::triggered, this, [this](bool on) {
      QTextCharFormat f;
      f.setFontWeight(on ? QFont::Bold : QFont::Normal);
      MergeFormat(f);
    });
    connect(FItalic, &QAction::triggered, this, [this](bool on) {
      QTextCharFormat f;
      f.setFontItalic(on);
      MergeFormat(f);
    });
    connect(FUnderline, &QAction::triggered, this, [this](bool on) {
      QTextCharFormat f;
      f.setFontUnderline(on);
      MergeFormat(f);
    });
    connect(FLeft, &QAction::triggered, this, [this] { FEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(FCenter, &QAction::triggered, this, [this] { FEdit->setAlignment(Qt::AlignHCenter); });
    connect(FRight, &QAction::triggered, this, [this] { FEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(FBullets, &QAction::triggered, this, [this](bool on) {
      QTextCursor cursor = FEdit->textCursor();
      if (on) {
        cursor.createList(QTextListFormat::ListDisc);
      } else if (QTextList* list = cursor.currentList()) {
        list->remove(cursor.block());
        QTextBlockFormat block = cursor.blockFormat();
        block.setIndent(0);
        cursor.setBlockFormat(block);
      }
    });
    auto resize = [this](int delta) {
      const double size = FEdit->currentCharFormat().fontPointSize() > 0 ? FEdit->currentCharFormat().fontPointSize()
                                                                          : FEdit->font().pointSizeF();
      if (delta < 0 && size < 2) return;
      QTextCharFormat f;
      f.setFontPointSize(size + delta);
      MergeFormat(f);
    };
    connect(up, &QAction::triggered, this, [resize] { resize(1); });
    connect(down, &QAction::triggered, this, [resize] { resize(-1); });
    connect(FFontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
      if (FSyncing) return;
      QTextCharFormat f;
      f.setFontFamilies({font.family()});
      MergeFormat(f);
    });
    connect(FFontSize, &QComboBox::currentTextChanged, this, [this](const QString& text) {
      if (FSyncing || text.toDouble() <= 0) return;
      QTextCharFormat f;
      f.setFontPointSize(text.toDouble());
      MergeFormat(f);
    });
    connect(FEdit, &QTextEdit::cursorPositionChanged, this, &TNoteEditor::SyncToolBar);
    connect(FEdit, &QTextEdit::currentCharFormatChanged, this, &TNoteEditor::SyncToolBar);
  }
  layout->addWidget(FEdit, 1);
}

void TNoteEditor::MergeFormat(const QTextCharFormat& format) {
  QTextCursor cursor = FEdit->textCursor();
  if (!cursor.hasSelection()) cursor.select(QTextCursor::WordUnderCursor);
  cursor.mergeCharFormat(format);
  FEdit->mergeCurrentCharFormat(format);
  FEdit->setFocus();
}

void TNoteEditor::SyncToolBar() {
  if (!FBar) return;
  FSyncing = true;
  const QTextCharFormat f = FEdit->currentCharFormat();
  FBold->setChecked(f.fontWeight() >= QFont::Bold);
  FItalic->setChecked(f.fontItalic());
  FUnderline->setChecked(f.fontUnderline());
  const Qt::Alignment a = FEdit->alignment();
  FLeft->setChecked(a & Qt::AlignLeft);
  FCenter->setChecked(a & Qt::AlignHCenter);
  FRight->setChecked(a & Qt::AlignRight);
  FBullets->setChecked(FEdit->textCursor().currentList() != nullptr);
  const int index = FFontSize->findText(QString::number(int(f.fontPointSize() > 0 ? f.fontPointSize() : FEdit->font().pointSizeF())));
  if (index >= 0) FFontSize->setCurrentIndex(index);
  if (!f.fontFamilies().toStringList().isEmpty()) FFontName->setCurrentFont(QFont(f.fontFamilies().toStringList().first()));
  FSyncing = false;
}

void TNoteEditor::LoadRichLines(QTextEdit* edit, const std::vector<std::string>& lines) {
  QString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromStdString(lines[i]);
  }
  if (Qt::mightBeRichText(text)) edit->setHtml(text);
  else edit->setPlainText(text);
}

std::vector<std::string> TNoteEditor::RichLines(const QTextEdit* edit) {
  if (edit->document()->isEmpty()) return {};
  return SplitLines(edit->toHtml());
}

std::vector<std::string> TNoteEditor::PlainLines(const QTextEdit* edit) { return SplitLines(edit->toPlainText()); }
