/*
 * Builds an expression in one text box: each operator, function or reference button inserts its
 * piece at the selection, and three pop-up panels compose references to a decision, an option or a
 * selector cell. Form_Load fills the lists the panels offer, and validation later checks decision
 * names against that same list. The member outcome_ carries the result: 0 after loading, 1 once
 * the text is accepted, 2 when it is refused or cancelled. The text is handed out only in state 1.
 * OK therefore hides the form with its text intact, while Cancel clears the text and unloads.
 */
#include "decisiondialogs/frmExpressionBuilder.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "decisiondialogs/DecisionDialogServices.h"
#include "forms/FlexGrid.h"
#include "forms/FormLayout.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/MDecisionDataUtil.h"
#include "model/SelectorServices.h"
#include "model/Services.h"
#include "resources/StringTable.h"
#include "selectors/CvCriteriaList.h"

namespace designer {

namespace {

using resources::LoadResString;

// kSmall and kWide are button widths; kHigh is the height Button gives to whatever it makes.
// Controls of another height, such as cmdShow or chkInverse, call Place directly.
constexpr float kSmall = 495, kHigh = 375, kWide = 3120;

// Folds the letters a to z only, byte by byte and whatever the locale; other bytes stay as they
// are. Comparisons that ignore case pass both sides through it.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return text;
}

// Removes blanks only, so tabs and line ends stay. For "  ab " the first non-blank is at 2 and the
// last at 3, giving length 2; text made of blanks alone gives "".
std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test must come first: the sizes are unsigned, so the subtraction would wrap for a
  // text shorter than its ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The fields of an expression split at "+-*/() ", double-quoted text kept
// within its field, empty fields dropped.
std::vector<std::string> ExpressionFields(const std::string& text) {
  // For example, [[Age]]* (2 + 3) gives the fields [[Age]], 2 and 3. Comparison signs are not
  // separators, so "= 5" gives = and 5.
  static const std::string separators = "+-*/() ";
  std::vector<std::string> out;
  std::string field;
  bool quoted = false;
  for (char c : text) {
    // The quote itself is not a separator, so it stays in the field: "New York" remains one field
    // with both its quotes. A quote left open makes the rest of the text one field.
    if (c == '"') quoted = !quoted;
    if (!quoted && separators.find(c) != std::string::npos) {
      if (!field.empty()) out.push_back(std::move(field));
      // A moved-from string has no guaranteed content, so clear() is what makes the next field
      // start empty.
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no separator after it and is added here.
  if (!field.empty()) out.push_back(std::move(field));
  return out;
}

// Splits a selector reference "selector:column;row" at its first ":" and
// the first ";" after it.
bool SplitReference(const std::string& ref, std::string& selector, std::string& column, std::string& row) {
  // "Rates:Low;2" gives Rates, Low and 2. Later semicolons belong to the row: "A:B;C;D" gives row
  // "C;D". When a separator is missing the three outputs are left unchanged.
  const size_t colon = ref.find(':');
  if (colon == std::string::npos) return false;
  const size_t semi = ref.find(';', colon + 1);
  if (semi == std::string::npos) return false;
  selector = ref.substr(0, colon);
  column = ref.substr(colon + 1, semi - colon - 1);
  row = ref.substr(semi + 1);
  return true;
}

// The number of items of a grid: its rows after the first, trailing empty
// rows (the grid's padding) left out.
int32_t ItemCount(const forms::FlexGrid& grid) {
  // Row 0 holds the column names and is not counted. With 10 rows of which only 1 to 3 hold text,
  // the count goes from 9 down to 3; an empty row between filled ones still counts.
  int32_t count = grid.Rows() - 1;
  while (count > 0) {
    bool empty = true;
    for (int32_t c = 0; c < grid.Cols() && empty; ++c) empty = grid.TextMatrix(count, c).empty();
    if (!empty) break;
    --count;
  }
  // A grid without rows starts the count at -1, which becomes 0 here.
  return std::max(count, 0);
}

template <class T>
std::shared_ptr<T> Button(forms::Control& parent, const char* name, float left, float top, float width,
                          const std::string& caption) {
  auto b = Place<T>(parent, name, left, top, width, kHigh);
  b->setCaption(caption);
  return b;
}

}  // namespace

frmExpressionBuilder::frmExpressionBuilder() {
  using B = forms::CommandButton;
  DesignDialog(*this, "frmExpressionBuilder", 3, 5460, 2970);
  txtExpr = Place<forms::TextBox>(*this, "txtExpr", 120, 120, 5295, 285);
  // The rows are 480 apart and the buttons 375 high, which leaves a gap of 105 between them.
  const float cols[] = {120, 675, 1230}, rows[] = {480, 960, 1440, 1920};
  cmdOpenParen = Button<B>(*this, "cmdOpenParen", cols[0], rows[0], kSmall, "(");
  cmdCloseParen = Button<B>(*this, "cmdCloseParen", cols[1], rows[0], kSmall, ")");
  cmdEqual = Button<B>(*this, "cmdEqual", cols[2], rows[0], kSmall, "=");
  // Buttons made with an empty caption get their text from the string table in Form_Load.
  cmdAnd = Button<B>(*this, "cmdAnd", cols[0], rows[1], kSmall, "");
  cmdOr = Button<B>(*this, "cmdOr", cols[1], rows[1], kSmall, "");
  cmdLessThan = Button<B>(*this, "cmdLessThan", cols[2], rows[1], kSmall, "<");
  cmdPlus = Button<B>(*this, "cmdPlus", cols[0], rows[2], kSmall, "+");
  cmdMinus = Button<B>(*this, "cmdMinus", cols[1], rows[2], kSmall, "-");
  cmdGreaterThan = Button<B>(*this, "cmdGreaterThan", cols[2], rows[2], kSmall, ">");
  cmdMultiply = Button<B>(*this, "cmdMultiply", cols[0], rows[3], kSmall, "*");
  cmdDivide = Button<B>(*this, "cmdDivide", cols[1], rows[3], kSmall, "/");
  cmdPower = Button<B>(*this, "cmdPower", cols[2], rows[3], kSmall, "^");
  cmdClear = Button<B>(*this, "cmdClear", 1785, rows[0], kWide, "");
  cmdAddCL = Button<B>(*this, "cmdAddCL", 1785, rows[1], kWide, "");
  cmdAddOption = Button<B>(*this, "cmdAddOption", 1785, rows[2], kWide, "");
  cmdAddDecision = Button<B>(*this, "cmdAddDecision", 1785, rows[3], kWide, "");
  // cmdShow and cmdHide share one place, and only one of them is visible at a time. The height
  // 1815 spans the four button rows, from 480 to 1920 + 375 = 2295.
  cmdShow = Place<B>(*this, "cmdShow", 4920, 480, kSmall, 1815);
  cmdShow->setCaption(">");
  cmdHide = Place<B>(*this, "cmdHide", 4920, 480, kSmall, 1815);
  cmdHide->setCaption("<");
  cmdHide->setVisible(false);
  cmdCeiling = Button<B>(*this, "cmdCeiling", 5520, rows[0], 855, "CEILING");
  cmdFloor = Button<B>(*this, "cmdFloor", 5520, rows[1], 855, "FLOOR");
  cmdFrac = Button<B>(*this, "cmdFrac", 5520, rows[2], 855, "FRAC");
  cmdSqrt = Button<B>(*this, "cmdSqrt", 5520, rows[3], 855, "SQRT");
  cmdLn = Button<B>(*this, "cmdLn", 6480, rows[0], kSmall, "LN");
  cmdLog = Button<B>(*this, "cmdLog", 6480, rows[1], kSmall, "LOG");
  cmdAbs = Button<B>(*this, "cmdAbs", 6480, rows[2], kSmall, "ABS");
  cmdInt = Button<B>(*this, "cmdInt", 6480, rows[3], kSmall, "INT");
  cmdPI = Button<B>(*this, "cmdPI", 7080, rows[0], kSmall, "PI");
  cmdSin = Button<B>(*this, "cmdSin", 7080, rows[1], kSmall, "SIN");
  cmdCos = Button<B>(*this, "cmdCos", 7080, rows[2], kSmall, "COS");
  cmdTan = Button<B>(*this, "cmdTan", 7080, rows[3], kSmall, "TAN");
  chkInverse = Place<forms::CheckBox>(*this, "chkInverse", 6600, 120, 975, 255);
  chkInverse->setCaption("Inverse");
  cmdValidate = Button<B>(*this, "cmdValidate", 120, 2550, 1095, "");
  cmdOK = Button<B>(*this, "cmdOK", 3120, 2550, 1095, "OK");
  cmdCancel = Button<B>(*this, "cmdCancel", 4320, 2550, 1095, "Cancel");

  // The panels: a label and a box on each row, Accept at the right of the last.
  const float labelW = 1245, boxLeft = 1320, fullBox = 1740, shortBox = 1110, acceptLeft = 2445, acceptW = 660;
  // Height is 60 plus 420 for each row, so one row gives 480 and three give 1320. The panel starts
  // hidden at 0, 0; ShowPanel sets its real position and width.
  auto panel = [&](const char* name, int rowCount) {
    auto p = Place<forms::Frame>(*this, name, 0, 0, kWide, 60 + 420 * float(rowCount));
    p->setBorderStyle(1);
    p->setVisible(false);
    return p;
  };
  auto label = [&](forms::Frame& p, const char* name, int row, const char* caption) {
    auto l = Place<forms::Label>(p, name, 60, 90 + 420 * float(row), labelW, 255);
    l->setCaption(caption);
    return l;
  };
  // A short box ends at 1320 + 1110 = 2430, which leaves room for the Accept button at 2445 on the
  // same row.
  auto box = [&](forms::Frame& p, const char* name, int row, bool full) {
    auto c = Place<forms::ComboBox>(p, name, boxLeft, 60 + 420 * float(row), full ? fullBox : shortBox, 315);
    c->setStyle(2);
    return c;
  };
  auto accept = [&](forms::Frame& p, const char* name, int row) {
    return Button<B>(p, name, acceptLeft, 30 + 420 * float(row), acceptW, "Accept");
  };
  sspDecisionRef = panel("sspDecisionRef", 1);
  lblDecision = label(*sspDecisionRef, "lblDecision", 0, "Decision:");
  cboDecision = box(*sspDecisionRef, "cboDecision", 0, false);
  cmdDecisionAccept = accept(*sspDecisionRef, "cmdDecisionAccept", 0);
  sspOptionRef = panel("sspOptionRef", 2);
  lblOptionRef1 = label(*sspOptionRef, "lblOptionRef1", 0, "Decision:");
  cboOptionRefDecision = box(*sspOptionRef, "cboOptionRefDecision", 0, true);
  lblOptionRef2 = label(*sspOptionRef, "lblOptionRef2", 1, "Option:");
  cboOptionRef = box(*sspOptionRef, "cboOptionRef", 1, false);
  cmdOptionAccept = accept(*sspOptionRef, "cmdOptionAccept", 1);
  sspCLRef = panel("sspCLRef", 3);
  lblCL = label(*sspCLRef, "lblCL", 0, "Criteria List:");
  cboCL = box(*sspCLRef, "cboCL", 0, true);
  cboCL->setStyle(0);  // a name may be typed
  lblCLCol = label(*sspCLRef, "lblCLCol", 1, "Column Name:");
  cboCLCol = box(*sspCLRef, "cboCLCol", 1, true);
  lblCLRow = label(*sspCLRef, "lblCLRow", 2, "Row Index:");
  cboCLRow = box(*sspCLRef, "cboCLRow", 2, false);
  cmdCLAccept = accept(*sspCLRef, "cmdCLAccept", 2);

  struct Insertion {
    forms::CommandButton* button;
    const char* text;
  };
  // The operators carry a trailing blank so that the next piece is set apart; the parentheses
  // carry none. Each handler keeps its own copy of the text, as this list is gone once the loop
  // ends.
  for (const Insertion& i : {Insertion{cmdOpenParen.get(), "("},
                             {cmdCloseParen.get(), ")"},
                             {cmdEqual.get(), "= "},
                             {cmdLessThan.get(), "< "},
                             {cmdGreaterThan.get(), "> "},
                             {cmdPlus.get(), "+ "},
                             {cmdMinus.get(), "- "},
                             {cmdMultiply.get(), "* "},
                             {cmdDivide.get(), "/ "},
                             {cmdPI.get(), "3.141592653589793 "},
                             {cmdAnd.get(), "& "},
                             {cmdOr.get(), "| "}})
    i.button->Click.connect([this, text = std::string(i.text)] { InsertText(text); });
  // Each function text ends in two blanks, a closing parenthesis and a blank. InsertFunction
  // counts on that ending to place the caret, so a new entry must keep it.
  struct Function {
    forms::CommandButton* button;
    const char* text;
    const char* inverse;  // nullptr: the same
  };
  // The captions and the inserted names differ for logarithms: the LN button writes LOG and the
  // LOG button writes LOG10. Handlers capture f by value because the list does not outlive the
  // loop.
  for (const Function& f : {Function{cmdAbs.get(), "ABS(  ) ", nullptr},
                            {cmdCeiling.get(), "CEIL(  ) ", nullptr},
                            {cmdFloor.get(), "FLOOR(  ) ", nullptr},
                            {cmdFrac.get(), "FRAC(  ) ", nullptr},
                            {cmdInt.get(), "INT(  ) ", nullptr},
                            {cmdLog.get(), "LOG10(  ) ", nullptr},
                            {cmdLn.get(), "LOG(  ) ", "EXP(  ) "},
                            {cmdSin.get(), "SIN(  ) ", "ASIN(  ) "},
                            {cmdCos.get(), "COS(  ) ", "ACOS(  ) "},
                            {cmdTan.get(), "TAN(  ) ", "ATN(  ) "}})
    f.button->Click.connect([this, f] { InsertFunction(f.inverse && chkInverse->Value() ? f.inverse : f.text); });
  // The inverse of the square root is a postfix power with no argument to fill in, so it goes
  // through InsertText and the caret stays behind it.
  cmdSqrt->Click.connect([this] {
    if (chkInverse->Value()) InsertText("^2 ");
    else InsertFunction("SQR(  ) ");
  });
  chkInverse->Click.connect([this] { chkInverse_Click(); });
  cmdClear->Click.connect([this] {
    HidePanels();
    txtExpr->setText("");
    if (Visible()) txtExpr->SetFocus();
  });
  cmdAddDecision->Click.connect([this] { ShowPanel(*sspDecisionRef, *cmdAddDecision); });
  cmdAddOption->Click.connect([this] { ShowPanel(*sspOptionRef, *cmdAddOption); });
  cmdAddCL->Click.connect([this] { ShowPanel(*sspCLRef, *cmdAddCL); });
  cmdDecisionAccept->Click.connect([this] {
    const std::string name = cboDecision->Text();
    InsertText("[[" + name + "]] ");
    // Finds the accepted decision in the option panel's list, so that the panel next offers the
    // options of the decision just inserted. With -1 its selection stays as it was.
    const int32_t i = [&] {
      for (int32_t k = 0; k < cboOptionRefDecision->ListCount(); ++k)
        if (cboOptionRefDecision->List(k) == name) return k;
      return int32_t(-1);
    }();
    if (i >= 0) cboOptionRefDecision->setListIndex(i);
    FillOptions();
  });
  cboOptionRefDecision->Click.connect([this] { FillOptions(); });
  cmdOptionAccept->Click.connect([this] {
    const std::string option = cboOptionRef->Text();
    // A numeric option goes in bare and any other in double quotes: 12 stays 12, while Red becomes
    // "Red". The quotes also keep an option with blanks together as one field in ExpressionFields.
    InsertText(automation::IsNumeric(automation::Variant(option)) ? option : "\"" + option + "\"");
  });
  cboCL->Click.connect([this] { FillCL(); });
  cboCL->Change.connect([this] { FillCL(); });
  // Writes the form that SelectorReportLine reads back, such as <<Rates:Low;2>>. The colon and
  // semicolon must match what SplitReference looks for.
  cmdCLAccept->Click.connect(
      [this] { InsertText("<<" + cboCL->Text() + ":" + cboCLCol->Text() + ";" + cboCLRow->Text() + ">> "); });
  // The function buttons lie from 5520 to 7080 + 495 = 7575, so the width of 7740 brings them into
  // view. Form_Resize keeps OK and Cancel at the right edge for either width.
  cmdShow->Click.connect([this] {
    HidePanels();
    cmdShow->setVisible(false);
    cmdHide->ZOrder(0);
    cmdHide->setVisible(true);
    setWidth(7740);
  });
  cmdHide->Click.connect([this] {
    HidePanels();
    cmdHide->setVisible(false);
    cmdShow->setVisible(true);
    setWidth(5550);
  });
  cmdValidate->Click.connect([this] { ValidateExpression(); });
  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  // A press on the form's own surface dismisses an open panel without inserting anything.
  MouseDown.connect([this](int16_t, int16_t, float, float) { HidePanels(); });
}

frmExpressionBuilder::~frmExpressionBuilder() = default;

void frmExpressionBuilder::Form_Load() {
  setCaption(LoadResString(11200));
  cmdClear->setCaption(LoadResString(11201));
  cmdAddCL->setCaption(LoadResString(11202));
  cmdAddOption->setCaption(LoadResString(11203));
  cmdAddDecision->setCaption(LoadResString(11204));
  cmdValidate->setCaption(LoadResString(11205));
  cmdAnd->setCaption(LoadResString(11206));
  cmdOr->setCaption(LoadResString(11207));
  // Every load starts undecided and drops the selector grids loaded before, so they are read again
  // from storage when next needed.
  outcome_ = 0;
  loaded_.clear();
  IEditorServices* services = EditorServices();
  selectors_ = services ? services->SelectorNames() : std::vector<std::string>();
  cboCL->Clear();
  for (const auto& name : selectors_) cboCL->AddItem(name);
  // Without selectors there is nothing to pick; chkInverse_Click applies the same rule when it
  // enables the controls again.
  cmdAddCL->setEnabled(!selectors_.empty());
  cboDecision->Clear();
  cboOptionRefDecision->Clear();
  if (CmDecisionManager* decisions = ApplicationDecisions())
    for (const auto& item : decisions->Items()) {
      // Both lists get the same names in the same order. ValidateExpression accepts exactly the
      // names in cboDecision, so a decision added after loading is not known to it.
      if (!item) continue;
      const std::string name = GetDecisionName(std::to_string(item->intID()));
      cboDecision->AddItem(name);
      cboOptionRefDecision->AddItem(name);
    }
  if (cboCL->ListCount()) cboCL->setListIndex(0);
  if (cboDecision->ListCount()) cboDecision->setListIndex(0);
  if (cboOptionRefDecision->ListCount()) cboOptionRefDecision->setListIndex(0);
  FillOptions();
  forms::Form::Form_Load();
}

void frmExpressionBuilder::Form_Activate() {
  if (txtExpr->Visible()) txtExpr->SetFocus();
  forms::Form::Form_Activate();
}

void frmExpressionBuilder::Form_Resize() {
  // cmdOK is made before cmdCancel, so this one test covers both pointers.
  if (!cmdCancel) return;  // while the controls are made
  // At a width of 5550 Cancel lands at 5550 - 1095 - 135 = 4320; at 7740 it lands at 6510. It must
  // move first, because the position of OK is taken from it.
  cmdCancel->Move(Width() - cmdCancel->Width() - 135, Height() - cmdCancel->Height() - 420);
  cmdOK->Move(cmdCancel->Left() - cmdOK->Width() - 135, Height() - cmdOK->Height() - 420);
  forms::Form::Form_Resize();
}

void frmExpressionBuilder::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  // The close box is Cancel: no text is taken from a form that goes.
  if (unloadMode == forms::vbFormControlMenu) outcome_ = 2;
  forms::Form::Form_QueryUnload(cancel, unloadMode);
}

// An empty result can mean that nothing was accepted or that an empty text was accepted.
std::string frmExpressionBuilder::Expression() { return outcome_ == 1 ? txtExpr->Text() : std::string(); }

void frmExpressionBuilder::setExpression(const std::string& text) {
  if (outcome_ == 1) txtExpr->setText(text);
}

void frmExpressionBuilder::ShowModal(forms::Form* owner) { Show(forms::vbModal, owner); }

// The common path of all insertions: it closes any open panel, replaces the selected text or
// inserts at the caret, and returns the focus to the box so that typing can go on.
void frmExpressionBuilder::InsertText(const std::string& text) {
  HidePanels();
  txtExpr->setSelText(text);
  if (Visible()) txtExpr->SetFocus();
}

void frmExpressionBuilder::InsertFunction(const std::string& text) {
  InsertText(text);
  // Steps back over the last three characters to stand between the two blanks. After "ABS(  ) " in
  // an empty box the caret is at 8 and moves to 5.
  txtExpr->setSelStart(std::max(0, txtExpr->SelStart() - 3));
}

void frmExpressionBuilder::HidePanels() {
  for (auto* p : {sspDecisionRef.get(), sspOptionRef.get(), sspCLRef.get()}) p->setVisible(false);
}

void frmExpressionBuilder::ShowPanel(forms::Frame& panel, const forms::CommandButton& below) {
  HidePanels();
  // Below its button where it clears OK and Cancel, else above the button.
  float top = below.Top() + below.Height();
  // With OK at its built top of 2550, the decision panel would end at 2295 + 480 = 2775, so it
  // goes to 1920 - 480 = 1440. The selector panel would get 960 - 1320 = -360 and is held at 0.
  if (top + panel.Height() > cmdOK->Top()) top = std::max(0.0f, below.Top() - panel.Height());
  panel.Move(below.Left(), top, below.Width());
  panel.ZOrder(0);
  panel.setVisible(true);
}

// While Inverse is ticked, only the functions with an inverse stay usable, along with the text
// box, the tick itself, OK and Cancel. A new function with an inverse must also be added to kept.
void frmExpressionBuilder::chkInverse_Click() {
  const bool inverse = chkInverse->Value() != 0;
  const forms::Control* kept[] = {txtExpr.get(), chkInverse.get(), cmdOK.get(), cmdCancel.get(), cmdSin.get(),
                                  cmdCos.get(),  cmdTan.get(),     cmdLn.get(), cmdSqrt.get()};
  for (auto& c : Controls())
    if (std::find(std::begin(kept), std::end(kept), c.get()) == std::end(kept)) c->setEnabled(!inverse);
  // The loop has just enabled cmdAddCL with the rest, so its state is worked out again from the
  // selector list.
  if (!inverse) cmdAddCL->setEnabled(!selectors_.empty());
}

// Offers the options of the decision chosen in the option panel. Types 7, 8 and 10 offer none,
// types 12 and 1 a fixed pair from the string table, and the others their own option lines.
void frmExpressionBuilder::FillOptions() {
  cboOptionRef->Clear();
  CmDecisionManager* decisions = ApplicationDecisions();
  const std::string name = cboOptionRefDecision->Text();
  if (decisions && !name.empty() && decisions->Exists(automation::Variant(name)))
    if (auto item = decisions->Item(automation::Variant(name))) {
      switch (item->intControl()) {
        case 7:
        case 8:
        case 10: break;
        case 12:
          cboOptionRef->AddItem(LoadResString(8082));
          cboOptionRef->AddItem(LoadResString(8083));
          break;
        case 1:
          cboOptionRef->AddItem(LoadResString(8080));
          cboOptionRef->AddItem(LoadResString(8081));
          break;
        default:
          if (const auto& lines = item->OptsAndActs())
            for (const auto& e : *lines) {
              const std::string line = EntryText(e.item);
              // Only lines marked with a leading ^ are options, and the mark is dropped: "^Red" is
              // offered as Red.
              if (!line.empty() && line[0] == '^') cboOptionRef->AddItem(line.substr(1));
            }
      }
    }
  // With an empty list Accept would insert just a pair of quotes, so it is disabled.
  cmdOptionAccept->setEnabled(cboOptionRef->ListCount() > 0);
  if (cboOptionRef->ListCount()) cboOptionRef->setListIndex(0);
}

// Finds a selector's grid by name, ignoring case, or returns nullptr. The grid belongs to the open
// editor or to a list in loaded_, so callers use the pointer at once and do not keep it.
forms::FlexGrid* frmExpressionBuilder::SelectorGrid(const std::string& name) {
  const std::string key = Upper(name);
  auto listed =
      std::find_if(selectors_.begin(), selectors_.end(), [&](const std::string& s) { return Upper(s) == key; });
  // A name may be typed in cboCL, so partial names arrive here too; they end at this test before
  // any storage is touched.
  if (listed == selectors_.end()) return nullptr;
  ISelectorServices* services = ApplicationSelectors();
  // An open editor comes first, so its grid as it stands there is used rather than the stored one.
  if (ISelectorEditors* editors = services ? services->CriteriaLists() : nullptr)
    if (ISelectorView* view = editors->IsLoaded(*listed) ? editors->Item(*listed) : nullptr) return &view->Grid();
  for (const auto& l : loaded_)
    if (l->Name() == *listed) return &l->Grid();
  // Without the document's storage there is nothing to load.
  if (!services || !services->StorageFile()) return nullptr;
  auto list = std::make_shared<CvCriteriaList>();
  list->setName(*listed);
  list->Load();  // a missing stream reads as an empty grid and is not created
  // Keeping the list in loaded_ keeps the returned grid alive and saves loading it again until the
  // next Form_Load.
  loaded_.push_back(list);
  return &list->Grid();
}

void frmExpressionBuilder::FillCL() {
  // Changing the lists can raise further events; a call that arrives during a fill returns at once
  // instead of clearing half-filled lists.
  if (filling_) return;
  filling_ = true;
  cboCLCol->Clear();
  cboCLRow->Clear();
  if (forms::FlexGrid* grid = SelectorGrid(cboCL->Text())) {
    // Row 0 supplies the column names and column 0 the row names, starting at row 1. A name that
    // matches no selector leaves both lists empty.
    if (grid->Rows() > 0)
      for (int32_t c = 0; c < grid->Cols(); ++c) cboCLCol->AddItem(grid->TextMatrix(0, c));
    if (grid->Cols() > 0)
      for (int32_t r = 1; r < grid->Rows(); ++r) cboCLRow->AddItem(grid->TextMatrix(r, 0));
  }
  if (cboCLCol->ListCount()) cboCLCol->setListIndex(0);
  if (cboCLRow->ListCount()) cboCLRow->setListIndex(0);
  filling_ = false;
}

// The report line of a selector reference that does not name a selector of
// the project tree (without case), one of its columns (a row-0 text,
// trimmed, without case) and one of its items (a number from 1 to the
// count, or a column-0 text matched exactly); "" when it does.
std::string frmExpressionBuilder::SelectorReportLine(const std::string& field) {
  // Drops the two characters at each end, so <<Rates:Low;2>> becomes Rates:Low;2. The caller must
  // pass at least four characters.
  const std::string ref = field.substr(2, field.size() - 4);
  std::string selector, column, row;
  bool found = false;
  if (SplitReference(ref, selector, column, row))
    if (forms::FlexGrid* grid = SelectorGrid(Trimmed(selector))) {
      // An empty column name is never found, even though the grid may have columns with an empty
      // heading.
      const std::string wanted = Upper(Trimmed(column));
      bool hasColumn = false;
      for (int32_t c = 0; c < grid->Cols() && !hasColumn && grid->Rows() > 0; ++c)
        hasColumn = !wanted.empty() && Upper(Trimmed(grid->TextMatrix(0, c))) == wanted;
      const int32_t count = ItemCount(*grid);
      bool hasRow = false;
      const std::string item = Trimmed(row);
      // At most nine digits are accepted, and 999999999 still fits the integer, so stoi cannot
      // overflow.
      if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos && item.size() < 10) {
        const int32_t n = std::stoi(item);
        hasRow = n >= 1 && n <= count;
      }
      // Also tried for a number outside the count: with 3 items, "2024" is still found if some row
      // has that text in column 0. The untrimmed text is compared here, unlike the number above.
      for (int32_t r = 1; r <= count && !hasRow && grid->Cols() > 0; ++r) hasRow = grid->TextMatrix(r, 0) == row;
      found = hasColumn && hasRow;
    }
  if (found) return {};
  return LoadResString(11210) + ref + LoadResString(11209) + "\r\n";
}

