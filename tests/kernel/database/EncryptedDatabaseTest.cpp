// Protected databases on disk: encrypted, opened only with their password,
// refused whole when any byte changed, converted from the older forms.
#include <gtest/gtest.h>

#include "DbFileWriter.h"
#include "DbTestKernel.h"
#include "EncryptedDatabase.h"
#include "PasswordVerifier.h"
#include "TTMResource.h"

namespace {
const char* const kErrorReading = "Error while reading file.";
const std::vector<std::string> kSecrets = {"Bank PIN 4711", "Call the notary", "https://bank.example/login",
                                           "ann@example.org", "+49 30 1234567", "Ann Smith", "Private stuff"};

// Appends its own bytes behind the kernel's sections and reads them back, as
// the main window does with the grid filter.
class TTrailer : public IKernelEventListener {
 public:
  std::string Read;
  void OnBeforeSave(TStream*) override {}
  void OnAfterSave(TStream* s) override { s->Write("FILTER-TRAILER", 14); }
  void OnAfterLoad(TStream* s, bool current) override {
    Read.clear();
    if (!s || !current) return;
    Read.resize(static_cast<size_t>(s->Size() - s->Position()));
    Read.resize(s->Read(Read.data(), Read.size()));
  }
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}
};

void BuildModel(TTMFacade& k) {
  k.Clear();
  TTMCategory* root = k.CategoryManager().GetRootCategory();
  ITMCategory* c = root->AddChild();
  c->SetName(kSecrets[6]);
  TTMTask* t = k.TaskManager().AddTask();
  t->SetName(kSecrets[1]);
  t->SetNote({kSecrets[0]});
  t->SetRichNote({kSecrets[0]});
  t->SetHyperlink(kSecrets[2]);
  t->SetCategory(c);
  ITMResource* r = k.ResourceManager().AddResource();
  r->SetName(kSecrets[5]);
  r->SetEMail(kSecrets[3]);
  r->SetPhone(kSecrets[4]);
  k.AssignmentManager().Assign(t, r);
}

// A kernel that answers the password check with `password`.
struct TProtectedKernel : TDbKernel {
  TTrailer Trailer;
  int Checks = 0;
  explicit TProtectedKernel(const std::string& bytes, std::string password = "pw") : TDbKernel() {
    Stream = TMemoryStream(bytes);
    Kernel.AddListener(&Trailer);
    Kernel.SetPasswordCheck([this, password](bool& rejected) {
      ++Checks;
      rejected = !Kernel.CheckPassword(password);
    });
  }
};

// The model above, saved encrypted under "pw" (or plain with an empty password).
std::string SavedModel(const std::string& password) {
  TDbKernel k;
  TTrailer trailer;
  k.Kernel.AddListener(&trailer);
  k.Kernel.SetStream(&k.Stream);
  BuildModel(k.Kernel);
  if (!password.empty()) {
    k.Kernel.SetPasswordProtected(true);
    k.Kernel.SetPassword(password);
  }
  return k.Save();
}

bool IsEncrypted(const std::string& bytes) {
  return bytes.size() > 4 && static_cast<uint8_t>(bytes[4]) == EncryptedDatabase::Kind;
}
}  // namespace

