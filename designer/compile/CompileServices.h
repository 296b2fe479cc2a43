// What the compile and the validation reach of the rest of the designer: the
// open document, the file commands, the Solution Set Selector views and the
// project explorer. The application object implements it.
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Form;
}

namespace designer {

class CmDocument;

class ICompileHost {
 public:
  virtual ~ICompileHost() = default;
  // The open document, or nullptr.
  virtual CmDocument* Document() = 0;
  // CcFile.CompileInProgress: a compile command runs.
  virtual void setCompiling(bool value) = 0;
  // CcFile.FileOpen: opens the design again and rebuilds the views from it.
  // The program's host leaves a design the document still holds open,
  // unchanged since its save, as it is.
  virtual bool FileOpen(const std::string& path) = 0;
  // The open Solution Set Selector views of the main view, 1 to the count;
  // SaveSelector rewrites the stream of view k ("\Databases\" + its name).
  virtual int32_t SelectorCount() = 0;
  virtual void SaveSelector(int32_t k) = 0;
  // CvProject.CLExists: the project holds an internal selector of the name.
  virtual bool CLExists(const std::string& name) = 0;
  // The main window, owner of the log viewer; nullptr when there is none.
  virtual forms::Form* MainWindow() = 0;
};

}  // namespace designer
