/*
 * Carries out the picture commands on three things that have to agree: the stored streams, the
 * project tree and the undo list. A command first settles its names, through Names or the file
 * dialog in add, and then handles them one by one, with errors caught per picture so that one
 * failure does not stop the rest. Storage and Project raise when nothing is open, and those errors
 * land in the same handlers. Adding and renaming record their undo step last, while removing
 * records it first, as it needs the picture's data. Commands that change the design mark the
 * document dirty at the end.
 */
#include "pictures/CcPictures.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommonDialogs.h"
#include "forms/Forms.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CImagesIO.h"
#include "ledgro/CLedgro.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "pictures/PictureStore.h"
#include "pictures/cDIBSection.h"
#include "pictures/mIntelJPEGLibrary.h"
#include "project/ProjectServices.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"

namespace designer {

using automation::Variant;

namespace {

const char kAdd[] = "CcPictures.Add";
const char kView[] = "CcPictures.View";
const char kRemove[] = "CcPictures.Remove";
const char kExport[] = "CcPictures.Export";
const char kRename[] = "CcPictures.Rename";
constexpr int32_t kExportQuality = 90;
constexpr size_t kMaxName = 31;

std::string Res(int32_t id) { return resources::LoadResString(id); }

// The text before the first ".".
std::string BeforeDot(const std::string& s) { return s.substr(0, s.find('.')); }

bool EndsWithSeparator(const std::string& folder) {
  return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

// The folder part of a path, with its trailing separator.
std::string FolderOf(const std::string& path) {
  // "C:\pics\a.png" gives "C:\pics\"; a bare file name gives an empty string.
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A dialog filter from "text|pattern|...": each bar a character 0, one more at the end.
std::string Filter(std::string text) {
  // "JPEG|*.jpg" (10 characters) becomes 11 characters with two embedded zeros. The result has to
  // travel as a std::string with its length, because a plain character pointer would appear to end
  // at the first zero.
  for (char& c : text)
    if (c == '|') c = '\0';
  return text + '\0';
}

// Does nothing when there is no undo list. For an added or removed picture both strings are its
// name; for a rename v3 is the new name, v4 the old one, and the picture is just a 0.
void Record(int16_t kind, const Variant& picture, const std::string& v3, const std::string& v4) {
  if (IUndo* undo = ApplicationUndo()) undo->AddCommand(kind, Variant(int16_t(0)), picture, Variant(v3), Variant(v4));
}

// The files an Open dialog's answer names: one full path, or the folder, a
// character 0 and each name ended by one.
std::pair<std::string, std::vector<std::string>> ChosenFiles(const std::string& answer) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty stretches are skipped, so zeros at the end add no file. A folder "C:\pics" followed by
  // "a.png" and "b.png" gives "C:\pics/" and the two names; a single full path is split at its
  // last separator instead. An empty answer gives no files.
  while (start <= answer.size()) {
    size_t end = answer.find('\0', start);
    if (end == std::string::npos) end = answer.size();
    if (end > start) parts.push_back(answer.substr(start, end - start));
    start = end + 1;
  }
  if (parts.size() == 1) return {FolderOf(parts[0]), {GetFileName(parts[0])}};
  if (parts.empty()) return {};
  std::string folder = parts[0];
  if (!EndsWithSeparator(folder)) folder += '/';
  return {folder, std::vector<std::string>(parts.begin() + 1, parts.end())};
}

}  // namespace

std::string CcPictures::NameProblem(const std::string& name) {
  const std::string rule = "A picture name has 1 to 31 characters and no /, \\, :, !, .. or control character.";
  // A name becomes the last part of a path such as "\Images\logo", so separators must not occur in
  // it. A single dot passes: "a.b" is accepted, "a..b" is not.
  if (name.empty() || name.size() > kMaxName || name.find_first_of("/\\:!") != std::string::npos ||
      name.find("..") != std::string::npos)
    return rule;
  // Read as unsigned, because with a signed char the bytes of a non-ASCII UTF-8 letter would be
  // negative and count as control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return rule;
  return {};
}

// Returns a reference so that callers need no null check. The error raised without an open
// document is meant for the Trap or try block around the call; LoadPicture has none and passes it
// on.
ledgro::CLedgro& CcPictures::Storage() {
  ledgro::CLedgro* storage = host_.StorageFile();
  if (!storage) automation::Raise(automation::errObjectNotSet);
  return *storage;
}

IProject& CcPictures::Project() {
  IProject* project = host_.Project();
  if (!project) automation::Raise(automation::errObjectNotSet);
  return *project;
}

std::shared_ptr<ledgro::PictureObject> CcPictures::LoadPicture(const std::string& name) {
  return Storage().CImagesIO()->Load(name);
}

// ---- importing ----

bool CcPictures::add(const std::string& name, const std::shared_ptr<ledgro::PictureObject>& picture) {
  std::string folder;
  std::vector<std::string> files;
  if (name.empty()) {
    forms::FileDialogRequest request;
    request.title = Res(13011);
    request.filter = Filter(Res(12027));
    request.filterIndex = 4;
    request.initialDir = host_.CurrentPath();
    request.flags = forms::OFN_FILEMUSTEXIST | forms::OFN_ALLOWMULTISELECT | forms::OFN_HIDEREADONLY;
    forms::FileDialogAnswer answer = forms::ShowFileDialog(request);
    // Cancelling returns before anything has changed, so the document is not marked dirty.
    if (!answer.ok) return false;
    std::tie(folder, files) = ChosenFiles(answer.fileName);
    // Remembers the folder for the next dialog. It has its own Trap, so a failure here does not
    // keep the chosen files from being imported.
    Trap(kAdd, [&] { host_.setCurrentPath(folder); });
  } else {
    Trap(kAdd, [&] { folder = host_.CurrentPath(); });
    // Any folder in the name is dropped; the file is looked for in the current folder.
    files.push_back(GetFileName(name));
  }
  for (const std::string& file : files) Trap(kAdd, [&] { ImportOne(folder, file, picture); });
  MarkDocumentDirty();
  // Reloads the properties view only while a decision is selected; without a selection, a view or
  // a decision manager the step is skipped.
  Trap(kAdd, [&] {
    CmDecisionManager* decisions = ApplicationDecisions();
    IPropertiesView* properties = ApplicationProperties();
    if (decisions && decisions->Selected() && properties) properties->LoadProperties();
  });
  return true;
}

// Works in the order stream, tree item, undo step. An error leaves the function at once, so a
// picture that could not be stored gets neither an item nor an undo step.
void CcPictures::ImportOne(const std::string& folder, const std::string& file,
                           const std::shared_ptr<ledgro::PictureObject>& picture) {
  std::string pic = BeforeDot(file);
  if (pic.empty() || !NameProblem(pic).empty()) {
    forms::MsgBox(file + " cannot be imported: " + NameProblem(pic.empty() ? std::string() : pic),
                  forms::vbExclamation);
    return;
  }
  // Never over a picture already stored: the next free name.
  for (int guard = 0; Project().PicExists(pic) && guard < 100000; ++guard) pic = GetNextID(pic);
  ledgro::CImagesIO& images = *Storage().CImagesIO();
  // A picture passed in is stored directly; folder and file then serve only for its name.
  if (picture) {
    images.Store(*picture, pic);
  } else {
    std::string path = folder;
    if (!path.empty() && !EndsWithSeparator(path)) path += '/';
    path += file;
    if (!scripting::FileExists(path)) automation::Raise(automation::errFileNotFound, "", path);
    const std::string bytes = scripting::ReadBinaryFile(path);
    // Both the format and the decoding are checked before anything is stored, so a file with a
    // picture's extension but other content stops here.
    if (structured::Picture::FormatOf(bytes) == structured::Picture::Format::None || !forms::DecodePicture(bytes)) {
      forms::MsgBox(file + " is not a picture and was not imported.", forms::vbExclamation);
      return;
    }
    if (!images.StoreFile(path, pic)) return;
  }
  Project().AddPicture(pic, true);
  // The undo step takes the picture as read back from the store, under the name it finally got,
  // which may differ from the file's.
  Record(undoPictureAdded, Variant(images.Load(pic)), pic, pic);
}

// ---- the others ----

std::string CcPictures::DecisionsShowing(const std::string& picture) {
  std::string out;
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) return out;
  // Names are compared in upper case, so a decision that refers to "LOGO" counts as showing
  // "logo".
  const std::string key = automation::UCase(picture);
  for (const auto& d : decisions->Items())
    if (d && automation::UCase(d->Picture()) == key) out += (out.empty() ? "" : ", ") + d->strID();
  return out;
}

std::vector<std::string> CcPictures::Names(const std::string& name, int32_t caption) {
  // A given name is passed on without a check that such a picture exists; the later steps deal
  // with a missing one.
  if (!name.empty()) return {name};
  if (!host_.Project() || host_.Project()->PicturesCount() == 0) return {};
  auto picked = host_.PickPictures(Res(caption));
  // A cancelled pick gives an empty list, which the callers treat as nothing to do.
  return picked ? *picked : std::vector<std::string>{};
}

void CcPictures::View(const std::string& name) {
  std::vector<std::string> names;
  Trap(kView, [&] { names = Names(name, 13008); });
  for (const std::string& n : names) Trap(kView, [&] { host_.ViewPicture(n); });
}

void CcPictures::Remove(const std::string& name, bool ask) {
  std::vector<std::string> names;
  Trap(kRemove, [&] { names = Names(name, 13003); });
  if (names.empty()) return;
  if (ask || name.empty()) {
    std::vector<std::string> confirmed;
    for (const std::string& n : names) {
      std::string users;
      // If the search for decisions fails, users stays empty and the question is still asked,
      // without that sentence.
      Trap(kRemove, [&] { users = DecisionsShowing(n); });
      const std::string prompt = "Remove the picture \"" + n + "\" from the design?" +
                                 (users.empty() ? std::string() : "\r\n\r\nIt is the picture of " + users + ".");
      if (forms::MsgBox(prompt, forms::vbOKCancel | forms::vbQuestion, Res(3306)) == forms::vbOK)
        confirmed.push_back(n);
    }
    names = std::move(confirmed);
    if (names.empty()) return;
  }
  // Runs one part of a removal and lets the next one follow even after an error. Unlike Trap it
  // passes over errResourceNotFound in silence, so a picture whose stream is already gone still
  // loses its tree item. Other exceptions are wrapped, because ReportError is given an
  // automation::Error.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const automation::Error& e) {
      if (e.Number() != resources::errResourceNotFound) ReportError(e, kRemove);
    } catch (const std::exception& e) {
      ReportError(automation::Error(51, "", e.what()), kRemove);
    }
  };
  for (const std::string& n : names) {
    step([&] {
      // Has to come before the deletion: the undo step carries the picture itself, and afterwards
      // there would be nothing left to load. Without a stored picture no step is recorded.
      if (auto stored = LoadPicture(n)) Record(undoPictureRemoved, Variant(stored), n, n);
    });
    step([&] { Storage().CFilesIO()->Delete("\\Images\\" + n); });
    step([&] { Project().RemoveNode(n, ProjectFolder::Pictures); });
  }
  MarkDocumentDirty();
}

