// A page host made from the input-control library's own controls, the
// application fakes of the data model, and decisions built for a test.
#pragma once

#include <memory>
#include <string>

#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Pagewell.h"
#include "model/CmDecisionItem.h"
#include "model/MDecisionDataUtil.h"
#include "model/tests/Fakes.h"

namespace designer::test {

// A decision of a type with its option lines, default and range.
inline std::shared_ptr<CmDecisionItem> Typed(int16_t number, const std::string& name, int16_t type,
                                             std::initializer_list<const char*> lines = {},
                                             const std::string& defaultValue = {}, const std::string& min = {},
                                             const std::string& max = {}) {
  auto d = Decision(number, name);
  d->setIntControl(type);
  d->setCaption(name);
  if (lines.size()) d->setOptsAndActs(Col(lines));
  if (!defaultValue.empty()) d->setDefaultValue(Variant(defaultValue));
  d->setMin(min);
  d->setMax(max);
  return d;
}

class PreviewTest : public ModelTest {
 protected:
  PreviewTest() {
    pagewell::RegisterClasses();
    host = std::make_shared<pagewell::ControlPort>();
    host->InitNew();
    host->Move(0, 0, 4935, 2615);
  }
  // The reports the error log holds.
  std::string Log() { return log().Value(); }
  lexicor::CString& log() { return app.log; }
  std::shared_ptr<pagewell::ControlPort> host;
};

}  // namespace designer::test
