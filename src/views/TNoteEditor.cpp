/*
 * Builds a note editor from a text edit, an optional formatting toolbar and a controller that
 * applies the commands. The constructor creates the widgets and stores the actions by name, and
 * BindToolBar then hands them to a controller, either the built-in one or one supplied by the
 * caller. The static helpers convert between a text edit and the list of lines in which notes are
 * passed around, as HTML or as plain text.
 */
#include "TNoteEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "TNoteTextEdit.h"
#include "TRichEditController.h"

namespace {
// Empty text gives no lines at all, not one empty line. Otherwise empty parts are kept, so "a", a
// line break and nothing more gives "a" and "", and joining with line breaks restores the text.
std::vector<std::string> SplitLines(const QString& text) {
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

QAction* Toggle(QToolBar* bar, const QString& name, const QString& text, const QString& tip, QKeySequence key = {}) {
  QAction* a = bar->addAction(text);
  a->setObjectName(name);
  a->setToolTip(tip);
  a->setCheckable(true);
  if (!key.isEmpty()) {
    a->setShortcut(key);
    // This context fires only while the focus is in a widget that holds the action or in one of
    // its children. That is why the constructor also adds these actions to the editor itself: the
    // toolbar alone would not cover typing in the note.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  return a;
}

void Styled(QAction* a, void (QFont::*set)(bool)) {
  QFont f = a->font();
  (f.*set)(true);
  a->setFont(f);
}
}  // namespace

// The edit, the controller and the toolbar are created with this widget as parent, so Qt deletes
// them with it. Without a toolbar, FBar stays unset and BindToolBar connects only the text edit.
TNoteEditor::TNoteEditor(QWidget* parent, bool withToolBar) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FEdit = new TNoteTextEdit(this);
  FController = new TRichEditController(this);
  if (withToolBar) {
    FBar = new QToolBar(this);
    FBar->setObjectName("NoteToolBar");
    FBar->setIconSize(QSize(16, 16));
    auto* fontName = new QFontComboBox(FBar);
    fontName->setObjectName("FontNameCombo");
    fontName->setToolTip(tr("Font"));
    fontName->setAccessibleName(fontName->toolTip());
    // Click focus keeps the combo out of the Tab order, so Tab does not stop in the toolbar.
    fontName->setFocusPolicy(Qt::ClickFocus);
    FBar->addWidget(fontName);
    auto* fontSize = new QComboBox(FBar);
    fontSize->setObjectName("FontSizeCombo");
    fontSize->setToolTip(tr("Font Size"));
    fontSize->setAccessibleName(fontSize->toolTip());
    fontSize->setFocusPolicy(Qt::ClickFocus);
    FBar->addWidget(fontSize);
    auto* colour = new QComboBox(FBar);
    colour->setObjectName("ColorCombo");
    colour->setToolTip(tr("Font Colour"));
    colour->setAccessibleName(colour->toolTip());
    colour->setFocusPolicy(Qt::ClickFocus);
    FBar->addWidget(colour);
    FBar->addSeparator();
    QAction* bold = Toggle(FBar, "Action_Bold", tr("B"), tr("Bold"), QKeySequence::Bold);
    Styled(bold, &QFont::setBold);
    QAction* italic = Toggle(FBar, "Action_Italic", tr("I"), tr("Italic"), QKeySequence::Italic);
    Styled(italic, &QFont::setItalic);
    QAction* underline = Toggle(FBar, "Action_Underline", tr("U"), tr("Underline"), QKeySequence::Underline);
    Styled(underline, &QFont::setUnderline);
    // The shortcuts work while the typing is in the note.
    addActions({bold, italic, underline});
    FBar->addSeparator();
    QAction* left = Toggle(FBar, "Action_AlignLeft", tr("Left"), tr("Align Left"));
    QAction* center = Toggle(FBar, "Action_AlignCenter", tr("Center"), tr("Align Center"));
    QAction* right = Toggle(FBar, "Action_AlignRight", tr("Right"), tr("Align Right"));
    // An action group is exclusive by default, so checking one alignment unchecks the other two.
    auto* align = new QActionGroup(this);
    for (QAction* a : {left, center, right}) align->addAction(a);
    QAction* bullets = Toggle(FBar, "Action_Bullets", tr("Bullets"), tr("Bullets"));
    QAction* up = FBar->addAction(tr("A+"));
    up->setObjectName("Action_FontSizeUp");
    up->setToolTip(tr("Font Size Up"));
    QAction* down = FBar->addAction(tr("A-"));
    down->setObjectName("Action_FontSizeDown");
    down->setToolTip(tr("Font Size Down"));
    // The buttons show letters and signs; a screen reader reads what they do.
    for (QAction* a : FBar->actions())
      if (QWidget* button = FBar->widgetForAction(a); button && !a->toolTip().isEmpty())
        button->setAccessibleName(a->toolTip());
    // This is the name Qt itself gives the button that shows commands not fitting the bar; the
    // lookup is tested because the name is internal to Qt.
    if (auto* more = FBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      more->setAccessibleName(tr("More commands"));

    layout->addWidget(FBar);

    FFontName = fontName;
    FFontSize = fontSize;
    FColor = colour;
    // The keys must match the names in the BindToolBar table exactly.
    FActions = {{"Bold", bold},        {"Italic", italic},   {"Underline", underline}, {"AlignLeft", left},
                {"AlignCenter", center}, {"AlignRight", right}, {"Bullets", bullets},   {"FontSizeUp", up},
                {"FontSizeDown", down}};
    // A toolbar command returns the typing to the note.
    for (QAction* a : FBar->actions()) connect(a, &QAction::triggered, FEdit, [this] { FEdit->setFocus(); });
  }
  layout->addWidget(FEdit, 1);
  // Comes last because it uses the edit, the combos and the actions created above.
  BindToolBar(*FController);
}

void TNoteEditor::BindToolBar(TRichEditController& controller) {
  // Detaches the built-in controller before another one takes over, so that two controllers do not
  // drive the same text edit.
  if (&controller != FController) FController->SetRichEdit(nullptr);
  if (FBar) {
    controller.SetFontNameCombo(FFontName);
    controller.SetFontSizeCombo(FFontSize);
    controller.SetColorCombo(FColor);
    using TSetter = void (TRichEditController::*)(QAction*);
    const std::pair<const char*, TSetter> setters[] = {
        {"Bold", &TRichEditController::SetAction_Bold},
        {"Italic", &TRichEditController::SetAction_Italic},
        {"Underline", &TRichEditController::SetAction_Underline},
        {"AlignLeft", &TRichEditController::SetAction_AlignLeft},
        {"AlignCenter", &TRichEditController::SetAction_AlignCenter},
        {"AlignRight", &TRichEditController::SetAction_AlignRight},
        {"Bullets", &TRichEditController::SetAction_Bullets},
        {"FontSizeUp", &TRichEditController::SetAction_FontSizeUp},
        {"FontSizeDown", &TRichEditController::SetAction_FontSizeDown}};
    // Pairs actions and setters by name. A name found in only one of the lists is skipped without
    // notice, so a new command needs an entry in both.
    for (const auto& [name, action] : FActions)
      for (const auto& [property, set] : setters)
        if (name == property) (controller.*set)(action);
  }
  // Done with or without a toolbar, after the combos and actions have been handed over.
  controller.SetRichEdit(FEdit);
}

TNoteEditor::~TNoteEditor() = default;

void TNoteEditor::LoadRichLines(QTextEdit* edit, const std::vector<std::string>& lines) {
  QString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += QString::fromStdString(lines[i]);
  }
  // The format is guessed from the content, since the lines carry no marker for it. Text in which
  // Qt sees a tag near the start is loaded as HTML, the rest literally.
  if (Qt::mightBeRichText(text)) edit->setHtml(text);
  else edit->setPlainText(text);
}

std::vector<std::string> TNoteEditor::RichLines(const QTextEdit* edit) {
  // toHtml returns a full HTML frame even for an empty document, so without this test an empty
  // note would be stored as several lines of markup.
  if (edit->document()->isEmpty()) return {};
  return SplitLines(edit->toHtml());
}

// Needs no such test, because the plain text of an empty document is empty and SplitLines returns
// no lines for it.
std::vector<std::string> TNoteEditor::PlainLines(const QTextEdit* edit) { return SplitLines(edit->toPlainText()); }
