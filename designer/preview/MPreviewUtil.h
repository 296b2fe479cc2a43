// Turns one decision into calls on one page control of the input-control
// library: its kind, caption, numeric range, option and help lines and its
// default answer. Controls are called by member name, as they share no
// interface. Action lines never reach a control.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "forms/UserControl.h"

namespace pagewell {
class ControlPort;
}

namespace designer {

class CmDecisionItem;

namespace MPreviewUtil {

// Puts the decision's control, filled, on the host's current page: a control
// of the decision's kind from GetNewControl, cleared, its Tag the decision's
// number, then caption, range, options and default, then AddControl. Traps
// nothing: a failure (an absent decision, a bound that is not a number)
// leaves the control cleared and unplaced and reaches the caller.
void AddPreviewControl(CmDecisionItem* decision, pagewell::ControlPort& host);

// The control's caption; Combo, Radio and StringBox through SetCaption.
// Nothing without a decision; failures are reported ("MPreviewUtil.UpdateCaption").
void UpdateCaption(CmDecisionItem* decision, forms::UserControl& control);
// The bounds of a NumBox, RealNumBox or NumSlide (and a NumSlide's decimal
// places); other types are left alone. Failures reach the caller.
void UpdateRange(CmDecisionItem* decision, forms::UserControl& control);
// Adds the "^" option or range lines and the "?" help lines of a slide, and
// empties the tooltip. A failed line is reported ("MPreviewUtil.UpdateOptsAndActs")
// and the next is read.
void UpdateOptsAndActs(CmDecisionItem* decision, forms::UserControl& control);
// Shows the decision's default answer. Failures are reported ("MPreviewUtil.UpdateDefault").
void UpdateDefault(CmDecisionItem* decision, forms::UserControl& control);

// The low and high ends of a range line's text (without its "^"): "-10" is
// min..10, "50-" is 50..max, "20-30" 20..30; blanks at both ends are
// trimmed; an empty min or max is -32767 or 32767. A text without "-" gives
// an empty high end, which does not convert.
std::pair<std::string, std::string> RangeEnds(const std::string& text, const std::string& min, const std::string& max);

// The decimal places of a bound: the characters after its first ".".
int16_t DecimalPlaces(const std::string& bound);

}  // namespace MPreviewUtil

// The first control of the host's page whose Tag is the decision's number,
// or nullptr.
std::shared_ptr<forms::UserControl> ControlOfDecision(pagewell::ControlPort& host, int16_t intID);

}  // namespace designer
