// Text written into a world rectangle, inset by a margin, with word breaks.
#pragma once

#include <string>

#include "drawing/CSeg.h"
#include "drawing/CgdiPrimitive.h"

namespace plotboard {

// Text alignment flags.
enum TAFlag : int32_t {
  TA_Left = 0,
  TA_Right = 2,
  TA_Center = 6,
  TA_Top = 0,
  TA_Bottom = 8,
  TA_Baseline = 24,
  TA_NoUpdateCP = 0,
  TA_UpdateCP = 1,
};

class CgdiText : public CgdiPrimitive {
 public:
  // The area in world units with Top the smaller y, as an entity's box.
  RECT TextRect() const { return textRect_; }
  void setTextRect(const RECT& r) { textRect_ = r; }
  int32_t Margin() const { return margin_; }
  void setMargin(int32_t v) { margin_ = v; }

  // Of the context; 70 "Must initialize first." while not connected.
  int32_t TextAlign() const;
  void setTextAlign(int32_t align);

  // Writes the text at the top left of TextRect with its Top and Bottom
  // exchanged (so Top is the upper edge), inset by Margin on each side and
  // scaled; TextRect keeps the changed values, so it is assigned again
  // before each call. Nothing for an empty text or while not connected.
  void WriteText(const std::string& strText);

 private:
  void CheckConnected() const;
  RECT textRect_;
  int32_t margin_ = 0;
};

}  // namespace plotboard
