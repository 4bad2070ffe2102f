/*
 * Tests tasks against typed words by folding both sides with the same Fold and searching for
 * substrings. FoldedOf caches the result under the task's pointer, and the manager's change,
 * delete and clear events drop entries, so the listener stays registered for the filter's whole
 * life and the manager must outlive it.
 */
#include "TTaskTextFilter.h"

#include "ITMTask.h"
#include "ITMTaskManager.h"

TTaskTextFilter::TTaskTextFilter(ITMTaskManager& manager) : FManager(manager) { FManager.AddListener(this); }

TTaskTextFilter::~TTaskTextFilter() { FManager.RemoveListener(this); }

QString TTaskTextFilter::Fold(const QString& text) {
  bool plain = true;
  for (QChar c : text)
    if (c.unicode() >= 0x80) {
      plain = false;
      break;
    }
  QString folded;
  // ASCII text has no accents to strip, so it skips the decomposition.
  if (plain) {
    folded = text.toLower();
  } else {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    folded.reserve(decomposed.size());
    // Decomposition splits an accented letter into its base letter and a combining mark; dropping
    // the marks leaves the base letters.
    for (QChar c : decomposed)
      if (c.category() != QChar::Mark_NonSpacing) folded += c;
    folded = folded.toCaseFolded();
  }
  return folded.simplified();
}

void TTaskTextFilter::SetText(const QString& text) {
  FText = text;
  FWords = Fold(text).split(' ', Qt::SkipEmptyParts);
}

const QString& TTaskTextFilter::FoldedOf(ITMTask* task) {
  auto it = FFolded.find(task);
  if (it != FFolded.end()) return it->second;
  QString text = QString::fromStdString(task->GetName());
  for (const std::string& line : task->GetNoteLines()) {
    text += '\n';
    text += QString::fromStdString(line);
  }
  return FFolded.emplace(task, Fold(text)).first->second;
}

bool TTaskTextFilter::Passes(ITMTask* task) {
  if (FWords.isEmpty()) return true;
  if (!task) return false;
  const QString& folded = FoldedOf(task);
  for (const QString& word : FWords)
    if (!folded.contains(word)) return false;
  return true;
}

bool TTaskTextFilter::PassesRecord(int record) {
  if (FWords.isEmpty()) return true;
  if (record < 0 || record >= FManager.GetCount()) return false;
  return Passes(FManager.GetItem(record));
}

void TTaskTextFilter::OnTaskChanged(ITMTask* task, int) {
  // Dropped even when no words are set, or the next search would match the old text.
  FFolded.erase(task);
  if (IsActive() && OnStale) OnStale();
}
