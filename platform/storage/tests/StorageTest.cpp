// Storages: transactions, element operations, access modes, conversion,
// documents in memory and the save that never leaves a half-written file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>

#include <filesystem>

#include "TestHelpers.h"
#include "scripting/FileSystem.h"

namespace structured::testing {
namespace {

// The mode values are STGM bits added together: 0x1000 create, 0x10 exclusive and 0x2 read/write
// make 0x1012. The bit 0x10000 makes a storage transacted; a mode without it, such as this one, is
// direct and needs no Commit for its writes to reach the parent.
constexpr uint32_t kCreate = 0x1012;          // create, share exclusive, read/write
constexpr uint32_t kOpenRW = 0x10022;         // transacted, share deny write, read/write
constexpr uint32_t kOpenRO = 0x10020;         // transacted, share deny write, read
constexpr uint32_t kNewFile = 0x11022;        // transacted, create, share deny write, read/write
constexpr uint32_t kSubTransacted = 0x10012;  // transacted, share exclusive, read/write
constexpr uint32_t kSub = 0x12;               // share exclusive, read/write
constexpr uint32_t kSubRead = 0x10;           // share exclusive, read

// Gives the names in the order Elements() lists them, which the tests compare exactly. Shorter
// names come first, and names of equal length follow their letters without regard to case, so
// "Help" precedes "Images" and "A", "b", "S" stand in that order.
std::vector<std::string> Names(Storage& s) {
  std::vector<std::string> out;
  for (const ElementStat& e : s.Elements()) out.push_back(e.name);
  return out;
}

// Creates the file f (replacing one there) with the one stream name, committed.
void CommitFileWithStream(Root& r, const std::string& f, const std::string& name, const std::string& bytes) {
  // The mode is transacted, so a file already at f stays as it is until the Commit below. The root
  // is released on return, which lets the caller open f again at once.
  auto root = r.CreateCompoundFile(f, kNewFile);
  PutBytes(*root, name, bytes);
  root->Commit();
}

// Builds a tree using direct and transacted substorages together, commits it, then reads it back
// through a new root so that the checks see what reached the file and not what was still in
// memory.
TEST(Storage, NestedStoragesRenamesDestroysAndCopiesReopenWithTheirBytes) {
  ScratchDir d;
  Root r;
  std::string f = d.File("doc.pwv");
  {
    // The inner scope releases the root and its substorages before the file is opened again below.
    // The read/write root would otherwise refuse the second open, which denies writing.
    auto root = r.CreateCompoundFile(f, kNewFile);
    for (const char* s : {"Databases", "DecisionTreeData", "Help", "Images", "Settings"})
      root->CreateStorage(s, kCreate);
    // The storage opened on the way is a temporary, gone at the end of the statement, yet "Basic"
    // stays usable through its own pointer.
    auto basic = root->OpenStorage("DecisionTreeData", kSub)->CreateStorage("Basic", kCreate);
    PutBytes(*basic, "RulesFile", "BEGIN\r\n");
    // In the compound file format streams below 4096 bytes are kept in the mini stream and larger
    // ones in sectors of their own. The 7 bytes of "RulesFile" and these 20000 cover both layouts.
    PutBytes(*basic, "DevFile", Pattern(20000, 3));
    auto images = root->OpenStorage("\\Images", kSubTransacted);
    PutBytes(*images, "old.bmp", "BMpicture");
    PutBytes(*images, "gone", "x");
    images->RenameElement("old.bmp", "new.bmp");
    images->DestroyElement("gone");
    // Two commits are needed for these changes: this one hands them from "Images" to the root, and
    // the root's own commit writes them to the file. Without this one, the release of images would
    // drop them.
    images->Commit();
    auto db = root->OpenStorage("Databases", kSub);
    PutBytes(*db, "List1", "a,b\r\n1,2\r\n");
    // Copies the elements of "Databases" into "Settings", not the storage itself, so "List1" must
    // later be found directly in "Settings" as well as in its source.
    db->CopyTo(*root->OpenStorage("Settings", kSub));
    root->DestroyElement("Help");
    root->Commit();
  }
  auto root = r.OpenCompoundFile(f, kOpenRO);
  // "Help" was destroyed, so four of the five storages remain, ordered by name length: 6, 8, 9 and
  // 16 characters.
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"Images", "Settings", "Databases", "DecisionTreeData"}));
  EXPECT_EQ(GetBytes(*root->OpenStorage("\\DecisionTreeData\\Basic", kSubRead), "RulesFile"), "BEGIN\r\n");
  EXPECT_EQ(GetBytes(*root->OpenStorage("DecisionTreeData\\Basic", kSubRead), "DevFile"), Pattern(20000, 3));
  EXPECT_EQ(Names(*root->OpenStorage("Images", kSubRead)), std::vector<std::string>{"new.bmp"});
  EXPECT_EQ(GetBytes(*root->OpenStorage("Images", kSubRead), "new.bmp"), "BMpicture");
  EXPECT_EQ(GetBytes(*root->OpenStorage("Settings", kSubRead), "List1"), "a,b\r\n1,2\r\n");
  EXPECT_EQ(GetBytes(*root->OpenStorage("Databases", kSubRead), "List1"), "a,b\r\n1,2\r\n");
}

