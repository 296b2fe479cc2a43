// The fixture of the file commands' tests: the model's recording application
// object, the file stand-ins writing into its record, a new in-memory
// document, and helpers that build records and streams.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CcFile.h"
#include "document/tests/FileDoubles.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"

namespace designer::test {

// A decision record: number, no group, the name, no picture, help 0, no
// header, the type, then the fields given.
inline std::string Record(int n, const std::string& name, const std::string& type = "Info",
                          const std::string& fields = "", const std::string& group = "") {
  return std::to_string(n) + "\t" + group + "\t" + name + "\t\t0\t\"\"\t" + type + "\t" + fields;
}

class FileTest : public ModelTest {
 protected:
  FileTest() : host(calls), file(host) {
    calls.into = &app.rec.calls;
    EXPECT_TRUE(host.document.NewFile());
    host.tree.decisions = &app.decisions;
  }
  // Writes the stream whole.
  void Put(const std::string& path, const std::string& text) {
    auto files = host.document.CFilesIO();
    files->Load(path);
    files->PutInFile(automation::Variant(text), 0);
    files->CloseLoadedFile();
  }
  bool Exists(const std::string& path) {
    auto files = host.document.CFilesIO();
    std::string storage = "\\DecisionTreeData\\Basic";
    automation::Variant names = files->EnumStreams(storage);
    if (!names.IsArray()) return false;
    std::string name = path.substr(path.rfind('\\') + 1);
    for (size_t k = 0; k < names.Array().Size(); ++k)
      if (automation::CStr(names.Array().At({int32_t(k)})) == name) return true;
    return false;
  }
  // The rules text: a header line, "BEGIN" and the records, CR LF after each.
  static std::string Rules(const std::vector<std::string>& records) {
    std::string text = "Pathwise rules\r\nBEGIN\r\n";
    for (const auto& r : records) text += r + "\r\n";
    return text;
  }
  // Whether the application object's view or a file stand-in saw the call.
  bool Noted(const std::string& call) const {
    return std::find(app.rec.calls.begin(), app.rec.calls.end(), call) != app.rec.calls.end();
  }
  Calls calls;
  FakeHost host;
  CcFile file;
};

}  // namespace designer::test
