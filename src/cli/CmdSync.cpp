// plenvar-cli sync FILE: syncs the to-do list with its CalDAV collection. The
// first call with --url links the list (a collection's URL, or a server's when
// it holds exactly one to-do collection); later calls use the stored link.
// The database stays locked for the whole sync. Exit 0 when synced (conflicts
// are reported), 1 on failure.
#include <filesystem>
#include <iostream>
#include <optional>

#include "AppPaths.h"
#include "CalDavClient.h"
#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "CompanionCommands.h"
#include "CredentialStore.h"
#include "DatabaseKey.h"
#include "HttpTransport.h"
#include "SyncEngine.h"
#include "SyncState.h"

namespace {
const char* const Usage = CliCompanion::Sync.Usage;

struct TArguments {
  CliDatabase::TOptions Database;
  std::optional<std::string> Url, User, PasswordFile, CaFile, Create;
  bool AllowPlainHttp = false, DryRun = false, AllowMassDelete = false, Unlink = false;
};

bool Parse(const std::vector<std::string>& args, TArguments& out) {
  std::vector<std::string> rest;
  auto usage = [](const std::string& why) {
    CliDatabase::PrintError("sync: " + why);
    CliDatabase::PrintError(std::string("usage: ") + Usage);
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::optional<std::string>& slot) {
      if (i + 1 >= args.size()) return usage(a + " needs a value");
      slot = args[++i];
      return true;
    };
    if (a == "--url") { if (!value(out.Url)) return false; }
    else if (a == "--user") { if (!value(out.User)) return false; }
    else if (a == "--password-file") { if (!value(out.PasswordFile)) return false; }
    else if (a == "--ca-file") { if (!value(out.CaFile)) return false; }
    else if (a == "--create") { if (!value(out.Create)) return false; }
    else if (a == "--database-password-file") {
      if (i + 1 >= args.size()) return usage(a + " needs a value");
      rest.push_back("--password-file");
      rest.push_back(args[++i]);
    } else if (a == "--allow-plain-http") out.AllowPlainHttp = true;
    else if (a == "--dry-run") out.DryRun = true;
    else if (a == "--allow-mass-delete") out.AllowMassDelete = true;
    else if (a == "--unlink") out.Unlink = true;
    else rest.push_back(a);
  }
  if (out.Unlink && (out.Url || out.DryRun || out.Create)) return usage("--unlink takes no other option");
  if (out.Create && !out.Url) return usage("--create needs --url");
  return CliDatabase::ParseOptions("sync", rest, false, out.Database);
}

// True when the URL carries a password ("https://ann:secret@host/"): it would
// be kept in the state and printed with the link.
bool HoldsPassword(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - scheme - 3);
  const size_t at = authority.rfind('@');
  return at != std::string::npos && authority.find(':') < at;
}

// The keyring entry of a link: its collection URL (the store takes no spaces).
std::string Section(const std::string& url) { return "CalDAV:" + url; }

int Fail(const std::string& text) {
  CliDatabase::PrintError("sync: " + text);
  return Cli::ExitFailure;
}

void PrintReport(const TSyncReport& r, bool dryRun) {
  const char* would = dryRun ? "would be " : "";
  std::cout << "pulled: " << r.AddedLocally << " added, " << r.UpdatedLocally << " updated, " << r.DeletedLocally
            << " deleted here" << (dryRun ? " (would be)" : "") << "\n";
  std::cout << "pushed: " << r.Created << " created, " << r.Updated << " updated, " << r.Deleted
            << " deleted on the server" << (dryRun ? " (would be)" : "") << "\n";
  std::cout << "merged: " << r.Merged << " changed on both sides\n";
  for (const std::string& c : r.Conflicts) std::cout << "conflict: " << c << "\n";
  for (const std::string& n : r.Notes) std::cout << "note: " << n << "\n";
  if (dryRun) std::cout << "dry run: nothing " << would << "changed\n";
}

