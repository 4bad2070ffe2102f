#pragma once
// What the "Export to CSV" and "Import from CSV" commands do once the user has
// chosen a file: the file handling, the update bracket and the messages.
#include <filesystem>

class ITMKernel;

// Exports every task into the file (created or truncated). Nothing is shown;
// false when the file cannot be written.
bool ExportAllTasksToCSVFile(ITMKernel& kernel, const std::filesystem::path& fileName);

// Imports the file into the kernel's tasks inside one update bracket. Success
// is told with "Operation is successfully accomplished"; a failed import keeps
// what it read and shows an error naming the cause, never the success message.
// A file that cannot be opened changes nothing and shows nothing. False unless
// the whole file was imported.
bool ImportTasksFromCSVFile(ITMKernel& kernel, const std::filesystem::path& fileName);
