#pragma once
// A rich-text note editor with its formatting toolbar (font name, size and
// colour, bold, italic, underline, alignment, bullets, size up and down). A
// note is stored twice: as plain lines and as the rich document's lines.
#include <QWidget>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;

class TNoteEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TNoteEditor(QWidget* parent = nullptr, bool withToolBar = true);

  QTextEdit* Editor() const { return FEdit; }
  QToolBar* ToolBar() const { return FBar; }

  // The document from stored rich lines (plain text when they hold no markup).
  static void LoadRichLines(QTextEdit* edit, const std::vector<std::string>& lines);
  static std::vector<std::string> RichLines(const QTextEdit* edit);
  static std::vector<std::string> PlainLines(const QTextEdit* edit);

 private:
  void SyncToolBar();
  void MergeFormat(const class QTextCharFormat& format);

  QTextEdit* FEdit;
  QToolBar* FBar = nullptr;
  QFontComboBox* FFontName = nullptr;
  QComboBox* FFontSize = nullptr;
  QAction* FBold = nullptr;
  QAction* FItalic = nullptr;
  QAction* FUnderline = nullptr;
  QAction* FLeft = nullptr;
  QAction* FCenter = nullptr;
  QAction* FRight = nullptr;
  QAction* FBullets = nullptr;
  bool FSyncing = false;
};
