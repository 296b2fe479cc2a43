#include "model/MGlobals.h"

#include <utility>

#include "resources/StringTable.h"

namespace designer {

void LoadKeywords() {
  using resources::LoadResString;
  std::pair<std::string*, int32_t> entries[] = {
      {&gstrCALL, 8050},   {&gstrDEFAULT, 8051},   {&gstrEARLYFINISH, 8052}, {&gstrELSE, 8053},
      {&gstrELSEIF, 8054}, {&gstrENDIF, 8055},     {&gstrGO, 8056},          {&gstrIF, 8057},
      {&gstrKILL, 8058},   {&gstrNOOP, 8059},      {&gstrSET, 8060},         {&gstrSORT, 8061},
      {&gstrJUMP, 8062},   {&gstrJUMPN, 8063},     {&gstrSUBMIT, 8064},      {&gstrCheck, 1130},
      {&gstrCombo, 1131},  {&gstrCommand, 1133},   {&gstrDCombo, 1132},      {&gstrDList, 1137},
      {&gstrDone, 1134},   {&gstrInfo, 1135},      {&gstrList, 1136},        {&gstrMultiList, 1138},
      {&gstrNumBox, 1139}, {&gstrNumSlide, 1140},  {&gstrRadio, 1141},       {&gstrRealNumBox, 1142},
      {&gstrSlide, 1143},  {&gstrStringBox, 1144}, {&gstrTextArea, 1145},
  };
  for (auto& [global, id] : entries) *global = LoadResString(id);
}

}  // namespace designer
