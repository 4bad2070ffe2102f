// The kernel's side of encrypted databases: loading one (the password check
// is the decryption), saving one, and the password operations that decide
// between the encrypted form and an older file's verifier.
#include "Archive.h"
#include "DatabaseKey.h"
#include "DatabaseSections.h"
#include "EncryptedDatabase.h"
#include "Errors.h"
#include "PasswordCase.h"
#include "PasswordVerifier.h"
#include "Stream.h"
#include "TTMFacade.h"
#include "Translate.h"

// An encrypted file while it is being loaded: its bytes, its clear header and,
// once a password has opened it, the decrypted content.
struct TSealedLoad {
  std::vector<uint8_t> File;
  EncryptedDatabase::THeader Header;
  std::vector<uint8_t> Content;
  bool Opened = false;
  ~TSealedLoad() { Secret::Wipe(Content.data(), Content.size()); }
};

namespace {

// The decrypted database in memory; its bytes are wiped when it goes.
class TWipedMemoryStream : public TMemoryStream {
 public:
  ~TWipedMemoryStream() override { Secret::Wipe(Bytes().data(), Bytes().size()); }
};

// Points the kernel at the file being loaded for the length of the check.
class TSealedScope {
 public:
  TSealedScope(TSealedLoad*& slot, TSealedLoad& load) : FSlot(slot) { FSlot = &load; }
  ~TSealedScope() { FSlot = nullptr; }

 private:
  TSealedLoad*& FSlot;
};
}  // namespace

void TTMFacade::ForgetKey() { FKey.reset(); }

// The key, and the protection it gave, belong to the database that is let go:
// without a key or a verifier nothing is left to protect the next one with.
void TTMFacade::ReleaseKey() {
  if ((FKey || FLoadedEncrypted) && FPasswordVerifier.empty()) FPasswordProtected = false;
  ForgetKey();
}

bool TTMFacade::SavesEncrypted() const { return FPasswordProtected && FKey; }

const char* TTMFacade::PasswordRefusedText() const {
  // Valid until the next call on this thread: callers show it at once.
  static thread_local std::string text;
  text = FLoadedEncrypted ? PlTr("TTMFacade", "Wrong password, or the file is damaged.")
                          : PlTr("TTMFacade", "Wrong password.");
  return text.c_str();
}

// The typed text is tried as typed, then in lower case (PasswordCase.h).
bool TTMFacade::CheckPassword(const std::string& password) {
  std::vector<std::string> forms = PasswordCase::CheckedForms(password);
  bool matched = false;
  for (const std::string& form : forms)
    if (!matched && CheckPasswordForm(form)) matched = true;
  for (std::string& form : forms) Secret::Wipe(form);
  return matched;
}

bool TTMFacade::CheckPasswordForm(const std::string& password) {
  if (FSealed) {
    auto key = TDatabaseKey::Derive(password, FSealed->Header.Salt, FSealed->Header.Cost);
    if (!key || !EncryptedDatabase::Open(FSealed->File, FSealed->Header, *key, FSealed->Content)) return false;
    FSealed->Opened = true;
    FKey = std::move(key);
    return true;
  }
  if (FKey) return FKey->Matches(password);
  if (!PasswordVerifier::Check(FPasswordVerifier, password)) return false;
  // An older protected file: its next save encrypts it with this password.
  if (FCheckingPassword) FKey = TDatabaseKey::Create(password);
  return true;
}

TTMFacade::TLoadOutcome TTMFacade::ReadEncrypted(TTMArch& archive) {
  TSealedLoad sealed;
  {
    // The whole clear header is the cipher's associated data: put back the
    // version and kind already read in front of the rest of the file.
    TMemoryStream head;
    TArch a(head);
    a.WriteInteger(archive.Version());
    a.WriteByte(archive.Kind());
    sealed.File = std::move(head.Bytes());
  }
  const size_t headLength = sealed.File.size();
  const uint64_t rest = FStream->Size() - FStream->Position();
  sealed.File.resize(headLength + static_cast<size_t>(rest));
  if (FStream->Read(sealed.File.data() + headLength, static_cast<size_t>(rest)) != rest)
    throw EReadError(PlTr("TArch", "Read past the end of the stream."));
  sealed.Header = EncryptedDatabase::ReadHeader(sealed.File);
  FPasswordProtected = true;
  FPasswordVerifier.clear();
  FLoadedEncrypted = true;
  {
    TSealedScope scope(FSealed, sealed);
    // Without a check installed nobody can give the password: refused.
    if (!RunPasswordCheck() || !sealed.Opened) {
      FAccessDenied = true;
      return RefuseLoad();
    }
  }
  TWipedMemoryStream content;
  content.Bytes().swap(sealed.Content);
  TTMArch inner(content);
  inner.SetMode(TTMArch::ModeRead);
  inner.SetVersion(sealed.Header.Version);
  inner.SetKind(ApplicationKind);
  DatabaseSections::ReadSections(inner, *this);
  const bool current = sealed.Header.Version == CurrentFileVersion;
  FStoredProtected = true;
  KeepListenerBytes(content, current);
  FListeners.Notify([&](IKernelEventListener& l) { l.OnAfterLoad(&content, current); });
  return TLoadOutcome::Loaded;
}

void TTMFacade::WriteEncrypted() {
  TWipedMemoryStream content;
  // Room for the whole database up front: a buffer that grows leaves copies of
  // the plain content behind in freed memory.
  content.Bytes().reserve(static_cast<size_t>(FStream->Size()) * 2 + 65536);
  FListeners.Notify([&](IKernelEventListener& l) { l.OnBeforeSave(&content); });
  {
    TTMArch archive(content);
    archive.SetMode(TTMArch::ModeWrite);
    DatabaseSections::WriteSections(archive, *this);
  }
  // Listeners append their own bytes behind the sections, inside the encryption.
  const uint64_t sectionsEnd = content.Position();
  FListeners.Notify([&](IKernelEventListener& l) { l.OnAfterSave(&content); });
  WriteListenerBytes(content, sectionsEnd);
  const std::vector<uint8_t> file = EncryptedDatabase::Seal(CurrentFileVersion, *FKey, content.Bytes());
  FStream->BeginRewrite();
  try {
    if (FStream->Write(file.data(), file.size()) != file.size())
      throw EWriteError(PlTr("TArch", "The stream did not take all bytes written."));
    FStream->SetSize(FStream->Position());
    // A file that gets its password now is made readable by its owner only.
    if (!FStoredProtected) FStream->RestrictToOwner();
    FStream->Commit();
  } catch (...) {
    FStream->AbandonRewrite();
    throw;
  }
  FStoredProtected = true;
}
