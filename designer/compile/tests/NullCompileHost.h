// A compile host that reaches nothing: no file commands, selector views,
// project tree or main window; for runs of the compile on a bare document.
#pragma once

#include <cstdint>
#include <string>

#include "compile/CompileServices.h"

namespace designer::test {

class NullCompileHost : public ICompileHost {
 public:
  CmDocument* doc = nullptr;
  CmDocument* Document() override { return doc; }
  void setCompiling(bool) override {}
  bool FileOpen(const std::string&) override { return false; }
  int32_t SelectorCount() override { return 0; }
  void SaveSelector(int32_t) override {}
  bool CLExists(const std::string&) override { return false; }
  forms::Form* MainWindow() override { return nullptr; }
};

}  // namespace designer::test
