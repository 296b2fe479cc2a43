// The panes the View and Format tools switch and refresh, and their tools.
#pragma once

#include <cstdint>

#include "model/ToolHandlers.h"

namespace designer {

class IDispatchCanvas;
class IToolView;

// The panes the View and Format tools switch and refresh.
class IDispatchPanes {
 public:
  virtual ~IDispatchPanes() = default;
  virtual void ShowProject() = 0;
  virtual void HideProject() = 0;
  virtual void ShowProperties() = 0;
  virtual void HideProperties() = 0;
  virtual void ShowCtlPreview() = 0;
  virtual void HideCtlPreview() = 0;
  // The page preview view: shown and brought up to date, or hidden.
  virtual void ShowPreview() = 0;
  virtual void HidePreview() = 0;
  // CvCriteriaListManager.RefreshAll.
  virtual void RefreshSelectors() = 0;
  // The page-header editor of the properties window is shown.
  virtual bool HeadingShown() = 0;
  // Bold, italic or underline of its selected text; the header is then
  // marked changed (HeadingChanged).
  virtual void setHeadingBold(bool value) = 0;
  virtual void setHeadingItalic(bool value) = 0;
  virtual void setHeadingUnderline(bool value) = 0;
  // The font and colour dialogs for its selected text (CvProperties), the
  // alignment (rtfLeft 0, rtfRight 1, rtfCenter 2) and the bullets of its
  // paragraphs; each marks the header changed.
  virtual void ChooseHeadingFont() = 0;
  virtual void ChooseHeadingColor() = 0;
  virtual void setHeadingAlignment(int16_t value) = 0;
  virtual void setHeadingBullet(bool value) = 0;
  virtual void FocusHeading() = 0;
};

inline const char* PieceName(const IDispatchPanes*) { return "pane"; }

// The panes' tools (PaneWiring.cpp): the View menu's project explorer,
// properties window, page preview (only while the canvas window is loaded)
// and input interface preview, and the Format tools on the page-header
// editor of the properties window.
void RegisterPaneTools(ToolHandlers& handlers, IToolView& view, IDispatchPanes* panes, IDispatchCanvas* canvas);

}  // namespace designer
