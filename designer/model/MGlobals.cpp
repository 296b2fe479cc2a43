#include "model/MGlobals.h"

#include <iterator>
#include <utility>

#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"

namespace designer {

void LoadKeywords() {
  using resources::LoadResString;
  namespace kw = resources::keywords;
  // In the table's order.
  std::string* keywords[] = {&gstrCALL,  &gstrDEFAULT, &gstrEARLYFINISH, &gstrELSE,  &gstrELSEIF,
                             &gstrENDIF, &gstrGO,      &gstrIF,          &gstrKILL,  &gstrNOOP,
                             &gstrSET,   &gstrSORT,    &gstrJUMP,        &gstrJUMPN, &gstrSUBMIT};
  static_assert(std::size(keywords) == std::size(kw::kActionKeywords));
  for (const kw::ActionKeyword& k : kw::ActionKeywords()) *keywords[size_t(k.word)] = LoadResString(k.stringId);
  std::pair<std::string*, int32_t> entries[] = {
      {&gstrCheck, 1130},      {&gstrCombo, 1131},  {&gstrCommand, 1133},   {&gstrDCombo, 1132},
      {&gstrDList, 1137},      {&gstrDone, 1134},   {&gstrInfo, 1135},      {&gstrList, 1136},
      {&gstrMultiList, 1138},  {&gstrNumBox, 1139}, {&gstrNumSlide, 1140},  {&gstrRadio, 1141},
      {&gstrRealNumBox, 1142}, {&gstrSlide, 1143},  {&gstrStringBox, 1144}, {&gstrTextArea, 1145},
  };
  for (auto& [global, id] : entries) *global = LoadResString(id);
}

}  // namespace designer
