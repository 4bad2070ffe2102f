#pragma once
// Keeps a formatting toolbar in step with the selection of one rich-text
// editor and applies the toolbar's commands to it: font name, size and colour
// boxes, bold, italic, underline, bullets, alignment and font size up and down.
// F5 in the editor puts the current date and time on the clipboard and pastes
// them at the cursor.
#include <QComboBox>
#include <QFontComboBox>
#include <QAction>
#include <QObject>
#include <QTextEdit>
#include <QPointer>
#include <vector>

class QColor;
class QTextCharFormat;

class TRichEditController : public QObject {
  Q_OBJECT
 public:
  explicit TRichEditController(QObject* parent = nullptr);
  ~TRichEditController() override;

  // The editor; it becomes none when the editor is destroyed.
  QTextEdit* RichEdit() const { return FEdit; }
  void SetRichEdit(QTextEdit* edit);

  void SetFontNameCombo(QFontComboBox* box);
  // Filled with the named colours; each item carries its colour.
  void SetColorCombo(QComboBox* box);
  // Filled with "5" to "44".
  void SetFontSizeCombo(QComboBox* box);
  void SetAction_Bold(QAction* action);
  void SetAction_Italic(QAction* action);
  void SetAction_Underline(QAction* action);
  void SetAction_Bullets(QAction* action);
  void SetAction_FontSizeUp(QAction* action);
  void SetAction_FontSizeDown(QAction* action);
  void SetAction_AlignLeft(QAction* action);
  void SetAction_AlignCenter(QAction* action);
  void SetAction_AlignRight(QAction* action);

  QFontComboBox* FontNameCombo() const { return FFontName; }
  QComboBox* ColorCombo() const { return FColor; }
  QComboBox* FontSizeCombo() const { return FFontSize; }

  // The toolbar from the selection; enables the actions while an editor is set.
  void SyncToolBar();
  // The point size of the selection (the editor's font size when unset).
  double SelectionSize() const;

  // Commands.
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void ToggleBullets();
  void FontSizeUp();
  void FontSizeDown();
  void Align(Qt::Alignment alignment);
  void SetSelectionColor(const QColor& color);
  void InsertDateTime();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Hook(QAction* action, QPointer<QAction>& slot, void (TRichEditController::*command)());
  void MergeFormat(const QTextCharFormat& format);
  void EnableActions();

  QPointer<QTextEdit> FEdit;
  QPointer<QFontComboBox> FFontName;
  QPointer<QComboBox> FColor;
  QPointer<QComboBox> FFontSize;
  QPointer<QAction> FBold;
  QPointer<QAction> FItalic;
  QPointer<QAction> FUnderline;
  QPointer<QAction> FBullets;
  QPointer<QAction> FSizeUp;
  QPointer<QAction> FSizeDown;
  QPointer<QAction> FLeft;
  QPointer<QAction> FCenter;
  QPointer<QAction> FRight;
  std::vector<QMetaObject::Connection> FEditConnections;
  bool FSyncing = false;
};
