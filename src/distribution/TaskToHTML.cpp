#include "TaskToHTML.h"

#include <cctype>

#include "FormatSettings.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TaskColumns.h"
#include "Translate.h"

namespace {
const char* const NoBreakSpace = "&nbsp;";
const char* const CharsetLine = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";

// The assignment manager that keeps the task's resource texts, if any.
ITMAssignmentManager* AssignmentsOf(ITMTask& task) {
  ITMTaskManager* tasks = task.GetTaskManager();
  ITMKernel* kernel = tasks ? tasks->GetKernel() : nullptr;
  return kernel ? kernel->GetAssignmentManager() : nullptr;
}

template <typename TFunction>
void ForEachVisibleColumn(const TTaskColumnList* columns, TFunction function) {
  if (!columns) return;
  for (int i = 0; i < columns->Count(); ++i) {
    const TTaskColumn* column = columns->GetColumn(i);
    if (column && column->Visible && column->ColumnId != tcNote) function(*column);
  }
}
}  // namespace

std::string TTaskToHTML::Escape(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&': result += "&amp;"; break;
      case '>': result += "&gt;"; break;
      case '<': result += "&lt;"; break;
      case '"': result += "&quot;"; break;
      default: result += ch; break;
    }
  }
  return result.empty() ? NoBreakSpace : result;
}

bool TTaskToHTML::IsSafeLink(const std::string& hyperlink) {
  // A browser skips leading blanks and control characters and drops tabs and
  // line breaks anywhere, so " java\tscript:" is read as "javascript:".
  std::string scheme;
  for (char ch : hyperlink) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c <= 0x20 && scheme.empty()) || ch == '\t' || ch == '\r' || ch == '\n') continue;
    if (ch == ':') {
      for (const char* safe : {"http", "https", "ftp", "mailto", "file"})
        if (scheme == safe) return true;
      return false;
    }
    // A path, a query or a fragment before any colon: no scheme at all.
    if (ch == '/' || ch == '?' || ch == '#' || ch == '\\') return true;
    scheme += static_cast<char>(std::tolower(c));
  }
  return true;  // a plain name
}

std::string TTaskToHTML::LinkHtml(const std::string& hyperlink) {
  if (hyperlink.empty()) return NoBreakSpace;
  const std::string escaped = Escape(hyperlink);
  if (!IsSafeLink(hyperlink)) return escaped;
  return "<a href=\"" + escaped + "\">" + escaped + "</a>";
}

std::string TTaskToHTML::NoteHtml(const std::string& note) {
  return "<pre><i>" + Escape(note) + "</i></pre>";
}

std::string TTaskToHTML::AlignmentName(uint8_t alignment) {
  switch (alignment) {
    case taRight: return "right";
    case taCenter: return "center";
    default: return "left";
  }
}

std::string TTaskToHTML::NoteText(ITMTask& task) { return task.GetNoteText(); }

std::string TTaskToHTML::CellText(ITMTask& task, int32_t columnId) {
  switch (columnId) {
    case tcID: return task.GetIdentifier();
    case tcName: return task.GetName();
    case tcNote: return NoteText(task);
    case tcPriority: return TaskPriorityCaption(task.GetPriority());
    case tcDueDateTime: return task.GetDueDateText();
    case tcDone: return task.GetCompleted() ? PlTr("TaskToHTML", "Yes") : PlTr("TaskToHTML", "No");
    case tcCategory: return task.GetCategory() ? task.GetCategory()->GetName() : std::string();
    case tcComplete: return task.GetPercentCompleteText();
    case tcTimeLeft: return task.GetTimeLeftText();
    case tcStatus: return TaskStatusCaption(task.GetStatus());
    case tcHyperlink: return task.GetHyperlink();
    case tcDateCreated: return task.GetDateCreatedText();
    case tcDateOpened: return task.GetDateOpenedText();
    case tcDateCompleted: return task.GetDateCompletedText();
    case tcDateLastModified: return task.GetDateModifiedText();
    case tcResources: {
      ITMAssignmentManager* assignments = AssignmentsOf(task);
      return assignments ? assignments->GetResourceNamesText(&task) : task.GetResourceNames();
    }
    case tcResourceDepartments: {
      ITMAssignmentManager* assignments = AssignmentsOf(task);
      return assignments ? assignments->GetResourceDepartmentsText(&task) : task.GetResourceDepartments();
    }
    case tcState: return task.GetAttributeText();
    case tcDueDate: return task.GetHasDueDate() ? Format::ShortDate(task.GetDueDate()) : std::string();
    case tcDaysLeft:
      return task.GetHasDueDate() && !task.GetCompleted() ? std::to_string(task.GetDaysLeft()) : std::string();
    case tcEstimatedTime: return task.GetEstimatedTimeText();
    case tcActualTime: return task.GetActualTimeText();
    default: return std::string();
  }
}

