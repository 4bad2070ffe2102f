#pragma once
// `plenvar --help` and `plenvar --version`. They are answered before the
// application object exists, so they work without a display (over ssh, in a
// package build, in a terminal without X).
#include <QStringList>
#include <optional>
#include <ostream>
#include <string>

namespace CommandLineInfo {
// The usage: the file argument, the options and the environment variables.
std::string Usage();
// "plenvar <version>", the version of the build (1.0.0).
std::string VersionLine();
// When an argument asks for the usage or the version, prints it to `out` and
// gives the exit status; gives nothing otherwise and the program starts.
// Whether the program was started to create a task (`--new-task`: the menu
// entry's "New Task" action).
bool AsksForNewTask(const QStringList& arguments);
std::optional<int> Handle(int argc, const char* const* argv, std::ostream& out);
}  // namespace CommandLineInfo
