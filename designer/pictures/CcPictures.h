// The picture commands: importing picture files into the open document,
// viewing, removing, exporting as JPEG and renaming them. A picture is one
// stream of the document's "Images" storage, named after the picture, and an
// item under the project tree's Pictures folder. Each change records one
// undo step per picture (kinds 7 added, 8 removed, 9 renamed). Every member
// but LoadPicture traps its errors, reports them under "CcPictures.<member>"
// and goes on with the next picture.
#pragma once

#include <memory>
#include <string>

#include "automation/Variant.h"
#include "ledgro/PictureObject.h"
#include "pictures/PictureServices.h"

namespace designer {

class CcPictures {
 public:
  explicit CcPictures(IPicturesHost& host) : host_(host) {}

  // Without a name asks for picture files (several allowed) and imports
  // each; with a name and a picture stores the picture under it; with a
  // name only imports that file from the current folder. A picture's name is
  // its file's name before the first "."; a name taken is replaced by the
  // next free one (logo1, logo2, ...). Only a file that decodes as a picture
  // is stored; one that does not, or whose name before its first "." is
  // empty, is named in a message. False only when the dialog was cancelled.
  bool add(const std::string& name = {}, const std::shared_ptr<ledgro::PictureObject>& picture = nullptr);
  // With an empty name the author picks pictures first; nothing happens in a
  // design without pictures.
  void View(const std::string& name);
  // With ask, or with an empty name, the author confirms each removal first
  // ("Remove the picture ..."), told which decisions show the picture; a
  // picture not confirmed stays. A name given without ask (undo) is removed
  // at once.
  void Remove(const std::string& name, bool ask = false);
  // Writes each picture as <name before its first ".">.jpg at quality 90:
  // into the folder given (which ends with its separator) without asking, or
  // where a Save As dialog says. A picture whose name holds a separator or
  // ".." is reported and not written.
  void Export(const std::string& name, const std::string& folder);
  // The stored picture, nullptr when there is none; raises what the store raises.
  std::shared_ptr<ledgro::PictureObject> LoadPicture(const std::string& name);
  // With an empty new name the author is asked for each; an empty answer
  // ends the operation. A new name that another picture has (any case), an
  // empty one, one over 31 characters or holding "/", "\", ":", "!", ".." or
  // a control character is refused with a message and no undo step.
  void Rename(const std::string& oldName, const std::string& newName);

  // Why a new picture name cannot be used; empty when it can.
  static std::string NameProblem(const std::string& name);

 private:
  void ImportOne(const std::string& folder, const std::string& file,
                 const std::shared_ptr<ledgro::PictureObject>& picture);
  // The names to work through: the one given, or those picked from the list
  // captioned with the string; none when the design has no pictures.
  std::vector<std::string> Names(const std::string& name, int32_t caption);
  // The names of the decisions whose page picture it is, joined by ", ".
  std::string DecisionsShowing(const std::string& picture);
  ledgro::CLedgro& Storage();
  IProject& Project();
  IPicturesHost& host_;
};

}  // namespace designer
