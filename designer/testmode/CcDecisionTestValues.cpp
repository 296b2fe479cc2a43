// The test-value store, the references in value texts, the value answer and
// the two panes with the in-place editor.
#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/ComboBox.h"
#include "forms/Forms.h"
#include "forms/ListBox.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "resources/ActionKeywords.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"
#include "strings/CString.h"
#include "strings/CToken.h"
#include "testmode/CcDecisionTest.h"
#include "testmode/TestModeText.h"
#include "testmode/frmDecisionValue.h"
#include "testmode/frmDecisionValues.h"

namespace designer {

using automation::Variant;
using resources::LoadResString;

namespace {

namespace tools = resources::tools;

constexpr int16_t kEnter = 13;

// The step of plus and minus: 1, or one unit of the last decimal place.
double Step(const std::string& text) {
  // "2.50" has two decimals and gives 0.01; "7" has no point and gives 1, as does "2." with
  // nothing after it.
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return 1;
  return 1 / std::pow(10.0, double(text.size() - dot - 1));
}

}  // namespace

// The key is resolved and upper-cased just as OnGetDecisionValue does it, so a value stored by
// number is found again by name.
void CcDecisionTest::SetDecision(const std::string& strIndexKey, const Variant& varNewValue) {
  Trap("CcDecisionTest.SetDecision", [&] {
    const std::string key = automation::UCase(Decisions().GetKey(Variant(strIndexKey)));
    mdicTestValues->setItem(Variant(key), varNewValue);
  });
}

// Turns a value into its final text, then writes that same text to the pane's row and to the
// store. References are replaced first, because a numeric expression can be evaluated only once
// they are gone.
void CcDecisionTest::SetDecisionList(const std::string& name, const Variant& value, const std::string& status) {
  const std::string source = "CcDecisionTest.SetDecisionList";
  std::string text = ReplaceReferences(automation::CStr(value));
  std::shared_ptr<CmDecisionItem> item;
  // This step has its own Trap so that a name the design does not know still gets a row and a
  // stored value below; its text is then left unevaluated.
  Trap(source, [&] {
    item = Decisions().Item(Variant(name));
    if (!item) automation::Raise(automation::errObjectNotSet);
    // Only numeric controls have their text evaluated. For the others, "3+4" stays as typed.
    if (!IsNumericControl(item->intControl())) return;
    lexicor::CToken token;
    if (mobjRuntime) token.setModel(mobjRuntime->Model());
    token.setValue(text);
    text = automation::CStr(token.Eval(true));
  });
  const std::string key = automation::UCase(name);
  forms::ListView& list = *mfrmDecisionValues->lvwDecisions;
  // The row is sought by its text first and by its key second, because a row may show either a
  // name or a number. Only if both fail is one added, which keeps a decision from being listed
  // twice.
  Trap(source, [&] {
    std::shared_ptr<forms::ListItem> row;
    for (const auto& r : list.ListItems().All())
      if (automation::UCase(r->Text()) == key) row = r;
    if (row) {
      row->setSubItems(1, text);
      row->setSubItems(2, status);
    } else {
      for (const auto& r : list.ListItems().All())
        if (automation::UCase(r->Key()) == key) row = r;
      if (row) {
        // A decision without a name: its row's text is its number.
        row->setSubItems(1, text);
        // A mere reference does not overwrite a status the row already has, so a current decision
        // stays current when another text refers to it.
        if (row->SubItems(2).empty() || status != LoadResString(kReferenced)) row->setSubItems(2, status);
      } else {
        row = list.ListItems().Add(0, key, item ? DisplayName(*item) : name);
        row->setSubItems(1, text);
        row->setSubItems(2, status);
      }
    }
    // The store is written last, so if a list call above throws, the old value stays in the store.
    mdicTestValues->setItem(Variant(key), Variant(text));
  });
}

// Replaces [[name]] with the stored test value and <<list reference>> with the runtime's value in
// one pass. With AGE stored as 42, "[[AGE]] years" becomes "42 years". Inserted values are not
// scanned again, and a name without a stored value disappears. If something throws, the text built
// so far is returned.
std::string CcDecisionTest::ReplaceReferences(const std::string& text) {
  std::string out;
  Trap("CcDecisionTest.ReplaceReferences", [&] {
    const auto isSeparator = [](char c) { return c == '[' || c == ']' || c == '<' || c == '>'; };
    size_t i = 0;
    while (i < text.size()) {
      const bool name = text.compare(i, 2, "[[") == 0, list = text.compare(i, 2, "<<") == 0;
      size_t end = i + 2;
      while ((name || list) && end < text.size() && !isSeparator(text[end])) ++end;
      // An opening pair without room for a closing one is ordinary text. In "[[AB]" the scan stops
      // at index 4, and 4 + 2 exceeds the length 5, so one bracket is copied and scanning resumes
      // at the next character.
      if (!(name || list) || end + 2 > text.size()) {
        out += text[i++];
        continue;
      }
      const std::string inside = text.substr(i + 2, end - i - 2);
      if (name) {
        const Variant key(automation::UCase(TrimText(inside)));
        if (mdicTestValues->Exists(key))
          out += lexicor::CString::QuotesStripped(automation::CStr(mdicTestValues->Item(key)));
      } else {
        PassOver("a reference the runtime cannot resolve shows as nothing", [&] {
          lexicor::CToken token;
          // The token gets the runtime's model so that the list reference is resolved against the
          // running test. A result that is an object or an array adds nothing.
          if (mobjRuntime) token.setModel(mobjRuntime->Model());
          auto reference = lexicor::CString::New(inside);
          const Variant v = token.GetListValue(*reference);
          if (!v.IsObject() && !v.IsArray()) out += automation::CStr(v);
        });
      }
      // Moves past the closing pair: for "[[AB]]" end is 4, so scanning goes on at 6.
      i = end + 2;
    }
  });
  return out;
}

// Logs the fields of an action text and notes where a GO leads. The fields count from 1, and
// purely numeric ones are left out of the log.
void CcDecisionTest::AddActions(const std::string& text) {
  Trap("CcDecisionTest.AddActions", [&] {
    lexicor::CToken token;
    token.setFS(Variant(std::string("\t,")));
    token.setValue(text);
    CmDecisionManager& decisions = Decisions();
    for (int32_t i = 1; i <= token.NF(); ++i) {
      const std::string field = token.FieldValue(i);
      if (!automation::IsNumeric(Variant(field))) host_.AddLog("\t" + field);
      const std::string& go = resources::keywords::Bang(resources::keywords::Word::kGo);
      if (field.compare(0, go.size(), go) != 0) continue;
      // A GO has been seen, so the next page must not be redirected to the Done page.
      mblnAwaitingGo = false;
      mblnNextWithoutGo = false;
      const std::string name = TrimText(field.substr(go.size()));
      // ShouldPrompt uses this number. It changes only when the named decision exists.
      if (!name.empty() && decisions.Exists(Variant(name))) mintGoTarget = decisions.Item(Variant(name))->intID();
    }
  });
}

// The user is not asked for a decision the run is about to show or is showing: the last GO's
// target, the decisions on the current page, and the members of the target's group.
bool CcDecisionTest::ShouldPrompt(int16_t number) {
  if (number == mintGoTarget) return false;
  for (size_t i = 1; i < maryPageIDs.size(); ++i)
    if (maryPageIDs[i] == number) return false;
  CmDecisionManager& decisions = Decisions();
  // Zero means no GO target has been noted yet, so there is no group to search.
  if (mintGoTarget != 0 && decisions.Exists(Variant(mintGoTarget))) {
    const auto& group = decisions.Item(Variant(mintGoTarget))->Group();
    if (group)
      for (const auto& e : *group) {
        const std::string member = EntryText(e.item);
        if (decisions.Exists(Variant(member)) && decisions.Item(Variant(member))->intID() == number) return false;
      }
  }
  return true;
}

// Looks for the answer in a fixed order: the stored test value, then the default if prompting is
// off, otherwise the user. An empty key leaves rparam unchanged.
void CcDecisionTest::OnGetDecisionValue(const std::string& vparam, std::string& rparam) {
  CmDecisionManager& decisions = Decisions();
  const std::string key = automation::UCase(decisions.GetKey(Variant(vparam)));
  if (key.empty()) return;
  if (mdicTestValues->Exists(Variant(key))) {
    rparam = automation::CStr(mdicTestValues->Item(Variant(key)));
    return;
  }
  auto item = decisions.Exists(Variant(vparam)) ? decisions.Item(Variant(vparam)) : nullptr;
  if (!mblnPromptUser) {
    // The default is not stored, so it is worked out again at each request and a value set later
    // takes over at once.
    rparam = item ? automation::CStr(GetDefault(item)) : std::string();
    return;
  }
  Trap("CcDecisionTest.HandleEvent", [&] { host_.ShowDecisionTree(); });
  // A decision that is unknown or not to be prompted for leaves rparam as it came.
  if (!item || !ShouldPrompt(item->intID())) return;
  frmDecisionValue& dialog = *mfrmDecisionValue;
  dialog.Load();
  // The same dialog object serves every prompt, so what the last decision left is cleared before
  // the new one is set.
  dialog.Clear();
  dialog.SetDecision(item);
  // The modal Show returns only when the user is done, so the value is read after it and before
  // Hide. The pane is named as owner only while it is visible.
  dialog.Show(forms::vbModal, mfrmDecisionValues->Visible() ? mfrmDecisionValues.get() : nullptr);
  rparam = automation::CStr(dialog.Value());
  dialog.Hide();
  ShowView();
  // Storing the answer means the user is asked once: the next request for this key finds it in the
  // test values.
  SetDecisionList(key, Variant(rparam), LoadResString(kReferenced));
}

// ---- panes ----

void CcDecisionTest::ShowDecisionValues() {
  const std::string source = "CcDecisionTest.ShowDecisionValues";
  Trap(source, [&] { mfrmDecisionValues->Show(); });
  Trap(source, [&] { host_.ShowToolBar("barDecisionValues"); });
  Trap(source, [&] { host_.setToolEnabled("mnuView", tools::kControlValuesWindow, true); });
  Trap(source, [&] { host_.setToolChecked("mnuView", tools::kControlValuesWindow, true); });
}

// The menu tool is unchecked but not disabled, and the layout is recalculated last, once the
// toolbar and the pane are gone.
void CcDecisionTest::HideDecisionValues() {
  const std::string source = "CcDecisionTest.HideDecisionValues";
  Trap(source, [&] { host_.HideToolBar("barDecisionValues"); });
  Trap(source, [&] { host_.setToolChecked("mnuView", tools::kControlValuesWindow, false); });
  Trap(source, [&] { mfrmDecisionValues->Unload(); });
  Trap(source, [&] { host_.RecalcLayout(); });
}

void CcDecisionTest::ShowCLValues() {
  const std::string source = "CcDecisionTest.ShowCLValues";
  Trap(source, [&] { host_.ShowCLPane(); });
  Trap(source, [&] { host_.ShowToolBar("barCLValues"); });
  Trap(source, [&] { host_.setToolEnabled("mnuView", tools::kSelectorValuesWindow, true); });
  Trap(source, [&] { host_.setToolChecked("mnuView", tools::kSelectorValuesWindow, true); });
  Trap(source, [&] {
    forms::ComboBox* combo = host_.CLCombo();
    if (!combo) return;
    // The combo is emptied first, or showing the pane again would list each selector twice.
    combo->Clear();
    for (const auto& name : host_.SelectorNames()) combo->AddItem(name);
    // The click handler is connected once per combo. Connecting it at each showing would run
    // mcboCL_Click several times for one click.
    if (comboBound_ != combo) {
      combo->Click.connect([this] { mcboCL_Click(); });
      comboBound_ = combo;
    }
  });
}

void CcDecisionTest::HideCLValues() {
  const std::string source = "CcDecisionTest.HideCLValues";
  Trap(source, [&] { host_.HideToolBar("barCLValues"); });
  Trap(source, [&] { host_.setToolChecked("mnuView", tools::kSelectorValuesWindow, false); });
  Trap(source, [&] { host_.UnloadCLPane(); });
  Trap(source, [&] { host_.RecalcLayout(); });
}

void CcDecisionTest::mcboCL_Click() {
  Trap("CcDecisionTest.mcboCL_Click", [&] { ListCLItems(); });
}

// Has no Trap around the whole, so errors from the host reach the caller; the click handler and
// OnNewPage both call it inside one.
void CcDecisionTest::ListCLItems() {
  forms::ComboBox* combo = host_.CLCombo();
  forms::ListBox* list = host_.CLItems();
  if (!combo || !list || combo->ListIndex() < 0) return;
  std::vector<std::string> items;
  if (mobjRuntime)
    PassOver("a selector the runtime does not know lists nothing",
             [&] { items = mobjRuntime->SelectorItems(combo->Text()); });
  // The list is cleared even when nothing was fetched, so items of an earlier selector or a
  // finished run do not linger.
  list->Clear();
  for (const auto& item : items) list->AddItem(lexicor::CString::QuotesStripped(item));
}

// ---- the in-place editor ----

void CcDecisionTest::mlvwDecisions_ItemClick(forms::ListItem& item) {
  // A click only notes the row and starts a 100 ms timer; mTimer_Timer opens the editor
  // afterwards. The row number is kept so that Enter can tell whether the selection has moved
  // since.
  PassOver("a click while the pane closes edits nothing", [&] {
    mintEditRow = int16_t(item.Index());
    forms::Timer& timer = *mfrmDecisionValues->Timer1;
    timer.setInterval(100);
    timer.setEnabled(true);
  });
}

void CcDecisionTest::mTimer_Timer() {
  // Stopped before the editor opens so that one click gives one tick; left enabled, the timer
  // would reopen the editor every 100 ms.
  PassOver("a pane closed meanwhile has no timer to stop", [&] { mfrmDecisionValues->Timer1->setEnabled(false); });
  ItemSelect();
  ShowView();
}

// Lays the editor over the value column of the selected row and gives it buttons to suit the
// decision's control.
void CcDecisionTest::ItemSelect() {
  Trap("CcDecisionTest.ItemSelect", [&] {
    forms::ListView& list = *mfrmDecisionValues->lvwDecisions;
    forms::ValueEditor& editor = *mfrmDecisionValues->aeeEdit;
    auto row = list.SelectedItem();
    if (!row) return;
    auto item = Decisions().Item(Variant(row->Text()));
    editor.Clear();
    const float column1 = list.ColumnHeaders().Item(1)->Width();
    const float column2 = list.ColumnHeaders().Item(2)->Width();
    // The left edge skips the name column: with the list at 0 and columns of 1200 and 2000, the
    // editor sits at 1230 and is 2030 wide. RowTop counts from the list, so the list's own top is
    // added.
    editor.Move(list.Left() + column1 + 30, list.Top() + list.RowTop(row->Index()) + 30, column2 + 30,
                list.RowHeight() + 30);
    // A missing decision becomes ctlUnknown, which gets a plain editor without buttons. The option
    // cases below can therefore rely on item being set.
    const int16_t kind = item ? item->intControl() : int16_t(ctlUnknown);
    switch (kind) {
      case ctlInfo:
      // These pages take no value. The editor is moved out of view rather than hidden, because the
      // lines after the switch make it visible for every kind.
      case ctlDone: editor.Move(-4000, -4000); break;
      case ctlCheck:
      case ctlCommand:
        editor.setButtons({"drop"});
        editor.List().AddItem("True");
        editor.List().AddItem("False");
        break;
      case ctlNumBox:
      case ctlRealNumBox:
      case ctlNumSlide: editor.setButtons({"minus", "plus"}); break;
      case ctlRadio:
      case ctlList:
      case ctlMultiList:
      case ctlCombo:
      case ctlSlide:
        editor.setButtons({"drop"});
        for (const auto& e : *item->OptsAndActs()) {
          const std::string line = EntryText(e.item);
          // Only entries marked with a caret are choices, so "^Red" is offered as "Red" and action
          // lines are left out.
          if (!line.empty() && line[0] == '^') editor.List().AddItem(line.substr(1));
        }
        break;
      default: break;
    }
    editor.setText(row->SubItems(1));
    editor.ZOrder(0);
    editor.setVisible(true);
    if (editor.Visible() && mfrmDecisionValues->Visible())
      PassOver("an editor not shown takes no focus", [&] { editor.SetFocusToEntry(); });
  });
}

void CcDecisionTest::maeeEdit_ButtonClick(const std::string& key) {
  Trap("CcDecisionTest.maeeEdit_ButtonClick", [&] {
    forms::ValueEditor& editor = *mfrmDecisionValues->aeeEdit;
    if (key == "drop") {
      editor.DropDown();
      return;
    }
    const std::string text = editor.Text();
    // An unknown button or a text that is not a number changes nothing.
    if ((key != "plus" && key != "minus") || !automation::IsNumeric(Variant(text))) return;
    const double step = Step(text);
    // The step follows the decimals typed: "2.5" with plus gives 2.6, and "7" with minus gives 6.
    const float value = automation::CSng(Variant(text)) + float(key == "plus" ? step : -step);
    editor.setText(automation::CStr(Variant(value)));
  });
}

// Enter stores the value and closes the editor; other keys pass through untouched. Setting keyCode
// to 0 consumes the Enter.
void CcDecisionTest::maeeEdit_KeyDown(int16_t& keyCode, int16_t) {
  if (keyCode != kEnter) return;
  keyCode = 0;
  Trap("CcDecisionTest.maeeEdit_KeyDown", [&] {
    forms::ListView& list = *mfrmDecisionValues->lvwDecisions;
    forms::ValueEditor& editor = *mfrmDecisionValues->aeeEdit;
    auto row = list.SelectedItem();
    // The text is taken over only if the selected row is still the one clicked; otherwise it would
    // land on another decision. In that case it is dropped and the editor still closes.
    if (row && row->Index() == mintEditRow) {
      row->setSubItems(1, editor.Text());
      const std::string key = automation::UCase(Decisions().GetKey(Variant(row->Text())));
      // The typed text is stored as it stands, without the reference replacement and evaluation of
      // SetDecisionList, and answers the runtime's next request for this decision.
      mdicTestValues->setItem(Variant(key), Variant(editor.Text()));
    }
  });
  PassOver("an event handler's failure is its own", [&] { forms::DoEvents(); });
  forms::ValueEditor& editor = *mfrmDecisionValues->aeeEdit;
  editor.setVisible(false);
  editor.setText("");
}

void CcDecisionTest::maeeEdit_Abandon() {
  // Neither the row nor the store is touched, so the decision keeps the value it had before the
  // editor opened.
  PassOver("a pane closed meanwhile has no editor to clear", [&] {
    forms::ValueEditor& editor = *mfrmDecisionValues->aeeEdit;
    editor.setText("");
    editor.setVisible(false);
  });
}

}  // namespace designer