void CcPictures::Export(const std::string& name, const std::string& folder) {
  std::vector<std::string> names;
  Trap(kExport, [&] { names = Names(name, 13010); });
  for (const std::string& n : names) {
    Trap(kExport, [&] {
      const std::string file = BeforeDot(n) + ".jpg";
      // The ".." is looked for in the full name, because the cut at the first dot has already
      // removed it from file: "a..b" would give "a.jpg".
      if (file.find_first_of("/\\") != std::string::npos || n.find("..") != std::string::npos)
        automation::Raise(automation::errBadFileName, "",
                          "A picture named " + n + " is not written outside its folder.");
      std::shared_ptr<ledgro::PictureObject> stored = LoadPicture(n);
      std::string target;
      if (!folder.empty()) {
        // Joined as it is, so a folder without its closing separator would run into the file name.
        target = folder + file;
      } else {
        forms::FileDialogRequest request;
        request.save = true;
        request.fileName = file;
        request.title = Res(13010);
        request.filter = Filter(Res(12026));
        request.filterIndex = 1;
        request.initialDir = host_.CurrentPath();
        request.defaultExt = "jpg";
        request.flags = forms::OFN_OVERWRITEPROMPT | forms::OFN_HIDEREADONLY;
        forms::FileDialogAnswer answer = forms::ShowFileDialog(request);
        // Leaves only the lambda, so cancelling skips this picture and the loop goes on to the
        // next.
        if (!answer.ok) return;
        target = answer.fileName;
        host_.setCurrentPath(FolderOf(target));
      }
      std::shared_ptr<forms::Picture> pixels = stored ? PixelsOf(*stored) : nullptr;
      cDIBSection dib;
      dib.CreateFromPicture(pixels.get());
      mIntelJPEGLibrary::SaveDibAsJpeg(dib, target, kExportQuality);
    });
  }
}

