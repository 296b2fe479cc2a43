// The rich label library: its name and class registration.
#pragma once

namespace glowtag {

inline constexpr const char* kLibraryName = "vmcGlowtag2";

// Registers UGlowtag for CreateObject as "vmcGlowtag2.UGlowtag". Safe to
// call more than once.
void RegisterClasses();

}  // namespace glowtag
