// Every test of the runtime runs with the input controls, the page host and
// the heading registered.
#include <gtest/gtest.h>

#include "inputcontrols/Pagewell.h"

namespace {

class PartsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { pagewell::RegisterClasses(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new PartsEnvironment);

}  // namespace
