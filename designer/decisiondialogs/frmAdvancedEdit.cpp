/*
 * Runs a dialog that edits text in a multi-line or a one-line text box and offers completions
 * while the user types. Certain characters typed in the active editor restart a short timer, whose
 * tick analyses the caret's line and shows a hint or an entry box at the caret. What the entry box
 * holds goes into the editor at its caret when the box is left. The active_ pointer selects the
 * editor in use, while quotePending_, numeric_ and leaving_ carry the state of an entry from one
 * handler to the next. OK and Cancel only hide the form and leave the outcome in Cancelled.
 */
#include "decisiondialogs/frmAdvancedEdit.h"

#include <algorithm>
#include <cmath>

#include "automation/Error.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "forms/FormLayout.h"
#include "forms/Forms.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// Rounds to the nearest whole number, halves away from zero: 112.5 gives 113, where a plain cast
// would give 112.
int32_t Whole(double v) { return int32_t(std::lround(v)); }

// Takes a KeyDown code, not a character: the A key arrives as 'A' with or without Shift, so the
// upper-case range is enough.
bool IsLetterKey(int16_t code) { return code >= 'A' && code <= 'Z'; }

// The characters that stay in the entry box; others end the entry or are dropped. An underscore
// typed after "A" therefore writes "A" to the editor, closes the box and puts the underscore
// behind it.
bool IsTypedInEntry(int16_t key) {
  return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == '.' ||
         key == forms::vbKeyBack;
}

}  // namespace

frmAdvancedEdit::frmAdvancedEdit() {
  DesignDialog(*this, "frmAdvancedEdit", 2, 4680, 3810);
  PlaceAll(*this, {
                      {txtEdit, "txtEdit", 30, 30, 4500, 2900},
                      {txtEditLine, "txtEditLine", 30, 30, 4500, 285},
                      {aeeEdit, "aeeEdit", 0, 0, 1815, 285},
                      {txtToolTip, "txtToolTip", 0, 0, 1815, 285},
                      {lblTestSize, "lblTestSize", 0, 0, 100, 195},
                      {lblDescription, "lblDescription", 60, 3000, 4500, 400},
                      {cmdExprBuilder, "cmdExprBuilder", 60, 3360, 1815, 375, "Expression Builder"},
                      {cmdOK, "cmdOK", 2100, 3360, 1215, 375},
                      {cmdCancel, "cmdCancel", 3400, 3360, 1215, 375},
                      {Timer1, "Timer1", 0, 0, 0, 0},
                  });
  txtEdit->setMultiLine(true);
  txtEdit->setScrollBars(3);
  // TAB indents a line, as the levels of the text are shown.
  txtEdit->setAcceptsTab(true);
  txtEditLine->setVisible(false);
  aeeEdit->setVisible(false);
  // An OLE colour holds red in the low byte, then green, then blue: 255, 255, 192 is a pale
  // yellow.
  txtToolTip->setBackColor(forms::OleColor(255 + 255 * 256 + 192 * 65536));
  txtToolTip->setLocked(true);
  txtToolTip->setTabStop(false);
  txtToolTip->setVisible(false);
  lblTestSize->setAutoSize(true);
  lblTestSize->setVisible(false);
  lblDescription->setVisible(false);

  cmdOK->Click.connect([this] { cmdOK_Click(); });
  cmdCancel->Click.connect([this] { cmdCancel_Click(); });
  cmdExprBuilder->Click.connect([this] { cmdExprBuilder_Click(); });
  Timer1->TimerEvent.connect([this] { Timer1_Timer(); });
  // Both editors are wired once and the test against active_ silences the one not in use, so a
  // change of mode needs no reconnecting.
  for (forms::TextBox* editor : {txtEdit.get(), txtEditLine.get()}) {
    editor->KeyDown.connect([this, editor](int16_t& code, int16_t shift) {
      if (editor == active_) mtxtEdit_KeyDown(code, shift);
    });
    editor->KeyPress.connect([this, editor](int16_t& key) {
      if (editor == active_) mtxtEdit_KeyPress(key);
    });
  }
  // The hint never keeps the focus.
  txtToolTip->GotFocus.connect([this] { FocusEditor(); });
  aeeEdit->GotFocus.connect([this] { aeeEdit_GotFocus(); });
  aeeEdit->LostFocus.connect([this] { aeeEdit_LostFocus(); });
  aeeEdit->KeyDown.connect([this](int16_t& code, int16_t shift) { aeeEdit_KeyDown(code, shift); });
  aeeEdit->KeyPress.connect([this](int16_t& key) { aeeEdit_KeyPress(key); });
  // Has to be set before the layout call, which returns at once while active_ is null.
  active_ = txtEdit.get();
  Form_Resize();  // the designed size, laid out
}