// Checks only the references, not the syntax of the expression. Returns 1 when no reference is
// unknown or the user accepts the report with OK, and 2 when the user cancels it; cmdOK_Click
// stores this as the outcome.
uint8_t frmExpressionBuilder::ValidateExpression() {
  HidePanels();
  std::string report;
  for (const std::string& field : ExpressionFields(txtExpr->Text())) {
    if (field.size() >= 2 && field[0] == '[' && EndsWith(field, "]]")) {
      // The three characters []] pass the test above but are too short to cut at both ends, so
      // they count as an empty name.
      const std::string name = field.size() >= 4 ? field.substr(2, field.size() - 4) : std::string();
      bool known = false;
      for (int32_t k = 0; k < cboDecision->ListCount() && !known; ++k) known = cboDecision->List(k) == name;
      if (!known) report += LoadResString(11208) + name + LoadResString(11209) + "\r\n";
    } else if (field.size() >= 4 && field[0] == '<' && EndsWith(field, ">>")) {
      report += SelectorReportLine(field);
    }
  }
  if (report.empty()) return 1;
  return forms::MsgBox(report, forms::vbOKCancel, LoadResString(11211)) == forms::vbOK ? 1 : 2;
}

void frmExpressionBuilder::cmdOK_Click() {
  // On 2 the form stays open with its text for further editing. On 1 it is hidden rather than
  // unloaded, because Expression() still reads the text box afterwards.
  outcome_ = ValidateExpression();
  if (outcome_ == 1) Hide();
}

void frmExpressionBuilder::cmdCancel_Click() {
  // Set here because Form_QueryUnload records a cancel only for the close box, not for an unload
  // made from code.
  outcome_ = 2;
  txtExpr->setText("");
  Unload();
}

}  // namespace designer
