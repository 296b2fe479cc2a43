/*
 * Holds a single pointer to the application object and resolves the view, its panes, the document
 * and the other pieces through it on each call. Nothing is cached, so a piece replaced in the
 * application is seen by the next call. Until SetApplication runs, and again once it is given
 * nullptr, the lookups yield nullptr and the update and dirty-mark helpers do nothing.
 */
#include "model/Services.h"

#include "model/ShellServices.h"

namespace designer {

namespace {
// Borrowed: nothing here deletes it, so it must be set back to nullptr before the object it points
// to is destroyed.
IApplication* gApplication = nullptr;
}  // namespace

IApplication* Application() { return gApplication; }
void SetApplication(IApplication* application) { gApplication = application; }

IView* ApplicationView() { return gApplication ? gApplication->View() : nullptr; }
CmDecisionManager* ApplicationDecisions() { return gApplication ? gApplication->Decisions() : nullptr; }

namespace {
// The view's pane, or nullptr without the view.
template <class Pane>
Pane* FromView(Pane* (IView::*pane)()) {
  // Without an application the view is already nullptr, and the member call through it is skipped;
  // a missing pane passes through as the view's own nullptr.
  IView* view = ApplicationView();
  return view ? (view->*pane)() : nullptr;
}
}  // namespace

ICanvasView* ApplicationCanvas() { return FromView(&IView::DecisionTree); }
IPropertiesView* ApplicationProperties() { return FromView(&IView::Properties); }
IPagePreview* ApplicationPagePreview() { return FromView(&IView::Preview); }
IPreview* ApplicationControlPreview() { return FromView(&IView::CtlPreview); }
IDecisionSelector* ApplicationDecisionSelector() { return FromView(&IView::DecisionSelector); }

void UpdateShownPagePreview() {
  if (IPagePreview* preview = ApplicationPagePreview(); preview && preview->Visible()) preview->Update();
}

IDocument* ApplicationDocument() { return gApplication ? gApplication->Document() : nullptr; }
IUndo* ApplicationUndo() { return gApplication ? gApplication->Undo() : nullptr; }
IMainWindow* ApplicationMainWindow() { return gApplication ? gApplication->MainWindow() : nullptr; }
IDecisionBuilder* ApplicationDecisionBuilder() { return gApplication ? gApplication->DecisionBuilder() : nullptr; }
IPropertyEdit* ApplicationPropertyEdit() { return gApplication ? gApplication->PropertyEdit() : nullptr; }
ISelectorServices* ApplicationSelectors() { return gApplication ? gApplication->Selectors() : nullptr; }
lexicor::CString* ApplicationErrorLog() { return gApplication ? &gApplication->mcstErrLog() : nullptr; }

std::array<IWizardCommand*, 3> ApplicationWizards() {
  // The empty braces still give three entries, each nullptr, so callers test the entries and not
  // the size.
  if (!gApplication) return {};
  return {gApplication->DecisionBuilder(), gApplication->ActionBuilder(), gApplication->GettingStarted()};
}

bool ApplicationRunning() { return gApplication != nullptr; }

void MarkDocumentDirty() {
  if (IDocument* document = ApplicationDocument()) document->setDirty(true);
}

}  // namespace designer