// Three streams meet three fates: "kept" is committed, "reverted" is undone explicitly, and
// "released" is lost when its root goes out of scope without a commit.
TEST(Storage, TransactedRootKeepsChangesUntilCommitAndDropsThemOnRevertOrRelease) {
  ScratchDir d;
  Root r;
  std::string f = d.File("t.cfb");
  r.CreateCompoundFile(f, kNewFile)->Commit();
  {
    auto root = r.OpenCompoundFile(f, kOpenRW);
    PutBytes(*root, "kept", "1");
    root->Commit();
    PutBytes(*root, "reverted", "2");
    // Revert goes back to the last commit, not to the state at opening, which is why "kept"
    // survives it.
    root->Revert();
    EXPECT_EQ(Names(*root), std::vector<std::string>{"kept"});
    PutBytes(*root, "released", "3");
  }
  auto root = r.OpenCompoundFile(f, kOpenRO);
  EXPECT_EQ(Names(*root), std::vector<std::string>{"kept"});
}

// Follows changes through two levels: from the transacted "Images" to the root by its own commit,
// and from the root to the file by the root's commit.
TEST(Storage, TransactedSubStorageReachesItsParentOnlyOnCommit) {
  ScratchDir d;
  Root r;
  std::string f = d.File("t.cfb");
  {
    auto root = r.CreateCompoundFile(f, kNewFile);
    root->CreateStorage("Images", kCreate);
    {
      // The scope matters: images is held exclusively, so the open that checks for an empty
      // storage would be refused while it lived. Its release also discards "dropped".
      auto images = root->OpenStorage("Images", kSubTransacted);
      PutBytes(*images, "dropped", "x");
    }
    EXPECT_TRUE(Names(*root->OpenStorage("Images", kSubRead)).empty());
    {
      auto images = root->OpenStorage("Images", kSubTransacted);
      PutBytes(*images, "a", "A");
      images->Commit();
      PutBytes(*images, "b", "B");
      // Takes back "b" only, since "a" was committed just before.
      images->Revert();
      EXPECT_EQ(Names(*images), std::vector<std::string>{"a"});
    }
    // A direct storage writes straight into its transacted parent.
    PutBytes(*root->OpenStorage("Images", kSub), "c", "C");
    EXPECT_EQ(Names(*root->OpenStorage("Images", kSubRead)), (std::vector<std::string>{"a", "c"}));
    // Until here "a" and "c" exist only in the root's pending state; without this commit the
    // reopened file would show neither.
    root->Commit();
  }
  auto root = r.OpenCompoundFile(f, kOpenRO);
  EXPECT_EQ(Names(*root->OpenStorage("Images", kSubRead)), (std::vector<std::string>{"a", "c"}));
}

// The root is created with kCreate, which has no transacted bit, so releasing it at the end of the
// scope is what writes the file. No Commit is called.
TEST(Storage, DirectRootFileWritesItsChangesWhenReleased) {
  ScratchDir d;
  Root r;
  std::string f = d.File("direct.cfb");
  {
    auto root = r.CreateCompoundFile(f, kCreate);
    PutBytes(*root, "s", "direct");
  }
  EXPECT_EQ(GetBytes(*r.OpenCompoundFile(f, kOpenRO), "s"), "direct");
}

TEST(Storage, ElementsOfARevertedOrDestroyedStorageCeaseToExist) {
  ScratchDir d;
  Root r;
  auto root = r.CreateCompoundFile(d.File("t.cfb"), kNewFile);
  PutBytes(*root, "s", "x");
  root->Commit();
  // The committed "s" itself survives the revert below, but a stream opened before that revert
  // does not. Work must go on through a newly opened one.
  auto stream = root->OpenStream("s", kSub);
  // Sub and the stream in it were made after the commit, so the revert removes their elements
  // altogether. The error reaches inner although only the root, two levels up, was reverted.
  auto sub = root->CreateStorage("Sub", kCreate);
  auto inner = sub->CreateStream("in", kCreate);
  root->Revert();
  EXPECT_EQ(ErrorOf([&] { stream->Size(); }), STG_E_REVERTED);
  EXPECT_EQ(ErrorOf([&] { sub->Elements(); }), STG_E_REVERTED);
  EXPECT_EQ(ErrorOf([&] { inner->WriteValue(automation::Variant("y")); }), STG_E_REVERTED);
  // This exclusive open succeeds while the old stream pointer is still held, because a stream that
  // has ceased to exist no longer counts as an open one.
  auto again = root->OpenStream("s", kSub);
  root->DestroyElement("s");
  EXPECT_EQ(ErrorOf([&] { again->Size(); }), STG_E_REVERTED);
}

