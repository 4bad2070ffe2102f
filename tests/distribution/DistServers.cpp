/*
 * Starts the servers of the distribution tests as child processes and reads back what they
 * recorded. The SMTP and FTP classes turn their options into arguments for a Python script and
 * leave the start to TChildServer, which forks, executes and waits for the line that names the
 * port. What the server received is then read from files in the object's own folder. The tinyproxy
 * class starts its process itself and finds out by connecting whether it is up. Children are ended
 * through StopChild, which also collects their exit status.
 */
#include "DistServers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "TestPaths.h"

namespace fs = std::filesystem;

namespace {
fs::path ServerScript(const std::string& name) {
  return TestPaths::SourceDir() / "tests" / "distribution" / "servers" / name;
}

// A file that does not exist yet gives an empty list, so a log may be asked for before anything
// was written.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// Asks politely first and polls for 100 * 20 ms = 2 seconds, then kills. Waiting after the kill
// collects the child so that no zombie stays.
void StopChild(pid_t pid) {
  // The guard matters because kill() with -1 or 0 would signal whole groups of processes, and -1
  // is the value of a server that never started.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}
}  // namespace

// argv[0] must be a path to the program, since execv does not search PATH, and logDir must exist
// already.
TChildServer::TChildServer(const std::vector<std::string>& argv, const fs::path& logDir) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  FPid = fork();
  if (FPid == 0) {
    dup2(out[1], 1);
    int err = open((logDir / "server.stderr").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) dup2(err, 2);
    close(out[0]);
    close(out[1]);
    std::vector<char*> args;
    // The pointers refer to the strings of argv, which stay alive in the child until execv
    // replaces the process. execv needs the closing null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  // The parent has to give up its writing end, or read() would never report the end of the pipe
  // when the child dies early.
  close(out[1]);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Short polls of 100 ms keep the 20 second limit in force even when the child stays silent.
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[256];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
  }
  close(out[0]);
  if (text.rfind("PORT ", 0) != 0) {
    // The destructor does not run for a constructor that throws, so the child must be stopped
    // here.
    StopChild(FPid);
    throw std::runtime_error("test server did not start: " + argv[1] + "\n" + text +
                             ReadFileBytes(logDir / "server.stderr"));
  }
  // Skips the five characters of "PORT "; atoi stops at the line end, so "PORT 2525\n" gives 2525.
  FPort = std::atoi(text.c_str() + 5);
}

TChildServer::~TChildServer() { StopChild(FPid); }

int FreeLoopbackPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname then reports. The port is not
  // reserved after close, so a caller that wants to listen on it must be ready to fail.
  a.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  close(s);
  return port;
}

TSmtpTestServer::TSmtpTestServer(const TOptions& options) {
  std::vector<std::string> argv{TestPaths::Python(), ServerScript("smtp_server.py").string(), "--dir",
                                FDir.Path().string()};
  if (!options.Auth.empty()) argv.insert(argv.end(), {"--auth", options.Auth});
  if (!options.CertFile.empty()) {
    // Both flags take the certificate and then the key, so KeyFile must be set whenever CertFile
    // is.
    argv.insert(argv.end(), {options.ImplicitTls ? "--implicit-tls" : "--starttls", options.CertFile, options.KeyFile});
  }
  if (options.Delay > 0) argv.insert(argv.end(), {"--delay", std::to_string(options.Delay)});
  for (const std::string& address : options.Refuse) argv.insert(argv.end(), {"--refuse", address});
  FServer = std::make_unique<TChildServer>(argv, FDir.Path());
}

std::vector<nlohmann::json> TSmtpTestServer::Messages() const {
  std::vector<nlohmann::json> out;
  // The files are numbered from 1 without gaps, so the first missing number ends the list.
  for (int i = 1;; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "msg-%03d.json", i);
    const fs::path p = FDir.Path() / name;
    if (!fs::exists(p)) break;
    std::ifstream in(p);
    out.push_back(nlohmann::json::parse(in));
  }
  return out;
}

std::string TSmtpTestServer::RawMessage(size_t index) const {
  char name[32];
  // The index counts from 0 and the files from 1: index 0 reads msg-001.eml.
  std::snprintf(name, sizeof name, "msg-%03zu.eml", index + 1);
  return ReadFileBytes(FDir.Path() / name);
}

std::vector<std::string> TSmtpTestServer::Events() const { return ReadLines(FDir.Path() / "events.log"); }

