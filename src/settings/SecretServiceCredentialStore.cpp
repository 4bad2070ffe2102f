/*
 * Turns libsecret's blocking calls into calls with a time limit. Lookup and Store each hand a
 * lambda to Run, which executes it on a detached thread and waits for the shared TCall to be
 * marked finished. When the wait runs out, FGaveUp is set and later calls answer at once without
 * starting another thread.
 */
#include "SecretServiceCredentialStore.h"

#include <condition_variable>
#include <functional>
#include <libsecret/secret.h>
#include <mutex>
#include <thread>

#include "Translate.h"

namespace {
// Items are found by the settings section and key they replace.
const SecretSchema& Schema() {
  // Static, so it is still there for a detached thread that outlives the call which started it.
  static const SecretSchema schema = {
      "org.plenvar.Password",
      SECRET_SCHEMA_NONE,
      {
          {"section", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return schema;
}

// One keyring call on its own thread. The state is shared with the thread, so
// a call that outlives its time limit can finish (or hang) on its own.
struct TCall {
  // Guards Finished, Status and Secret, which the worker writes and the waiting caller reads.
  std::mutex Mutex;
  std::condition_variable Done;
  bool Finished = false;
  TCredentialStatus Status = TCredentialStatus::Unavailable;
  std::string Secret;
  // Released with the last reference to the call, which may be the caller's or the worker's,
  // whichever ends later.
  GCancellable* Cancellable = g_cancellable_new();
  ~TCall() { g_object_unref(Cancellable); }
};

using TBody = std::function<TCredentialStatus(GCancellable*, std::string&)>;

// Runs `body`; false when it did not finish within `timeout`.
bool Run(std::chrono::milliseconds timeout, TBody body, TCredentialStatus& status, std::string& secret) {
  auto call = std::make_shared<TCall>();
  std::thread([call, body = std::move(body)] {
    std::string value;
    // Runs without the lock; holding it here would keep the caller from returning when its time is
    // up.
    TCredentialStatus result = body(call->Cancellable, value);
    std::lock_guard lock(call->Mutex);
    call->Status = result;
    call->Secret = std::move(value);
    call->Finished = true;
    call->Done.notify_all();
  }).detach();

  std::unique_lock lock(call->Mutex);
  // The predicate covers a worker that finished before the wait began as well as wakeups without a
  // cause.
  if (!call->Done.wait_for(lock, timeout, [&] { return call->Finished; })) {
    // Cancelling dismisses a pending prompt; the thread ends when libsecret
    // gives up, and nothing waits for it.
    g_cancellable_cancel(call->Cancellable);
    return false;
  }
  status = call->Status;
  secret = std::move(call->Secret);
  return true;
}
}  // namespace

TSecretServiceCredentialStore::TSecretServiceCredentialStore(std::chrono::milliseconds timeout)
    : FTimeout(timeout) {}

std::string TSecretServiceCredentialStore::Describe() const { return PlTr("CredentialStore", "Secret Service keyring"); }

TCredentialStatus TSecretServiceCredentialStore::Lookup(const std::string& section, const std::string& key,
                                                        std::string& secret) {
  if (FGaveUp) return TCredentialStatus::Unavailable;
  TCredentialStatus status = TCredentialStatus::Unavailable;
  std::string value;
  // Section and key are captured by value, because after a timeout the worker goes on while the
  // caller's strings may be gone.
  const bool finished = Run(
      FTimeout,
      [section, key](GCancellable* cancellable, std::string& out) {
        GError* error = nullptr;
        gchar* found = secret_password_lookup_sync(&Schema(), cancellable, &error, "section", section.c_str(),
                                                   "key", key.c_str(), nullptr);
        if (error) {
          g_error_free(error);
          if (found) secret_password_free(found);
          return TCredentialStatus::Unavailable;
        }
        // Null without an error means that the keyring answered and has no such item, which
        // differs from Unavailable.
        if (!found) return TCredentialStatus::NotFound;
        out = found;
        secret_password_free(found);
        return TCredentialStatus::Found;
      },
      status, value);
  if (!finished) {
    // One timeout is enough to stop asking, so a locked keyring costs the user a single wait and
    // not one for each password.
    FGaveUp = true;
    return TCredentialStatus::Unavailable;
  }
  // `secret` is touched only for Found, as the interface promises.
  if (status == TCredentialStatus::Found) secret = std::move(value);
  return status;
}

bool TSecretServiceCredentialStore::Store(const std::string& section, const std::string& key,
                                          const std::string& secret) {
  if (FGaveUp) return false;
  TCredentialStatus status = TCredentialStatus::Unavailable;
  std::string unused;
  // The secret is copied into the lambda too, for the same reason as in Lookup. The second
  // parameter stays unused because nothing is read back.
  const bool finished = Run(
      FTimeout,
      [section, key, secret](GCancellable* cancellable, std::string&) {
        GError* error = nullptr;
        if (secret.empty()) {
          // Nothing to clear is no failure.
          secret_password_clear_sync(&Schema(), cancellable, &error, "section", section.c_str(), "key",
                                     key.c_str(), nullptr);
        } else {
          const std::string label = "Plenvar password (" + section + ")";
          secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                     cancellable, &error, "section", section.c_str(), "key", key.c_str(),
                                     nullptr);
        }
        if (error) {
          g_error_free(error);
          return TCredentialStatus::Unavailable;
        }
        // Found merely stands for success here; the last line of the method turns it into true.
        return TCredentialStatus::Found;
      },
      status, unused);
  if (!finished) {
    FGaveUp = true;
    return false;
  }
  return status == TCredentialStatus::Found;
}
