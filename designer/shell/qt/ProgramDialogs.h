// What the designer program puts on Qt besides the windows of its forms: the
// spelling dialog that the spell check asks about each unknown word. The
// program and its real-program tests install the same.
#pragma once

#include "spell/qt/SpellingDialog.h"

namespace designer {

inline void InstallProgramDialogs() { spell_qt::Install(); }
inline void UninstallProgramDialogs() { spell_qt::Uninstall(); }

}  // namespace designer