// A stream that was used, and so found valid, notices each way it can cease
// to exist afterwards; one that does not cease goes on working.
TEST(Storage, AStreamInUseCeasesToExistWithItsElementOrItsStorages) {
  // One way of changing the tree around an open stream. act receives the root and the stream's own
  // storage, and gone tells whether the stream must fail afterwards.
  struct Case {
    const char* what;
    std::function<void(Storage& root, Storage& sub)> act;
    bool gone;
  };
  // The first four cases hit the stream's element or a storage above it. The last four touch a
  // neighbour or commit, and must leave it working, so a check that treats every change in the
  // tree as fatal would fail here.
  const std::vector<Case> cases = {
      {"the root reverted", [](Storage& root, Storage&) { root.Revert(); }, true},
      {"its storage reverted", [](Storage&, Storage& sub) { sub.Revert(); }, true},
      {"the stream destroyed", [](Storage&, Storage& sub) { sub.DestroyElement("in"); }, true},
      {"its storage destroyed", [](Storage& root, Storage&) { root.DestroyElement("Sub"); }, true},
      {"another storage reverted", [](Storage& root, Storage&) { root.CreateStorage("Other", kCreate)->Revert(); },
       false},
      {"another element destroyed", [](Storage& root, Storage&) { root.DestroyElement("s"); }, false},
      {"its storage committed", [](Storage&, Storage& sub) { sub.Commit(); }, false},
      {"the root committed", [](Storage& root, Storage&) { root.Commit(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir d;
    Root r;
    // Each case gets its own folder, file and tree, as several of the actions destroy what the
    // next case would need.
    auto root = r.CreateCompoundFile(d.File("t.cfb"), kNewFile);
    PutBytes(*root, "s", "x");
    // The mode has no create bit, which is enough while no "Sub" exists. It is transacted so that
    // the cases can revert or commit this storage separately from the root.
    auto sub = root->CreateStorage("Sub", kSubTransacted);
    auto inner = sub->CreateStream("in", kCreate);
    inner->Write("abc", 3);
    ASSERT_EQ(inner->Size(), 3u);
    c.act(*root, *sub);
    if (c.gone) {
      // Size, Seek, EndOfStream and Read are tried one by one, because each must notice the loss
      // by itself.
      EXPECT_EQ(ErrorOf([&] { inner->Size(); }), STG_E_REVERTED);
      EXPECT_EQ(ErrorOf([&] { inner->Seek(0, 0); }), STG_E_REVERTED);
      EXPECT_EQ(ErrorOf([&] { inner->EndOfStream(); }), STG_E_REVERTED);
      char b[3];
      EXPECT_EQ(ErrorOf([&] { inner->Read(b, 3); }), STG_E_REVERTED);
    } else {
      // Position 1 of "abc" leaves two bytes to read, "bc", after which the position is 3 and
      // equals the size.
      inner->Seek(1, 0);
      char b[2] = {};
      EXPECT_EQ(inner->Read(b, 2), 2u);
      EXPECT_EQ(std::string(b, 2), "bc");
      EXPECT_TRUE(inner->EndOfStream());
    }
  }
}

// The failing operations share one storage, so a refused call must also leave it unchanged. The
// list of names at the end would show an element that a refused create had left behind.
TEST(Storage, ElementOperationErrors) {
  ScratchDir d;
  Root r;
  auto root = r.CreateCompoundFile(d.File("t.cfb"), kNewFile);
  PutBytes(*root, "a", "1");
  PutBytes(*root, "b", "2");
  root->CreateStorage("S", kCreate);
  // op is run through ErrorOf, and error is the number it must raise. The lambdas hold root by
  // reference, so they must not outlive it.
  struct Case {
    const char* what;
    std::function<void()> op;
    int32_t error;
  };
  const std::vector<Case> cases = {
      {"open a missing stream", [&] { root->OpenStream("none", kSub); }, STG_E_FILENOTFOUND},
      {"open a storage as a stream", [&] { root->OpenStream("S", kSub); }, STG_E_FILENOTFOUND},
      {"open a missing storage on a path", [&] { root->OpenStorage("\\S\\none", kSub); }, STG_E_FILENOTFOUND},
      {"create over an element without create", [&] { root->CreateStream("a", 0x12); }, STG_E_FILEALREADYEXISTS},
      {"create over in another case", [&] { root->CreateStorage("s", 0x12); }, STG_E_FILEALREADYEXISTS},
      {"rename onto another element", [&] { root->RenameElement("a", "B"); }, STG_E_ACCESSDENIED},
      {"rename a missing element", [&] { root->RenameElement("none", "c"); }, STG_E_FILENOTFOUND},
      {"destroy a missing element", [&] { root->DestroyElement("none"); }, STG_E_FILENOTFOUND},
      {"name of 32 characters", [&] { root->CreateStream(std::string(32, 'n'), kCreate); }, STG_E_INVALIDNAME},
      {"name with a backslash", [&] { root->CreateStream("a\\b", kCreate); }, STG_E_INVALIDNAME},
      {"empty name", [&] { root->CreateStorage("", kCreate); }, STG_E_INVALIDNAME},
      {"unknown flag", [&] { root->OpenStream("a", 0x80000012); }, STG_E_INVALIDFLAG},
      {"convert below the root", [&] { root->CreateStorage("c", 0x20012); }, STG_E_INVALIDFLAG},
  };
  // Names are matched without regard to case: creating "s" meets the existing "S", and renaming
  // "a" to "B" meets "b". The two report different errors, already exists for a create and access
  // denied for a rename.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.op), c.error) << c.what;
  // 31 characters is the longest name: the format's directory entry has room for 32 UTF-16 units,
  // and the last is the terminator. The table above tries 32 and is refused.
  EXPECT_NO_THROW(root->CreateStream(std::string(31, 'n'), kCreate));
  // The new name matches the element itself, which must not count as a collision the way "B" did.
  root->RenameElement("a", "A");  // a change of case only
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"A", "b", "S", std::string(31, 'n')}));
}

