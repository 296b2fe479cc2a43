#include "persist/ctlKeepsack.h"

#include "gdi/DeviceContext.h"

namespace keepsack {

ctlKeepsack::ctlKeepsack() : forms::UserControl("ctlKeepsack") {
  setWidth(kWidth);
  setHeight(kHeight);
}

void ctlKeepsack::UserControl_InitProperties() { UserControl_Resize(); }

void ctlKeepsack::UserControl_Resize() {
  // Assigning the size back runs this handler again; it then finds nothing to change.
  if (Width() != kWidth) setWidth(kWidth);
  if (Height() != kHeight) setHeight(kHeight);
}

// The component's picture: a tied sack, 32 pixels square.
void ctlKeepsack::UserControl_Paint() {
  gdi::DeviceContext* dc = hDC();
  Cls();
  const int32_t saved = dc->SaveDC();
  dc->SelectPen(gdi::Pen{gdi::PS_SOLID, 1, gdi::Rgb(96, 64, 32)});
  dc->SelectBrush(gdi::Brush::Solid(gdi::Rgb(200, 160, 96)));
  dc->Ellipse(4, 10, 28, 31);
  const gdi::Point neck[] = {{12, 4}, {20, 4}, {17, 12}, {15, 12}};
  dc->Polygon(neck, 4);
  dc->SelectBrush(gdi::Brush::Solid(gdi::Rgb(96, 64, 32)));
  dc->Rectangle(11, 10, 21, 13);
  dc->RestoreDC(saved);
}

}  // namespace keepsack
