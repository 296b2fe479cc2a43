// The Control Wizard's pages: loaded from the design, cleared, and saved
// back into a decision of the design.
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionLinks.h"
#include "model/EntitySizes.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "wizards/CcDecisionBuilder.h"

namespace designer {

using automation::Variant;

namespace {

namespace tools = resources::tools;

constexpr const char* kLoadData = "CcDecisionBuilder.LoadData";
constexpr const char* kSave = "CcDecisionBuilder.SaveCurrDecision";

// Raises error 91 when there is no decision manager, so the reference is valid for the caller.
// SaveCurrDecision and WizardEnded ask for the pointer themselves, because they go on or leave
// without an error in that case.
CmDecisionManager& Decisions() {
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) automation::Raise91();
  return *decisions;
}

// Decides whether a save reads the "Min" and "Max" pages. For other control types the item's
// limits stay as they are.
bool HasRange(int16_t code) { return code == ctlNumBox || code == ctlNumSlide || code == ctlRealNumBox; }

// The side of a new square for the entity size setting; Medium's for another number.
int32_t Side(int32_t entitySize) {
  const int32_t side = SideOfSizeTool(entitySize);
  return side ? side : SideOfSizeTool(tools::kMedium);
}

// The line goes before the first of the lines, or is their only one.
void PutFirst(CmDecisionItem& item, const std::string& line) {
  const auto& lines = item.OptsAndActs();
  // Position 1 can be named only when a first line exists, hence the count test. Lines A, B become
  // new, A, B.
  if (lines->Count() > 0) lines->Add(Variant(line), Variant::Missing(), Variant(int32_t(1)));
  else lines->Add(Variant(line));
}

}  // namespace

// The two slide types differ: ctlNumSlide takes a real number, while ctlSlide chooses among
// options like a list. LoadData skips the default page when the result is empty.
std::string TypeDefaultPage(int16_t code) {
  switch (code) {
    case ctlNumBox: return "IntDefault";
    case ctlRealNumBox:
    case ctlNumSlide: return "RealDefault";
    case ctlCheck: return "CheckDefaultValue";
    case ctlRadio:
    case ctlList:
    case ctlMultiList:
    case ctlCombo:
    case ctlSlide: return "OptionDefaultValue";
    case ctlStringBox:
    case ctlTextArea: return "TextDefaultValue";
    default: return {};
  }
}

std::shared_ptr<CmDecisionItem> WorkingCopy(CmDecisionItem& source) {
  auto copy = std::make_shared<CmDecisionItem>();
  copy->setStrID(source.strID());
  copy->setIntID(source.intID());
  copy->setCaption(source.Caption());
  copy->setDefaultValue(source.DefaultValue());
  copy->setRvqHelpID(source.rvqHelpID());
  copy->setPwqHelpID(source.pwqHelpID());
  copy->setHeading(source.Heading());
  copy->setMin(source.Min());
  copy->setMax(source.Max());
  copy->setPicture(source.Picture());
  copy->setIntControl(source.intControl());
  copy->mblnDirty = source.mblnDirty;
  // Entries go one by one into the copy's own collection, so that a save which removes blank names
  // from the working group does not edit the source's group through it.
  for (const auto& entry : *source.Group()) copy->Group()->Add(entry.item);
  // Into the held lines: the setter would record a step for the source's number.
  for (const auto& line : *source.OptsAndActs()) copy->OptsAndActs()->Add(line.item);
  return copy;
}

// A new decision is answered before the manager is asked for, so this case cannot raise 91. For an
// existing decision, a count of 1 gives False and 2 gives True.
bool CcDecisionBuilder::DecisionsExistFor() { return mblnNewDecision || Decisions().Count() > 1; }

// Returns quietly without a runtime but raises 91 without an item. The steps are not trapped here,
// unlike in LoadData: the first page that fails ends the loading and the error goes to the caller.
void CcDecisionBuilder::LoadDecisionPages(const std::shared_ptr<CmDecisionItem>& item) {
  if (!Runtime()) return;
  if (!item) automation::Raise91();
  setPage("DecisionName", Variant(item->strID()));
  setPage("Heading", Variant(item->Heading()));
  setPage("Default", item->DefaultValue());
  setPage("CTLType", Variant(item->strControl()));
  setPage("Caption", Variant(item->Caption()));
  setPage("Min", Variant(item->Min()));
  setPage("Max", Variant(item->Max()));
  setPage("help_rvq", Variant(item->rvqHelpID()));
  setPage("help_pwq", Variant(item->pwqHelpID()));
  if (!item->Picture().empty()) setPage("Picture", Variant(item->Picture()));
  setPage("DecisionsExist", Variant(DecisionsExistFor()));
}