TEST(Storage, AnOpenElementRefusesASecondOpenThatItsShareFlagsDeny) {
  ScratchDir d;
  Root r;
  auto root = r.CreateCompoundFile(d.File("t.cfb"), kNewFile);
  root->CreateStorage("Sub", kCreate);
  PutBytes(*root, "data", "x");
  // Unlike the exclusive modes, this one lets other readers in and bars writers only.
  constexpr uint32_t kDenyWriteRead = STGM_READ | STGM_SHARE_DENY_WRITE;
  constexpr uint32_t kDenyNoneRW = STGM_READWRITE | STGM_SHARE_DENY_NONE;
  struct Case {
    const char* what;
    uint32_t first, second;
    bool refused;
  };
  // Sharing is checked both ways: the second open must be allowed by what the first denies, and
  // must not itself deny the access the first already has. That is why a writer and a deny-write
  // reader clash in either order.
  const std::vector<Case> cases = {
      {"exclusive read/write twice", kSubTransacted, kSubTransacted, true},
      {"exclusive, then for reading", kSub, kSubRead, true},
      {"exclusive for reading twice", kSubRead, kSubRead, true},
      {"deny write for reading twice", kDenyWriteRead, kDenyWriteRead, false},
      {"deny write, then a writer", kDenyWriteRead, kDenyNoneRW, true},
      {"a writer, then deny write", kDenyNoneRW, kDenyWriteRead, true},
      {"deny none twice", kDenyNoneRW, kDenyNoneRW, false},
  };
  for (const Case& c : cases) {
    // first and stream live for one pass of the loop, so the next case starts with both elements
    // closed. A pointer kept longer would make the following cases fail for the wrong reason.
    auto first = root->OpenStorage("Sub", c.first);
    // The expected value 0 means that ErrorOf saw no error. A second storage that does open is a
    // temporary and is closed again before the stream is tried under the same modes.
    EXPECT_EQ(ErrorOf([&] { root->OpenStorage("Sub", c.second); }), c.refused ? STG_E_ACCESSDENIED : 0) << c.what;
    auto stream = root->OpenStream("data", c.first);
    EXPECT_EQ(ErrorOf([&] { root->OpenStream("data", c.second); }), c.refused ? STG_E_ACCESSDENIED : 0) << c.what;
  }
  // Released, reverted away or destroyed, the element opens again.
  { auto held = root->OpenStorage("Sub", kSubTransacted); }
  EXPECT_NO_THROW(root->OpenStorage("Sub", kSubTransacted));
  auto held = root->OpenStream("data", kSub);
  // Nothing was committed, so the revert removes "data" itself. held still exists but must not
  // block the new "data" created next, nor the exclusive open after it.
  root->Revert();
  PutBytes(*root, "data", "y");
  EXPECT_NO_THROW(root->OpenStream("data", kSub));
}

