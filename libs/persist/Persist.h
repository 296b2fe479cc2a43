// Free functions of the persister: the text form of values in the bag, and
// registration of the creatable classes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/Variant.h"

namespace keepsack {

// The text a plain value is stored as; Null and values without a text form
// raise the platform's conversion errors.
std::string ValueText(const automation::Variant& value);
// The value of a stored text for a type number; an unknown number gives the
// text. Numbers written with a decimal comma are read as well. A text the
// type cannot read raises 13.
automation::Variant TextValue(const std::string& text, int32_t type);
// A date in the fixed form "yyyy-mm-dd", "hh:mm:ss" or both, or in the form
// "m/d/yyyy" with an optional "h:mm:ss" and "AM" or "PM"; false when it is none.
bool ParseDateText(std::string_view text, double& serial);

// Makes "vmcKeepsack.CKeepsack" and "vmcKeepsack.ctlKeepsack" creatable.
void RegisterClasses();

}  // namespace keepsack
