/*
 * Checks the table that ties a window number to its device context: GetDC hands out the same
 * context each time, ReleaseDC brings the count of open ones down, and destroying the context
 * removes it. The system colours are checked alongside.
 */
#include "gdi/WindowDC.h"

#include <gtest/gtest.h>

#include <memory>

#include "gdi/RecordingDeviceContext.h"

namespace gdi {
namespace {

TEST(WindowDC, GetDCHandsOutTheWindowsContextAndCountsUntilReleased) {
  RecordingDeviceContext dc({10, 10});
  RecordingDeviceContext other({10, 10});
  RegisterWindowDC(41, &dc);
  EXPECT_EQ(dc.WindowFromDC(), 41);
  EXPECT_EQ(GetDC(41), &dc);
  EXPECT_EQ(GetDC(41), &dc);
  EXPECT_EQ(OpenWindowDCs(41), 2);
  EXPECT_EQ(ReleaseDC(41, &other), 0);  // not this window's
  EXPECT_EQ(ReleaseDC(41, &dc), 1);
  EXPECT_EQ(ReleaseDC(41, &dc), 1);
  EXPECT_EQ(ReleaseDC(41, &dc), 0);  // nothing left to give back
  EXPECT_EQ(OpenWindowDCs(41), 0);
  EXPECT_EQ(GetDC(42), nullptr);
  UnregisterWindowDC(41, &dc);
  EXPECT_EQ(GetDC(41), nullptr);
}

TEST(WindowDC, ADestroyedContextIsForgotten) {
  auto dc = std::make_unique<RecordingDeviceContext>(Size{10, 10});
  RegisterWindowDC(43, dc.get());
  EXPECT_TRUE(DeviceContext::Alive(dc.get()));
  // Kept only as an address to ask about; nothing may be read through it after reset().
  const DeviceContext* gone = dc.get();
  dc.reset();
  EXPECT_FALSE(DeviceContext::Alive(gone));
  EXPECT_EQ(GetDC(43), nullptr);
}

TEST(WindowDC, SystemColoursComeFromThePalette) {
  EXPECT_EQ(GetSysColor(15), Rgb(212, 208, 200));  // button face
  EXPECT_EQ(GetSysColor(18), Rgb(0, 0, 0));        // button text
  // Valid indexes run from 0 to kSysColorCount - 1; those just outside give 0, which is also
  // black.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(kSysColorCount), 0u);
}

}  // namespace
}  // namespace gdi
