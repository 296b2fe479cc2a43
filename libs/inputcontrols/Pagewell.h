// The input control library: its name and class registration.
#pragma once

namespace pagewell {

inline constexpr const char* kLibraryName = "Pagewell2";

// Registers the controls for CreateObject as "Pagewell2.<Class>" (and the
// rich label they hold). Safe to call more than once.
void RegisterClasses();

}  // namespace pagewell