void frmAdvancedEdit::Form_Load() {
  using resources::LoadResString;
  // Only cmdOK_Click clears this, so every other way out of the dialog counts as cancelled.
  Cancelled = true;
  if (oneLine_) {
    setCaption(LoadResString(11104));
    setHeight(1845);
    setWidth(4410);
    cmdOK->setDefault(true);
  } else {
    setCaption(LoadResString(11100));
  }
  cmdOK->setCaption(LoadResString(13000));
  cmdCancel->setCaption(LoadResString(13001));
  lblDescription->setCaption(LoadResString(11103));
  numeric_ = quotePending_ = false;
  Timer1->setInterval(100);
  // Gives one tick without any key typed, so text already at the caret can get its offer once the
  // form is visible.
  Timer1->setEnabled(true);
  forms::Form::Form_Load();
}

void frmAdvancedEdit::Form_Activate() {
  // A form that was hidden by OK and is shown again must not start with the old false.
  Cancelled = true;
  forms::Form::Form_Activate();
}

void frmAdvancedEdit::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  if (unloadMode == forms::vbFormControlMenu) Cancelled = true;
  forms::Form::Form_QueryUnload(cancel, unloadMode);
}

void frmAdvancedEdit::Form_Resize() {
  if (!active_) return;  // while the controls are made
  // With the sizes placed in the constructor the least width is 1815 + 1215 + 1215 + 600 = 4845.
  const float buttons = cmdExprBuilder->Width() + cmdOK->Width() + cmdCancel->Width() + 600;
  if (buttons > Width()) setWidth(buttons);
  forms::TextBox& editor = mtxtEdit();
  if (oneLine_) {
    cmdOK->setDefault(true);
    editor.setHeight(285);
  } else {
    cmdOK->setDefault(false);  // Enter makes a new line
    if (cmdOK->Width() + cmdCancel->Width() + 600 > Width()) setWidth(cmdOK->Width() + cmdCancel->Width() + 600);
  }
  lblDescription->setVisible(false);
  editor.Move(30, 30, std::max(0.0f, Width() - 180));
  if (oneLine_) {
    setHeight(editor.Height() + cmdOK->Height() + 600);
  } else if (Height() - cmdOK->Height() - 600 < 285) {
    // Too little height is left for one editor line, so the form grows around the editor's present
    // height. A form 1200 high leaves 1200 - 375 - 600 = 225, below 285; with the editor still
    // 2900 high the form becomes 3875.
    setHeight(editor.Height() + cmdOK->Height() + 600);
  } else {
    editor.setHeight(Height() - cmdOK->Height() - 600);
  }
  cmdExprBuilder->Move(60, Height() - cmdExprBuilder->Height() - 450);
  // Cancel moves before OK, because OK is placed from Cancel's new left edge.
  cmdCancel->Move(Width() - cmdCancel->Width() - 150, Height() - cmdCancel->Height() - 450);
  cmdOK->Move(cmdCancel->Left() - cmdOK->Width() - 100, Height() - cmdOK->Height() - 450);
  txtToolTip->setVisible(false);
  forms::Form::Form_Resize();
}

// Each mode has its own text box and no text is carried across. Switching to one line also empties
// txtEditLine, so a caller has to set its text after this call.
void frmAdvancedEdit::setOneLineMode(bool value) {
  if (!Loaded()) Load();
  oneLine_ = value;
  // The caption follows the mode: callers switch it after loading.
  setCaption(resources::LoadResString(value ? 11104 : 11100));
  if (value) {
    // Switched before the size changes, so that a resize they raise lays out the new editor.
    active_ = txtEditLine.get();
    setHeight(1845);
    setWidth(4410);
    txtEditLine->setText("");
    txtEdit->setVisible(false);
  } else {
    active_ = txtEdit.get();
    txtEditLine->setVisible(false);
    Form_Resize();
  }
  mtxtEdit().setVisible(true);
  if (Visible()) mtxtEdit().SetFocus();
}

