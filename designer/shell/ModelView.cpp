/*
 * Passes the decision model's requests on to the view root, which holds the status, the command
 * bars and the child views. Nothing is cached: a child view is asked for anew on each call, so the
 * answer follows what the root has at that moment. A child that raises an automation error reaches
 * the model as nullptr, which callers must test for.
 */
#include "shell/ModelView.h"

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Label.h"
#include "resources/ToolIds.h"
#include "shell/CView.h"
#include "shell/frmQTD.h"

namespace designer {

namespace {

namespace tools = resources::tools;

// A child view of the view root; nullptr for one it has not (91).
template <class Child>
Child* ChildOf(Child& (CView::*child)() const, const CView& view) {
  try {
    return &(view.*child)();
  } catch (const automation::Error&) {
    // Any automation error ends here, not just 91; other exceptions pass through to the caller.
    return nullptr;
  }
}
}  // namespace

ModelView::ModelView(CView& view) : view_(view), selector_(view.ActiveBar()) {}

void ModelView::SetStatus(const std::string& text) { view_.SetStatus(text); }
void ModelView::SetProgress(int16_t percent) { view_.SetProgress(percent); }
void ModelView::AddLog(const std::string& text) { view_.AddLog(text); }

float ModelView::TextWidth(const std::string& text) {
  // Measured as the label would size itself, without making it so: a
  // design's open measures every decision's name.
  return view_.MainWindow().lblTextSize->WidthFor(text);
}

void ModelView::SetFormatTools(bool bold, bool italic, bool underline) {
  const forms::Tools& tools = view_.ActiveBar().Tools();
  // The local variable does not hide the namespace alias: before :: only namespaces, types and
  // templates are looked up.
  tools.Item(tools::Key(tools::kBold)).setChecked(bold);
  tools.Item(tools::Key(tools::kItalic)).setChecked(italic);
  tools.Item(tools::Key(tools::kUnderline)).setChecked(underline);
}

void ModelView::setToolEnabled(const std::string& band, int32_t tool, bool enabled) {
  // The number goes in as text, 504 as "504".
  view_.ActiveBar().Bands(band).Tools().Item(std::to_string(tool)).setEnabled(enabled);
}

void ModelView::HideToolBar(const std::string& band) { view_.HideToolBar(band); }

ICanvasView* ModelView::DecisionTree() { return ChildOf(&CView::DecisionTree, view_); }
IPropertiesView* ModelView::Properties() { return ChildOf(&CView::Properties, view_); }
IPagePreview* ModelView::Preview() { return ChildOf(&CView::Preview, view_); }
IPreview* ModelView::CtlPreview() { return ChildOf(&CView::CtlPreview, view_); }

}  // namespace designer
