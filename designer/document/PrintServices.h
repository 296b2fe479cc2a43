// What printing a design reaches of the rest of the designer: the print
// settings dialog, the status text, the decisions, the document's storage
// and the canvas with its grid drawing control. The shell implements these;
// tests install recording fakes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/DeviceContext.h"

namespace ledgro {
class CLedgro;
}

namespace designer {

class CcFilePrint;
class CmDecisionManager;

class IPrintHost {
 public:
  virtual ~IPrintHost() = default;
  // Shows frmPrintSettings modally over the main window; it writes its
  // choices, the lists and mblnCancelled into the print object.
  virtual void ShowPrintSettings(CcFilePrint& print) = 0;
  // CView.SetStatus: an empty text shows "Ready".
  virtual void SetStatus(const std::string& text) = 0;
  // The model's decision manager; nullptr without one.
  virtual CmDecisionManager* Decisions() = 0;
  // The document's storage object (CmDocument.StorageFile); nullptr without one.
  virtual ledgro::CLedgro* StorageFile() = 0;
  // The canvas window is loaded (the canvas view's mblnLoaded).
  virtual bool CanvasLoaded() = 0;
  // CcFile.LoadPlotboard: restores the canvas from the document.
  virtual void LoadPlotboard() = 0;
  // Plotboard.DrawThumbnail of the canvas's grid control: the whole tree,
  // widened to the ratio (width / height) and centred, drawn into the box
  // (the context's own units) of the context.
  virtual void DrawThumbnail(float ratio, gdi::DeviceContext* dc, const gdi::Rect& box) = 0;
};

}  // namespace designer

namespace designer {

// What the print settings dialog reads of the project explorer (CvProject)
// and of the view root.
class IPrintSettingsView {
 public:
  virtual ~IPrintSettingsView() = default;
  // CView.ActiveFormTag: 1 canvas, 2 selector editor, 3 picture viewer, 0 none.
  virtual int16_t ActiveFormTag() = 0;
  // The explorer's counts of internal selectors, external selectors and
  // pictures, the adding nodes not counted.
  virtual int16_t CriteriaListCount() = 0;
  virtual int16_t ExternalCLCount() = 0;
  virtual int16_t PicturesCount() = 0;
  // The texts of the children of "Solution Set Selectors", "External
  // Solution Set Selectors" and "Pictures" after the first (adding) child,
  // in tree order.
  virtual std::vector<std::string> CriteriaLists() = 0;
  virtual std::vector<std::string> ExternalCLs() = 0;
  virtual std::vector<std::string> Pictures() = 0;
  // Whether a node is selected, and the text of its parent ("" for none).
  virtual bool HasSelectedNode() = 0;
  virtual std::string SelectedNodeParentText() = 0;
  // CvProject.ActiveNode.
  virtual std::string ActiveNode() = 0;
};

}  // namespace designer
