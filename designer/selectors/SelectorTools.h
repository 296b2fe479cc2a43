// The Solution Set Selector commands as the tools reach them, and their tools.
#pragma once

#include <string>

#include "model/ToolHandlers.h"

namespace designer {

// The Solution Set Selector commands (CcCriteriaList). Empty names ask the user.
class IDispatchSelectors {
 public:
  virtual ~IDispatchSelectors() = default;
  virtual void NewList() = 0;
  virtual void EditList(const std::string& name) = 0;
  virtual void DeleteList(const std::string& name) = 0;
  virtual void RenameColumn() = 0;
  virtual void InsertColumn() = 0;
  virtual void DeleteColumn() = 0;
  virtual void InsertRow() = 0;
  virtual void DeleteRow() = 0;
  virtual void RenameList(const std::string& oldName, const std::string& newName) = 0;
  virtual void Import(const std::string& file) = 0;
  virtual void Export(const std::string& name) = 0;
};

inline const char* PieceName(const IDispatchSelectors*) { return "Solution Set Selector"; }

// The Solution Set Selector tools, and the selector import and export of the
// File menu; empty names ask the user. The tools 909-911 do nothing: the
// Edit tools cut, copy and paste cells.
void RegisterSelectorTools(ToolHandlers& handlers, IDispatchSelectors* lists);

}  // namespace designer
