// Every test of the runtime runs with the input controls registered; the
// page window takes its page host and heading from the input-control
// library, or recording stand-ins where the library has none.
#include <gtest/gtest.h>

#include "automation/Dispatch.h"
#include "inputcontrols/Pagewell.h"
#include "runtime/frmView.h"
#include "runtime/tests/PageParts.h"

namespace {

class PartsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    pagewell::RegisterClasses();
    for (const char* progId : {runvale::frmView::kControlPortClass, runvale::frmView::kHeadingClass}) {
      if (automation::IsClassRegistered(progId)) continue;
      const bool host = std::string(progId) == runvale::frmView::kControlPortClass;
      automation::RegisterClass(progId, [host] {
        return std::make_shared<runvale::apptesting::FakePart>(host ? "ControlPort" : "Heading",
                                                               std::make_shared<std::vector<std::string>>());
      });
    }
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new PartsEnvironment);

}  // namespace