bool TTaskToHTML::NoteVisible() const {
  if (!FColumns) return false;
  for (int i = 0; i < FColumns->Count(); ++i) {
    const TTaskColumn* column = FColumns->GetColumn(i);
    if (column && column->Visible && column->ColumnId == tcNote) return true;
  }
  return false;
}

void TTaskToHTML::Render(std::vector<std::string>& lines, const std::vector<ITMTask*>& tasks,
                         const std::string& title) const {
  if (tasks.empty()) return;
  const std::string escapedTitle = Escape(title);
  lines.push_back("<html>");
  lines.push_back("<head>");
  lines.push_back(CharsetLine);
  lines.push_back("<title>");
  lines.push_back(escapedTitle);
  lines.push_back("</title>");
  lines.push_back("</head>");
  lines.push_back("<body>");
  lines.push_back("<h3>" + escapedTitle + "</h3>");
  if (tasks.size() == 1)
    RenderSingle(lines, *tasks.front());
  else
    RenderTable(lines, tasks);
  lines.push_back("</body></html>");
}

void TTaskToHTML::RenderTable(std::vector<std::string>& lines, const std::vector<ITMTask*>& tasks) const {
  lines.push_back("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">");
  lines.push_back("<tr>");
  int otherColumns = 0;
  ForEachVisibleColumn(FColumns, [&](const TTaskColumn& column) {
    lines.push_back("<th>");
    lines.push_back(column.Caption);
    lines.push_back("</th>");
    ++otherColumns;
  });
  lines.push_back("</tr>");
  const bool noteVisible = NoteVisible();
  for (ITMTask* task : tasks) {
    lines.push_back("<tr>");
    ForEachVisibleColumn(FColumns, [&](const TTaskColumn& column) {
      lines.push_back("<td align=\"" + AlignmentName(column.Alignment) + "\">");
      if (column.ColumnId == tcHyperlink)
        lines.push_back(LinkHtml(task->GetHyperlink()));
      else
        lines.push_back(Escape(CellText(*task, column.ColumnId)));
      lines.push_back("</td>");
    });
    lines.push_back("</tr>");
    if (noteVisible) {
      const std::string note = NoteText(*task);
      if (!note.empty()) {
        lines.push_back("<tr>");
        lines.push_back("<td colspan=\"" + std::to_string(otherColumns) + "\">");
        lines.push_back(NoteHtml(note));
        lines.push_back("</td>");
        lines.push_back("</tr>");
      }
    }
  }
  lines.push_back("</table>");
}

void TTaskToHTML::RenderSingle(std::vector<std::string>& lines, ITMTask& task) const {
  lines.push_back("<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">");
  ForEachVisibleColumn(FColumns, [&](const TTaskColumn& column) {
    lines.push_back("<tr>");
    lines.push_back("<td align=\"right\">");
    lines.push_back("<b>" + column.Caption + ":</b>");
    lines.push_back("</td>");
    if (column.ColumnId == tcHyperlink) {
      lines.push_back("<td align=\"" + AlignmentName(column.Alignment) + "\">");
      lines.push_back(LinkHtml(task.GetHyperlink()));
    } else {
      lines.push_back("<td>");
      lines.push_back(Escape(CellText(task, column.ColumnId)));
    }
    lines.push_back("</td>");
    lines.push_back("</tr>");
  });
  lines.push_back("</table>");
  if (NoteVisible()) {
    const std::string note = NoteText(task);
    if (!note.empty()) lines.push_back("<br>" + NoteHtml(note));
  }
}
