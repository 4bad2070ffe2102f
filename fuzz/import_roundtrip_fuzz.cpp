// Imports arbitrary bytes (CSV or iCalendar, chosen by the first byte), saves
// what was imported as a database and loads that database again. Whatever an
// import builds must save to a file the reader takes back whole: same tasks,
// same categories, same resources. Crashes, hangs, leaks and undefined
// behaviour are found by the sanitizers and libFuzzer's limits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CSVImport.h"
#include "Clock.h"
#include "FormatSettings.h"
#include "FuzzKernel.h"
#include "ICSImport.h"
#include "Stream.h"
#include "UserPrompt.h"

namespace {
[[noreturn]] void Fail(const char* what) { FuzzKernel::Fail("import_roundtrip_fuzz", what); }

void Import(TTMFacade& kernel, const uint8_t* data, size_t size) {
  if (size == 0) return;
  const bool calendar = data[0] & 1;
  ++data;
  --size;
  if (calendar) {
    TICSImport importer(kernel);
    importer.Import(std::string(reinterpret_cast<const char*>(data), size));
  } else {
    TMemoryStream input(std::vector<uint8_t>(data, data + size));
    TCSVImport importer(&input, &kernel.TaskManager());
    importer.Import();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentPrompt prompt;
  static const bool initialised = [] {
    Prompt::Install(&prompt);
    setenv("TZ", "Europe/Berlin", 1);
    Format::SetSettings(TFormatSettings());
    Clock::Pin(EncodeDateTime(2024, 3, 15, 9, 30, 0));
    return true;
  }();
  (void)initialised;

  TMemoryStream saved;
  TTMFacade kernel;
  kernel.SetStream(&saved);
  Import(kernel, data, size);
  kernel.Save();

  TMemoryStream reread(saved.Bytes());
  TTMFacade copy;
  copy.SetStream(&reread);
  if (!copy.Load(false)) Fail("an imported database does not load");
  if (copy.TaskManager().GetCount() != kernel.TaskManager().GetCount()) Fail("tasks lost on the way");
  if (copy.CategoryManager().GetCount() != kernel.CategoryManager().GetCount()) Fail("categories lost on the way");
  if (copy.ResourceManager().GetCount() != kernel.ResourceManager().GetCount()) Fail("resources lost on the way");
  if (copy.AssignmentManager().GetCount() != kernel.AssignmentManager().GetCount())
    Fail("assignments lost on the way");
  return 0;
}
