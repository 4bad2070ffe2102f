#include "CSVCommands.h"

#include <exception>
#include <memory>

#include "CSVExport.h"
#include "CSVFileStream.h"
#include "CSVImport.h"
#include "ITMKernel.h"
#include "Translate.h"
#include "UserPrompt.h"

bool ExportAllTasksToCSVFile(ITMKernel& kernel, const std::filesystem::path& fileName) {
  try {
    auto file = TCSVFileStream::Create(fileName);
    const bool exported = TCSVExport(kernel.GetTaskManager(), file.get()).Export();
    // Close() throws if buffered bytes cannot be written, so a late disk error also ends in false.
    file->Close();
    return exported;
  } catch (const std::exception&) {
    return false;
  }
}

bool ImportTasksFromCSVFile(ITMKernel& kernel, const std::filesystem::path& fileName) {
  std::unique_ptr<TCSVFileStream> file;
  try {
    file = TCSVFileStream::OpenRead(fileName);
  } catch (const std::exception&) {
    return false;
  }
  TCSVImport importer(file.get(), kernel.GetTaskManager());
  bool imported = false;
  {
    TUpdateBracket bracket(kernel);
    imported = importer.Import();
  }
  if (imported) {
    Prompt::Information(PlTr("CSVCommands", "Operation is successfully accomplished"));
  } else {
    Prompt::Error(PlTrArgs(PlTr("CSVCommands",
                                "The import from \"%1\" stopped: %2\nThe tasks read before the error have been kept."),
                           {fileName.string(), importer.GetErrorMessage()}));
  }
  return imported;
}
