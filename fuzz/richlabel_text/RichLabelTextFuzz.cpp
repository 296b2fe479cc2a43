// Loads a rich label from a property bag of arbitrary markup text, sizes,
// margins and flags, then draws it and sets the text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/Error.h"
#include "forms/PropertyBag.h"
#include "richlabel/UGlowtag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 9;
  // Exactly nine bytes is accepted and gives an empty text.
  if (size < kHeader || size > 4096) return 0;
  const int32_t width = data[0], height = data[1];
  const uint8_t flags = data[2];
  const std::string text(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

  forms::PropertyBag bag;
  bag.WriteProperty("Text", text);
  // Division truncates toward zero, so the signed byte gives -16 to 15, and bytes from -7 to 7 all
  // give 0.
  bag.WriteProperty("TabStop", int16_t(int8_t(data[3]) / 8));
  bag.WriteProperty("Border", bool(flags & 1));
  bag.WriteProperty("AutoSize", bool(flags & 2));
  bag.WriteProperty("MultiLine", bool(flags & 4));
  bag.WriteProperty("LeftMargin", int16_t(int8_t(data[4])));
  bag.WriteProperty("RightMargin", int16_t(int8_t(data[5])));
  bag.WriteProperty("TopMargin", int16_t(int8_t(data[6])));
  // With flag 8 set the margin lies between 32512 and 32767, at the top of the 16-bit range;
  // otherwise it is -128 to 127.
  bag.WriteProperty("BottomMargin", int16_t((flags & 8) ? 32767 - data[7] : int8_t(data[7])));
  // The byte lands in bits 16 to 23, so 255 becomes 0xFF0000.
  bag.WriteProperty("ForeColor", int32_t(data[8]) << 16);
  if (flags & 16) bag.WriteProperty("Text", int32_t(size));  // not a text

  glowtag::UGlowtag label;
  try {
    label.Move(0, 0, float(width) * 15, float(height) * 15);
    label.Load(bag);
  } catch (const automation::Error&) {}
  // Each step has its own try, so the label is drawn and changed even when loading stopped
  // partway.
  try {
    label.Refresh();
  } catch (const automation::Error&) {}
  try {
    label.setText(text + "<B>\t<I>x");
  } catch (const automation::Error&) {}
  try {
    label.setMultiLine(!label.MultiLine());
  } catch (const automation::Error&) {}
  return 0;
}