// An exclusively held storage must be protected on every route to it: by name, as a step in a
// longer path, by a create that would replace it, and from its own parent.
TEST(Storage, AnOpenStorageRefusesOpensThroughPathsAndCreatesOverIt) {
  ScratchDir d;
  Root r;
  auto root = r.CreateCompoundFile(d.File("t.cfb"), kNewFile);
  root->CreateStorage("Images", kCreate);
  auto images = root->OpenStorage("Images", kSubTransacted);
  PutBytes(*images, "loaded", "kept");
  // A storage on the way to another stays open as long as that one does.
  auto inner = images->CreateStorage("In", kCreate);
  EXPECT_EQ(ErrorOf([&] { root->OpenStorage("Images", kSub); }), STG_E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { root->OpenStorage("\\Images\\In", kSub); }), STG_E_ACCESSDENIED);
  // kCreate would normally replace the element. Were it allowed here, the uncommitted "loaded"
  // would lose the storage it belongs to.
  EXPECT_EQ(ErrorOf([&] { root->CreateStorage("Images", kCreate); }), STG_E_ACCESSDENIED) << "creating over it";
  EXPECT_EQ(ErrorOf([&] { images->OpenStorage("In", kSub); }), STG_E_ACCESSDENIED) << "open in the same parent";
  // Lets go of "In", so the same exclusive open that was just refused succeeds in the next block.
  inner.reset();
  {
    auto path = images->OpenStorage("In", kSub);
    root->CreateStorage("Other", kCreate);
    auto deep = root->OpenStorage("Other", kSub)->CreateStorage("Deep", kCreate);
    // Closing "Deep" also frees "Other", which it was keeping open. Otherwise the path open below
    // would be refused at its first step.
    deep.reset();
    auto throughPath = root->OpenStorage("\\Other\\Deep", kSubTransacted);
    EXPECT_EQ(ErrorOf([&] { root->OpenStorage("Other", kSubTransacted); }), STG_E_ACCESSDENIED)
        << "held by the path's storage on the way";
  }
  // Moves "loaded" into the root's pending state, which is enough for the read below, as it goes
  // through the same root. The reset that follows is needed too, since images is held exclusively.
  images->Commit();
  images.reset();
  EXPECT_EQ(GetBytes(*root->OpenStorage("Images", kSubRead), "loaded"), "kept");
}

// Enumerate keeps a position between calls: 0 starts again at the first element and 1 moves to the
// next. Asking past the last element gives ElementEnd, and a later call with 0 starts over.
TEST(Storage, EnumerationGivesTypesAndNamesThenTheEnd) {
  Root r;
  int32_t h = r.NewBackingHandle();
  auto root = r.CreateRootStorage("DocumentRoot", kCreate, h);
  root->CreateStorage("Images", kCreate);
  PutBytes(*root, "Rules", Pattern(5000, 1));
  std::string name;
  EXPECT_EQ(root->Enumerate(0, name), ElementStream);
  EXPECT_EQ(name, "Rules");
  EXPECT_EQ(root->Enumerate(1, name), ElementStorage);
  EXPECT_EQ(name, "Images");
  EXPECT_EQ(root->Enumerate(1, name), ElementEnd);
  EXPECT_EQ(root->Enumerate(0, name), ElementStream);
  std::vector<ElementStat> st = root->Elements();
  ASSERT_EQ(st.size(), 2u);
  // "Rules" comes before "Images" although it was created later, as its name has 5 characters
  // against 6. Index 0 is therefore the stream and index 1 the storage.
  EXPECT_EQ(st[0].size, 5000u);
  EXPECT_GT(st[1].created, 0);
  EXPECT_EQ(root->ElementName(), "DocumentRoot");
}

TEST(Storage, ShareDenyWriteRefusesASecondWriter) {
  ScratchDir d;
  // Two Root objects show that file sharing is enforced between independent users of a file, not
  // only within one Root.
  Root r, other;
  std::string f = d.File("shared.pwv");
  r.CreateCompoundFile(f, kNewFile)->Commit();
  {
    auto reader1 = r.OpenCompoundFile(f, kOpenRO);
    auto reader2 = other.OpenCompoundFile(f, kOpenRO);  // readers that deny writing get along
    // The refusal comes from the readers: both deny writing, and the new open asks for it.
    EXPECT_EQ(ErrorOf([&] { other.OpenCompoundFile(f, kOpenRW); }), STG_E_SHAREVIOLATION);
  }
  auto writer = r.OpenCompoundFile(f, kOpenRW);
  EXPECT_EQ(ErrorOf([&] { other.OpenCompoundFile(f, kOpenRW); }), STG_E_SHAREVIOLATION);
  // Even a reader is refused here, since its mode denies writing while a writer is already at
  // work. The next open reads without denying anything and so gets in.
  EXPECT_EQ(ErrorOf([&] { other.OpenCompoundFile(f, kOpenRO); }), STG_E_SHAREVIOLATION);
  EXPECT_NO_THROW(other.OpenCompoundFile(f, STGM_READ | STGM_SHARE_DENY_NONE));
  // The lock moves to the new file a commit puts in place.
  PutBytes(*writer, "s", "x");
  writer->Commit();
  // The commit has replaced the file on disk, so this fails if the lock stayed with the old one.
  EXPECT_EQ(ErrorOf([&] { other.OpenCompoundFile(f, kOpenRW); }), STG_E_SHAREVIOLATION);
  // The writer must be released first; after that the same open succeeds.
  writer.reset();
  EXPECT_NO_THROW(other.OpenCompoundFile(f, kOpenRW));
}

