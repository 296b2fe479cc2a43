/*
 * Binds tools for toolbars, the log window and child window arrangement to calls on the view. The
 * first three registrations use Toggle, whose callback gets the new check state and shows or hides
 * accordingly; the arrangements keep no state and use OneStep. The lambdas hold the view by
 * reference, so it must outlive the handler table.
 */
#include "shell/ViewTools.h"

#include "forms/Forms.h"
#include "shell/frmQTD.h"
#include "model/ToolSteps.h"

namespace designer {

void RegisterViewTools(ToolHandlers& handlers, CView& view) {
  namespace tools = resources::tools;
  handlers.Register(tools::kViewToggles, Toggle(view));
  for (auto [tool, band] : {std::pair<int32_t, const char*>{tools::kStandardBar, "barStandard"},
                            {tools::kDecisionTreeBar, "barDecisionTree"},
                            {tools::kSelectorBar, "barCriteriaList"},
                            {tools::kStatusBar, "sb"}}) {
    // The init-capture copies the pointer, since C++17 does not let a lambda capture a structured
    // binding directly. The string literal behind it lives as long as the program.
    handlers.Register(tool, Toggle(view, [&view, band = band](forms::Tool&, bool checked) {
                        ToolStep([&] { checked ? view.ShowToolBar(band) : view.HideToolBar(band); });
                      }));
  }
  handlers.Register(tools::kLogWindow, Toggle(view, [&view](forms::Tool&, bool checked) {
                      ToolStep([&] { checked ? view.ShowLog() : view.HideLog(); });
                    }));
  for (auto [tool, arrangement] : {std::pair<int32_t, int16_t>{tools::kTileHorizontally, forms::vbTileHorizontal},
                                   {tools::kTileVertically, forms::vbTileVertical},
                                   {tools::kCascade, forms::vbCascade},
                                   {tools::kArrangeIcons, forms::vbArrangeIcons}}) {
    handlers.Register(tool, OneStep([&view, arrangement = arrangement] { view.MainWindow().Arrange(arrangement); }));
  }
}

}  // namespace designer
