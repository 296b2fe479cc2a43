// The picture commands as the tools reach them, and their tools.
#pragma once

#include <string>

#include "model/ToolHandlers.h"

namespace designer {

// The picture commands (CcPictures). Empty names ask the user.
class IDispatchPictures {
 public:
  virtual ~IDispatchPictures() = default;
  virtual void add(const std::string& file) = 0;
  virtual void View(const std::string& name) = 0;
  virtual void Remove(const std::string& name) = 0;
  virtual void Export(const std::string& name, const std::string& folder) = 0;
  virtual void Rename(const std::string& oldName, const std::string& newName) = 0;
};

inline const char* PieceName(const IDispatchPictures*) { return "picture"; }

// The picture tools of the File and Project menus; empty names ask the user.
void RegisterPictureTools(ToolHandlers& handlers, IDispatchPictures* pictures);

}  // namespace designer