void frmAdvancedEdit::cmdOK_Click() {
  // Hiding instead of unloading keeps the controls, so the caller can still read the text and
  // Cancelled after a modal Show returns.
  Cancelled = false;
  Hide();
}

void frmAdvancedEdit::cmdCancel_Click() {
  Cancelled = true;
  Hide();
}

void frmAdvancedEdit::cmdExprBuilder_Click() {
  auto builder = std::make_shared<frmExpressionBuilder>();
  builder->Show(forms::vbModal, this);
  // Read before Unload, while the hidden builder still exists. An empty expression leaves the
  // editor and its selection as they were.
  const std::string expression = builder->Expression();
  if (!expression.empty()) InsertAtCaret(expression);
  builder->Unload();
}

// Positions and lines.

void frmAdvancedEdit::GetCaretPosition(int32_t& x, int32_t& y) {
  // Lets waiting input reach the editor before the caret is measured, so other handlers can run
  // inside this call. The active editor is also shown and focused as a side effect. The result is
  // in pixels; callers convert it to twips.
  forms::DoEvents();
  mtxtEdit().setVisible(true);
  if (Visible()) mtxtEdit().SetFocus();
  mtxtEdit().CaretPosition(x, y);
}

int32_t frmAdvancedEdit::GetCharIndex(int32_t line) { return mtxtEdit().LineIndex(std::max(0, line - 1)); }

void frmAdvancedEdit::SetTabStop(int16_t n) {
  // tabStop_ changes only when the text box accepts the value, so it keeps the last one that took
  // effect.
  if (mtxtEdit().SetTabStops(n)) tabStop_ = n;
}

void frmAdvancedEdit::Insert(const std::string& text, int32_t pos) {
  // Position 0 stands for the caret, or the start of the selection, not for the beginning of the
  // text.
  if (pos == 0) pos = mtxtEdit().SelStart();
  setEditMid(pos, int32_t(forms::CharCount(text)), text);
}

// Measures by giving the text to the hidden auto-sizing label, which overwrites whatever caption
// it had.
float frmAdvancedEdit::GetTextWidth(const std::string& text) {
  lblTestSize->setCaption(text);
  return lblTestSize->Width();
}

std::string frmAdvancedEdit::LineText(int32_t line) const {
  if (line < 1) return {};
  return mtxtEdit().GetLine(line - 1);
}

// An index of -1 asks for the line that holds the caret; adding 1 gives the 1-based number that
// LineText takes.
int32_t frmAdvancedEdit::CurrentLine() const { return mtxtEdit().LineFromChar(-1) + 1; }

// The start is 0-based and counted in characters. A negative start or length raises an error
// instead of being clamped.
std::string frmAdvancedEdit::EditMid(int32_t start, int32_t length) const {
  if (start < 0 || length < 0) automation::Raise(automation::errInvalidProperty);
  return forms::CharMid(mtxtEdit().Text(), size_t(start), size_t(length));
}

// Replaces length characters from the 0-based start: start 2, length 2 and "XY" turn "abcdef" into
// "abXYef". The edit goes through the selection, which is then set back to its old numbers without
// adjusting them for a change in text length.
void frmAdvancedEdit::setEditMid(int32_t start, int32_t length, const std::string& text) {
  forms::TextBox& editor = mtxtEdit();
  const int32_t selStart = editor.SelStart(), selLength = editor.SelLength();
  editor.setSelStart(start);
  editor.setSelLength(length);
  editor.setSelText(text);
  editor.setSelStart(selStart);
  editor.setSelLength(selLength);
}

// Keys of the editor.

