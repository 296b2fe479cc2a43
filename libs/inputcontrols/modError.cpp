/*
 * Throws a new Error object built from objErr, which itself is left unchanged.
 */
#include "inputcontrols/modError.h"

namespace pagewell {

void ReRaise(const std::string& strSource, const automation::Error& objErr) {
  throw automation::Error(objErr.Number(), strSource, objErr.Description(), objErr.HelpFile(), objErr.HelpContext());
}

}  // namespace pagewell