void CcPictures::Rename(const std::string& oldName, const std::string& newName) {
  std::vector<std::string> names;
  Trap(kRename, [&] { names = Names(oldName, 13014); });
  if (names.empty()) return;
  // Tells the early return below whether earlier pictures were already renamed, in which case the
  // document still has to be marked dirty.
  bool renamed = false;
  for (const std::string& old : names) {
    std::string fresh = newName;
    if (fresh.empty()) fresh = forms::InputBox(Res(10981), Res(10980), old);
    if (fresh.empty()) {
      if (renamed) MarkDocumentDirty();
      return;
    }
    std::string problem = NameProblem(fresh);
    bool taken = false;
    // A change of case alone, such as "logo" to "Logo", is let through, since the name found in
    // the project would be the picture's own.
    Trap(kRename, [&] { taken = automation::UCase(fresh) != automation::UCase(old) && Project().PicExists(fresh); });
    if (taken) problem = "A picture named " + fresh + " already exists.";
    if (!problem.empty()) {
      forms::MsgBox(problem, forms::vbExclamation);
      // A refused name skips only this picture; an empty answer, above, ends the whole command.
      continue;
    }
    try {
      Storage().CImagesIO()->Rename(old, fresh);
    } catch (const automation::Error& e) {
      // errSubscript is passed over without a report, and the tree and the undo list are still
      // brought up to date below.
      if (e.Number() != automation::errSubscript) ReportError(e, kRename);
    } catch (const std::exception& e) {
      ReportError(automation::Error(51, "", e.what()), kRename);
    }
    // Three separate Traps, so a failure in the tree does not keep the undo step from being
    // recorded.
    Trap(kRename, [&] { Project().RemoveNode(old, ProjectFolder::Pictures); });
    Trap(kRename, [&] { Project().AddPicture(fresh, true); });
    Trap(kRename, [&] { Record(undoPictureRenamed, Variant(int16_t(0)), fresh, old); });
    renamed = true;
  }
  MarkDocumentDirty();
}

}  // namespace designer