// Presets the pages from the working decision and rebuilds the list of decisions whose group names
// it. Each page is a trapped step of its own, so one that fails does not keep the later ones from
// loading.
void CcDecisionBuilder::LoadData() {
  auto step = [](auto&& f) { Trap(kLoadData, f); };
  if (!mobjDecision) return;
  CmDecisionItem& item = *mobjDecision;
  step([&] {
    if (!host_.FileTypeSet() || !Runtime()) return;
    const int16_t type = host_.FileType();
    if (type < 0 || type > 3) return;
    Runtime()->SetDecision("pwq_rvq", Variant(StartTargetTexts(type).pwq_rvq), false);
    if (type == 3) Runtime()->SetDecision("rvq_settings", Variant("Called from another application"), false);
  });
  step([&] { setPage("DecisionName", Variant(item.strID())); });
  step([&] { setPage("CTLType", Variant(item.strControl())); });
  step([&] { setPage("Heading", Variant(item.Heading())); });
  step([&] { setPage("PicturesList", Variant(item.Picture())); });
  step([&] { setPage("Default", item.DefaultValue()); });
  step([&] {
    const std::string page = TypeDefaultPage(item.intControl());
    const Variant value = item.DefaultValue();
    // An unset default leaves a check box or number page as it is.
    const bool typed = page == "CheckDefaultValue" || page == "IntDefault" || page == "RealDefault";
    // With an empty string as default, a ctlNumBox leaves "IntDefault" untouched, while a ctlList
    // still sets "OptionDefaultValue" to the empty string.
    if (!page.empty() && !(typed && value.IsString() && value.String().empty())) setPage(page, value);
  });
  step([&] { setPage("DecisionsExist", Variant(DecisionsExistFor())); });
  // Filled anew from every decision, so that it holds names for this working decision only.
  mcolIncludeThis.clear();
  step([&] {
    for (const auto& other : Decisions().Items()) {
      const std::string group = other->strGroup();
      for (size_t start = 0;;) {
        const size_t comma = group.find(',', start);
        // Whole names are compared, so "Age" does not match "Age2". For the group "Age,Sex" the
        // first pass takes "Age" (start 0, comma 3). The second starts at 4 and finds no comma, so
        // the count runs past the end and substr takes the rest, "Sex".
        if (group.substr(start, comma - start) == item.strID()) {
          mcolIncludeThis.push_back(other->strID());
          // One match is enough: a decision that lists the name twice is still entered once.
          break;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  });
}

// Number pages are reset to 0 and text pages to an empty string. The control type is not blanked
// but takes the text of the host's current canvas control.
void CcDecisionBuilder::ClearPages() {
  setPage("Heading", Variant(""));
  setPage("Default", Variant(""));
  setPage("IntDefault", Variant(int16_t(0)));
  setPage("RealDefault", Variant(int16_t(0)));
  setPage("CTLType", Variant(resources::LoadResString(host_.CanvasControl())));
  setPage("Caption", Variant(""));
  setPage("Min", Variant(""));
  setPage("Max", Variant(""));
  setPage("help_rvq", Variant(int16_t(0)));
  setPage("help_pwq", Variant(""));
}

void CcDecisionBuilder::WizardEnded() {
  // Cleared first, so that Running() already answers False while the properties are reloaded and
  // the canvas is enabled.
  mblnRunning = false;
  if (CmDecisionManager* decisions = ApplicationDecisions(); decisions && decisions->Selected())
    if (IPropertiesView* properties = ApplicationProperties()) properties->LoadProperties();
  host_.setCanvasDisabled(false);
  HideWizard();
}

// Tops get smaller further down the canvas. Starting from the value kept in the member, each
// square at or below it moves it two sides below that square. With side 100, start 0 and tops 0
// and -200, it goes to -200 and then to -400.
void CcDecisionBuilder::FindNewEntityTop() {
  CmDecisionManager& decisions = Decisions();
  for (int16_t k = 1; k <= decisions.Count(); ++k) {
    const int32_t top = host_.SquareTop(decisions.ItemByIndex(k)->intID());
    const int32_t side = Side(host_.EntitySize());
    if (top <= mlngNewEntityTop) mlngNewEntityTop = top - 2 * side;
  }
}

// Works in a fixed order: pages into the working decision, check of name and number, groups and
// links, then filing and refreshing the views. Up to the check only the working decision is
// written to, so a refused save can return without undoing anything in the design.
void CcDecisionBuilder::SaveCurrDecision() {
  auto step = [](auto&& f) { return Trap(kSave, f); };
  if (!mobjDecision || !Runtime()) return;
  CmDecisionItem& item = *mobjDecision;
  CmDecisionManager* decisions = ApplicationDecisions();
  if (!decisions) return;
  const bool isNew = mblnNewDecision;
  // A new decision's number; the first of an empty design is 1, as its square's must be.
  if (isNew) step([&] { item.setIntID(std::max<int16_t>(GetNextIntID(), 1)); });
  step([&] { item.setStrID(automation::CStr(Page("DecisionName"))); });
  // The line collection is taken before the control type is set and handed back after the other
  // properties, so that the item ends up with this collection whatever those setters do to it.
  const auto lines = item.OptsAndActs();
  step([&] { item.setCaption(automation::CStr(Page("Caption"))); });
  step([&] { item.setStrControl(automation::CStr(Page("CTLType"))); });
  step([&] { item.setHeading(automation::CStr(Page("Heading"))); });
  step([&] { item.setDefaultValue(Page("Default")); });
  step([&] { item.setRvqHelpID(automation::CInt(Page("help_rvq"))); });
  step([&] { item.setPwqHelpID(automation::CStr(Page("help_pwq"))); });
  step([&] { item.setPicture(automation::CStr(Page("PicturesList"))); });
  // Tests the type just set from the "CTLType" page, not the one the item had when the save began.
  if (HasRange(item.intControl())) {
    step([&] { item.setMin(automation::CStr(Page("Min"))); });
    step([&] { item.setMax(automation::CStr(Page("Max"))); });
  }
  step([&] { item.setOptsAndActs(lines); });
  step([&] {
    const auto& group = item.Group();
    // Runs from the last entry to the first because a removal shifts the later ones down. Going
    // forward over A, "", "" would remove entry 2 and then miss the blank that took its place.
    for (int32_t k = group->Count(); k >= 1; --k)
      if (EntryText(group->Item(Variant(k))).empty()) group->Remove(Variant(k));
  });

  // Nothing of the design changes for a name or number another decision has.
  std::shared_ptr<CmDecisionItem> filed;
  // Looked up by number, since the name may have been changed on its page. If the number is no
  // longer in the design, filed stays null and the decision is added further down.
  if (!isNew && decisions->Exists(Variant(item.intID()))) filed = decisions->Item(Variant(item.intID()));
  // Comparing the objects lets a decision keep its own name: the name counts as taken only when it
  // leads to a decision other than the filed one.
  const bool nameTaken =
      decisions->Exists(Variant(item.strID())) && (!filed || decisions->Item(Variant(item.strID())) != filed);
  if (nameTaken || (isNew && decisions->Exists(Variant(item.intID())))) {
    ReportError(
        automation::Error(automation::errInvalidCall, kSave,
                          "The name \"" + item.strID() + "\" belongs to another control. The control was not saved."),
        kSave);
    return;
  }

  if (filed) step([&] { host_.setSquareLabel(item.intID(), item.strID()); });
  // The loop walks a copy of the list, so a change to the member during a step cannot disturb it.
  // An unknown name raises inside its own step, and the next name is still handled.
  for (const std::string& name : std::vector<std::string>(mcolIncludeThis)) {
    step([&] {
      auto other = decisions->Item(Variant(name));
      if (!other) automation::Raise(automation::errInvalidCall, kSave, "No control is named \"" + name + "\".");
      const auto& group = other->Group();
      // A name already in the group is not added again, so repeated saves do not pile up entries.
      // The return leaves only this step.
      for (const auto& entry : *group)
        if (EntryText(entry.item) == item.strID()) return;
      group->Add(Variant(item.strID()));
    });
  }
  // Must come before the filing: a "LinkTo" line is put into the working decision and reaches the
  // design only through the copy or add below. "LinkFrom" writes straight into the other decision.
  step([&] {
    const std::string link = automation::CStr(Page("AddLinkValue"));
    if (link == "LinkTo") {
      std::string target;
      // An empty target adds no line and raises nothing. One that RuleText refuses raises, since a
      // TAB or line break would split the rule line.
      if (RuleText(Page("LinkTo"), target) && !target.empty())
        PutFirst(item, resources::keywords::BangBlank(resources::keywords::Word::kGo) + target);
      else if (!target.empty())
        automation::Raise(automation::errInvalidCall, kSave, "The link target holds a TAB or a line break.");
    } else if (link == "LinkFrom") {
      const std::string from = automation::CStr(Page("LinkFrom"));
      if (decisions->Exists(Variant(from)))
        PutFirst(*decisions->Item(Variant(from)),
                 resources::keywords::BangBlank(resources::keywords::Word::kGo) + item.strID());
    }
  });

  if (filed) {
    // Copies into the object the design already holds instead of replacing it, so pointers to that
    // object stay valid.
    step([&] { CopyDecision(mobjDecision, filed); });
  } else {
    // Below the squares there are, before this decision is one of them.
    step([&] { FindNewEntityTop(); });
    step([&] { decisions->add(mobjDecision); });
    // The add is trapped, so its success is checked here. On failure no square is drawn, and
    // mblnNewDecision stays set, so the next save tries again as a new decision.
    if (!decisions->Exists(Variant(item.intID())) || decisions->Item(Variant(item.intID())) != mobjDecision) return;
    filed = mobjDecision;
    mblnNewDecision = false;
    step([&] { host_.AddSquare(0, mlngNewEntityTop, filed); });
    // Later saves of this run copy onto the filed decision instead of editing it in place.
    mobjDecision = WorkingCopy(*filed);
  }
  step([&] {
    if (IPreview* preview = ApplicationControlPreview()) preview->Update();
  });
  // Links are taken from the filed decision, not the working copy, and before the canvas is
  // refreshed.
  step([&] { GetLinks(filed, true); });
  step([&] { host_.RefreshCanvas(true); });
  step([&] {
    if (IPropertiesView* properties = ApplicationProperties()) properties->LoadProperties();
  });
}

}  // namespace designer
