// Arbitrary decisions and selector text through the web runtime file's
// writers and converters: the text always parses and is valid against the
// file's document type.
//
// Input: lines; the first character of a line says what it is. "D" starts a
// decision (the next byte its input kind, the rest its name); "^", "!" and
// "?" lines are its rule lines; "C" caption, "H" page header, "P" picture,
// "G" a displayed control, "F" default, "M" and "X" its range; "S" starts a
// selector, "L" is one of its lines; "T" title, "E" template, "I" image path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DecisionsOnlyApp.h"
#include "WebXml.h"
#include "automation/Error.h"
#include "compile/PwqDocument.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MCompileUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/MGlobals.h"
#include "model/Services.h"
#include "strings/CString.h"

namespace {

using namespace designer;

using App = fuzzing::DecisionsOnlyApp;

// Design numbers 2k compiled as k.
class Table : public ICompileState {
 public:
  int16_t NewIntID(int16_t old) const override {
    if (old < 0 || old > 400) automation::Raise(9);
    return int16_t(old / 2);
  }
  bool CompilingPWQ() const override { return true; }
  bool CompilingRVQ() const override { return false; }
};

App* gApp = nullptr;
Table gTable;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The error log cannot be written there, so reports leave no file behind.
  ::setenv("XDG_STATE_HOME", "/dev/null/pw_fuzz", 1);
  LoadKeywords();
  gApp = new App;
  SetApplication(gApp);
  SetCompileState(&gTable);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 20000) return 0;
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back() += char(data[i]);
  }
  PwqInputs in;
  in.target = "/tmp/fuzz's <tree>.pwq";
  std::vector<std::shared_ptr<CmDecisionItem>> decisions;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::string rest = line.substr(1);
    CmDecisionItem* d = decisions.empty() ? nullptr : decisions.back().get();
    switch (line[0]) {
      case 'D': {
        if (decisions.size() >= 100) break;
        auto item = std::make_shared<CmDecisionItem>();
        item->setIntID(int16_t(2 * (decisions.size() + 1)));
        item->setIntControl(int16_t(rest.empty() ? 0 : uint8_t(rest[0]) % 16));
        item->OptsAndActs()->Clear();
        item->setStrID(rest.size() > 1 ? rest.substr(1) : "D" + std::to_string(decisions.size() + 1));
        decisions.push_back(item);
        try {
          gApp->decisions.add(item);
        } catch (const automation::Error&) {}
        break;
      }
      case '^':
      case '!':
      case '?':
        if (d) d->OptsAndActs()->Add(automation::Variant(line));
        break;
      case 'C':
        if (d) d->setCaption(rest);
        break;
      case 'H':
        if (d) d->setHeading(rest);
        break;
      case 'P':
        if (d) d->setPicture(rest);
        break;
      case 'G':
        if (d) d->Group()->Add(automation::Variant(rest));
        break;
      case 'F':
        if (d) d->setDefaultValue(automation::Variant(rest));
        break;
      case 'M':
        if (d) d->setMin(rest);
        break;
      case 'X':
        if (d) d->setMax(rest);
        break;
      case 'S':
        in.selectors.push_back({rest, {}});
        in.withSelectors = true;
        break;
      case 'L':
        if (!in.selectors.empty()) in.selectors.back().lines.push_back(rest);
        break;
      case 'T': in.title = rest; break;
      case 'E': in.templ = rest; break;
      case 'I': in.imagePath = rest; break;
      default: break;
    }
  }
  const std::string text = PwqDocumentText(in, decisions) + "\r\n";
  designer::test::WebXml xml(text, PW_WEB_DTD);
  if (!xml.errors().empty()) {
    std::fprintf(stderr, "%s\n---\n%s\n", xml.errors().c_str(), text.c_str());
    std::abort();
  }
  for (const auto& item : decisions) {
    try {
      gApp->decisions.Remove(automation::Variant(int32_t(item->intID())));
    } catch (const automation::Error&) {}
  }
  return 0;
}
