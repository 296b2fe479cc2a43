/*
 * Stores, loads, renames and lists pictures, each a stream in one storage of the document. Store
 * and Load go through PictureObject, while StoreFile and EnumStreams borrow a temporary CFilesIO
 * bound to the same document. The methods that open the storage directly call MakeRoomFor first,
 * since a loaded stream would keep it locked. Successful changes set the dirty flag.
 */
#include "ledgro/CImagesIO.h"

#include "automation/Conversions.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/GUtility.h"
#include "ledgro/Ledgro.h"

namespace ledgro {

using automation::Args;
using automation::Variant;

namespace {
const char kImages[] = "Images";
}

CImagesIO::CImagesIO(std::shared_ptr<DocumentState> document) : id_(NextInstance()), document_(std::move(document)) {}

void CImagesIO::Store(const PictureObject& ImageObj, const std::string& Name) {
  // Checked before the document is touched, so a bad name raises with nothing opened or replaced.
  CheckElementName(Name);
  const DocumentState& d = Doc();
  MakeRoomFor(d, kImages);
  auto images = d.Document()->OpenStorage(kImages, kModeReadWrite);
  auto stream = images->CreateStream(Name, kModeCreateStream);
  stream->SavePicture(ImageObj.Picture());
  // Set last, so a raise in an earlier step does not mark the document changed.
  dirty_ = true;
}

bool CImagesIO::StoreFile(std::string strFile, const std::string& Name) {
  CheckElementName(Name);
  CFilesIO files(document_);
  // "Logo" becomes the path "Images\Logo". The name check above refuses a backslash, so a name
  // such as "a\b" cannot reach into a deeper storage.
  if (!files.Import(strFile, std::string(kImages) + "\\" + Name)) return false;
  dirty_ = true;
  return true;
}

std::shared_ptr<PictureObject> CImagesIO::Load(const std::string& Name) {
  CheckElementName(Name);
  const DocumentState& d = Doc();
  MakeRoomFor(d, kImages);
  auto images = d.Document()->OpenStorage(kImages, kModeRead);
  if (!ExistElement(*images, Name, structured::ElementStream)) return nullptr;
  return std::make_shared<PictureObject>(images->OpenStream(Name, kModeRead)->LoadPicture());
}

void CImagesIO::Rename(const std::string& OldName, const std::string& NewName) {
  // Tested before the name check, so that an empty NewName is ignored instead of raising
  // STG_E_INVALIDNAME.
  if (NewName.empty() || NewName == OldName) return;
  CheckElementName(NewName);
  const DocumentState& d = Doc();
  MakeRoomFor(d, kImages);
  auto images = d.Document()->OpenStorage(kImages, d.ElementMode(kModeTransacted));
  // An OldName that is not there is passed over without an error.
  if (ExistElement(*images, OldName, structured::ElementStream)) images->RenameElement(OldName, NewName);
  images->Commit(0);
  dirty_ = true;
}

Variant CImagesIO::EnumStreams() {
  CFilesIO files(document_);
  // A copy, because CFilesIO::EnumStreams takes the path by reference and may change it.
  std::string images = kImages;
  return files.EnumStreams(images);
}

const automation::MemberTable& CImagesIO::Members() const {
  using T = CImagesIO;
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .get("Dirty", 1, [](T& s, Args&) { return Variant(s.Dirty()); })
          .let("Dirty", 1,
               [](T& s, Args& a) {
                 s.setDirty(automation::CBool(a.back()));
                 return Variant();
               })
          .method("Store", 2,
                  [](T& s, Args& a) {
                    s.Store(*automation::ObjectAs<PictureObject>(automation::Arg(a, 0)),
                            automation::CStr(automation::Arg(a, 1)));
                    return Variant();
                  })
          .method("Load", 3, [](T& s, Args& a) { return Variant(s.Load(automation::CStr(automation::Arg(a, 0)))); })
          .method("Rename", 4,
                  [](T& s, Args& a) {
                    s.Rename(automation::CStr(automation::Arg(a, 0)), automation::CStr(automation::Arg(a, 1)));
                    return Variant();
                  })
          .method("EnumStreams", 5, [](T& s, Args&) { return s.EnumStreams(); })
          .get("ClassDebugID", 6, [](T& s, Args&) { return s.ClassDebugID(); })
          .method("StoreFile", 7,
                  [](T& s, Args& a) {
                    return Variant(
                        s.StoreFile(automation::CStr(automation::Arg(a, 0)), automation::CStr(automation::Arg(a, 1))));
                  })
          .build();
  return table;
}

}  // namespace ledgro
