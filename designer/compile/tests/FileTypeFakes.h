// The compile fixture with the project's external selectors and the main
// window's measuring label, for the target file type and the web settings.
#pragma once

#include <set>
#include <string>

#include "CompileFakes.h"
#include "compile/FileTypeCompat.h"

namespace designer::test {

class FakeFileTypeHost : public IFileTypeHost {
 public:
  std::set<std::string> external;
  bool ExternalCLExists(const std::string& name) override { return external.count(name) > 0; }
};

class FileTypeTest : public CompileTest {
 protected:
  FileTypeTest() { app.mainWindow = &main; }
  ~FileTypeTest() override { app.mainWindow = nullptr; }

  std::vector<std::string> Lines(const std::string& name) {
    return Texts(app.decisions.Item(Variant(name))->OptsAndActs());
  }
  int16_t Code(const std::string& name) { return app.decisions.Item(Variant(name))->intControl(); }
  std::vector<std::string> PaneLogs() const {
    std::vector<std::string> out;
    for (const auto& c : app.rec.calls)
      if (c.rfind("AddLog ", 0) == 0) out.push_back(c.substr(7));
    return out;
  }

  FakeMainWindow main;
  FakeFileTypeHost types;
};

}  // namespace designer::test
