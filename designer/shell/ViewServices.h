// What the view root asks of its child views and of the designer's settings,
// and the factories it creates them through. The canvas, the selector
// editors, the project explorer, the properties window, the picture viewers
// and the previews implement these; a test hands in recording fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "canvas/CanvasView.h"
#include "model/Services.h"

namespace designer {

class frmQTD;

// The Solution Set Selector editor manager.
class ICriteriaListManager {
 public:
  virtual ~ICriteriaListManager() = default;
  // Closes every editor and forgets them.
  virtual void Clear() = 0;
};

// The project explorer. The object is also persistable (class 11) and a
// Dispatch, so the view root stores it under "Project".
class IProjectView {
 public:
  virtual ~IProjectView() = default;
  // Empties the tree.
  virtual void Clear() = 0;
  // The numbers of Solution Set Selectors and of pictures in the project.
  virtual int32_t CriteriaListCount() const = 0;
  virtual int32_t PicturesCount() const = 0;
};

// The picture viewer manager.
class IPicturesManager {
 public:
  virtual ~IPicturesManager() = default;
  // Closes every picture viewer and forgets them.
  virtual void Clear() = 0;
};

// How the view root makes its main window and its child views, and reaches
// the stored settings. A factory left empty gives no view: whatever asks the
// view root for it then raises 91.
struct ViewFactories {
  // The main window; a new frmQTD when left empty.
  std::function<std::shared_ptr<frmQTD>()> mainWindow;
  std::function<std::shared_ptr<IDecisionTreeView>()> decisionTree;
  std::function<std::shared_ptr<ICriteriaListManager>()> criteriaLists;
  std::function<std::shared_ptr<IProjectView>()> project;
  // The properties window, persistable (class 12) and a Dispatch as well, so
  // the view root stores it under "Properties".
  std::function<std::shared_ptr<IPropertiesView>()> properties;
  std::function<std::shared_ptr<IPicturesManager>()> pictures;
  // The page preview and the input-interface preview.
  std::function<std::shared_ptr<IPagePreview>()> preview;
  std::function<std::shared_ptr<IPreview>()> ctlPreview;
  // Loads the registry settings, the command-bar layout and the window
  // settings into the objects that use them; nothing when left empty.
  std::function<void()> loadFromRegistry;
};

}  // namespace designer
