/*
 * Holds one decision's data and keeps its option lines in up to three collections: general,
 * numeric and Boolean. CurrentLines picks the one that intControl_ calls for, and MakeLinesOf
 * makes the numeric and Boolean ones on first use. Replacing or emptying the lines runs through
 * ChangeLines, which records an undo step, makes the change and asks for a preview refresh. Those
 * requests share two thread-local variables with PreviewRefreshHold, which can put the refresh off
 * until a batch of changes is done. ReadProperties must learn the type before it reads the lines,
 * since the type decides where they go.
 */
#include "model/CmDecisionItem.h"

#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/UndoKind.h"
#include "resources/StringTable.h"
#include "strings/CToken.h"

namespace designer {

using automation::Collection;
using automation::Variant;

namespace {

Variant Text(const std::string& s) { return Variant(s); }

// An entry can name the decision by its name or by its number: with name "Speed" and number 7,
// both "SPEED" and "7" match.
bool NamesSelf(const std::string& entry, const std::string& strID, int16_t intID) {
  return automation::StrComp(entry, strID, automation::CompareMethod::Text) == 0 ||
         automation::StrComp(entry, std::to_string(intID), automation::CompareMethod::Text) == 0;
}

// The lines held, emptied, when nothing else holds them (no one can tell
// them from new ones then); new lines otherwise.
void Renew(CmDecisionItem::Lines& lines) {
  if (lines && lines.use_count() == 1) lines->Clear();
  else lines = std::make_shared<Collection>();
}

// The Boolean family's two options of a new decision.
void ResetBooleanLines(CmDecisionItem::Lines& lines) {
  // Loaded from the string table once, on the first call, and reused for later decisions.
  static const std::string on = "^" + automation::UCase(resources::LoadResString(13016));
  static const std::string off = "^" + automation::UCase(resources::LoadResString(13017));
  // Lines nothing else holds that are these two already stay as they are.
  if (lines && lines.use_count() == 1 && lines->Count() == 2) {
    const auto& first = *lines->begin();
    const auto& second = *(lines->begin() + 1);
    if (!first.hasKey && !second.hasKey && first.item.IsString() && second.item.IsString() &&
        first.item.String() == on && second.item.String() == off)
      return;
  }
  Renew(lines);
  lines->Reserve(2);
  lines->Append(Text(on));
  lines->Append(Text(off));
}

// The refreshes held on this thread, and whether one was asked for meanwhile.
thread_local int gRefreshHolds = 0;
thread_local bool gRefreshAsked = false;

void RefreshPreviews() {
  if (gRefreshHolds > 0) {
    // Only noted here; the outermost hold does the refresh when it ends.
    gRefreshAsked = true;
    return;
  }
  UpdateShownPagePreview();
  if (IPreview* preview = ApplicationControlPreview(); preview && preview->Visible()) preview->Update();
}

}  // namespace

PreviewRefreshHold::PreviewRefreshHold(const char* source) : source_(source) { ++gRefreshHolds; }

PreviewRefreshHold::~PreviewRefreshHold() {
  // With two nested holds the inner one takes the count from 2 to 1 and leaves, so the request
  // stays noted for the outer one.
  if (--gRefreshHolds > 0 || !gRefreshAsked) return;
  // Lowered before the refresh, so a refresh that fails does not leave the request standing for
  // the next hold.
  gRefreshAsked = false;
  // Trapped because an exception that leaves a destructor ends the program.
  Trap(source_, [] { RefreshPreviews(); });
}

std::string EntryText(const Variant& entry) {
  if (entry.IsString()) return entry.String();
  if (entry.IsObject()) {
    if (auto s = std::dynamic_pointer_cast<lexicor::CString>(entry.Object())) return s->Value();
  }
  return automation::CStr(entry);
}

// Only the general lines exist after this; the null numeric_ and boolean_ are left for
// MakeLinesOf.
CmDecisionItem::CmDecisionItem() : group_(std::make_shared<Collection>()) { ResetLines(); }

void CmDecisionItem::ResetLines() {
  Renew(general_);
  // A family not made yet is as a new decision has it already.
  if (numeric_) Renew(numeric_);
  if (boolean_) ResetBooleanLines(boolean_);
}

void CmDecisionItem::MakeLinesOf(int16_t code) {
  if (IsBooleanControl(code) && !boolean_) ResetBooleanLines(boolean_);
  if (IsNumericControl(code) && !numeric_) numeric_ = std::make_shared<Collection>();
}

void CmDecisionItem::Load(std::string_view record) {
  Trap("CmDecisionItem.Load", [&] { LoadDecision(record, *this); });
}

std::string CmDecisionItem::Store() {
  std::string record;
  Trap("CmDecisionItem.Store", [&] { record = StoreDecision(*this); });
  return record;
}

void CmDecisionItem::setGroup(const Lines& group) {
  if (group) {
    for (int32_t k = 1; k <= group->Count();) {
      std::string entry = EntryText(group->Item(Variant(k)));
      // Removing entry k moves the next one into its place, so k goes up only when the entry
      // stays.
      if (entry.empty() || NamesSelf(entry, strID_, intID_)) group->Remove(Variant(k));
      else ++k;
    }
  }
  // The caller's own collection is held, not a copy, so the removals above show there too.
  group_ = group ? group : std::make_shared<Collection>();
}

std::string CmDecisionItem::strGroup() {
  std::string text;
  Trap("CmDecisionItem.strGroup(Get)", [&] {
    bool first = true;
    for (const auto& entry : *group_) {
      if (!first) text += ",";
      first = false;
      text += EntryText(entry.item);
    }
  });
  return text;
}

void CmDecisionItem::setStrGroup(const std::string& text) {
  Trap("CmDecisionItem.strGroup(Let)", [&] {
    lexicor::CToken token;
    token.setValue(text);
    token.setFS(Variant(","));
    // A new collection, so whoever shares the old one keeps its entries.
    group_ = std::make_shared<Collection>();
    for (int32_t k = 1; k <= token.NF(); ++k) {
      lexicor::CStringPtr field = token.F(k);
      std::string entry = field ? field->Value() : std::string();
      if (entry.empty() || automation::UCase(entry) == automation::UCase(strID_) || entry == std::to_string(intID_))
        continue;
      group_->Add(Variant(field));
    }
  });
}

void CmDecisionItem::setIntControl(int16_t code) {
  Trap("CmDecisionItem.intControl(Let)", [&] {
    // Both the old and the new family must exist before SwitchOptions is given the three
    // collections.
    MakeLinesOf(intControl_);
    MakeLinesOf(code);
    SwitchOptions(general_, numeric_, boolean_, intControl_, code);
  });
  // Outside the trap, so the type changes even when converting the lines failed. The pane is
  // reloaded after this, when the new type is in place.
  intControl_ = code;
  Trap("CmDecisionItem.intControl(Let)", [&] {
    ICanvasView* canvas = ApplicationCanvas();
    IPropertiesView* properties = ApplicationProperties();
    if (canvas && canvas->mblnLoaded && properties) properties->LoadOptionsAndActions();
  });
}

std::string CmDecisionItem::strControl() const { return ControlIntToStr(intControl_); }

void CmDecisionItem::setStrControl(const std::string& name) { setIntControl(ControlStrToInt(name)); }

CmDecisionItem::Lines& CmDecisionItem::CurrentLines() {
  // Done first, so that the family returned is there even on its first use.
  MakeLinesOf(intControl_);
  if (IsBooleanControl(intControl_)) return boolean_;
  if (IsNumericControl(intControl_)) return numeric_;
  return general_;
}

const CmDecisionItem::Lines& CmDecisionItem::OptsAndActs() const {
  return const_cast<CmDecisionItem*>(this)->CurrentLines();
}

template <class F>
void CmDecisionItem::ChangeLines(const std::string& next, F&& change) {
  // The old text must be taken before the change, since the lines may be emptied where they are.
  // The undo step gets the new text first, then the old.
  std::string current = OptsAndActsToString(CurrentLines());
  if (IUndo* undo = ApplicationUndo())
    undo->AddCommand(undoOptsAndActs, Variant(int16_t(0)), Variant(intID_), Variant(next), Variant(current));
  change(CurrentLines());
  RefreshPreviews();
}

void CmDecisionItem::setOptsAndActs(const Lines& lines) {
  Lines held = lines ? lines : std::make_shared<Collection>();
  // The given collection itself becomes the current lines, so adding to it later changes the
  // decision without an undo step.
  ChangeLines(OptsAndActsToString(held), [&](Lines& current) { current = held; });
}

void CmDecisionItem::EmptyOptsAndActs() {
  ChangeLines("", [](Lines& current) {
    // Lines nothing else holds are emptied where they are.
    if (current.use_count() == 1) current->Clear();
    else current = std::make_shared<Collection>();
  });
}

Variant CmDecisionItem::DefaultValue() {
  // A numeric type keeps an unset default empty, so it can still be told from one set to "".
  if (!IsNumericControl(intControl_) && default_.IsEmpty()) default_ = Variant("");
  return default_;
}

void CmDecisionItem::WriteProperties(keepsack::CKeepsack& bag) {
  static constexpr char source[] = "CmDecisionItem.IClassPersistable_WriteProperties";
  auto write = [&](const std::string& name, const Variant& value, const Variant& def) {
    // One trap for each property, so a failure costs that property alone and the rest are still
    // written.
    Trap(source, [&] { bag.WriteProperty(name, value, def); });
  };
  auto text = [&](std::string_view name, std::string_view value, std::string_view def) {
    Trap(source, [&] { bag.WriteText(name, value, def); });
  };
  // An entry that holds its text is written without a copy.
  auto entry = [&](std::string_view name, const Variant& item) {
    if (item.IsString()) text(name, item.String(), "");
    else text(name, EntryText(item), "");
  };
  write("rvqHelp", Variant(rvqHelpID_), Variant(int16_t(0)));
  text("pwqHelp", pwqHelpID_, "");
  write("intIdentifier", Variant(intID_), Variant(int16_t(0)));
  text("strIdentifier", strID_, "");
  write("intControl", Variant(int32_t(intControl_)), Variant(int32_t(0)));
  const Lines& lines = OptsAndActs();
  write("OptsAndActsCount", Variant(lines->Count()), Variant(int32_t(0)));
  int32_t k = 0;
  for (const auto& line : *lines) entry("OptsAndActs" + std::to_string(++k), line.item);
  text("Caption", caption_, "");
  text("Heading", heading_, "");
  text("Picture", picture_, "");
  write("IncludeCount", Variant(group_->Count()), Variant::Missing());
  k = 0;
  for (const auto& member : *group_) entry("Include" + std::to_string(++k), member.item);
  write("Default", default_, Variant::Missing());
  // The same limits stand as defaults in ReadProperties; the two places must stay alike for an
  // absent limit to read back right.
  text("Min", min_, "-32767");
  text("Max", max_, "32767");
  write("Dirty", Variant(mblnDirty), Variant(false));
}

void CmDecisionItem::ReadProperties(keepsack::CKeepsack& bag) {
  const std::string source = "CmDecisionItem.IClassPersistable_ReadProperties";
  auto read = [&](const std::string& name, const Variant& def, auto&& take) {
    Trap(source, [&] { take(bag.ReadProperty(name, def)); });
  };
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  read("rvqHelp", Variant(int16_t(0)), [&](const Variant& v) { rvqHelpID_ = CInt(v); });
  read("pwqHelp", Variant(""), [&](const Variant& v) { pwqHelpID_ = CStr(v); });
  read("intIdentifier", Variant(int16_t(0)), [&](const Variant& v) { intID_ = CInt(v); });
  read("strIdentifier", Variant(""), [&](const Variant& v) { strID_ = CStr(v); });
  // Set directly, not through setIntControl, so no lines are converted. It comes before the lines
  // because the type decides which family receives them.
  read("intControl", Variant(int32_t(0)), [&](const Variant& v) { intControl_ = CInt(v); });
  int32_t count = 0;
  read("OptsAndActsCount", Variant(int32_t(0)), [&](const Variant& v) { count = CLng(v); });
  // Starts the family afresh, so lines held before do not mix with those read. This also records
  // an undo step, if there is an undo list, and asks for a refresh.
  Trap(source, [&] { setOptsAndActs(std::make_shared<Collection>()); });
  for (int32_t k = 1; k <= count; ++k)
    read("OptsAndActs" + std::to_string(k), Variant(""),
         [&](const Variant& v) { OptsAndActs()->Add(Variant(CStr(v))); });
  read("Caption", Variant(""), [&](const Variant& v) { caption_ = CStr(v); });
  read("Heading", Variant(""), [&](const Variant& v) { heading_ = CStr(v); });
  read("Picture", Variant(""), [&](const Variant& v) { picture_ = CStr(v); });
  // Zeroed again, so a failed read of IncludeCount does not leave the number of lines in it.
  count = 0;
  read("IncludeCount", Variant(int32_t(0)), [&](const Variant& v) { count = CLng(v); });
  group_ = std::make_shared<Collection>();
  for (int32_t k = 1; k <= count; ++k)
    read("Include" + std::to_string(k), Variant(""), [&](const Variant& v) { group_->Add(Variant(CStr(v))); });
  read("Default", Variant::Missing(), [&](const Variant& v) { default_ = v; });
  read("Min", Variant("-32767"), [&](const Variant& v) { min_ = CStr(v); });
  read("Max", Variant("32767"), [&](const Variant& v) { max_ = CStr(v); });
  read("Dirty", Variant(false), [&](const Variant& v) { mblnDirty = automation::CBool(v); });
}

}  // namespace designer
