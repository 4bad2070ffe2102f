#include "TTMFacade.h"

#include <new>

#include "Archive.h"
#include "ColumnLayouts.h"
#include "DatabaseKey.h"
#include "DatabaseSections.h"
#include "EncryptedDatabase.h"
#include "Errors.h"
#include "PasswordCase.h"
#include "PasswordVerifier.h"
#include "Stream.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFilter.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "Translate.h"
#include "UserPrompt.h"

namespace {
std::string ErrorReadingText() { return PlTr("TTMFacade", "Error while reading file."); }
std::string OtherApplicationText() { return PlTr("TTMFacade", "The file ownership is another application."); }

// A rewrite of the stream that did not reach its commit is given up, so that
// a failed save leaves nothing half-written behind.
class TRewriteGuard {
 public:
  explicit TRewriteGuard(TStream& stream) : FStream(stream) { FStream.BeginRewrite(); }
  ~TRewriteGuard() {
    if (!FCommitted) FStream.AbandonRewrite();
  }
  void Commit() {
    FStream.Commit();
    FCommitted = true;
  }

 private:
  TStream& FStream;
  bool FCommitted = false;
};

// Clears the busy flag on every way out of Load and Save.
class TBusyGuard {
 public:
  // Sets the flag without testing it, so callers check FBusy first; a nested guard would clear the
  // flag while the outer one still needs it.
  explicit TBusyGuard(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TBusyGuard() { FFlag = false; }

 private:
  bool& FFlag;
};
}  // namespace

TTMFacade::TTMFacade() {
  FTaskManager = std::make_unique<TTMTaskManager>(this);
  FCategoryManager = std::make_unique<TTMCategoryManager>(this);
  FOwnedFilter = std::make_unique<TTMFilter>();
  FFilter = FOwnedFilter.get();
  FResourceManager = std::make_unique<TTMResourceManager>(this);
  FAssignmentManager = std::make_unique<TTMAssignmentManager>(this);
  FColumnLayouts = std::make_unique<TSTColumnListList>();
}

// Releases in reverse order of creation while FListeners and the other members still exist.
// FFilter is nulled before the filter it may point to goes.
TTMFacade::~TTMFacade() {
  FColumnLayouts.reset();
  FAssignmentManager.reset();
  FResourceManager.reset();
  FFilter = nullptr;
  FOwnedFilter.reset();
  FCategoryManager.reset();
  FTaskManager.reset();
}

ITMTaskManager* TTMFacade::GetTaskManager() { return FTaskManager.get(); }
ITMCategoryManager* TTMFacade::GetCategoryManager() { return FCategoryManager.get(); }
ITMResourceManager* TTMFacade::GetResourceManager() { return FResourceManager.get(); }
ITMAssignmentManager* TTMFacade::GetAssignmentManager() { return FAssignmentManager.get(); }
ITMFilter* TTMFacade::GetFilter() { return FFilter; }
// The kernel keeps owning the filter it created; a filter set here stays the caller's.
void TTMFacade::SetFilter(ITMFilter* filter) { FFilter = filter; }

void TTMFacade::BeginUpdate() {
  // The count changes before the listeners hear of it, so IsNotUpdating is already false in
  // OnBeginUpdate and true again in OnEndUpdate. Only the outermost bracket notifies: Clear inside
  // Load takes the count from 1 to 2 and back in silence.
  const int old = FUpdateCount++;
  if (old == 0) FListeners.Notify([](IKernelEventListener& l) { l.OnBeginUpdate(); });
}

void TTMFacade::EndUpdate() {
  const int old = FUpdateCount--;
  if (old == 1) FListeners.Notify([](IKernelEventListener& l) { l.OnEndUpdate(); });
}

void TTMFacade::SetStream(TStream* stream) { AttachStream(stream, true); }

void TTMFacade::SetStreamToLoad(TStream* stream) {
  // An empty stream, or one already at its end, counts as a new file.
  AttachStream(stream, stream && stream->Position() >= stream->Size());
}

void TTMFacade::AttachStream(TStream* stream, bool defaultCategory) {
  FStream = stream;
  FStoredProtected = false;
  if (!stream) {
    ReleaseKey();
    return;
  }
  TTMCategory* root = FCategoryManager->GetRootCategory();
  if (defaultCategory && root->GetChildCount() == 0) {
    TUpdateBracket bracket(*this);
    ITMCategory* category = root->AddChild();
    category->SetName(PlTr("TTMFacade", "My Tasks"));
    category->SetImageIndex(1);
  }
}

void TTMFacade::Clear() {
  // Assignments go first, so the resource manager, which drops the assignments of each resource it
  // deletes, finds none left. The filter reset is the one in use, which may belong to a caller.
  TUpdateBracket bracket(*this);
  FAssignmentManager->Clear();
  FResourceManager->Clear();
  FTaskManager->Clear();
  FCategoryManager->Clear();
  if (FFilter) FFilter->Reset();
}

void TTMFacade::SetPassword(const std::string& password) {
  FPasswordVerifier.clear();
  ForgetKey();
  if (password.empty()) return;
  // Set in lower case, so that it matches however its letters are typed.
  std::string lowered = PasswordCase::Lowered(password);
  FKey = TDatabaseKey::Create(lowered);
  Secret::Wipe(lowered);
}

bool TTMFacade::HasPassword() const { return FKey || !FPasswordVerifier.empty(); }

void TTMFacade::CloseStream() {
  FStream = nullptr;
  ReleaseKey();
}

bool TTMFacade::RunPasswordCheck() {
  FAccessDenied = false;
  if (FPasswordProtected && FPasswordCheck) {
    bool rejected = false;
    FCheckingPassword = true;
    // The flag must drop on an exception too, or later password checks would still count as part
    // of a load.
    try {
      FPasswordCheck(rejected);
    } catch (...) {
      FCheckingPassword = false;
      throw;
    }
    FCheckingPassword = false;
    FAccessDenied = rejected;
  }
  return !FAccessDenied;
}

TTMFacade::TLoadOutcome TTMFacade::RefuseLoad() {
  // The sections may already be in memory when the password is refused, so they are cleared first.
  // Listeners are told before CloseStream because they are handed FStream.
  Clear();
  FListeners.Notify([&](IKernelEventListener& l) { l.OnAfterLoad(FStream, false); });
  CloseStream();
  return TLoadOutcome::Refused;
}

void TTMFacade::KeepListenerBytes(TStream& stream, bool current) {
  FListenerBytes.clear();
  // Only a current file's bytes are read back by the listeners; behind an
  // older version's sections they mean nothing and are not carried over.
  if (!current || stream.Position() >= stream.Size()) return;
  const uint64_t start = stream.Position();
  FListenerBytes.resize(static_cast<size_t>(stream.Size() - start));
  FListenerBytes.resize(stream.Read(FListenerBytes.data(), FListenerBytes.size()));
  stream.Seek(start);
}

void TTMFacade::WriteListenerBytes(TStream& stream, uint64_t sectionsEnd) {
  // A listener that writes its bytes writes them whole; only when none wrote
  // anything do the bytes read with the file go back behind the sections.
  if (stream.Position() != sectionsEnd || FListenerBytes.empty()) return;
  if (stream.Write(FListenerBytes.data(), FListenerBytes.size()) != FListenerBytes.size())
    throw EWriteError(PlTr("TTMFacade", "The stream did not take all bytes written."));
}

TTMFacade::TLoadOutcome TTMFacade::ReadDatabase(TTMArch& archive, bool saveIfOlder, bool& rewrite) {
  ForgetKey();
  FListenerBytes.clear();
  FLoadedEncrypted = false;
  archive.SetVersion(archive.ReadInteger());
  const int32_t version = archive.Version();
  if (version < 7) {
    DatabaseSections::ReadOldLayout(archive, *this);
    rewrite = !FReadOnly;
  } else {
    archive.SetKind(archive.ReadAppKind());
    if (archive.Kind() == EncryptedDatabase::Kind) return ReadEncrypted(archive);
    if (archive.Kind() > ApplicationKind) {
      CloseStream();
      Prompt::Error(OtherApplicationText());
      return TLoadOutcome::Failed;
    }
    FPasswordProtected = archive.ReadBool();
    FPasswordVerifier = archive.ReadString();
    DatabaseSections::ReadSections(archive, *this);
    rewrite = version != CurrentFileVersion && saveIfOlder && !FReadOnly;
  }
  if (!RunPasswordCheck()) {
    rewrite = false;
    return RefuseLoad();
  }
  const bool current = version == CurrentFileVersion;
  FStoredProtected = FPasswordProtected;
  KeepListenerBytes(*FStream, current);
  FListeners.Notify([&](IKernelEventListener& l) { l.OnAfterLoad(FStream, current); });
  return TLoadOutcome::Loaded;
}

bool TTMFacade::Load(bool saveIfOlder) {
  if (FBusy) return false;
  bool result = false;
  bool rewrite = false;
  std::string reason;  // what the reader found wrong, for the line after the message
  {
    TBusyGuard busy(FBusy);
    if (!FStream || FStream->Position() >= FStream->Size()) {
      TUpdateBracket bracket(*this);
      FListeners.Notify([&](IKernelEventListener& l) { l.OnAfterLoad(FStream, false); });
      result = true;
    } else {
      TTMArch archive(*FStream);
      archive.SetMode(TTMArch::ModeRead);
      TUpdateBracket bracket(*this);
      try {
        result = ReadDatabase(archive, saveIfOlder, rewrite) != TLoadOutcome::Failed;
      } catch (const std::exception& e) {
        reason = dynamic_cast<const std::bad_alloc*>(&e) ? PlTr("TTMFacade", "There is not enough memory to read it.") : e.what();
        CloseStream();
        Clear();
        result = false;
        rewrite = false;
      }
    }
    if (result)
      FTaskManager->CheckReminders();
    else
      Prompt::Error(reason.empty() ? ErrorReadingText() : ErrorReadingText() + "\n" + reason);
  }
  if (rewrite && FStream) Save();
  return result;
}

void TTMFacade::Save() {
  if (!FStream || FBusy) return;
  TBusyGuard busy(FBusy);
  if (SavesEncrypted()) {
    WriteEncrypted();
    return;
  }
  TRewriteGuard rewrite(*FStream);
  FListeners.Notify([&](IKernelEventListener& l) { l.OnBeforeSave(FStream); });
  // A password stored by an earlier writer is replaced by a verifier of it.
  if (!FPasswordVerifier.empty() && !PasswordVerifier::IsVerifier(FPasswordVerifier))
    FPasswordVerifier = PasswordVerifier::Make(FPasswordVerifier);
  {
    TTMArch archive(*FStream);
    archive.SetMode(TTMArch::ModeWrite);
    archive.WriteInteger(CurrentFileVersion);
    archive.WriteAppKind(ApplicationKind);
    archive.WriteBool(FPasswordProtected);
    archive.WriteString(FPasswordVerifier);
    DatabaseSections::WriteSections(archive, *this);
  }
  const uint64_t sectionsEnd = FStream->Position();
  FListeners.Notify([&](IKernelEventListener& l) { l.OnAfterSave(FStream); });
  WriteListenerBytes(*FStream, sectionsEnd);
  // Nothing stale may stay behind what was written: the bytes behind the
  // sections are read back as the listeners' own data.
  FStream->SetSize(FStream->Position());
  // A file that gets its password now is made readable by its owner only.
  if (FPasswordProtected && !FStoredProtected) FStream->RestrictToOwner();
  rewrite.Commit();
  FStoredProtected = FPasswordProtected;
}