void frmAdvancedEdit::mtxtEdit_KeyDown(int16_t& keyCode, int16_t shift) {
  // A limit to numbers belongs to the entry box of one offer, so the next key in the editor ends
  // it.
  numeric_ = false;
  if (keyCode == forms::vbKeyEscape) {
    keyCode = 0;
    cmdCancel_Click();
  } else if (keyCode == '1' && shift == forms::vbShiftMask) {
    // The "!" still reaches the editor, before the keywords open.
    keyCode = 0;
    InsertAtCaret("!");
    PopupActions();
  } else if (keyCode == forms::vbKeyReturn && shift == forms::vbCtrlMask) {
    // Ctrl+Enter confirms in both modes, since plain Enter makes a new line in the multi-line
    // editor. Zeroing the code keeps the key from the text box.
    keyCode = 0;
    cmdOK_Click();
  } else if (keyCode == '1' || keyCode == forms::vbKeyReturn) {
  } else {
    // The keys 1 and Enter are let through above without hiding the hint; other keys that get here
    // take it away.
    HideToolTip();
  }
}

void frmAdvancedEdit::mtxtEdit_KeyPress(int16_t& keyAscii) {
  if (keyAscii == '[') {
    forms::TextBox& editor = mtxtEdit();
    // KeyPress comes before the character is in the text, so the first "[" must already stand left
    // of the caret. For "a [" with the caret at 3, the character at index 2 is tested.
    const int32_t caret = editor.SelStart();
    if (caret > 0 && forms::CharMid(editor.Text(), size_t(caret - 1), 1) == "[") {
      // The "[" goes in first, so the entry box writes after "[[".
      keyAscii = 0;
      InsertAtCaret("[");
      FillList(DecisionList(source_, false), true);
      forms::DoEvents();
      int32_t x = 0, y = 0;
      PopupPoint(x, y);
      // Takes back the 90 that PopupPoint added and uses 160 instead, which sets the list further
      // right, past the brackets.
      ShowPopupAt(x - 90 + 160, y);
    }
  } else if (keyAscii == '=' || keyAscii == 187) {
    // The "=" enters the text only after this handler returns, so the analysis waits for the timer
    // to find it left of the caret.
    StartTimer();
  } else if (StartsContext(keyAscii)) {
    forms::DoEvents();
    StartTimer();
  }
}

// Switching off and on begins a full interval again, so several quick triggers end in one analysis
// after the last of them.
void frmAdvancedEdit::StartTimer() {
  Timer1->setEnabled(false);
  Timer1->setInterval(100);
  Timer1->setEnabled(true);
}

void frmAdvancedEdit::Timer1_Timer() {
  // Makes the timer fire once per start; StartTimer arms it again.
  Timer1->setEnabled(false);
  // An open entry box keeps the focus: a late tick must not close it.
  if (!Visible() || aeeEdit->Visible()) return;
  try {
    ShowContextPopup();
  } catch (const automation::Error&) {
    // A failing read of the design ends the offer quietly.
  }
}

void frmAdvancedEdit::PopupActions() {
  FillList(ActionKeywords(source_.FileType()), false);
  int32_t x = 0, y = 0;
  PopupPoint(x, y);
  ShowPopupAt(x, y);
}

// The context analysis and its offers.

void frmAdvancedEdit::PopupPoint(int32_t& x, int32_t& y) {
  int32_t px = 0, py = 0;
  GetCaretPosition(px, py);
  // At 15 twips per pixel, a caret at (20, 10) in an editor with Top 30 gives x = 300 + 90 = 390
  // and y = 150 + 50 + 30 = 230. ShowPopupAt then shifts this to (340, 200).
  x = Whole(px * forms::kTwipsPerPixel + 90);
  y = Whole(py * forms::kTwipsPerPixel + 50 + mtxtEdit().Top());
}

void frmAdvancedEdit::ShowContextPopup() {
  forms::TextBox& editor = mtxtEdit();
  const int32_t line = editor.LineFromChar(-1);
  const std::string text = editor.GetLine(line);
  // Turns the caret's position in the whole text into a column of its line: a line starting at 12
  // with the caret at 15 gives column 3. A negative line index counts as 0.
  const int32_t col = editor.SelStart() - std::max(0, editor.LineIndex(line));
  word_ = WordBeforeCaret(text, col);
  ShowOffer(ContextOffer(text, col, source_));
}