// The root's read-only mode governs what lies below it: creating, destroying and renaming are
// refused, and so is opening an element for writing or creating inside a substorage.
TEST(Storage, ReadOnlyOpensRefuseWrites) {
  ScratchDir d;
  Root r;
  std::string f = d.File("ro.cfb");
  {
    auto root = r.CreateCompoundFile(f, kNewFile);
    PutBytes(*root, "s", "x");
    root->CreateStorage("Sub", kCreate);
    root->Commit();
  }
  auto root = r.OpenCompoundFile(f, kOpenRO);
  auto s = root->OpenStream("s", kSubRead);
  EXPECT_EQ(ErrorOf([&] { root->CreateStream("n", kCreate); }), STG_E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { root->OpenStream("s", kSub); }), STG_E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { root->DestroyElement("s"); }), STG_E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { root->RenameElement("s", "t"); }), STG_E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { s->WriteValue(automation::Variant("y")); }), STG_E_ACCESSDENIED);
  EXPECT_EQ(ErrorOf([&] { root->OpenStorage("Sub", kSubRead)->CreateStream("n", kCreate); }), STG_E_ACCESSDENIED);
  // With nothing changed, a commit on a read-only root is accepted, so callers need not ask about
  // the mode first.
  EXPECT_NO_THROW(root->Commit());
}

