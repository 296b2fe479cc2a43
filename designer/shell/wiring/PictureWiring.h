// The picture viewers and commands as the view root, the undo replay, the
// tools and the project tree's events reach them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/CommandBars.h"
#include "pictures/CcPictures.h"
#include "pictures/CvPicturesManager.h"
#include "pictures/PictureStore.h"
#include "selectors/CcCriteriaList.h"
#include "selectors/SelectorHost.h"
#include "shell/wiring/ProjectWiring.h"
#include "model/ToolSteps.h"

namespace designer::wiring {

// The picture viewers over the open document's pictures.
class ProgramPictures : public IPicturesManager {
 public:
  void Clear() override { manager.Clear(); }
  DocumentPictureStore store{OpenStorage};
  CvPicturesManager manager{store};
};

inline CvPicturesManager* ViewersOrNone() {
  CView* view = ViewOrNone();
  ProgramPictures* pictures = nullptr;
  if (view)
    PassOver("a view without picture viewers gives none",
             [&] { pictures = dynamic_cast<ProgramPictures*>(&view->Pictures()); });
  return pictures ? &pictures->manager : nullptr;
}

// The picture commands as the undo replay reaches them.
class EditPictureParts : public IEditPictures {
 public:
  explicit EditPictureParts(CcPictures& commands) : commands_(commands) {}
  void Remove(const std::string& name) override { commands_.Remove(name); }
  void add(const automation::ObjectPtr& picture, const std::string& name) override {
    commands_.add(name, std::dynamic_pointer_cast<ledgro::PictureObject>(picture));
  }
  void Rename(const std::string& oldName, const std::string& newName) override { commands_.Rename(oldName, newName); }

 private:
  CcPictures& commands_;
};

// The picture commands and what they, the viewers and the tool dispatch
// reach; with the commands' part for the undo replay.
class PictureParts : public IPicturesHost, public IDispatchPictures {
 public:
  CcPictures commands{*this};
  EditPictureParts edit{commands};

  // ---- IPicturesHost ----
  ledgro::CLedgro* StorageFile() override {
    CmDocument* document = DocOrNone();
    return document ? document->StorageFile().get() : nullptr;
  }
  IProject* Project() override { return ProjectOrNone(); }
  void ViewPicture(const std::string& name) override {
    if (CvPicturesManager* viewers = ViewersOrNone()) viewers->add(name);
  }
  std::string CurrentPath() override { return Doc().CurrentPath(); }
  void setCurrentPath(const std::string& folder) override { Doc().setCurrentPath(folder); }
  std::optional<std::vector<std::string>> PickPictures(const std::string& caption) override {
    return PickFromProject(caption, "Pictures", [](frmList& list) { list.LoadPics(); });
  }

  // ---- IDispatchPictures ----
  void add(const std::string& file) override { commands.add(file); }
  void View(const std::string& name) override { commands.View(name); }
  void Remove(const std::string& name) override { commands.Remove(name); }
  void Export(const std::string& name, const std::string& folder) override { commands.Export(name, folder); }
  void Rename(const std::string& oldName, const std::string& newName) override { commands.Rename(oldName, newName); }
};

// What the project tree's events reach: the canvas, the picture commands
// and the selector commands.
class ProjectExplorerHost : public IProjectHost {
 public:
  explicit ProjectExplorerHost(PictureParts& pictures) : pictures_(pictures) {}
  std::function<bool()> canvasLoaded;
  std::function<void()> loadPlotboard;

  bool CanvasLoaded() override { return canvasLoaded && canvasLoaded(); }
  void LoadPlotboard() override {
    if (loadPlotboard) loadPlotboard();
  }
  void ImportPictures() override { pictures_.commands.add(); }
  // The Delete key on a picture's node: asks first.
  void RemovePicture(const std::string& name) override { pictures_.commands.Remove(name, true); }
  void ViewPicture(const std::string& name) override { pictures_.ViewPicture(name); }
  // A selector node's double click and Delete key.
  void NewList(int16_t kind) override {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->NewList(kind);
  }
  void EditList(const std::string& name) override {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->EditList(name);
  }
  void DeleteList(const std::string& name) override {
    if (CcCriteriaList* commands = SelectorParts().commands) commands->DeleteList(name);
  }
  // At the pointer.
  void ShowPopup(const std::string& band) override { wiring::View().ActiveBar().Bands(band).PopupMenuAtPointer(); }
  void BringBuilderForward() override {}

 private:
  PictureParts& pictures_;
};

}  // namespace designer::wiring
