#pragma once
// A rich-text note editor with its formatting toolbar (font name, size and
// colour, bold, italic, underline, alignment, bullets, size up and down),
// kept in step with the selection by a TRichEditController. A note is stored
// twice: as plain lines and as the rich document's lines.
#include <QWidget>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;
class TRichEditController;

class TNoteEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TNoteEditor(QWidget* parent = nullptr, bool withToolBar = true);
  ~TNoteEditor() override;

  QTextEdit* Editor() const { return FEdit; }
  QToolBar* ToolBar() const { return FBar; }
  TRichEditController* Controller() const { return FController; }
  // Hands the editor, the boxes and the actions to another controller (the
  // note panel's); the editor's own one lets go of them.
  void BindToolBar(TRichEditController& controller);

  // The document from stored rich lines (plain text when they hold no markup).
  static void LoadRichLines(QTextEdit* edit, const std::vector<std::string>& lines);
  static std::vector<std::string> RichLines(const QTextEdit* edit);
  static std::vector<std::string> PlainLines(const QTextEdit* edit);

 private:
  QTextEdit* FEdit;
  QToolBar* FBar = nullptr;
  TRichEditController* FController = nullptr;
  QFontComboBox* FFontName = nullptr;
  QComboBox* FFontSize = nullptr;
  QComboBox* FColor = nullptr;
  std::vector<std::pair<QString, QAction*>> FActions;  // by controller property
};
