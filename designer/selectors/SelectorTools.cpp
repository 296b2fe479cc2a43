#include "selectors/SelectorTools.h"

#include "model/ToolSteps.h"

namespace designer {

// The Solution Set Selector tools, and the selector import and export of the
// File menu; empty names ask the user. The tools 909-911 do nothing: the
// Edit tools cut, copy and paste cells.
void RegisterSelectorTools(ToolHandlers& handlers, IDispatchSelectors* lists) {
  namespace tools = resources::tools;
  for (int32_t n : {tools::kImportSelector, tools::kImportSelectorFile})
    handlers.Register(n, OneStep([lists] { Wired(lists).Import({}); }));
  for (int32_t n : {tools::kExportSelector, tools::kExportSelectorFile})
    handlers.Register(n, OneStep([lists] { Wired(lists).Export({}); }));
  handlers.Register(tools::kNewSelector, OneStep([lists] { Wired(lists).NewList(); }));
  handlers.Register(tools::kEditSelector, OneStep([lists] { Wired(lists).EditList({}); }));
  handlers.Register(tools::kDeleteSelector, OneStep([lists] { Wired(lists).DeleteList({}); }));
  handlers.Register(tools::kRenameProperty, Calls(lists, &IDispatchSelectors::RenameColumn));
  handlers.Register(tools::kInsertProperty, Calls(lists, &IDispatchSelectors::InsertColumn));
  handlers.Register(tools::kDeleteProperty, Calls(lists, &IDispatchSelectors::DeleteColumn));
  handlers.Register(tools::kInsertItem, Calls(lists, &IDispatchSelectors::InsertRow));
  handlers.Register(tools::kDeleteItem, Calls(lists, &IDispatchSelectors::DeleteRow));
  handlers.Register(tools::kRenameSelector, OneStep([lists] { Wired(lists).RenameList({}, {}); }));
}

}  // namespace designer
