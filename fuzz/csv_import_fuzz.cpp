// Feeds arbitrary bytes to the CSV import. Whatever it reads must export and
// render as a page; a failed import must say why. Crashes, hangs, leaks and
// undefined behaviour are found by the sanitizers and libFuzzer's limits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CSVExport.h"
#include "CSVImport.h"
#include "Clock.h"
#include "FormatSettings.h"
#include "Stream.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"
#include "TaskColumns.h"
#include "TaskToHTML.h"
#include "UserPrompt.h"

namespace {
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentPrompt prompt;
  static const bool initialised = [] {
    Prompt::Install(&prompt);
    Format::SetSettings(TFormatSettings());
    Clock::Pin(EncodeDateTime(2024, 3, 15, 9, 30, 0));
    return true;
  }();
  (void)initialised;

  TTMFacade kernel;
  TMemoryStream input(std::vector<uint8_t>(data, data + size));
  TCSVImport importer(&input, &kernel.TaskManager());
  const bool imported = importer.Import();
  if (!imported && importer.GetErrorMessage().empty()) std::abort();
  if (importer.GetAddedCount() > kernel.TaskManager().GetCount()) std::abort();

  TMemoryStream output;
  if (!TCSVExport(&kernel.TaskManager(), &output).Export()) std::abort();

  std::vector<ITMTask*> tasks;
  for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) tasks.push_back(kernel.TaskManager().GetItem(i));
  TTaskColumnList columns;
  std::vector<std::string> lines;
  TTaskToHTML(&columns).Render(lines, tasks, "Fuzz");
  if (!tasks.empty() && lines.size() < 10) std::abort();
  return 0;
}
