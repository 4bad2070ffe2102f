// Feeds arbitrary bytes to the lenient iCalendar reader. A refused file names
// a line of the file and changes nothing; an imported one reports every
// warning with a line of the file, counts every task it added, and its export
// imports again. Crashes, hangs, leaks and undefined behaviour are found by
// the sanitizers and libFuzzer's limits.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Clock.h"
#include "ICSExport.h"
#include "ICSImport.h"
#include "Stream.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"
#include "UserPrompt.h"

namespace {
// The line a message names ("Line 12: ..."); 0 when it names none.
long LineOf(const std::string& message) {
  if (message.compare(0, 5, "Line ") != 0) return 0;
  return std::strtol(message.c_str() + 5, nullptr, 10);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentPrompt prompt;
  static const bool initialised = [] {
    Prompt::Install(&prompt);
    setenv("TZ", "Europe/Berlin", 1);
    Clock::Pin(EncodeDateTime(2024, 3, 15, 9, 30, 0));
    return true;
  }();
  (void)initialised;

  const std::string text(reinterpret_cast<const char*>(data), size);
  const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  const auto namesALine = [lines](const std::string& message) {
    const long line = LineOf(message);
    return line >= 1 && line <= lines;
  };

  TTMFacade kernel;
  TICSImport importer(kernel);
  if (!importer.Import(text)) {
    if (!namesALine(importer.GetErrorMessage()) || kernel.TaskManager().GetCount() != 0) std::abort();
    return 0;
  }
  for (const std::string& warning : importer.GetWarnings())
    if (!namesALine(warning)) std::abort();
  if (importer.GetAddedCount() != kernel.TaskManager().GetCount()) std::abort();

  std::vector<ITMTask*> tasks;
  for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) tasks.push_back(kernel.TaskManager().GetItem(i));
  TMemoryStream output;
  if (!TICSExport(&output).Export(tasks)) std::abort();
  TTMFacade copy;
  TICSImport again(copy);
  if (!again.Import(output.Text()) || copy.TaskManager().GetCount() != kernel.TaskManager().GetCount()) std::abort();
  return 0;
}