void frmAdvancedEdit::ShowOffer(const CompletionOffer& offer) {
  if (offer.hideHint) HideToolTip();
  if (offer.hint) ShowToolTip(resources::LoadResString(offer.hint));
  if (!offer.popup) return;
  if (offer.openQuote) {
    // The opening quote goes in before the popup point is measured, so the box appears behind it.
    // quotePending_ then makes the entry add the closing quote exactly once.
    InsertAtCaret("\"");
    quotePending_ = true;
  }
  FillList(offer.items, offer.names);
  numeric_ = offer.numeric;
  int32_t x = 0, y = 0;
  PopupPoint(x, y);
  ShowPopupAt(x, y);
  // An empty value list closes at once; its LostFocus closes the quote.
  if (offer.closeWhenEmpty && aeeEdit->ListCount() == 0) LeaveEntry();
}

void frmAdvancedEdit::FillList(const std::vector<std::string>& items, bool names) {
  if (names) {
    float widest = 0;
    for (const auto& name : items)
      if (name != kFinishLink) widest = std::max(widest, GetTextWidth(name) + 100);
    // The box only ever grows: a name measuring 2300 widens it from 1815 to 2400, and later lists
    // of short names keep that width. The kFinishLink entry is not measured.
    if (widest > aeeEdit->Width()) aeeEdit->setWidth(widest);
  }
  aeeEdit->SetItems(items);
}

void frmAdvancedEdit::ShowPopupAt(int32_t x, int32_t y) {
  aeeEdit->Move(float(x - 50), float(y - 30));
  aeeEdit->ZOrder(0);
  // The box has to be visible before it can take the focus. Its GotFocus handler then stops OK
  // from being the default button in one-line mode.
  aeeEdit->setVisible(true);
  if (Visible()) aeeEdit->SetFocus();
  if (aeeEdit->ListCount() > 0) aeeEdit->OpenList();
}

void frmAdvancedEdit::ShowToolTip(const std::string& text) {
  lblTestSize->setCaption(text);
  int32_t px = 0, py = 0;
  GetCaretPosition(px, py);
  const float width = lblTestSize->Width() + 90;
  txtToolTip->setText(text);
  txtToolTip->setWidth(width);
  txtToolTip->setHeight(lblTestSize->Height());
  txtToolTip->setTop(float(Whole(py * forms::kTwipsPerPixel + 295 + mtxtEdit().Top())));
  float left = float(px * forms::kTwipsPerPixel);
  // Keeps the hint inside the right edge: on a form 4845 wide, a hint 1500 wide at 4000 would end
  // at 5500, so it moves to 4845 - 1500 - 120 = 3225.
  if (left + width > Width()) left = Width() - width - 120;
  txtToolTip->setLeft(left);
  txtToolTip->ZOrder(0);
  txtToolTip->setVisible(true);
}

void frmAdvancedEdit::HideToolTip() { txtToolTip->setVisible(false); }

void frmAdvancedEdit::InsertAtCaret(const std::string& text) {
  // Setting the selected text replaces the selection, so an empty text is skipped; it would delete
  // what is selected.
  if (!text.empty()) mtxtEdit().setSelText(text);
}

void frmAdvancedEdit::FocusEditor() {
  if (Visible() && mtxtEdit().Visible()) mtxtEdit().SetFocus();
}

// The entry box.

void frmAdvancedEdit::WriteEntry() {
  // The box keeps its text here, so each caller goes on to CloseEntry, which empties it. Clearing
  // quotePending_ stops a following LostFocus from adding a second quote.
  InsertAtCaret(aeeEdit->Text());
  if (quotePending_) {
    InsertAtCaret("\"");
    quotePending_ = false;
  }
}

void frmAdvancedEdit::CloseEntry() {
  forms::TextBox& editor = mtxtEdit();
  const int32_t start = editor.SelStart(), length = editor.SelLength();
  // Emptied before the box is hidden: hiding can raise LostFocus, and LeaveEntry would otherwise
  // write the same text into the editor again.
  aeeEdit->setText("");
  aeeEdit->CloseList();
  aeeEdit->setVisible(false);
  FocusEditor();
  // The window system may select the whole editor as the focus moves on
  // from the hidden box: the caret stays where the writing left it.
  if (editor.SelStart() != start || editor.SelLength() != length) {
    editor.setSelStart(start);
    editor.setSelLength(length);
  }
}

