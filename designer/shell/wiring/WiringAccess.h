// The running designer's pieces as every area's adapters reach them: each
// looked up through gApp at the call, so no adapter outlives what it asks for.
#pragma once

#include "automation/Error.h"
#include "model/ToolSteps.h"
#include "document/CmDocument.h"
#include "ledgro/CLedgro.h"
#include "shell/CApplication.h"
#include "shell/CView.h"
#include "shell/DesignDocument.h"
#include "shell/MStartUp.h"
#include "shell/ViewRoot.h"
#include "shell/frmQTD.h"

namespace designer::wiring {

inline CApplication& App() { return Need(gApp.get()); }

inline CmDocument& Doc() {
  auto* document = dynamic_cast<DesignDocument*>(App().Model().Document().get());
  return Need(document).Document();
}

inline CView& View() {
  auto* root = dynamic_cast<ViewRoot*>(App().ViewRoot().get());
  return Need(root).View();
}

inline CView* ViewOrNone() {
  auto* root = gApp ? dynamic_cast<ViewRoot*>(gApp->ViewRoot().get()) : nullptr;
  return root ? &root->View() : nullptr;
}

inline CmDocument* DocOrNone() {
  auto* document = gApp ? dynamic_cast<DesignDocument*>(gApp->Model().Document().get()) : nullptr;
  return document ? &document->Document() : nullptr;
}

// The storage of the open document, which holds its pictures; none while no
// document is open.
inline ledgro::CLedgro* OpenStorage() {
  CmDocument* document = DocOrNone();
  return document ? document->StorageFile().get() : nullptr;
}

}  // namespace designer::wiring
