#include "shell/ViewRoot.h"

#include "forms/CommandBars.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {
// The child view as a stored object; the view root raises 91 for a view it has not.
template <class T>
automation::ObjectPtr Stored(T& (CView::*child)() const, const CView& view) {
  try {
    auto* object = dynamic_cast<automation::Dispatch*>(&(view.*child)());
    return object ? object->shared_from_this() : nullptr;
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

IMainWindow* ViewRoot::MainWindow() {
  try {
    return &view_->MainWindow();
  } catch (...) {
    return nullptr;
  }
}

void ViewRoot::RecalcBars() { view_->ActiveBar().RecalcLayout(); }

automation::ObjectPtr ViewRoot::CanvasView() { return Stored(&CView::DecisionTree, *view_); }
automation::ObjectPtr ViewRoot::CriteriaListManager() { return Stored(&CView::CriteriaLists, *view_); }
automation::ObjectPtr ViewRoot::Project() { return Stored(&CView::Project, *view_); }
automation::ObjectPtr ViewRoot::Properties() { return Stored(&CView::Properties, *view_); }

}  // namespace designer
