/*
 * Keeps one help file inside the document, as a fixed stream in a fixed storage. Import and Export
 * leave the byte copying to a temporary CFilesIO bound to the same document. Remove and ExistFile
 * open the storage themselves, once MakeRoomFor has made loaded streams let go of it. A successful
 * Import or Remove sets the dirty flag, which the owner clears through setDirty.
 */
#include "ledgro/CHelpIO.h"

#include "automation/Conversions.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"

namespace ledgro {

using automation::Args;
using automation::Variant;

namespace {
const char kHelpStorage[] = "Help";
const char kHelpStream[] = "WizHelp.hlp";
}  // namespace

CHelpIO::CHelpIO(std::shared_ptr<DocumentState> document) : id_(NextInstance()), document_(std::move(document)) {}

bool CHelpIO::Import(std::string& FileLocation) {
  CFilesIO files(document_);
  if (!files.Import(FileLocation, "Help\\WizHelp.hlp")) return false;
  dirty_ = true;
  return true;
}

void CHelpIO::Export(const std::string& FileLocation) {
  CFilesIO files(document_);
  files.Export("\\Help\\WizHelp.hlp", FileLocation);
}

void CHelpIO::Remove() {
  const DocumentState& d = Doc();
  // Has to come before the open: a CFilesIO with a stream loaded in this storage would still hold
  // it, and the open would be refused.
  MakeRoomFor(d, kHelpStorage);
  auto help = d.Document()->OpenStorage(kHelpStorage, d.ElementMode(kModeReadWrite));
  help->DestroyElement(kHelpStream);
  // Committed after the destroy, so that the removal reaches the document. A raise in either step
  // leaves the dirty flag as it was.
  help->Commit(0);
  dirty_ = true;
}

bool CHelpIO::ExistFile() const {
  const DocumentState& d = Doc();
  MakeRoomFor(d, kHelpStorage);
  auto help = d.Document()->OpenStorage(kHelpStorage, d.ElementMode(kModeReadWrite));
  bool there = ExistElement(*help, kHelpStream, structured::ElementStream);
  help->Commit(0);
  return there;
}

const automation::MemberTable& CHelpIO::Members() const {
  using T = CHelpIO;
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .get("Dirty", 1, [](T& s, Args&) { return Variant(s.Dirty()); })
          .let("Dirty", 1,
               [](T& s, Args& a) {
                 s.setDirty(automation::CBool(a.back()));
                 return Variant();
               })
          .method("Import", 2,
                  [](T& s, Args& a) {
                    std::string file = automation::CStr(automation::Arg(a, 0));
                    bool ok = s.Import(file);
                    // Import takes the path by reference, so the text it leaves there goes back
                    // into the caller's argument.
                    a[0] = Variant(file);
                    return Variant(ok);
                  })
          .method("Export", 3,
                  [](T& s, Args& a) {
                    s.Export(automation::CStr(automation::Arg(a, 0)));
                    return Variant();
                  })
          .method("Remove", 4,
                  [](T& s, Args&) {
                    s.Remove();
                    return Variant();
                  })
          .get("ExistFile", 5, [](T& s, Args&) { return Variant(s.ExistFile()); })
          .get("ClassDebugID", 6, [](T& s, Args&) { return s.ClassDebugID(); })
          .build();
  return table;
}

}  // namespace ledgro
