/*
 * Tests how the facade loads, saves, nests updates and treats passwords, with memory streams in
 * place of files. Header joins chosen header values to the sections of a real save, so a test can
 * vary the version, kind or password without building the rest by hand. TRecorder lists the kernel
 * events in order, and TScriptedPrompt collects the messages that a user would see.
 */
#include <gtest/gtest.h>

#include "Archive.h"
#include "FailingStream.h"
#include "ITMKernel.h"
#include "PasswordVerifier.h"
#include "ScriptedPrompt.h"
#include "Stream.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"

namespace {
// Records every kernel event as a short word.
class TRecorder : public IKernelEventListener {
 public:
  std::vector<std::string> Events;
  void OnBeforeSave(TStream*) override { Events.push_back("before-save"); }
  void OnAfterSave(TStream*) override { Events.push_back("after-save"); }
  void OnAfterLoad(TStream* s, bool current) override {
    // The stream is only compared with null, so the entry tells whether there was one, not which.
    Events.push_back(std::string("after-load(") + (s ? "stream" : "none") + "," + (current ? "1" : "0") + ")");
  }
  void OnBeginUpdate() override { Events.push_back("begin"); }
  void OnEndUpdate() override { Events.push_back("end"); }
};

// A whole database whose header fields are chosen by the test; the sections
// behind the header are those of an empty to-do list.
std::string Header(int32_t version, uint8_t kind, bool protectedFlag = false, const std::string& password = "") {
  std::string sections;
  {
    TTMFacade empty;
    TMemoryStream saved;
    // SetStream adds "My Tasks" to an empty tree, so the saved sections contain that one category.
    empty.SetStream(&saved);
    empty.Save();
    // The count must match the size of the header that Save writes with an empty password, or the
    // sections would start at the wrong byte.
    sections = saved.Text().substr(10);  // version, kind, protection, empty password
  }
  TMemoryStream s;
  TTMArch a(s);
  // These four writes must keep the order in which a load reads the header.
  a.WriteInteger(version);
  a.WriteAppKind(kind);
  a.WriteBool(protectedFlag);
  a.WriteString(password);
  return s.Text() + sections;
}
}  // namespace

TEST(Facade, UpdateBracketsNotifyOnlyAtTheOuterEdges) {
  TTMFacade k;
  TRecorder r;
  k.AddListener(&r);
  // Adding the same listener again must not double its events: each word is expected once below.
  k.AddListener(&r);
  // The count runs 1, 2, 1, 0, and only the first and the last of these steps are reported.
  k.BeginUpdate();
  k.BeginUpdate();
  EXPECT_FALSE(k.IsNotUpdating());
  k.EndUpdate();
  k.EndUpdate();
  EXPECT_EQ(r.Events, (std::vector<std::string>{"begin", "end"}));
  r.Events.clear();
  k.EndUpdate();  // unmatched: count -1, nobody told
  EXPECT_EQ(k.UpdateCount(), -1);
  k.BeginUpdate();  // back to 0, still nobody told
  EXPECT_TRUE(r.Events.empty());
  k.RemoveListener(&r);
  k.RemoveListener(&r);
}

TEST(Facade, LoadWithoutStreamOrEmptyStream) {
  TScriptedPrompt prompt;
  TTMFacade k;
  TRecorder r;
  k.AddListener(&r);
  EXPECT_TRUE(k.Load(false));
  EXPECT_EQ(r.Events, (std::vector<std::string>{"begin", "after-load(none,0)", "end"}));
  TMemoryStream empty;
  k.SetStream(&empty);
  EXPECT_EQ(k.CategoryManager().GetRootCategory()->GetChildCount(), 1);  // "My Tasks"
  r.Events.clear();
  EXPECT_TRUE(k.Load(true));
  // Load was given true, yet the listener gets false when the stream is empty.
  EXPECT_EQ(r.Events, (std::vector<std::string>{"begin", "after-load(stream,0)", "end"}));
  EXPECT_EQ(k.GetStream(), &empty);
  EXPECT_TRUE(prompt.Messages().empty());
}

