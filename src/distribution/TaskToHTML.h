#pragma once
// The HTML to-do list page: the tasks mailed to a resource or published for
// it, and the task information mailed to assigned resources. The columns, their
// order and alignment come from a task column list (the settings' to-do list
// columns). The page is a list of lines; callers save it with CR LF line ends
// or put it into a message body.
#include <cstdint>
#include <string>
#include <vector>

class ITMTask;
class TTaskColumnList;

class TTaskToHTML {
 public:
  TTaskToHTML() = default;
  explicit TTaskToHTML(const TTaskColumnList* columns) : FColumns(columns) {}

  // Not owned; set before rendering.
  const TTaskColumnList* GetColumns() const { return FColumns; }
  void SetColumns(const TTaskColumnList* columns) { FColumns = columns; }

  // Appends the page for `tasks` (in their order) to `lines`; nothing at all
  // for an empty list. One task gets the single-task layout, more the table.
  // Every text taken from the tasks, and the title, is HTML-escaped; the
  // column captions are the program's own and are written as they are.
  void Render(std::vector<std::string>& lines, const std::vector<ITMTask*>& tasks,
              const std::string& title) const;

  // "&", ">", "<" and '"' as entities; an empty text becomes "&nbsp;".
  static std::string Escape(const std::string& text);
  // A link to the hyperlink (escaped in the href and as the text), or "&nbsp;".
  static std::string LinkHtml(const std::string& hyperlink);
  // True for a link a page may point to: http, https, ftp, mailto and file
  // links and plain paths. Other schemes (javascript:, data:, ...) are shown
  // as text.
  static bool IsSafeLink(const std::string& hyperlink);
  // The note as preformatted italic text.
  static std::string NoteHtml(const std::string& note);
  // "left", "right" or "center".
  static std::string AlignmentName(uint8_t alignment);
  // The unescaped text of a column for a task.
  static std::string CellText(ITMTask& task, int32_t columnId);
  // The plain-text note as one text: every line followed by CR LF.
  static std::string NoteText(ITMTask& task);

 private:
  void RenderTable(std::vector<std::string>& lines, const std::vector<ITMTask*>& tasks) const;
  void RenderSingle(std::vector<std::string>& lines, ITMTask& task) const;
  bool NoteVisible() const;

  const TTaskColumnList* FColumns = nullptr;
};
