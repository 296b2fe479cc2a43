#include "model/DecisionLinks.h"

#include <string_view>

#include "automation/Conversions.h"
#include "automation/Variant.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"

namespace designer {

using automation::Variant;
namespace kw = resources::keywords;

namespace {

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && automation::UCase(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::shared_ptr<automation::Collection> GetLinks(const std::shared_ptr<CmDecisionItem>& item, bool draw) {
  if (!item) return nullptr;
  auto result = std::make_shared<automation::Collection>();
  ForEachLink(item, draw, [&](std::string&& name) { result->Append(Variant(std::move(name))); });
  return result;
}

void DrawLinks(const std::shared_ptr<CmDecisionItem>& item) {
  ForEachLink(item, true, [](std::string&&) {});
}

bool ForEachLink(const std::shared_ptr<CmDecisionItem>& item, bool draw,
                 const std::function<void(std::string&& name)>& link) {
  if (!item) return false;
  const char* source = "MCommonUtil.GetLinks";
  ICanvasView* canvas = ApplicationCanvas();
  if (canvas) Trap(source, [&] { canvas->ClearLinks(Variant(item->intID())); });
  if (item->intControl() == 14) return true;

  bool fallThrough = true, stop = false, inOption = false, optionHasGo = false, optionWithoutActions = false,
       branchHasGo = false;
  int32_t depth = 0;
  bool numeric = IsNumericControl(item->intControl());
  Trap(source, [&] {
    auto lines = item->OptsAndActs();
    std::string converted;
    for (int32_t i = 1; i <= lines->Count(); ++i) {
      // A text line is read where it is.
      const Variant& entry = (lines->begin() + (i - 1))->item;
      const std::string& line = entry.IsString() ? entry.String() : (converted = automation::CStr(entry));
      if (StartsWithNoCase(line, kw::Bang(kw::Word::kGo))) {
        const size_t from = kw::BangBlank(kw::Word::kGo).size();
        std::string target = line.size() > from ? line.substr(from) : std::string();
        if (draw && canvas) Trap(source, [&] { canvas->DrawLink(Variant(item->intID()), Variant(target)); });
        link(std::move(target));
        if (!inOption && depth == 0) {
          fallThrough = false;
          stop = true;
        } else {
          optionHasGo = true;
        }
        if (depth != 0) branchHasGo = true;
        continue;
      }
      if (stop) continue;
      if (!line.empty() && line[0] == '^' && !(i == 1 && numeric)) {
        if (inOption && !optionHasGo && !optionWithoutActions) fallThrough = stop = true;
        optionHasGo = false;
        optionWithoutActions = inOption = true;
        depth = 0;
      } else if (StartsWithNoCase(line, kw::Bang(kw::Word::kIf))) {
        ++depth;
        branchHasGo = false;
      } else if (StartsWithNoCase(line, kw::Bang(kw::Word::kElse))) {
        if (inOption && !branchHasGo) fallThrough = true;
        branchHasGo = false;
      } else if (StartsWithNoCase(line, kw::Bang(kw::Word::kEndIf))) {
        --depth;
        if (inOption) {
          if (branchHasGo) optionHasGo = true;
        } else if (branchHasGo) {
          fallThrough = false;
          stop = true;
        }
      }
      if (!line.empty() && line[0] == '!') optionWithoutActions = false;
    }
    if ((inOption && optionHasGo) || (!inOption && branchHasGo)) fallThrough = false;
    CmDecisionManager* decisions = ApplicationDecisions();
    if (fallThrough && decisions) {
      if (auto next = decisions->Item(Variant(int16_t(item->intID() + 1))))
        link(next->strID().empty() ? std::to_string(next->intID()) : std::string(next->strID()));
    }
  });
  if (draw && canvas && canvas->PlotboardControl()) Trap(source, [&] { canvas->PlotboardControl()->UpdateCanvas(); });
  return true;
}

}  // namespace designer
