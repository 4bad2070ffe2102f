#pragma once
// The commands plenvar-cli hands over to its companion program, plenvar-cli-full.
//
// plenvar-cli itself links only what reading and writing a database needs, so
// that `info`, `dump`, `new` and the other file commands start without loading
// the mail/FTP, keyring and iCalendar libraries. The commands below need those
// libraries: plenvar-cli lists them in its help like any other command and, when
// one is asked for, replaces itself with plenvar-cli-full run on the same
// arguments (CompanionHandOver.cpp). plenvar-cli-full holds every command.
//
// Each description is written once, here: the command's own file registers it
// with its Run function in plenvar-cli-full, the hand-over registers it in
// plenvar-cli.
namespace CliCompanion {
struct TDescription {
  const char* Name;
  const char* Usage;
  const char* Summary;
};

inline constexpr TDescription SendTodo{
    "send-todo",
    "send-todo FILE (--resource NAME)... | --all [--password-file F] [--date-format F] [--time-format F]",
    "mail resources their open tasks (HTML list with CSV attachment)"};
inline constexpr TDescription Publish{
    "publish",
    "publish FILE (--resource NAME)... | --all [--password-file F] [--date-format F] [--time-format F]",
    "put resources' HTML to-do lists on the FTP server and mail the links"};
inline constexpr TDescription RenderHtml{
    "render-html",
    "render-html FILE [--resource NAME] [--title TEXT] [--password-file F] [--date-format F] [--time-format F]",
    "print the HTML to-do list page: a resource's open tasks, or all tasks"};
inline constexpr TDescription ExportIcs{"export-ics",
                                        "export-ics FILE OUT.ics [--category PATH]... [--password-file F]",
                                        "write tasks to an iCalendar file (VTODO)"};
inline constexpr TDescription ImportIcs{"import-ics", "import-ics FILE IN.ics [--password-file F]",
                                        "add or update tasks from an iCalendar file and save the database"};

inline constexpr TDescription Sync{
    "sync",
    "sync FILE [--url URL [--create NAME]] [--user NAME] [--password-file F] [--ca-file F] [--allow-plain-http] "
    "[--dry-run] [--allow-mass-delete] [--database-password-file F] | sync FILE --unlink",
    "sync the to-do list with a CalDAV collection (the first call with --url links it)"};

inline constexpr TDescription All[] = {SendTodo, Publish, RenderHtml, ExportIcs, ImportIcs, Sync};
}  // namespace CliCompanion
