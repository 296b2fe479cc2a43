// The canvas as the main window reaches it: the view that the view root
// holds and the commands that the tool dispatcher routes to it. The canvas
// declares them, so it needs nothing of the shell.
#pragma once

#include <cstdint>
#include <string>

#include "model/Services.h"

namespace designer {

// The decision-tree canvas view.
class IDecisionTreeView : public ICanvasView {
 public:
  // Set while the entity popup menu is up; the main window's timer clears it
  // once the popup band is hidden.
  bool mblnPopupMenu = false;
};

// The canvas view (CvDecisionTree) and the tree commands (CcDecisionTree).
class IDispatchCanvas {
 public:
  virtual ~IDispatchCanvas() = default;
  // mblnLoaded: the canvas window is loaded.
  virtual bool Loaded() const = 0;
  virtual bool Visible() const = 0;
  virtual void Show() = 0;
  // A tool number, kSelectControl to kPastePlacement.
  virtual int32_t LeftClickCommand() const = 0;
  virtual void setLeftClickCommand(int32_t tool) = 0;
  virtual void ShowThumbNail() = 0;
  virtual void HideThumbNail() = 0;
  // Hides the picture box of the thumbnail window.
  virtual void HideThumbNailPicture() = 0;
  virtual void setShowGridLines(bool value) = 0;
  virtual void setSnapToGrid(bool value) = 0;
  // The tool numbers the canvas stores as its settings.
  virtual void setControl(int32_t tool) = 0;
  virtual void setLineStyle(int32_t tool) = 0;
  virtual void setEntitySize(int32_t tool) = 0;
  virtual void Refresh(bool flag) = 0;
  // The canvas's last mouse position.
  virtual int32_t MouseX() const = 0;
  virtual int32_t MouseY() const = 0;
  virtual void RestoreView() = 0;
  virtual void ZoomExtents() = 0;
  // Removes the decision of the number.
  virtual void Remove(int16_t decision) = 0;
  virtual void AddNew(int32_t x, int32_t y, uint8_t kind, const std::string& name) = 0;
  // 25, 50, 75 or 100 percent.
  virtual void Zoom(int16_t percent) = 0;
};

inline const char* PieceName(const IDispatchCanvas*) { return "decision tree"; }

}  // namespace designer
