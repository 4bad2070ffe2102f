/*
 * Runs a command-line program in a child process inside a temporary directory and hands back its
 * exit status and output. One path detaches the child from the terminal and sends both output
 * streams to files; the other gives it a pseudo-terminal and answers its password prompts. Both
 * read the output file only after the child has been reaped, so it is complete.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "TestPaths.h"

namespace fs = std::filesystem;

namespace CliRun {
fs::path Cli() { return TestPaths::BinaryDir() / "src" / "cli" / "plenvar-cli"; }
fs::path CliFull() { return TestPaths::BinaryDir() / "src" / "cli" / "plenvar-cli-full"; }

namespace {
// Execs `program` with `args`; for the child after fork.
[[noreturn]] void Exec(const fs::path& program, std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string path = program.string();
  argv.push_back(path.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only when execv fails; _exit keeps the forked copy from running the parent's exit
  // handlers or flushing its buffers.
  _exit(127);
}

// Gives -1 when a signal ended the child, as when the alarm set in Run fires.
int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// An `addressSpace` of 0 sets no limit.
TRun Run(const fs::path& program, const TTempDir& dir, std::vector<std::string> args, rlim_t addressSpace) {
  const fs::path out = dir.File(".out"), err = dir.File(".err");
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no /dev/tty
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    if (chdir(dir.Path().c_str()) != 0) _exit(126);
    setenv("LC_ALL", "C", 1);
    alarm(60);  // a command that hangs ends the test instead of blocking it (survives exec)
    if (addressSpace) {
      const rlimit limit{addressSpace, addressSpace};
      setrlimit(RLIMIT_AS, &limit);
    }
    Exec(program, args);
  }
  TRun r;
  r.Status = ExitStatus(pid);
  r.Out = ReadFileBytes(out);
  r.Err = ReadFileBytes(err);
  return r;
}

// Only stdout goes to a file; stdin and stderr stay on the terminal.
TRun RunOnTerminal(const fs::path& program, const TTempDir& dir, std::vector<std::string> args,
                   const std::string& typed) {
  int master = -1;
  const fs::path out = dir.File(".out");
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(o, 1);
    if (chdir(dir.Path().c_str()) != 0) _exit(126);
    Exec(program, args);
  }
  // One line of `typed` for each password prompt: wait for it, then type.
  std::string screen;
  char buffer[256];
  size_t seen = 0;
  for (size_t start = 0; start < typed.size();) {
    // For "a\nb\n" the first pass sends bytes 0 to 1 and the next starts at 2; a last line without
    // a newline is sent as it is.
    const size_t end = std::min(typed.find('\n', start), typed.size() - 1);
    while (screen.find("assword: ", seen) == std::string::npos) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      screen.append(buffer, static_cast<size_t>(n));
    }
    if (screen.find("assword: ", seen) == std::string::npos) break;
    // One past the match, so the next search cannot find the same prompt again.
    seen = screen.find("assword: ", seen) + 1;
    usleep(100000);  // let it turn the echo off
    (void)!write(master, typed.data() + start, end + 1 - start);
    start = end + 1;
  }
  // Drains the terminal before waiting, since a child blocked on a full terminal buffer would
  // never exit.
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    screen.append(buffer, static_cast<size_t>(n));
  }
  TRun r;
  r.Status = ExitStatus(pid);
  close(master);
  r.Out = ReadFileBytes(out);
  r.Err = screen;  // what the terminal showed
  return r;
}
}  // namespace CliRun
