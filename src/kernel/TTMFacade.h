#pragma once
// TTMFacade owns the four managers, the filter and the column layouts, counts
// update brackets and loads and saves the whole database over its stream.
#include <memory>
#include <vector>
#include <string>

#include "ITMKernel.h"
#include "ListenerList.h"

class TStream;
class TTMArch;
class TTMTaskManager;
class TTMCategoryManager;
class TTMResourceManager;
class TTMAssignmentManager;
class TTMFilter;
class TSTColumnListList;
class TDatabaseKey;
struct TSealedLoad;

class TTMFacade : public ITMKernel {
 public:
  static constexpr int32_t CurrentFileVersion = 18;
  static constexpr uint8_t ApplicationKind = 2;

  TTMFacade();
  ~TTMFacade() override;

  ITMTaskManager* GetTaskManager() override;
  ITMCategoryManager* GetCategoryManager() override;
  ITMResourceManager* GetResourceManager() override;
  ITMAssignmentManager* GetAssignmentManager() override;
  bool GetAccessDenied() const override { return FAccessDenied; }
  void SetPasswordCheck(TPasswordCheckEvent handler) override { FPasswordCheck = std::move(handler); }
  ITMFilter* GetFilter() override;
  void SetFilter(ITMFilter* filter) override;
  void AddListener(IKernelEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(IKernelEventListener* listener) override { FListeners.Remove(listener); }
  bool IsBusy() const override { return FBusy; }
  bool IsNotUpdating() const override { return FUpdateCount == 0; }
  void BeginUpdate() override;
  void EndUpdate() override;
  bool Load(bool saveIfOlder) override;
  void Save() override;

  // Concrete access for the command set and the storage layer.
  TTMTaskManager& TaskManager() { return *FTaskManager; }
  TTMCategoryManager& CategoryManager() { return *FCategoryManager; }
  TTMResourceManager& ResourceManager() { return *FResourceManager; }
  TTMAssignmentManager& AssignmentManager() { return *FAssignmentManager; }
  TSTColumnListList& ColumnLayouts() { return *FColumnLayouts; }

  TStream* GetStream() const { return FStream; }
  // Not owned. With a stream and an empty category tree, creates "My Tasks".
  void SetStream(TStream* stream);
  // For a stream that Load reads next: "My Tasks" is made only when there is
  // nothing to read (a new file), since a stored file's categories replace
  // the tree. Opening a stored file then draws no random identifier.
  void SetStreamToLoad(TStream* stream);
  // For callers that only read the file (the command line's reading
  // commands): a load never rewrites it, not even a file of the older layout,
  // which is otherwise rewritten as soon as it is accepted.
  void SetReadOnly(bool value) { FReadOnly = value; }
  void Clear();

  bool GetPasswordProtected() const { return FPasswordProtected; }
  void SetPasswordProtected(bool value) { FPasswordProtected = value; }
  // A password protects the database by encryption: SetPassword derives the
  // key (Argon2id, about half a second) from the password in lower case and
  // drops any verifier; an empty text removes both. The key is kept only
  // while the database is open. CheckPassword tries the text as typed, then
  // in lower case (PasswordCase.h).
  void SetPassword(const std::string& password);
  bool HasPassword() const;
  // True when the password is right. While an encrypted file is being loaded
  // this is the decryption itself; for an older protected file a right
  // password also derives the key, so the next save encrypts the file.
  bool CheckPassword(const std::string& password);
  // The file last loaded was encrypted; the next save encrypts.
  bool LoadedEncrypted() const { return FLoadedEncrypted; }
  bool SavesEncrypted() const;
  // What a refused password check means for the file being loaded.
  const char* PasswordRefusedText() const;
  const std::string& GetPasswordVerifier() const { return FPasswordVerifier; }
  void SetPasswordVerifier(const std::string& value) { FPasswordVerifier = value; }
  int32_t GetFileVersion() const { return CurrentFileVersion; }
  int UpdateCount() const { return FUpdateCount; }

 private:
  enum class TLoadOutcome { Failed, Loaded, Refused };
  TLoadOutcome ReadDatabase(TTMArch& archive, bool saveIfOlder, bool& rewrite);
  bool RunPasswordCheck();
  bool CheckPasswordForm(const std::string& password);
  TLoadOutcome RefuseLoad();
  void AttachStream(TStream* stream, bool defaultCategory);
  void CloseStream();
  // Encrypted files (FacadeEncryption.cpp).
  TLoadOutcome ReadEncrypted(TTMArch& archive);
  void WriteEncrypted();
  void ForgetKey();
  void ReleaseKey();
  // The bytes listeners wrote behind the sections of a current file (the
  // main window's grid filter): kept from the load so that a save by a
  // program without such a listener (the command line) writes them back.
  void KeepListenerBytes(TStream& stream, bool current);
  void WriteListenerBytes(TStream& stream, uint64_t sectionsEnd);

  int FUpdateCount = 0;
  bool FBusy = false;
  std::unique_ptr<TTMTaskManager> FTaskManager;
  std::unique_ptr<TTMCategoryManager> FCategoryManager;
  std::unique_ptr<TTMFilter> FOwnedFilter;
  ITMFilter* FFilter = nullptr;
  std::unique_ptr<TTMResourceManager> FResourceManager;
  std::unique_ptr<TTMAssignmentManager> FAssignmentManager;
  TListenerList<IKernelEventListener> FListeners;
  TStream* FStream = nullptr;
  bool FPasswordProtected = false;
  bool FStoredProtected = false;  // the stream's bytes were read or written with a password
  std::string FPasswordVerifier;
  TPasswordCheckEvent FPasswordCheck;
  bool FAccessDenied = false;
  bool FReadOnly = false;
  std::vector<uint8_t> FListenerBytes;
  std::unique_ptr<TSTColumnListList> FColumnLayouts;
  std::unique_ptr<TDatabaseKey> FKey;
  TSealedLoad* FSealed = nullptr;  // the encrypted file being loaded, during its password check
  bool FCheckingPassword = false;
  bool FLoadedEncrypted = false;
};
