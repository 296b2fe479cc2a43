#include "model/MGlobals.h"

#include <iterator>
#include <utility>

#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

namespace tools = resources::tools;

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
      {&gstrCheck, tools::kCheckKind},
      {&gstrCombo, tools::kComboKind},
      {&gstrCommand, tools::kCommandKind},
      {&gstrDCombo, tools::kDComboKind},
      {&gstrDList, tools::kDListKind},
      {&gstrDone, tools::kDoneKind},
      {&gstrInfo, tools::kInfoKind},
      {&gstrList, tools::kListKind},
      {&gstrMultiList, tools::kMultiListKind},
      {&gstrNumBox, tools::kNumBoxKind},
      {&gstrNumSlide, tools::kNumSlideKind},
      {&gstrRadio, tools::kRadioKind},
      {&gstrRealNumBox, tools::kRealNumBoxKind},
      {&gstrSlide, tools::kSlideKind},
      {&gstrStringBox, tools::kStringBoxKind},
      {&gstrTextArea, tools::kTextAreaKind},
  };
  for (auto& [global, id] : entries) *global = LoadResString(id);
}

}  // namespace designer
