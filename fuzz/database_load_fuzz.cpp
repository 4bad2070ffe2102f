// Feeds arbitrary bytes to the kernel's Load as a database file.
// A file that loads must save, and its saved form must load and save again
// to the same bytes; a file that
// fails must leave an empty model. Crashes, hangs, leaks, huge allocations and
// undefined behaviour are found by the sanitizers and libFuzzer's limits.
#include <cstdio>
#include <cstdlib>

#include "FuzzKernel.h"
#include "PasswordVerifier.h"
#include "Stream.h"
#include "UserPrompt.h"

namespace {
// A password stored in clear by an earlier writer is turned into a verifier by
// the rewrite that follows the load; hashing costs a noticeable fraction of a
// second, so the harness drops such passwords before the rewrite.
class TCheapPasswords : public IKernelEventListener {
 public:
  explicit TCheapPasswords(TTMFacade& kernel) : FKernel(kernel) {}
  void OnAfterLoad(TStream*, bool) override {
    if (!PasswordVerifier::IsVerifier(FKernel.GetPasswordVerifier())) FKernel.SetPasswordVerifier("");
  }

 private:
  TTMFacade& FKernel;
};

[[noreturn]] void Fail(const char* what) { FuzzKernel::Fail("database_load_fuzz", what); }
using FuzzKernel::ModelEmpty;

// Loads bytes with the command set's sequence; returns whether it loaded.
bool LoadInto(TTMFacade& kernel, TMemoryStream& stream) {
  kernel.Clear();
  kernel.SetStream(&stream);
  return kernel.Load(true);
}
// Loads saved bytes into a fresh kernel and saves them again.
std::vector<uint8_t> Resave(const std::vector<uint8_t>& bytes) {
  TMemoryStream reread(bytes);
  TTMFacade kernel;
  TCheapPasswords cheap(kernel);
  kernel.AddListener(&cheap);
  if (!LoadInto(kernel, reread)) Fail("a saved database does not load");
  TMemoryStream saved;
  kernel.SetStream(&saved);
  kernel.Save();
  return saved.Bytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentPrompt prompt;
  static TScopedPrompt scope(prompt);

  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  TTMFacade kernel;
  TCheapPasswords cheap(kernel);
  kernel.AddListener(&cheap);
  if (!LoadInto(kernel, stream)) {
    if (!ModelEmpty(kernel)) {
      // A refused file kind keeps the model as it was: only "My Tasks".
      const bool onlyDefault = kernel.CategoryManager().GetRootCategory()->GetChildCount() == 1 &&
                               kernel.TaskManager().GetCount() == 0 && kernel.ResourceManager().GetCount() == 0;
      if (!onlyDefault) Fail("a failed load left a model behind");
    }
    return 0;
  }
  if (!kernel.GetStream()) return 0;  // refused by a password check (none installed here)

  // Saving is stable: the first save may normalise values that no writer of
  // this program produces (moments far outside the calendar are clamped when
  // rules are read), after that a load and save gives the same bytes.
  TMemoryStream first;
  kernel.SetStream(&first);
  kernel.Save();
  const std::vector<uint8_t> second = Resave(first.Bytes());
  if (Resave(second) != second) Fail("save, load and save again changed the bytes");
  return 0;
}
