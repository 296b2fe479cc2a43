// What every test on real (offscreen) windows shares: one application for the
// process and the Qt window system installed around each test.
#pragma once

#include <gtest/gtest.h>

namespace forms_qt_testing {

// Makes the process's application once.
void EnsureApplication();

class QtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override;
  void TearDown() override;
};

}  // namespace forms_qt_testing
