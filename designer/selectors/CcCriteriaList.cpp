#include "selectors/CcCriteriaList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "automation/Conversions.h"
#include "forms/CommonDialogs.h"
#include "forms/Forms.h"
#include "ledgro/CFilesIO.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GCommonDialog.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/NamesAndPaths.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "resources/StringTable.h"
#include "scripting/FileSystem.h"
#include "selectors/CvCriteriaList.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorCsv.h"
#include "selectors/SelectorHost.h"
#include "selectors/SelectorNames.h"
#include "selectors/frmCLType.h"

namespace designer {

namespace {

using automation::Variant;

// Put before the method's name to form the source given with a reported error.
const std::string kClass = "CcCriteriaList.";
// The kind that takes NewList straight to the external selector window, without the type dialog.
constexpr int16_t kExternalKind = 24;

std::string Res(int32_t number) { return resources::LoadResString(number); }
// "SSS1" becomes \Databases\SSS1. The settings of external selectors lie one level deeper, under
// \Databases\External\.
std::string StreamPath(const std::string& name) { return "\\Databases\\" + name; }

// Raises an automation error instead of returning null, so callers need no check but must be ready
// for the exception. Manager and Files do the same.
ISelectorTree& Tree() {
  ISelectorTree* tree = SelectorParts().tree;
  if (!tree) automation::Raise(automation::errObjectNotSet);
  return *tree;
}
CvCriteriaListManager& Manager() {
  CvCriteriaListManager* manager = SelectorParts().manager;
  if (!manager) automation::Raise(automation::errObjectNotSet);
  return *manager;
}
ledgro::CFilesIO& Files() {
  ISelectorServices* s = ApplicationSelectors();
  ledgro::CLedgro* storage = s ? s->StorageFile() : nullptr;
  // The reference returned below stays valid only as long as the storage keeps this object,
  // because the local shared_ptr is gone after the return. Fetch it again for each command instead
  // of storing it.
  std::shared_ptr<ledgro::CFilesIO> files = storage ? storage->CFilesIO() : nullptr;
  if (!files) automation::Raise(automation::errObjectNotSet);
  return *files;
}
// The loaded stream's whole text.
std::string LoadedText(ledgro::CFilesIO& files) {
  // The Variant goes in holding a string as long as the loaded stream, and the text is read back
  // from the same Variant. A stream must be loaded before this is called.
  Variant value(std::string(size_t(files.LoadedSize()), '\0'));
  files.GetFromFile(value, -1);
  return value.IsString() ? value.String() : automation::CStr(value);
}
// An imported CSV file's doubled quotes as the stream escapes them.
void EscapeDoubledQuotes(ledgro::CFilesIO& files, const std::string& path) {
  files.Load(path);
  const std::string text = LoadedText(files);
  const std::string stream = StreamFromCsv(text);
  files.CloseLoadedFile();
  // Text that needs no change is left as imported. Otherwise the stream is deleted and loaded anew
  // before the new text is put in, so nothing of the old text is mixed with it.
  if (stream == text) return;
  files.Delete(path);
  files.Load(path);
  files.PutInFile(Variant(stream));
  files.CloseLoadedFile();
}
void Record(int16_t kind, const Variant& v1, const Variant& v2, const Variant& v3, const Variant& v4) {
  // Without an undo service the change still happens; it is just not recorded.
  if (IUndo* undo = ApplicationUndo()) undo->AddCommand(kind, v1, v2, v3, v4);
}

// Whether another selector than except has the name, letter case aside.
bool Taken(const std::string& name, const std::string& except = {}) {
  const std::string upper = automation::UCase(name);
  // A selector does not stand in its own way: renaming "Ages" to "AGES" passes although the tree
  // already has that name.
  if (!except.empty() && automation::UCase(except) == upper) return false;
  for (const std::string& n : Tree().Names())
    if (automation::UCase(n) == upper) return true;
  // The tree alone is not enough. A stream may exist under the name, and a new list has a view in
  // the manager before it has ever been saved.
  return Files().Exists(StreamPath(name)) || Manager().Exists(name);
}

// A typed name the rule refuses gets a message; True when it is kept.
bool Acceptable(const std::string& name, const std::string& except = {}) {
  // NameProblem gets the check for taken names as a callback and returns an empty text when the
  // name can be used.
  const std::string problem = NameProblem(name, [&](const std::string& n) { return Taken(n, except); });
  if (problem.empty()) return true;
  forms::MsgBox(problem, forms::vbExclamation | forms::vbOKOnly, Res(10902));
  return false;
}

// The names of a command given none: the pick dialog's, nothing when the
// document has no internal selector or the dialog was cancelled.
std::vector<std::string> Names(const std::string& given, int32_t word) {
  // A name given by the caller is passed on unchecked, so the commands test for themselves whether
  // it exists.
  if (!given.empty()) return {given};
  if (Tree().CriteriaListCount() == 0) return {};
  return Tree().Pick(Res(word)).value_or(std::vector<std::string>{});
}

// 326 is passed over without a report.
template <class F>
void TrapBut326(const std::string& source, F&& f) {
  try {
    f();
  } catch (const automation::Error& e) {
    // The error ends here in either case, so a loop around this goes on with its next name.
    // Exceptions of other types pass through.
    if (e.Number() != 326) ReportError(e, source);
  }
}

}  // namespace

CvCriteriaList& CcCriteriaList::Active() {
  CvCriteriaList* view = Manager().ActiveList();
  // Without an active list this raises, so the grid commands below hand the error to their caller.
  if (!view) automation::Raise(automation::errObjectNotSet);
  return *view;
}

void CcCriteriaList::SaveList() {
  // The document is not saved here, so its changed flag stays.
  Trap(kClass + "SaveList", [&] {
    CvCriteriaList& view = Active();
    if (view.Dirty()) view.Save();
  });
}

void CcCriteriaList::CloseList() {
  Trap(kClass + "CloseList", [&] {
    CvCriteriaListManager& manager = Manager();
    if (manager.Count() == 0) return;
    CvCriteriaList* view = manager.ActiveList();
    if (!view) return;
    // Saved while the manager still has the view, since its edits would otherwise go with it.
    if (view->Dirty()) view->Save();
    manager.RemoveView(*view);
  });
}

// Kind 24 opens the external window, 0 asks the user for the type, and other values go on to an
// internal selector. That path proposes a name, checks it, opens the view, adds the tree node,
// marks the document as changed and records the undo step.
void CcCriteriaList::NewList(int16_t kind) {
  const std::string source = kClass + "NewList";
  // A return inside the Trap steps leaves just the lambda, so this flag carries the decision to
  // stop out to the method.
  bool go = true;
  Trap(source, [&] {
    if (kind == kExternalKind) {
      go = false;
      Tree().ShowExternal("");
      return;
    }
    if (kind != 0) return;
    auto type = std::make_shared<frmCLType>();
    type->Show(forms::vbModal);
    if (type->Cancelled) {
      go = false;
    } else if (type->optExternal->Value()) {
      go = false;
      // The modal dialog is unloaded and released before the external window opens.
      type->Unload();
      type.reset();
      Tree().ShowExternal("");
      return;
    }
    type->Unload();
  });
  if (!go) return;
  // The proposal moves on while the tree has the name. The user may still type another one, so it
  // is checked again after the input.
  std::string name = "SSS1";
  Trap(source, [&] {
    if (Tree().CriteriaListCount() > 0)
      while (Tree().CLExists(name)) name = GetNextID(name);
  });
  Trap(source, [&] { name = forms::InputBox(Res(10901), Res(10902), name); });
  // Cancelling the input box gives an empty text too, and nothing has been created yet.
  if (name.empty()) return;
  // Stays false when the check itself raises an error, so an unchecked name creates nothing.
  bool fits = false;
  Trap(source, [&] { fits = Acceptable(name); });
  if (!fits) return;
  // View, tree node, changed flag and undo step each have their own Trap, so an error in one does
  // not skip those after it.
  Trap(source, [&] {
    Manager().NewList(name);
    if (CvCriteriaList* view = Manager().Item(name)) view->Show();
  });
  Trap(source, [&] { Tree().AddCriteriaList(name, true); });
  Trap(source, [&] { MarkDocumentDirty(); });
  Trap(source, [&] {
    Record(undoListCreated, Variant(name), Variant(std::string()), Variant(int16_t(1)), Variant(int16_t(0)));
  });
}

// Opens each named selector: an external one in its settings window, an open one by giving it the
// focus, and another one in a new view. Names the tree does not know are passed over.
void CcCriteriaList::EditList(const std::string& given) {
  const std::string source = kClass + "EditList";
  std::vector<std::string> names;
  TrapBut326(source, [&] { names = Names(given, 13007); });
  for (const std::string& name : names)
    TrapBut326(source, [&] {
      ISelectorTree& tree = Tree();
      // Asked first, because an external selector has no stream for a view to load.
      if (tree.ExternalCLExists(name)) {
        tree.ShowExternal(name);
        return;
      }
      if (!tree.CLExists(name)) return;
      CvCriteriaListManager& manager = Manager();
      // A selector that is already open gets no second view, which would hold its own copy of the
      // edits.
      if (CvCriteriaList* open = manager.IsLoaded(name) ? manager.Item(name) : nullptr) {
        open->setGotFocus(true);
        return;
      }
      auto view = std::make_shared<CvCriteriaList>();
      // Load takes no argument, so the name must be set before it. The view joins the manager
      // after loading and before SetActiveList, which refers to it by name.
      view->setName(name);
      view->Load();
      manager.add(view);
      manager.SetActiveList(name);
      view->Show();
    });
}

// An empty old name means the active list, or the pick dialog when no list is active. An empty new
// name is asked for each selector in turn. Stream, open view and tree node are then changed in
// that order, and the undo step is recorded last.
void CcCriteriaList::RenameList(const std::string& oldGiven, const std::string& newGiven) {
  const std::string source = kClass + "RenameList";
  // Kept outside the steps so that release can close the loaded stream however a step ended. It
  // stays null when the storage was never reached.
  ledgro::CFilesIO* files = nullptr;
  const auto release = [&] {
    if (files) PassOver("a file closed already needs no closing", [&] { files->CloseLoadedFile(); });
  };
  std::vector<std::string> olds;
  bool go = false;
  TrapBut326(source, [&] {
    if (Tree().CriteriaListCount() == 0) return;
    files = &Files();
    std::string oldName = oldGiven;
    if (oldName.empty())
      if (CvCriteriaList* active = Manager().ActiveList()) oldName = active->Name();
    olds = Names(oldName, 13014);
    // Set last, so a document without selectors or an error on the way ends the command here.
    go = true;
  });
  if (!go) return;
  bool renamed = false;
  for (const std::string& oldName : olds) {
    std::string newName = newGiven;
    bool stop = false;
    TrapBut326(source, [&] {
      if (newName.empty()) newName = forms::InputBox(Res(10903), Res(10904), oldName);
      // A cancelled or unchanged name ends the whole command, so the selectors still waiting are
      // not asked about. An error leaves stop false, and the loop goes on.
      if (newName.empty() || newName == oldName) {
        stop = true;
        return;
      }
      ISelectorTree& tree = Tree();
      // An external selector is named by its settings (database.table).
      if (tree.ExternalCLExists(oldName) && !tree.CLExists(oldName)) {
        forms::MsgBox("The External Solution Set Selector \"" + oldName + "\" is renamed in its settings.",
                      forms::vbExclamation | forms::vbOKOnly, Res(10904));
        stop = true;
        return;
      }
      // The old name is passed as the exception, so a change of letter case alone is accepted.
      if (!Acceptable(newName, oldName)) {
        stop = true;
        return;
      }
      files->CloseLoadedFile();
      // A stream exists only after a save, so a new list has none to rename. When just the letter
      // case differs the stream keeps its name. Rename takes the full old path but the bare new
      // name.
      if (automation::UCase(oldName) != automation::UCase(newName) && files->Exists(StreamPath(oldName)))
        files->Rename(StreamPath(oldName), newName);
      CvCriteriaListManager& manager = Manager();
      if (manager.Exists(oldName)) {
        CvCriteriaList* view = manager.Item(oldName);
        // The view is fetched beforehand, as the manager knows it by the new name from here on.
        manager.Rename(oldName, newName);
        // Renamed views keep their edits: the rename is no change of its own.
        const bool dirty = view->Dirty();
        view->setName(newName);
        view->EditorForm().SSTitle().setCaption(newName);
        view->setDirty(dirty);
      }
      // The tree node is replaced, not renamed: the old one goes before the new one is added.
      tree.RemoveNode(oldName);
      tree.AddCriteriaList(newName, true);
      Record(undoListRenamed, Variant(newName), Variant(int16_t(0)), Variant(newName), Variant(oldName));
      renamed = true;
    });
    // Runs after a trapped error too, so the next name starts with no stream loaded.
    release();
    if (stop) break;
  }
  release();
  // The document is marked once at the end, if at least one rename went through.
  if (renamed) Trap(source, [&] { MarkDocumentDirty(); });
}

// For an internal selector the order matters: the view is closed, the stream's text is read and
// recorded, and then stream and tree node go. Cancelling the pick dialog leaves the document
// unmarked.
void CcCriteriaList::DeleteList(const std::string& given) {
  const std::string source = kClass + "DeleteList";
  std::vector<std::string> names;
  Trap(source, [&] { names = Names(given, 13013); });
  if (names.empty()) return;
  for (const std::string& name : names)
    Trap(source, [&] {
      ISelectorTree& tree = Tree();
      ledgro::CFilesIO& files = Files();
      if (tree.ExternalCLExists(name) && !tree.CLExists(name)) {
        // Its settings stream and entry go; undoListDeleted restores internal streams only.
        files.CloseLoadedFile();
        // An external selector may have no settings stream; its tree node is removed all the same.
        if (files.Exists("\\Databases\\External\\" + name)) files.Delete("\\Databases\\External\\" + name);
        tree.RemoveNode(name);
        return;
      }
      if (Manager().Exists(name)) Manager().Remove(name);
      files.CloseLoadedFile();
      std::string text;
      // A selector without a stream is recorded with an empty text.
      if (files.Load(StreamPath(name))) {
        const int32_t lines = files.GetNumLines();
        // Lines are numbered from 1, and each gets a line end, the last included: lines a and b
        // give "a\r\nb\r\n".
        for (int32_t k = 1; k <= lines; ++k) text += files.GetLineByNum(k) + "\r\n";
      }
      // Recorded before the stream is deleted, because this text is what undo has to restore it
      // from.
      Record(undoListDeleted, Variant(name), Variant(text), Variant(int16_t(1)), Variant(int16_t(0)));
      files.CloseLoadedFile();
      files.Delete(StreamPath(name));
      tree.RemoveNode(name);
    });
  Trap(source, [&] { MarkDocumentDirty(); });
}

// This and the following commands pass straight to the active view. They have no Trap, so an error
// reaches the caller.
void CcCriteriaList::RenameColumn() { Active().RenameColumn(); }
void CcCriteriaList::InsertColumn() { Active().InsertColumn(); }
void CcCriteriaList::DeleteColumn() { Active().DeleteColumn(); }
void CcCriteriaList::InsertRow() { Active().InsertRow(); }
void CcCriteriaList::DeleteRow() { Active().DeleteRow(); }
void CcCriteriaList::CopyCells() { Active().Copy(); }
void CcCriteriaList::CutCells() { Active().Cut(); }
void CcCriteriaList::PasteCells() { Active().Paste(); }

void CcCriteriaList::Clear() {
  // Open views go before the tree forgets the selectors they show.
  Manager().Clear();
  Tree().ClearCriteriaLists();
}

void CcCriteriaList::FixColumn() {
  forms::FlexGrid& grid = Active().Grid();
  // Column 0 is about to become the fixed one, so the current cell moves to column 1 first.
  if (grid.Col() == 0) grid.setCol(1);
  grid.setFixedCols(1);
  grid.Refresh();
}

void CcCriteriaList::UnFixColumn() { Active().Grid().setFixedCols(0); }

// A given path is imported directly; otherwise the dialog may supply several files. Each file is
// copied into a stream, has its quotes converted and then gets its tree node.
void CcCriteriaList::Import(const std::string& given) {
  const std::string source = kClass + "Import";
  std::vector<std::filesystem::path> paths;
  if (!given.empty()) {
    paths.emplace_back(given);
  } else {
    Trap(source, [&] {
      forms::FileDialogRequest request;
      request.filter = Res(12021);
      // The Windows file dialog wants the parts of its filter separated by a character 0 and the
      // list ended by two: "CSV|*.csv" becomes CSV, 0, *.csv, 0, 0.
      std::replace(request.filter.begin(), request.filter.end(), '|', '\0');
      request.filter += std::string(2, '\0');
      request.filterIndex = 1;
      request.initialDir = Tree().CurrentPath();
      request.flags = forms::OFN_FILEMUSTEXIST | forms::OFN_ALLOWMULTISELECT | forms::OFN_HIDEREADONLY;
      const forms::FileDialogAnswer answer = forms::ShowFileDialog(request);
      if (!answer.ok) return;
      // One full path, or the folder, a character 0 and each name ended by one.
      const std::string& r = answer.fileName;
      // With several files the answer looks like C:\Data, 0, a.csv, 0, b.csv, 0, which gives
      // C:\Data\a.csv and C:\Data\b.csv. An answer without a 0 is one full path.
      const size_t zero = r.find('\0');
      if (zero == std::string::npos) {
        paths.emplace_back(r);
      } else {
        const std::filesystem::path folder = r.substr(0, zero);
        for (size_t at = zero + 1; at < r.size();) {
          size_t end = r.find('\0', at);
          // The last name may lack its closing 0, and the empty piece between two of them is no
          // file.
          if (end == std::string::npos) end = r.size();
          if (end > at) paths.push_back(folder / r.substr(at, end - at));
          at = end + 1;
        }
      }
      // The next dialog starts in this folder. A path given by the caller does not change it.
      if (!paths.empty()) Tree().setCurrentPath(paths.front().parent_path().string());
    });
  }
  for (const std::filesystem::path& path : paths)
    Trap(source, [&] {
      ledgro::CFilesIO& files = Files();
      // ImportName derives the selector's name from the file name, with Taken as its check. An
      // empty result skips this file.
      const std::string name = ImportName(path.filename().string(), [&](const std::string& n) { return Taken(n); });
      if (name.empty()) return;
      files.CloseLoadedFile();
      // The copy first: a file that cannot be read leaves no selector.
      std::string location = path.string();
      bool copied = false;
      try {
        // A read error is reported here with the file's path, and the loop goes on with the next
        // file.
        copied = files.Import(location, StreamPath(name));
      } catch (const automation::Error& e) {
        forms::MsgBox("\"" + location + "\" could not be imported: " + e.Description(),
                      forms::vbExclamation | forms::vbOKOnly, "Import");
        return;
      }
      if (!copied) return;
      // The conversion works on the stored stream, so it has to follow the copy, and it comes
      // before the tree shows the selector.
      EscapeDoubledQuotes(files, StreamPath(name));
      Tree().AddCriteriaList(name, false);
      MarkDocumentDirty();
    });
}

void CcCriteriaList::Export(const std::string& given) {
  const std::string source = kClass + "Export";
  std::vector<std::string> names;
  Trap(source, [&] { names = Names(given, 13010); });
  // The path chosen for one selector is proposed in the dialog for the next.
  std::string previous;
  for (const std::string& name : names)
    Trap(source, [&] {
      ledgro::CFilesIO& files = Files();
      files.CloseLoadedFile();
      // The export reads the stored stream, so a list that was never saved has nothing to write.
      if (!files.Exists(StreamPath(name))) {
        forms::MsgBox("\"" + name + "\" has no saved items to export.", forms::vbExclamation | forms::vbOKOnly,
                      Res(13010));
        return;
      }
      ledgro::FileDialogArgs a;
      a.FileName = previous;
      a.OverWritePrompt = true;
      a.Filter = Res(12021);
      a.FilterIndex = 1;
      a.InitDir = Tree().CurrentPath();
      a.DlgTitle = Res(13010);
      a.DefaultExt = "*.csv";
      // Cancelling skips this selector alone; the dialog still comes up for the following ones.
      if (!ledgro::GCommonDialog::Instance()->VBGetSaveFileName(a)) return;
      const std::filesystem::path target = a.FileName;
      previous = a.FileName;
      // Written beside the target and renamed over it: a failure keeps the old file.
      try {
        // A cell's quotes go out doubled, as CSV has them.
        files.Load(StreamPath(name));
        const std::string text = LoadedText(files);
        // The text is already in memory, so the stream is closed before Export opens it by its
        // path.
        files.CloseLoadedFile();
        const std::string csv = CsvFromStream(text);
        // Text that is the same in both forms is copied straight from the storage; otherwise the
        // converted text is written.
        if (csv == text) files.Export(StreamPath(name), target.string(), true);
        else scripting::WriteFileAtomic(target.string(), csv);
      } catch (const automation::Error& e) {
        forms::MsgBox("\"" + target.string() + "\" could not be written: " + e.Description(),
                      forms::vbExclamation | forms::vbOKOnly, Res(13010));
        return;
      }
      // Reached only after a successful write, so a failed target does not change the folder
      // proposed next.
      Tree().setCurrentPath(target.parent_path().string());
    });
}

}  // namespace designer
