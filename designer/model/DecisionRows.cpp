#include "model/DecisionRows.h"

#include "automation/Conversions.h"
#include "model/CmDecisionItem.h"
#include "model/EntitySizes.h"
#include "model/MDecisionDataUtil.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

constexpr int32_t kTrue = 13016, kFalse = 13017;
constexpr int32_t kChecked = 8080, kNotChecked = 8081, kPushed = 8082, kNotPushed = 8083;

bool HasNoCaption(int16_t code) { return code == ctlInfo || code == ctlDone; }

// A Check's or Command's stored "True" or "False" as its word.
std::string DefaultWord(int16_t code, const std::string& value) {
  if (code != ctlCheck && code != ctlCommand) return value;
  const bool check = code == ctlCheck;
  if (value == resources::LoadResString(kTrue)) return resources::LoadResString(check ? kChecked : kPushed);
  if (value == resources::LoadResString(kFalse)) return resources::LoadResString(check ? kNotChecked : kNotPushed);
  return value;
}

RowTexts Same(automation::Variant value) {
  std::string text = automation::CStr(value);
  return {std::move(value), text, text};
}

}  // namespace

RowTexts DecisionRowTexts(CmDecisionItem& d, int32_t row, const RowSources& sources) {
  using automation::Variant;
  switch (row) {
    case rowID: return Same(Variant(d.intID()));
    case rowControlName: return Same(Variant(d.strID()));
    case rowInputInterface: return Same(Variant(d.strControl()));
    case rowDisplayedControls: {
      std::string text = sources.ownName;
      if (d.Group())
        for (const auto& entry : *d.Group()) {
          if (!text.empty()) text += ",";
          text += EntryText(entry.item);
        }
      return Same(Variant(text));
    }
    case rowPicture: return Same(Variant(d.Picture()));
    case rowControlCaption: {
      RowTexts t = Same(Variant(d.Caption()));
      if (HasNoCaption(d.intControl())) t.display.clear();
      return t;
    }
    case rowMinimum: return Same(Variant(d.Min()));
    case rowMaximum: return Same(Variant(d.Max()));
    case rowDefaultValue: {
      RowTexts t = Same(d.DefaultValue());
      t.display = DefaultWord(d.intControl(), t.edit);
      return t;
    }
    case rowHelpID: return Same(Variant(d.rvqHelpID()));
    case rowTop:
      if (sources.placed) return Same(Variant(sources.top));
      break;
    case rowLeft:
      if (sources.placed) return Same(Variant(sources.left));
      break;
    case rowSize:
      if (sources.placed)
        return SizeToolOfSide(sources.side) ? Same(Variant(SizeCaptionOfSide(sources.side))) : RowTexts{};
      break;
    case rowHelpURL: return Same(Variant(d.pwqHelpID()));
    default: break;
  }
  return Same(Variant(""));
}

}  // namespace designer