TEST(Storage, ConvertShowsAPlainFileAsContentsAndLeavesItUntilCommit) {
  ScratchDir d;
  Root r;
  std::string plain = d.File("help.hlp");
  WriteFile(plain, "plain bytes");
  EXPECT_FALSE(r.IsCompoundFile(plain));
  {
    // The mode adds convert, 0x20000, to transacted, 0x10000, with share deny none, 0x40, and
    // read/write, 0x2. Being transacted, the conversion exists only in memory until it is
    // committed.
    auto conv = r.CreateCompoundFile(plain, 0x30042);
    EXPECT_EQ(Names(*conv), std::vector<std::string>{"CONTENTS"});
    EXPECT_EQ(GetBytes(*conv, "CONTENTS"), "plain bytes");
    // Copied into a document, the bytes arrive as the stream "CONTENTS".
    int32_t h = r.NewBackingHandle();
    auto doc = r.CreateRootStorage("DocumentRoot", kCreate, h);
    conv->CopyTo(*doc->CreateStorage("Help", kCreate));
    EXPECT_EQ(GetBytes(*doc->OpenStorage("Help", kSubRead), "CONTENTS"), "plain bytes");
    conv->Revert();
    conv.reset();
    EXPECT_EQ(ReadFile(plain), "plain bytes");
    // The copy holds the bytes as they were: the plain file rewritten in
    // place afterwards, shorter, changes nothing in the document.
    WriteFile(plain, "other");
    EXPECT_EQ(GetBytes(*doc->OpenStorage("Help", kSubRead), "CONTENTS"), "plain bytes");
    // Restores the content for the next block, which converts the file again and expects these
    // bytes in "CONTENTS".
    WriteFile(plain, "plain bytes");
  }
  {
    auto conv = r.CreateCompoundFile(plain, 0x30042);
    conv->Commit();
  }
  EXPECT_TRUE(r.IsCompoundFile(plain));
  EXPECT_EQ(GetBytes(*r.OpenCompoundFile(plain, kOpenRO), "CONTENTS"), "plain bytes");
  // The file exists, and this mode has neither the create bit nor the convert bit, so there is no
  // permission to replace or convert it.
  EXPECT_EQ(ErrorOf([&] { r.CreateCompoundFile(plain, 0x10022); }), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(ErrorOf([&] { r.OpenCompoundFile(d.File("missing"), kOpenRO); }), STG_E_FILENOTFOUND);
}

// The path of a document that has no file yet: it is built on a backing handle, then copied into a
// new compound file, and only that file's commit puts it on disk.
TEST(Storage, BackingHandleHoldsAnUnsavedDocumentUntilItIsCopiedToAFile) {
  ScratchDir d;
  Root r;
  int32_t h = r.NewBackingHandle();
  EXPECT_GT(h, 0);
  EXPECT_GT(r.NewBackingHandle(), h);
  auto doc = r.CreateRootStorage("DocumentRoot", kCreate, h);
  for (const char* s : {"Databases", "DecisionTreeData", "Help", "Images", "Settings"}) doc->CreateStorage(s, kCreate);
  PutBytes(*doc->OpenStorage("Images", kSub), "logo", Pattern(6000, 2));
  doc->Commit();
  std::string f = d.File("saved.rvq");
  auto file = r.CreateCompoundFile(f, kNewFile);
  doc->CopyTo(*file);
  // The handle and the document are both given up before the file commits, so the copy must not
  // depend on its source any longer.
  r.ReleaseHandle(h);
  doc.reset();
  file->Commit();
  file.reset();
  auto root = r.OpenCompoundFile(f, kOpenRO);
  EXPECT_EQ(Names(*root), (std::vector<std::string>{"Help", "Images", "Settings", "Databases", "DecisionTreeData"}));
  EXPECT_EQ(GetBytes(*root->OpenStorage("Images", kSubRead), "logo"), Pattern(6000, 2));
  // A handle can be released once; the second release is an error, as is the use of a number that
  // was never handed out.
  EXPECT_EQ(ErrorOf([&] { r.ReleaseHandle(h); }), STG_E_INVALIDHANDLE);
  EXPECT_EQ(ErrorOf([&] { r.CreateRootStorage("x", kCreate, 999); }), STG_E_INVALIDHANDLE);
}

TEST(Storage, CopyReplacesStreamsAndMergesStorages) {
  Root r;
  auto src = r.CreateRootStorage("src", kCreate, r.NewBackingHandle());
  auto dst = r.CreateRootStorage("dst", kCreate, r.NewBackingHandle());
  PutBytes(*src, "X", "new");
  PutBytes(*src->CreateStorage("S", kCreate), "z", "Z");
  PutBytes(*dst, "X", "old");
  PutBytes(*dst->CreateStorage("S", kCreate), "y", "Y");
  // The same name is treated by type: the stream "X" is overwritten, while the storage "S" keeps
  // its "y" and gains "z".
  src->CopyTo(*dst);
  EXPECT_EQ(GetBytes(*dst, "X"), "new");
  EXPECT_EQ(Names(*dst->OpenStorage("S", kSubRead)), (std::vector<std::string>{"y", "z"}));
  // Later changes of the copy leave the source alone.
  PutBytes(*dst, "X", "changed");
  EXPECT_EQ(GetBytes(*src, "X"), "new");
}

TEST(Storage, SaveThatFailsPartWayLeavesTheOldFileIntact) {
  ScratchDir d;
  Root r;
  std::string f = d.File("keep.pwv");
  CommitFileWithStream(r, f, "old", "the old content");
  const std::string before = ReadFile(f);
  auto root = r.OpenCompoundFile(f, kOpenRW);
  // 200000 bytes cannot fit under the 65536 byte limit set below, so the save must fail while
  // writing.
  PutBytes(*root, "big", Pattern(200000, 5));
  // Files may not grow past 64 KB: the new file's writes come up short.
  struct rlimit old, small = {65536, 0};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again, so
  // lowering that too would prevent the restore below.
  small.rlim_max = old.rlim_max;
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that Commit
  // can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int32_t error = ErrorOf([&] { root->Commit(); });
  // The limit and handler are restored before the checks, so that later writes, including the
  // second commit, are not cut short as well.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, STG_E_MEDIUMFULL);
  EXPECT_EQ(ReadFile(f), before);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(d.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "the partial file is removed";
  // The document is still open with its changes; the next commit lands.
  root->Commit();
  // The writer must go first, as the open below denies writing and would be refused beside it.
  root.reset();
  auto again = r.OpenCompoundFile(f, kOpenRO);
  EXPECT_EQ(GetBytes(*again, "old"), "the old content");
  EXPECT_EQ(GetBytes(*again, "big"), Pattern(200000, 5));
}

TEST(Storage, ACommitFailingAtEachCallKeepsTheOldFileWholeAndItsMode) {
  ScratchDir d;
  Root r;
  std::string f = d.File("keep.pwv");
  CommitFileWithStream(r, f, "old", "the old content");
  ::chmod(f.c_str(), 0640);
  const std::string before = ReadFile(f);
  auto root = r.OpenCompoundFile(f, kOpenRW);
  PutBytes(*root, "big", Pattern(200000, 5));
  // Makes the first file call of a commit fail, then the second, and so on with the same open
  // root. The loop ends when n exceeds the calls a commit makes: if there were 6, passes 1 to 6
  // fail and pass 7 succeeds.
  for (int n = 1;; ++n) {
    scripting::FailFileBesideCall(n, ENOSPC);
    const int32_t error = ErrorOf([&] { root->Commit(); });
    // Switched off before anything else touches files, and before the break, so that no armed
    // failure leaks into the checks or a later test.
    scripting::FailFileBesideCall(0, 0);
    if (error == 0) break;
    EXPECT_EQ(error, STG_E_MEDIUMFULL) << "call " << n;
    EXPECT_EQ(ReadFile(f), before) << "call " << n;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "call " << n;
    // Stops the loop if commits never succeed, which would otherwise run forever.
    ASSERT_LT(n, 100);
  }
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  // The commit puts a new file in place of the old one, so the mode set above has to be carried
  // over to it.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  root.reset();
  auto again = r.OpenCompoundFile(f, kOpenRO);
  EXPECT_EQ(GetBytes(*again, "big"), Pattern(200000, 5));
}

TEST(Storage, AScratchFileCommitsWholeAndPrivateWithNoFlushAndAFailingCommitKeepsItsOldBytes) {
  ScratchDir d;
  Root r;
  const std::string kept = d.File("kept.tmp"), scratch = d.File("scratch.tmp");
  for (const std::string& f : {kept, scratch}) {
    CommitFileWithStream(r, f, "old", "the old content");
    ::chmod(f.c_str(), 0640);
  }
  // The calls of one commit of the same change, flushed and not.
  auto calls = [&](const std::string& f, bool isScratch) {
    auto root = r.OpenCompoundFile(f, kOpenRW);
    root->setScratchFile(isScratch);
    PutBytes(*root, "big", Pattern(200000, 5));
    // Call 1000 is never reached, so nothing fails; arming it starts the count, and the
    // switching-off call returns how many calls the commit made.
    scripting::FailFileBesideCall(1000, ENOSPC);
    root->Commit();
    return scripting::FailFileBesideCall(0, 0);
  };
  const int flushed = calls(kept, false);
  EXPECT_EQ(calls(scratch, true), flushed - 1) << "the flush is the one call left out";
  struct stat st {};
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(scratch.c_str(), &st), 0);
  // A scratch file ends up readable and writable by its owner only, although it had 0640 before.
  // The ordinary file above keeps its 0640.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(ReadFile(scratch), ReadFile(kept));
  // Leaves scratch.tmp as the only file in the folder, which the count of 1 in the loop relies on.
  std::filesystem::remove(kept);
  // Every call of a scratch commit may fail: the old file stays whole and
  // nothing is left beside it.
  for (int n = 1; n < flushed; ++n) {
    // Each pass starts from a freshly committed small file. As a scratch commit makes flushed - 1
    // calls, n < flushed reaches every one of them and no pass succeeds.
    CommitFileWithStream(r, scratch, "old", "the old content");
    const std::string before = ReadFile(scratch);
    auto root = r.OpenCompoundFile(scratch, kOpenRW);
    root->setScratchFile(true);
    PutBytes(*root, "big", Pattern(200000, 5));
    scripting::FailFileBesideCall(n, ENOSPC);
    EXPECT_EQ(ErrorOf([&] { root->Commit(); }), STG_E_MEDIUMFULL) << "call " << n;
    scripting::FailFileBesideCall(0, 0);
    EXPECT_EQ(ReadFile(scratch), before) << "call " << n;
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "call " << n;
  }
}

TEST(Storage, TransactedCreateReplacesAnExistingFileOnlyWhenItCommits) {
  ScratchDir d;
  Root r;
  std::string f = d.File("old.rvq");
  CommitFileWithStream(r, f, "old", "kept");
  const std::string before = ReadFile(f);
  {
    auto root = r.CreateCompoundFile(f, kNewFile);
    // The new root starts empty even though the file on disk still holds "old".
    EXPECT_TRUE(Names(*root).empty());
    PutBytes(*root, "new", "dropped");
  }
  EXPECT_EQ(ReadFile(f), before) << "released without a commit";
  CommitFileWithStream(r, f, "new", "landed");
  auto root = r.OpenCompoundFile(f, kOpenRO);
  // A create replaces the whole file instead of merging with it, so "old" must be gone.
  EXPECT_EQ(Names(*root), std::vector<std::string>{"new"});
  EXPECT_EQ(GetBytes(*root, "new"), "landed");
}

TEST(Storage, RootTimesComeFromTheFile) {
  ScratchDir d;
  Root r;
  std::string f = d.File("times.cfb");
  auto root = r.CreateCompoundFile(f, kNewFile);
  root->Commit();
  // The current time as a FILETIME: seconds since 1970 times 10000000 gives units of 100 ns, and
  // the added constant moves the start from 1970 back to 1601.
  int64_t now =
      int64_t(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count()) *
          10000000 +
      116444736000000000LL;
  // The tolerance 6e8 is 60 seconds in these units. Values this large lose a few units when
  // converted to double, which is negligible beside it.
  for (int64_t t : {root->Created(), root->Modified(), root->Accessed()}) EXPECT_NEAR(double(t), double(now), 6e8);
  EXPECT_EQ(root->ElementName(), f);
  auto sub = root->CreateStorage("S", kCreate);
  EXPECT_NEAR(double(sub->Created()), double(now), 6e8);
  // A substorage has a creation time but reports 0 for its last access, while the root has all
  // three times.
  EXPECT_EQ(sub->Accessed(), 0);
}

}  // namespace
}  // namespace structured::testing