TEST(Facade, SetStreamCreatesMyTasksOnlyOnAnEmptyTree) {
  TTMFacade k;
  k.SetStream(nullptr);
  EXPECT_EQ(k.CategoryManager().GetRootCategory()->GetChildCount(), 0);
  TMemoryStream s;
  k.SetStream(&s);
  // The tree has a child by now, so the second call adds none.
  k.SetStream(&s);
  EXPECT_EQ(k.CategoryManager().GetRootCategory()->GetChildCount(), 1);
}

TEST(Facade, SetStreamToLoadMakesMyTasksOnlyForANewFile) {
  // A new (empty) file gets "My Tasks" with a random identifier of its own.
  TTMFacade k, other;
  TMemoryStream empty, alsoEmpty;
  k.SetStreamToLoad(&empty);
  other.SetStreamToLoad(&alsoEmpty);
  ASSERT_EQ(k.CategoryManager().GetRootCategory()->GetChildCount(), 1);
  ASSERT_EQ(other.CategoryManager().GetRootCategory()->GetChildCount(), 1);
  const std::string mine = k.CategoryManager().GetRootCategory()->GetChild(0)->GetIdentifier();
  const std::string theirs = other.CategoryManager().GetRootCategory()->GetChild(0)->GetIdentifier();
  EXPECT_EQ(k.CategoryManager().GetRootCategory()->GetChild(0)->GetName(), "My Tasks");
  EXPECT_NE(mine, theirs);
  // Counting the brace as index 0, then eight digits, a dash, four digits and a dash, the version
  // digit falls on index 15.
  EXPECT_EQ(mine[15], '4') << mine;  // a random (version 4) identifier
  EXPECT_NE(mine, k.CategoryManager().GetRoot()->GetIdentifier());

  // A stored file brings its own categories: none is made before the load.
  k.Save();
  TTMFacade reader;
  // Despite its name the stream now holds the saved file, which is read again from its start.
  empty.Seek(0);
  reader.SetStreamToLoad(&empty);
  EXPECT_EQ(reader.CategoryManager().GetRootCategory()->GetChildCount(), 0);
  ASSERT_TRUE(reader.Load(false));
  ASSERT_EQ(reader.CategoryManager().GetRootCategory()->GetChildCount(), 1);
  EXPECT_EQ(reader.CategoryManager().GetRootCategory()->GetChild(0)->GetIdentifier(), mine);
  EXPECT_EQ(reader.CategoryManager().FindByIdentifier(mine), reader.CategoryManager().GetRootCategory()->GetChild(0));
  // The root is found by its own identifier, which no stored category takes.
  const std::string root = reader.CategoryManager().GetRoot()->GetIdentifier();
  EXPECT_EQ(reader.CategoryManager().FindByIdentifier(root), reader.CategoryManager().GetRoot());
}

TEST(Facade, FileKindAboveTwoIsRefusedWithBothMessages) {
  for (uint8_t kind : {0, 1, 2, 3}) {
    TScriptedPrompt prompt;
    TTMFacade k;
    TMemoryStream s(Header(18, kind));
    k.SetStream(&s);
    const bool ok = k.Load(false);
    if (kind <= 2) {
      // Without the cast a uint8_t would be printed as a character instead of a number.
      EXPECT_TRUE(ok) << int(kind);
      EXPECT_TRUE(prompt.Messages().empty());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(prompt.Texts(TScriptedPrompt::TKind::Error),
                (std::vector<std::string>{"The file ownership is another application.", "Error while reading file."}));
      EXPECT_EQ(k.GetStream(), nullptr);
      // The model is not cleared on this path.
      EXPECT_EQ(k.CategoryManager().GetRootCategory()->GetChildCount(), 1);
    }
  }
}