int Run(const std::vector<std::string>& args) {
  TArguments a;
  if (!Parse(args, a)) return Cli::ExitUsage;
  const TAppPaths paths = TAppPaths::Detect();
  std::unique_ptr<ICredentialStore> credentials = MakeDefaultCredentialStore(paths);

  // The file stays locked until the sync is over.
  CliDatabase::TSession session(a.Database, true);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  const std::filesystem::path statePath = TSyncState::PathFor(paths.DataDir(), a.Database.File);
  std::error_code ec;
  const bool linked = std::filesystem::exists(statePath, ec);

  if (a.Unlink) {
    if (!linked) return Fail(a.Database.File + " is not linked");
    std::string url;
    {
      TSyncState state(statePath, false);
      url = state.Link().CollectionUrl;
    }
    std::filesystem::remove(statePath, ec);
    if (ec) return Fail("cannot remove " + statePath.string() + ": " + ec.message());
    if (!url.empty()) credentials->Store(Section(url), "Password", "");
    std::cout << "unlinked from " << url << "\n";
    return Cli::ExitOk;
  }
  if (!linked && !a.Url) return Fail(a.Database.File + " is not linked to a collection: give --url");
  if (a.Url && HoldsPassword(*a.Url))
    return Fail("the address holds a password: give the address without it and the password with --password-file");

  std::string password;
  if (a.PasswordFile && !CliDatabase::ReadPasswordFile(*a.PasswordFile, password)) return Cli::ExitFailure;
  // A first link that fails on the way (no server, a certificate not
  // trusted, a refused password) leaves no state behind: the list stays unlinked.
  std::unique_ptr<TSyncState> state;
  bool linking = false;
  auto forgetHalfLink = [&] {
    if (!linking) return;
    state.reset();
    std::filesystem::remove(statePath, ec);
  };
  try {
    state = std::make_unique<TSyncState>(statePath, true);
    linking = !state->HasLink();
    TSyncLink link = state->HasLink() ? state->Link() : TSyncLink{};
    if (a.Url) {
      THttpOptions http;
      http.User = a.User.value_or("");
      http.Password = password;
      http.CaFile = a.CaFile.value_or("");
      http.AllowPlainHttp = a.AllowPlainHttp;
      std::unique_ptr<IHttpTransport> transport = MakeCurlTransport(http);
      if (a.Create) {
        TCalDavClient::MakeCalendar(*transport, *a.Url, *a.Create);
        std::cout << "created the collection " << *a.Url << "\n";
      }
      const std::vector<TCollectionInfo> found = TCalDavClient::Discover(*transport, *a.Url);
      if (found.size() != 1) {
        forgetHalfLink();
        if (found.empty()) return Fail("no to-do collection found at " + *a.Url + "; nothing was linked");
        std::cout << "collections holding to-dos:\n";
        for (const TCollectionInfo& c : found) std::cout << "  " << c.Url << (c.Name.empty() ? "" : "  (" + c.Name + ")") << "\n";
        return Fail("the server holds " + std::to_string(found.size()) +
                    " to-do collections: give one of them as --url; nothing was linked");
      }
      link = TSyncLink{};
      link.CollectionUrl = found.front().Url;
      link.User = http.User;
      link.CaFile = http.CaFile;
      link.AllowPlainHttp = http.AllowPlainHttp;
      state->SetLink(link, std::filesystem::absolute(a.Database.File).string());
      linking = false;
      if (!password.empty() && !credentials->Store(Section(link.CollectionUrl), "Password", password))
        CliDatabase::PrintError("sync: the password could not be stored in " + credentials->Describe() +
                                "; give --password-file at every sync");
      std::cout << "linked to " << link.CollectionUrl << "\n";
    } else if (!a.PasswordFile) {
      std::string stored;
      if (credentials->Lookup(Section(link.CollectionUrl), "Password", stored) == TCredentialStatus::Found)
        password = stored;
      Secret::Wipe(stored);
    }
    THttpOptions http;
    http.User = a.User.value_or(link.User);
    http.Password = password;
    http.CaFile = a.CaFile.value_or(link.CaFile);
    http.AllowPlainHttp = link.AllowPlainHttp || a.AllowPlainHttp;
    Secret::Wipe(password);
    std::unique_ptr<IHttpTransport> transport = MakeCurlTransport(http);
    TCalDavClient client(*transport, link.CollectionUrl);
    TSyncEngine engine(session.Kernel(), *state, client, [&] { session.Kernel().Save(); });
    TSyncOptions options;
    options.DryRun = a.DryRun;
    options.AllowMassDelete = a.AllowMassDelete;
    const TSyncReport report = engine.Run(options);
    if (report.MassDeleteRefused) {
      CliDatabase::PrintError("sync: refused: the sync would delete " + std::to_string(report.DeletedLocally) +
                              " of " + std::to_string(report.LocalCount) + " tasks here and " +
                              std::to_string(report.Deleted) + " of " + std::to_string(report.RemoteCount) +
                              " to-dos on the server; nothing was changed (--allow-mass-delete to go ahead)");
      return Cli::ExitFailure;
    }
    PrintReport(report, a.DryRun);
    std::cout << (a.DryRun ? "" : "synced with ") << (a.DryRun ? "" : link.CollectionUrl + "\n");
    return Cli::ExitOk;
  } catch (const EPlenvarError& e) {
    forgetHalfLink();
    return Fail(std::string(e.what()) + "; what was not done is done by the next sync");
  }
}

Cli::TRegistrar reg({CliCompanion::Sync.Name, Usage, CliCompanion::Sync.Summary, Run});
}  // namespace
