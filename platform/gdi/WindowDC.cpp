#include "gdi/WindowDC.h"

#include <array>
#include <unordered_map>

namespace gdi {

namespace {

struct WindowEntry {
  DeviceContext* dc = nullptr;
  int32_t open = 0;
};

std::unordered_map<int32_t, WindowEntry>& Windows() {
  // Windows live on the thread that made them.
  thread_local std::unordered_map<int32_t, WindowEntry> windows;
  return windows;
}

constexpr std::array<Color, kSysColorCount> kSystemColors = {
    Rgb(212, 208, 200),  // scroll bars
    Rgb(58, 110, 165),   // desktop
    Rgb(10, 36, 106),    // active title bar
    Rgb(128, 128, 128),  // inactive title bar
    Rgb(212, 208, 200),  // menu bar
    Rgb(255, 255, 255),  // window background
    Rgb(0, 0, 0),        // window frame
    Rgb(0, 0, 0),        // menu text
    Rgb(0, 0, 0),        // window text
    Rgb(255, 255, 255),  // title bar text
    Rgb(212, 208, 200),  // active border
    Rgb(212, 208, 200),  // inactive border
    Rgb(128, 128, 128),  // application workspace
    Rgb(10, 36, 106),    // highlight
    Rgb(255, 255, 255),  // highlight text
    Rgb(212, 208, 200),  // button face
    Rgb(128, 128, 128),  // button shadow
    Rgb(128, 128, 128),  // grey text
    Rgb(0, 0, 0),        // button text
    Rgb(212, 208, 200),  // inactive title bar text
    Rgb(255, 255, 255),  // button highlight
    Rgb(64, 64, 64),     // 3-D dark shadow
    Rgb(212, 208, 200),  // 3-D light
    Rgb(0, 0, 0),        // tooltip text
    Rgb(255, 255, 225),  // tooltip background
};

}  // namespace

void RegisterWindowDC(int32_t hwnd, DeviceContext* dc) {
  if (hwnd == 0) return;
  if (!dc) {
    Windows().erase(hwnd);
    return;
  }
  dc->SetWindow(hwnd);
  auto& entry = Windows()[hwnd];
  if (entry.dc != dc) entry = {dc, 0};
}

void UnregisterWindowDC(int32_t hwnd, const DeviceContext* dc) {
  auto it = Windows().find(hwnd);
  if (it != Windows().end() && it->second.dc == dc) Windows().erase(it);
}

DeviceContext* GetDC(int32_t hwnd) {
  auto it = Windows().find(hwnd);
  if (it == Windows().end()) return nullptr;
  ++it->second.open;
  return it->second.dc;
}

int32_t ReleaseDC(int32_t hwnd, DeviceContext* dc) {
  auto it = Windows().find(hwnd);
  if (it == Windows().end() || it->second.dc != dc || it->second.open == 0) return 0;
  --it->second.open;
  return 1;
}

int32_t OpenWindowDCs(int32_t hwnd) {
  auto it = Windows().find(hwnd);
  return it == Windows().end() ? 0 : it->second.open;
}

Color GetSysColor(int32_t index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  return kSystemColors[size_t(index)];
}

}  // namespace gdi
