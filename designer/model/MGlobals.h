// The action keywords and input-type names, loaded once from the string table.
#pragma once

#include <string>

namespace designer {

inline std::string gstrCALL, gstrDEFAULT, gstrEARLYFINISH, gstrELSE, gstrELSEIF, gstrENDIF, gstrGO, gstrIF, gstrKILL,
    gstrNOOP, gstrSET, gstrSORT, gstrJUMP, gstrJUMPN, gstrSUBMIT;

inline std::string gstrCheck, gstrCombo, gstrCommand, gstrDCombo, gstrDList, gstrDone, gstrInfo, gstrList,
    gstrMultiList, gstrNumBox, gstrNumSlide, gstrRadio, gstrRealNumBox, gstrSlide, gstrStringBox, gstrTextArea;

// True while a property row is written into a decision; the properties
// window's change handler does nothing then.
inline bool gblnSettingProperty = false;

// Fills the globals: the keywords first, then the names. A missing entry
// raises the string table's error to the caller.
void LoadKeywords();

}  // namespace designer