TEST(EncryptedDatabase, HoldsNoTextAndOpensOnlyWithItsPassword) {
  const std::string file = SavedModel("pw");
  ASSERT_TRUE(IsEncrypted(file));
  for (const std::string& text : kSecrets) EXPECT_EQ(file.find(text), std::string::npos) << text;
  EXPECT_EQ(file.find("FILTER-TRAILER"), std::string::npos);  // the listeners' bytes are encrypted too

  TProtectedKernel right(file, "pw");
  ASSERT_TRUE(right.Load());
  EXPECT_FALSE(right.Kernel.GetAccessDenied());
  EXPECT_TRUE(right.Kernel.LoadedEncrypted());
  ASSERT_EQ(right.Tasks().GetCount(), 1);
  EXPECT_EQ(right.Task(0)->GetName(), kSecrets[1]);
  EXPECT_EQ(right.Task(0)->GetHyperlink(), kSecrets[2]);
  EXPECT_EQ(right.Resources().GetItem(0)->GetPhone(), kSecrets[4]);
  EXPECT_EQ(right.Assignments().GetCount(), 1);
  EXPECT_EQ(right.Trailer.Read, "FILTER-TRAILER");
  EXPECT_EQ(right.Recorder.Loads.back(), "stream,current");
  EXPECT_TRUE(right.Prompt.Messages().empty());

  // Wrong password, or no check installed: refused, nothing loaded, nothing written.
  TProtectedKernel wrong(file, "pv");
  wrong.Load(true);
  TDbKernel unchecked(file);
  for (TDbKernel* k : {static_cast<TDbKernel*>(&wrong), &unchecked}) {
    EXPECT_TRUE(k->Result);
    EXPECT_TRUE(k->Kernel.GetAccessDenied());
    EXPECT_EQ(k->Kernel.GetStream(), nullptr);
    EXPECT_FALSE(k->Kernel.GetPasswordProtected());  // a new database is not left "protected" without a password
    EXPECT_TRUE(k->ModelEmpty());
    EXPECT_EQ(k->Stream.Text(), file);
    EXPECT_TRUE(k->Prompt.Messages().empty());
  }
  EXPECT_EQ(wrong.Checks, 1);
  EXPECT_STREQ(wrong.Kernel.PasswordRefusedText(), "Wrong password, or the file is damaged.");
}

TEST(EncryptedDatabase, ASaveWithoutTheListenerKeepsItsBytesInsideTheEncryption) {
  TProtectedKernel cli(SavedModel("pw"));
  cli.Kernel.RemoveListener(&cli.Trailer);
  ASSERT_TRUE(cli.Load());
  const std::string saved = cli.Save();
  EXPECT_EQ(saved.find("FILTER-TRAILER"), std::string::npos);
  TProtectedKernel gui(saved);
  ASSERT_TRUE(gui.Load());
  EXPECT_EQ(gui.Trailer.Read, "FILTER-TRAILER");
}

TEST(EncryptedDatabase, AnyChangedOrMissingByteIsRefusedWithoutWriting) {
  TDbKernel small;
  small.Kernel.SetStream(&small.Stream);
  small.Kernel.SetPasswordProtected(true);
  small.Kernel.SetPassword("pw");
  small.Tasks().AddTask()->SetName("x");
  const std::string file = small.Save();
  ASSERT_TRUE(IsEncrypted(file));

  enum TRefusal { NotRefused, Denied, Unreadable };
  auto refusal = [&](const std::string& bytes) {
    TProtectedKernel k(bytes);
    k.Load(true);
    // A kind byte above 2 is another application's file: refused with the
    // model as it was before the load (the default category).
    const bool otherKind = k.Prompt.Texts().size() == 2 && k.TopCount() == 1 && k.Tasks().GetCount() == 0;
    const bool clean = (k.ModelEmpty() || otherKind) && k.Kernel.GetStream() == nullptr && k.Stream.Text() == bytes;
    if (!clean) return NotRefused;
    if (k.Result) return k.Kernel.GetAccessDenied() && k.Prompt.Messages().empty() ? Denied : NotRefused;
    // The reader's reason may follow on the next line.
    return k.Prompt.Texts().back().rfind(kErrorReading, 0) == 0 ? Unreadable : NotRefused;
  };
  int denied = 0, unreadable = 0;
  for (size_t offset = 0; offset < file.size(); ++offset) {
    for (uint8_t mask : {0xFF, 0x01, 0x80}) {
      std::string bytes = file;
      bytes[offset] = static_cast<char>(bytes[offset] ^ mask);
      const TRefusal r = refusal(bytes);
      ASSERT_NE(r, NotRefused) << "offset " << offset << " mask " << int(mask);
      (r == Denied ? denied : unreadable)++;
    }
  }
  for (size_t length : {size_t(5), size_t(30), EncryptedDatabase::HeaderBytes, file.size() - 1})
    EXPECT_NE(refusal(file.substr(0, length)), NotRefused) << "cut at " << length;
  EXPECT_EQ(refusal(file + "x"), Denied);
  // Damage to the clear header is "Error while reading file."; damage behind
  // it fails the authentication like a wrong password.
  EXPECT_GT(denied, 0);
  EXPECT_GT(unreadable, 0);
}

