#include "model/MCompileUtil.h"

#include "automation/Conversions.h"
#include "model/MCommonUtil.h"
#include "resources/StringTable.h"

namespace designer {

std::string ConvertSortExpr(const std::string& text) {
  std::string out;
  Trap("MCompileUtil.ConvertSortExpr", [&] {
    using automation::CompareMethod;
    using automation::StrComp;
    const std::string ascending = resources::LoadResString(11101), descending = resources::LoadResString(11102);
    const std::string asFalse = resources::LoadResString(13017), asTrue = resources::LoadResString(13016);
    bool afterSemicolon = false;
    std::string field;
    auto flush = [&] {
      if (afterSemicolon && StrComp(field, ascending, CompareMethod::Text) == 0) field = asFalse;
      else if (afterSemicolon && StrComp(field, descending, CompareMethod::Text) == 0) field = asTrue;
      out += field;
      field.clear();
    };
    for (char c : text) {
      if (c == ' ' || c == ':' || c == ';' || c == ',') {
        flush();
        out += c;
        if (c == ';') afterSemicolon = true;
      } else {
        field += c;
      }
    }
    flush();
  });
  return out;
}

}  // namespace designer