void frmAdvancedEdit::LeaveEntry() {
  // CloseEntry hides the box, which can raise LostFocus and lead back here; the flag makes that
  // inner call do nothing. For an empty box with a pending quote, the outer call leaves "" in the
  // editor.
  if (leaving_) return;
  leaving_ = true;
  WriteEntry();
  CloseEntry();
  if (oneLine_) cmdOK->setDefault(true);
  leaving_ = false;
}

void frmAdvancedEdit::aeeEdit_GotFocus() {
  if (oneLine_) cmdOK->setDefault(false);  // Enter stays with the entry box
}

void frmAdvancedEdit::aeeEdit_LostFocus() { LeaveEntry(); }

void frmAdvancedEdit::aeeEdit_KeyDown(int16_t& keyCode, int16_t shift) {
  (void)shift;
  bool close = false;
  switch (keyCode) {
    case forms::vbKeySpace:
      WriteEntry();
      InsertAtCaret(" ");
      keyCode = 0;
      close = true;
      // The space may begin a new context, so the line is analysed again once the box is closed.
      StartTimer();
      break;
    case forms::vbKeyTab:
      WriteEntry();
      keyCode = 0;
      close = true;
      break;
    case forms::vbKeyReturn:
      // Written here; the key goes no further, so the dialog's default
      // button does not take it.
      WriteEntry();
      keyCode = 0;
      close = true;
      break;
    case forms::vbKeyHome:
    case forms::vbKeyEnd:
    case forms::vbKeyPageUp:
    case forms::vbKeyPageDown:
      // Unlike Space, Tab and Enter, these keys keep their code after the entry is written.
      WriteEntry();
      close = true;
      break;
    case forms::vbKeyBack:
    // In a box with text these keys edit that text; only in an empty box do they lead back to the
    // editor.
    case forms::vbKeyLeft: close = aeeEdit->Text().empty(); break;
    case forms::vbKeyEscape:
      keyCode = 0;  // the dialog stays open
      break;
    default:
      // Under a numeric offer letter keys are swallowed, while digits and the point still get
      // through.
      if (numeric_ && IsLetterKey(keyCode)) keyCode = 0;
      break;
  }
  if (close) {
    CloseEntry();
    if (oneLine_) cmdOK->setDefault(true);
  }
  // A pending quote of an empty box closed by Backspace or Left.
  if (close && quotePending_) {
    // If hiding the box has already raised LostFocus, LeaveEntry wrote this quote and cleared the
    // flag, so it is not doubled.
    InsertAtCaret("\"");
    quotePending_ = false;
  }
}

void frmAdvancedEdit::aeeEdit_KeyPress(int16_t& keyAscii) {
  if (keyAscii == forms::vbKeyReturn) {
    // The KeyDown handler has already written the entry for Enter, so the character has nothing
    // left to do.
    keyAscii = 0;
  } else if (keyAscii == '=' || keyAscii == ':') {
    // The character follows the box's text into the editor, where the
    // context analysis expects it left of the caret.
    InsertAtCaret(aeeEdit->Text());
    InsertAtCaret(std::string(1, char(keyAscii)));
    keyAscii = 0;
    HideToolTip();
    StartTimer();
    CloseEntry();
    if (oneLine_) cmdOK->setDefault(true);
  } else if (!IsTypedInEntry(keyAscii)) {
    int16_t typed = keyAscii;
    keyAscii = 0;
    // Control characters are dropped; Backspace and Enter were dealt with before this point.
    if (typed < ' ') return;
    // Any other character ends the entry: the box's text (and a pending
    // closing quote) goes into the editor, then the character as if typed
    // there ("]" after a name, "[" when a list opened by itself), so that
    // what is typed stays as typed. A typed quote is that closing quote.
    const bool closesQuote = typed == '"' && quotePending_;
    // Clears quotePending_, which is why closesQuote is worked out first. With abc in the box and
    // a quote pending, a typed quote gives "abc" and is not inserted a second time.
    WriteEntry();
    CloseEntry();
    if (oneLine_) cmdOK->setDefault(true);
    if (closesQuote) return;
    // Runs the editor's own handler first, as for a real key. A "[" typed after another "[" is
    // inserted there, opens the decision list and sets typed to 0, so the next line does not
    // insert it again.
    mtxtEdit_KeyPress(typed);
    if (typed) InsertAtCaret(forms::KeyChar(typed));
  }
}

}  // namespace designer