TEST(EncryptedDatabase, EverySaveTakesAFreshNonceAndTheKeyStaysWhileOpen) {
  TProtectedKernel k(SavedModel("pw"));
  ASSERT_TRUE(k.Load());
  const std::string first = k.Save();  // an auto-save: no password asked
  const std::string second = k.Save();
  EXPECT_EQ(k.Checks, 1);
  ASSERT_TRUE(IsEncrypted(first) && IsEncrypted(second));
  const size_t nonce = EncryptedDatabase::HeaderBytes - EncryptedDatabase::NonceBytes;
  EXPECT_EQ(first.substr(0, nonce), second.substr(0, nonce));  // same salt and cost
  EXPECT_NE(first.substr(nonce, EncryptedDatabase::NonceBytes), second.substr(nonce, EncryptedDatabase::NonceBytes));
  TProtectedKernel again(second);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Task(0)->GetName(), kSecrets[1]);

  // Letting the database go wipes the key; a database opened next is not
  // protected by a password it never had.
  EXPECT_TRUE(k.Kernel.HasPassword());
  EXPECT_TRUE(k.Kernel.CheckPassword("pw"));
  EXPECT_FALSE(k.Kernel.CheckPassword("pw "));
  k.Kernel.SetStream(nullptr);
  EXPECT_FALSE(k.Kernel.HasPassword());
  EXPECT_FALSE(k.Kernel.GetPasswordProtected());
}

TEST(EncryptedDatabase, RemovingThePasswordWritesThePlainFormat) {
  TDbKernel plain;
  plain.Kernel.SetStream(&plain.Stream);
  BuildModel(plain.Kernel);
  const std::string plainBytes = plain.Save();
  ASSERT_FALSE(IsEncrypted(plainBytes));
  plain.Kernel.SetPasswordProtected(true);
  plain.Kernel.SetPassword("pw");
  const std::string encrypted = plain.Save();

  TProtectedKernel k(encrypted);
  ASSERT_TRUE(k.Load());
  k.Kernel.SetPasswordProtected(false);
  k.Kernel.SetPassword("");
  k.Kernel.RemoveListener(&k.Trailer);
  // The same model, byte for byte as it was before it was ever encrypted.
  EXPECT_EQ(k.Save(), plainBytes);
  TDbKernel reread(plainBytes);
  ASSERT_TRUE(reread.Result);
  EXPECT_FALSE(reread.Kernel.LoadedEncrypted());
  EXPECT_FALSE(reread.Kernel.HasPassword());
}

TEST(EncryptedDatabase, OlderProtectedFilesAreEncryptedOnSave) {
  // A verifier from the previous writer, and a password stored in clear by an
  // earlier one; each file also holds a task text.
  for (const std::string& stored : {PasswordVerifier::Make("Old pw", 1000), std::string("Old pw")}) {
    SCOPED_TRACE(stored);
    TDbFileWriter w;
    w.Header(18, 2, true, stored).Int(1).Str("{00000000-0000-0000-0000-0000000000C1}").Str(kSecrets[6]).Int(1).Int(0);
    w.Int(0).Byte(0).Double(0).Byte(0).Int(0).Int(0).Int(0).Int(0).Str("").Str("");
    const std::string older = w.Bytes();

    TProtectedKernel wrong(older, "old pw");
    ASSERT_TRUE(wrong.Load(true));
    EXPECT_TRUE(wrong.Kernel.GetAccessDenied());
    EXPECT_EQ(wrong.Stream.Text(), older);
    EXPECT_STREQ(wrong.Kernel.PasswordRefusedText(), "Wrong password.");

    TProtectedKernel k(older, "Old pw");
    ASSERT_TRUE(k.Load());
    EXPECT_FALSE(k.Kernel.LoadedEncrypted());
    const std::string converted = k.Save();
    EXPECT_TRUE(IsEncrypted(converted));
    EXPECT_EQ(converted.find(kSecrets[6]), std::string::npos);
    EXPECT_EQ(converted.find("Old pw"), std::string::npos);
    EXPECT_EQ(converted.find("pbkdf2"), std::string::npos);
    TProtectedKernel again(converted, "Old pw");
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.Kernel.LoadedEncrypted());
    EXPECT_EQ(again.TopCategory(0)->GetName(), kSecrets[6]);
  }
}
