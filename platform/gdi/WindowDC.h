// The device contexts that windows own, handed out by window handle, and
// the system colours.
#pragma once

#include <cstdint>

#include "gdi/DeviceContext.h"
#include "gdi/Types.h"

namespace gdi {

// A window makes its own context known under its handle (and marks the
// context as drawing on that window); 0 or a null context forgets it.
void RegisterWindowDC(int32_t hwnd, DeviceContext* dc);
void UnregisterWindowDC(int32_t hwnd, const DeviceContext* dc);

// The window's own context, nullptr for a window that has none. Every
// context handed out is counted until it is given back with ReleaseDC.
DeviceContext* GetDC(int32_t hwnd);
// 1 when dc was handed out for hwnd by GetDC and not given back yet, else 0
// (and nothing changes).
int32_t ReleaseDC(int32_t hwnd, DeviceContext* dc);
// How many contexts GetDC handed out for the window that are not given back.
int32_t OpenWindowDCs(int32_t hwnd);

// System colours by index (COLOR_BTNFACE 15, COLOR_BTNTEXT 18, ...): the
// palette the forms runtime shows. An unknown index gives 0.
constexpr int32_t kSysColorCount = 25;
Color GetSysColor(int32_t index);

}  // namespace gdi
