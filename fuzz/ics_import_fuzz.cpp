// Feeds arbitrary bytes to the iCalendar import. A refused file must say why
// and change nothing; whatever is imported must export, and that export must
// import again without an error. Crashes, hangs, leaks and undefined
// behaviour are found by the sanitizers and libFuzzer's limits.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentPrompt prompt;
  static const bool initialised = [] {
    Prompt::Install(&prompt);
    setenv("TZ", "Europe/Berlin", 1);
    Clock::Pin(EncodeDateTime(2024, 3, 15, 9, 30, 0));
    return true;
  }();
  (void)initialised;

  TTMFacade kernel;
  TICSImport importer(kernel);
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!importer.Import(text)) {
    if (importer.GetErrorMessage().empty() || kernel.TaskManager().GetCount() != 0) std::abort();
    return 0;
  }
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
