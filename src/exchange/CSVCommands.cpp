/*
 * Connects the CSV exporter and importer to a file stream and reports the outcome as a bool, with
 * messages to the user for the import only.
 */
#include "CSVCommands.h"

#include <exception>
#include <memory>

#include "CSVExport.h"
#include "CSVFileStream.h"
#include "CSVImport.h"
#include "ITMKernel.h"
#include "UserPrompt.h"

namespace {
const char* const SuccessText = "Operation is successfully accomplished";
}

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
    Prompt::Information(SuccessText);
  } else {
    Prompt::Error("The import from \"" + fileName.string() + "\" stopped: " + importer.GetErrorMessage() +
                  "\nThe tasks read before the error have been kept.");
  }
  return imported;
}
