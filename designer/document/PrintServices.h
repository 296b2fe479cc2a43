// What printing a design reaches of the rest of the designer: the print
// settings dialog, the status text, the decisions, the document's storage
// and the canvas with its grid drawing control. The shell implements these;
// tests install recording fakes.
#pragma once

#include <string>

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
