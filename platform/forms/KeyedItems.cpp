/*
 * Folds keys to lower case so that look-ups ignore case, and raises the collection's errors
 * outside the template in the header.
 */
#include "forms/KeyedItems.h"

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace forms::keyed {

std::string Fold(std::string_view key) { return automation::LCase(key); }

void RaiseIndex() { automation::Raise(automation::errIndexOutOfBounds); }
void RaiseNotFound() { automation::Raise(automation::errCtlElementNotFound); }
void RaiseNotUnique() { automation::Raise(automation::errKeyNotUnique); }

}  // namespace forms::keyed