TEST(Facade, TruncatedHeaderFailsAndDropsTheStream) {
  const std::string full = Header(18, 2, true, "pw");
  // Starts at 1 because a stream of length 0 counts as a new file and loads without an error.
  for (size_t cut = 1; cut < 16; ++cut) {
    TScriptedPrompt prompt;
    TTMFacade k;
    TMemoryStream s(full.substr(0, cut));
    k.SetStream(&s);
    EXPECT_FALSE(k.Load(false)) << cut;
    // The reader's reason follows on the next line.
    const auto texts = prompt.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0] == "Error while reading file.\nRead past the end of the stream." ||
                texts[0] == "Error while reading file.\nString longer than the stream.")
        << cut << ": " << texts[0];
    EXPECT_EQ(k.GetStream(), nullptr);
    // The failure path has to reset the busy mark and close the update bracket, or the next load
    // would be refused and listeners would wait for an end.
    EXPECT_FALSE(k.IsBusy());
    EXPECT_TRUE(k.IsNotUpdating());
  }
}

TEST(Facade, BusyRefusesReentryAndPasswordRefusalIsNoFailure) {
  TScriptedPrompt prompt;
  TTMFacade k;
  TMemoryStream s(Header(18, 2, true, "secret"));
  k.SetStream(&s);
  // Starts as true, so finding false later also proves that the callback ran.
  bool nestedResult = true;
  k.SetPasswordCheck([&](bool& rejected) {
    nestedResult = k.Load(false);  // the auto-save timer or a second load during the prompt
    k.Save();
    rejected = true;
  });
  // A rejected password shows in GetAccessDenied, not in the result, which stays true.
  EXPECT_TRUE(k.Load(false));
  EXPECT_FALSE(nestedResult);
  EXPECT_TRUE(k.GetAccessDenied());
  EXPECT_EQ(k.GetStream(), nullptr);
  EXPECT_TRUE(prompt.Messages().empty());
  // Here even the category made by SetStream is gone, whereas a refused file kind leaves the model
  // as it was.
  EXPECT_EQ(k.CategoryManager().GetRootCategory()->GetChildCount(), 0);
}

TEST(Facade, LegacyPasswordIsAcceptedAndTheFileEncryptedOnSave) {
  TScriptedPrompt prompt;
  TTMFacade k;
  TMemoryStream s(Header(18, 2, true, "Legacy1"));
  k.SetStream(&s);
  k.SetPasswordCheck([&](bool& rejected) { rejected = !k.CheckPassword("Legacy1"); });
  ASSERT_TRUE(k.Load(false));
  EXPECT_FALSE(k.GetAccessDenied());
  EXPECT_FALSE(k.CheckPassword("legacy1"));
  k.Save();
  EXPECT_TRUE(k.SavesEncrypted());
  // Header wrote the password as plain text; after the encrypted save it must no longer be found
  // in the bytes.
  EXPECT_EQ(s.Text().find("Legacy1"), std::string::npos);
  // Reload: the verifier still accepts the same password.
  TTMFacade k2;
  s.Seek(0);
  k2.SetStream(&s);
  k2.SetPasswordCheck([&](bool& rejected) { rejected = !k2.CheckPassword("Legacy1"); });
  ASSERT_TRUE(k2.Load(false));
  EXPECT_FALSE(k2.GetAccessDenied());
}

TEST(Facade, ClearKeepsPasswordAndSaveTruncatesStaleBytes) {
  TScriptedPrompt prompt;
  TTMFacade k;
  k.SetPasswordProtected(true);
  k.SetPassword("pw");
  k.Clear();
  EXPECT_TRUE(k.GetPasswordProtected());
  EXPECT_TRUE(k.HasPassword());
  TMemoryStream s(std::string(4096, 'x'));
  k.SetStream(&s);
  k.Save();
  EXPECT_LT(s.Size(), 4096u);
  // Looks for a run of eleven, since a single x can occur in valid output.
  EXPECT_EQ(s.Text().find('x' + std::string(10, 'x')), std::string::npos);
}

TEST(Facade, WriteErrorReachesTheCallerAndClearsBusy) {
  TTMFacade k;
  TFailingStream s(6);
  k.SetStream(&s);
  EXPECT_ANY_THROW(k.Save());
  // The exception must not leave the mark set, because a busy facade refuses to load.
  EXPECT_FALSE(k.IsBusy());
}