TFtpTestServer::TFtpTestServer(const std::vector<std::string>& logins, bool refuseEmptyCwd, bool hangUp,
                               const TTestCertificate* certificate)
    : FHome(FDir.Path() / "home") {
  fs::create_directories(FHome);
  std::vector<std::string> argv{TestPaths::Python(), ServerScript("ftp_server.py").string(), "--home",
                                FHome.string(), "--log", (FDir.Path() / "commands.log").string()};
  for (const auto& l : logins) argv.insert(argv.end(), {"--login", l});
  if (refuseEmptyCwd) argv.push_back("--refuse-empty-cwd");
  if (hangUp) argv.push_back("--hang-up-after-upload");
  if (certificate) argv.insert(argv.end(), {"--tls", certificate->CertFile, certificate->KeyFile});
  FServer = std::make_unique<TChildServer>(argv, FDir.Path());
}

std::vector<std::string> TFtpTestServer::Commands() const { return ReadLines(FDir.Path() / "commands.log"); }

TTinyProxy::TTinyProxy(const std::string& basicAuth) {
  // FPid stays -1 until a connection succeeds, so it tells both loops whether the proxy is up. A
  // port taken by someone else meanwhile costs one of the five attempts.
  for (int attempt = 0; attempt < 5 && FPid < 0; ++attempt) {
    FPort = FreeLoopbackPort();
    std::ofstream conf(FDir.Path() / "tinyproxy.conf");
    conf << "Port " << FPort << "\nListen 127.0.0.1\nTimeout 60\nAllow 127.0.0.1\n"
         << "LogFile \"" << (FDir.Path() / "tinyproxy.log").string() << "\"\nLogLevel Info\n"
         << "PidFile \"" << (FDir.Path() / "tinyproxy.pid").string() << "\"\nMaxClients 10\n";
    if (getuid() == 0) conf << "User root\nGroup root\n";
    if (!basicAuth.empty()) {
      const size_t colon = basicAuth.find(':');
      conf << "BasicAuth " << basicAuth.substr(0, colon) << " " << basicAuth.substr(colon + 1) << "\n";
    }
    // Closing writes the buffered text to disk before the child opens the file.
    conf.close();
    pid_t pid = fork();
    if (pid == 0) {
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      // With -d tinyproxy stays in the foreground, so the forked pid remains the one to stop
      // later.
      execl("/usr/bin/tinyproxy", "tinyproxy", "-d", "-c", (FDir.Path() / "tinyproxy.conf").c_str(), nullptr);
      _exit(127);
    }
    // Wait until it accepts connections.
    for (int i = 0; i < 100; ++i) {
      int s = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<uint16_t>(FPort));
      const bool up = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      close(s);
      if (up) {
        FPid = pid;
        break;
      }
      // A proxy that has already ended will not come up; the next attempt takes another port
      // instead of waiting out the 5 seconds.
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (FPid < 0) StopChild(pid);
  }
  if (FPid < 0) throw std::runtime_error("tinyproxy did not start");
}

TTinyProxy::~TTinyProxy() { StopChild(FPid); }

std::string TTinyProxy::Log() const { return ReadFileBytes(FDir.Path() / "tinyproxy.log"); }

TTestCertificate::TTestCertificate() {
  const fs::path d = Dir.Path();
  CaFile = (d / "ca.pem").string();
  CertFile = (d / "server.pem").string();
  KeyFile = (d / "server.key").string();
  std::ofstream ext(d / "ext.cnf");
  // Clients compare the address they connect to with these names, so the IP form is needed for
  // 127.0.0.1.
  ext << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
  ext.close();
  // The commands use bare file names, so they must run inside the folder. Each step is chained
  // with && because the last one signs with the CA made by the first.
  const std::string q = "cd '" + d.string() + "' && ";
  const std::string cmd =
      q + "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=PlenvarTestCA "
          ">/dev/null 2>&1 && "
          "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1 >/dev/null 2>&1 && "
          "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
          "-extfile ext.cnf >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make the test certificate");
}

std::vector<std::string> PlenvarFilesIn(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code a folder that cannot be opened gives an empty list and no exception.
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("plenvar", 0) == 0) out.push_back(n);
  }
  return out;
}

TScopedTmpDir::TScopedTmpDir() {
  if (const char* v = std::getenv("TMPDIR")) {
    // The value is copied because setenv may invalidate the pointer from getenv. The flag keeps an
    // unset variable apart from an empty one.
    FOld = v;
    FHadOld = true;
  }
  setenv("TMPDIR", FDir.Path().c_str(), 1);
}

TScopedTmpDir::~TScopedTmpDir() {
  if (FHadOld) setenv("TMPDIR", FOld.c_str(), 1);
  else unsetenv("TMPDIR");
}
