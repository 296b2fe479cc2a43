
/*
 * Copies collections, measures text and sets window order through the main window's controls, asks
 * after the control wizard, and merges the action wizard's result into a decision's lines.
 * MergeActions builds the new lines on a copy; SaveActions stores them in the decision and then
 * refreshes the views that show them. No state is kept here between calls: the main window, the
 * builder and the views are asked for anew and may be null. SetWindow and SaveActions report
 * errors through Trap, while the other functions let them reach the caller.
 */
#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "model/CmDecisionItem.h"
#include "model/DecisionLinks.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "strings/CToken.h"

namespace designer {

using automation::Variant;

// ---- collections and windows ----

std::shared_ptr<automation::Collection> CopyCollection(const automation::Collection& source) {
  auto copy = std::make_shared<automation::Collection>();
  copy->Reserve(size_t(source.Count()));
  for (const auto& entry : source) copy->Append(entry.item);
  return copy;
}

void SetWindow(int32_t hWnd, bool onTop) {
  if (hWnd == 0) return;
  Trap("MCommonUtil.SetWindow", [&] {
    // A handle of no window is passed over, as the window system does.
    if (auto* form = dynamic_cast<forms::Form*>(forms::FindControl(hWnd))) form->setTopMost(onTop);
  });
}

int32_t GetTextHeight(const std::string& text, int32_t width) {
  IMainWindow* main = ApplicationMainWindow();
  if (!main) automation::Raise(automation::errObjectRequired);
  forms::Label& label = main->lblTextHeight();
  label.setAutoSize(true);
  label.setWordWrap(true);
  label.setCaption(text);
  label.setWidth(float(width));
  // A half rounds to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
  return int32_t(automation::RoundHalfEven(label.Height()));
}

bool IsBuilderRunning(bool show) {
  if (!ApplicationRunning()) return false;
  IDecisionBuilder* builder = ApplicationDecisionBuilder();
  if (!builder) automation::Raise(automation::errObjectRequired);
  if (!builder->Running()) return false;
  // Showing is a side effect: with the main window hidden or minimised the answer is still true.
  if (show) {
    IMainWindow* main = ApplicationMainWindow();
    if (main && main->Window().Visible() && main->Window().WindowState() != forms::vbMinimized) builder->ShowWizard();
  }
  return true;
}

std::shared_ptr<automation::Collection> MergeActions(const automation::Collection& lines, const std::string& text) {
  auto merged = CopyCollection(lines);
  lexicor::CToken fields;
  fields.setFS(Variant("\t"));
  fields.setValue(text);
  bool preAction = false;
  // The 1-based line the next action goes after; 0 means no place yet. With lines ^A, ^B and
  // fields ^A, !x, !y it is 1, then 2, then 3, which gives ^A, !x, !y, ^B.
  int32_t position = 0;
  for (int32_t i = 1; i <= fields.NF(); ++i) {
    std::string field = fields.FieldValue(i);
    if (field == "_PREACTION") {
      if (!preAction) {
        position = 0;
        preAction = true;
      }
    } else if (!field.empty() && field[0] == '!') {
      if (preAction) {
        if (position < 1 && merged->Count() == 0) merged->Add(Variant(field));
        else if (position < 1) merged->Add(Variant(field), Variant::Missing(), Variant(int32_t(1)));
        else merged->Add(Variant(field), Variant::Missing(), Variant::Missing(), Variant(position));
        ++position;
      } else if (position != 0) {
        merged->Add(Variant(field), Variant::Missing(), Variant::Missing(), Variant(position));
        ++position;
      }
    } else {
      std::string option = !field.empty() && field[0] == '^' ? field : "^" + field;
      for (int32_t k = 1; k <= merged->Count(); ++k)
        if (EntryText(merged->Item(Variant(k))) == option) {
          position = k;
          break;
        }
    }
  }
  return merged;
}

void SaveActions(const std::shared_ptr<CmDecisionItem>& item, const std::string& text) {
  if (!item) return;
  const std::string source = "MCommonUtil.SaveActions";
  // Stays null when the merge raises, and the decision then keeps its lines. Each step has its own
  // Trap, so a failed one does not hold back the rest.
  std::shared_ptr<automation::Collection> merged;
  Trap(source, [&] { merged = MergeActions(*item->OptsAndActs(), text); });
  Trap(source, [&] {
    if (merged) item->setOptsAndActs(merged);
  });
  Trap(source, [&] {
    if (IPropertiesView* properties = ApplicationProperties()) properties->LoadOptionsAndActions();
  });
  Trap(source, [&] { GetLinks(item, true); });
  Trap(source, [&] {
    if (ICanvasView* canvas = ApplicationCanvas()) canvas->RefreshThumbNail();
  });
}

}  // namespace designer
