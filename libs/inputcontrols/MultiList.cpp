/*
 * Keeps a multiple-choice list box inside a frame and turns its selection into one text with "|"
 * between the entries, and back. Paint puts a blank, selected row into an empty list; AddItem
 * treats a blank first row as free and overwrites it. Tokens splits the text for both setSelected,
 * which only adds to the selection, and SetSelectedOption, which replaces it. Item actions are
 * kept by row number, so RemoveItem has to shift them together with the rows. Layout code holds a
 * Painting guard, under which Paint and UserControl_Resize do nothing.
 */
#include "inputcontrols/MultiList.h"

#include <algorithm>
#include <set>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

using automation::Variant;

namespace {

constexpr float kListTop = 200;

// The tokens of a selection text: the pieces between "|", without an empty
// piece behind a final "|".
std::vector<std::string> Tokens(const std::string& text) {
  // "a|b|" gives a and b, while "a||b" keeps the empty piece in the middle. An empty text gives
  // one empty token, which matches a blank row.
  std::vector<std::string> tokens;
  size_t from = 0;
  for (;;) {
    const size_t bar = text.find('|', from);
    tokens.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
    if (from == text.size()) break;
  }
  return tokens;
}
}  // namespace

MultiList::MultiList() : FramedList("MultiList", Pass::WithHelp, "Action") {
  frame_ = Add<forms::Frame>("frame");
  frame_->Move(960, 120, 3015, 1215);
  frame_->setTabIndex(0);
  List_ = frame_->Add<forms::ListBox>("List");
  List_->setMultiSelect(1);
  List_->setBackColor(forms::vbWindowBackground);
  List_->setForeColor(forms::vbWindowText);
  List_->Move(240, 240, 2415, 840);
  List_->setTabIndex(1);
  // Single-line, as every input control's caption: a wrapped one would stand
  // over the top of the list.
  ugtCaption_ = NewCaptionLabel("ugtCaption", 240, 120, 1215, 255);
  Adopt(ugtCaption_);
  {
    // Under the guard UserControl_Resize returns at once, so this Move does not lay out the frame
    // and list. UserControl_Initialize places them next.
    Painting designed(*this);
    Move(0, 0, 4305, 1515);
  }
  UserControl_Initialize();
}

void MultiList::UserControl_Initialize() {
  Trap("Pagewell::MultiList.UserControl_Initialize", Pass::WithHelp, [&] {
    {
      Painting guard(*this);
      mintElementHeight = 1;
      setWidth(2600);
      frame_->Move(0, 0, Width(), Height());
      List_->Move(100, kListTop, Width() - 200);
      frame_->setVisible(true);
      mblnHasItems = false;
      mstrAction.clear();
      mlngDesiredWidth = 2600;
    }
    // Has to stand outside the guard's block, or Paint would return before it could add the blank
    // row.
    Paint();
  });
}

void MultiList::Paint() {
  Trap("Pagewell::MultiList.Paint", Pass::WithHelp, [&] {
    if (mblnPainting) return;
    if (List_->ListCount() == 0 || List_->List(0).empty() || List_->ListIndex() < 0) {
      if (List_->ListCount() == 0) List_->AddItem("");
      else List_->setList(0, "");
      List_->setSelected(0, true);
    }
    List_->Refresh();
    forms::UserControl::Refresh();
  });
}

void MultiList::UserControl_Resize() {
  Trap("Pagewell::MultiList.UserControl_Resize", Pass::WithHelp, [&] {
    if (mblnPainting) return;
    Painting guard(*this);
    if (Height() < LowestHeight()) setHeight(LowestHeight());
    else if (Height() > HighestHeight()) setHeight(HighestHeight());
    // The list starts below the caption, which stands on the frame's top edge.
    const float top = ugtCaption_->Text().empty() ? kListTop : std::max(kListTop, ugtCaption_->Height());
    // With a caption 255 high and a control height of 1500, the list starts at 255 and is given
    // 1145. The frame is then built from the list's height as read back, so it encloses the height
    // the list box really took.
    List_->Move(100, top, Width() - 200, Height() - 100 - top);
    frame_->Move(0, 0, Width(), top + List_->Height() + 100);
    setHeight(frame_->Height());
    FitCaption();
  });
}

void MultiList::setCaption(const std::string& text) {
  Trap("Pagewell::MultiList.Caption(Let)", Pass::WithHelp, [&] { ShowListCaption(text); });
}

void MultiList::setSelected(const std::string& text) {
  Trap("Pagewell::MultiList.Selected(Let)", Pass::WithHelp, [&] {
    if (text.empty() || List_->ListCount() == 0) return;
    std::string t = text;
    // A text of blanks only becomes empty here: the first erase removes everything, and the second
    // then starts at 0. After the blanks, one quotation mark is taken off each end, so "red|blue"
    // in quotes names red and blue.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    if (!t.empty() && t.front() == '"') t.erase(0, 1);
    if (!t.empty() && t.back() == '"') t.pop_back();
    const std::vector<std::string> tokens = Tokens(t);
    // Selects every row equal to a token, duplicates included, and leaves other rows as they were.
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (std::find(tokens.begin(), tokens.end(), List_->List(i)) != tokens.end()) List_->setSelected(i, true);
  });
}

void MultiList::AddItem(const std::string& vNewData) {
  Trap("Pagewell::MultiList.AddItem", Pass::WithHelp, [&] {
    if (List_->ListCount() == 0 || List_->List(0).empty()) {
      if (List_->ListCount() == 0) List_->AddItem(vNewData);
      else List_->setList(0, vNewData);
      List_->setListIndex(0);
      mblnHasItems = true;
    } else {
      List_->AddItem(vNewData);
    }
    const int32_t w = TextWidthTwips(*hDC(), vNewData);
    // At a width of 2600 a text of 2400 needs 2650 and widens the control; a text of 2350 just
    // fits.
    if (float(w) + 250 > Width()) setWidth(float(w) + 250);
    FitRows();
    mblnHasItems = true;
  });
}

void MultiList::FitRows() {
  List_->setHeight(RowsHeight());
  // Uses the list's real top, not kListTop, because a tall caption may have pushed the list
  // further down.
  frame_->setHeight(List_->Top() + List_->Height() + 100);
  setHeight(frame_->Height());
}

// The first row is the free slot: it is emptied rather than removed while
// it is the only row.
void MultiList::RemoveItem(int16_t idx) {
  try {
    if (idx == 0 && List_->ListCount() == 1) List_->setList(0, "");
    else List_->RemoveItem(idx);
    const size_t count = size_t(List_->ListCount());
    // Makes room for the read of element i + 1 below, which reaches index count. Removing row 0 of
    // three leaves count at 2: at least four slots exist, slots 1 and 2 move to 0 and 1, and the
    // vector is cut to three.
    mstrItemActions.resize(std::max(mstrItemActions.size(), count + 2));
    for (size_t i = size_t(std::max<int16_t>(idx, 0)); i < count; ++i) mstrItemActions[i] = mstrItemActions[i + 1];
    mstrItemActions.resize(count + 1);
  } catch (const automation::Error& e) {
    ReRaise("Pagewell::MultiList.RemoveItem", e);
  }
}

void MultiList::SetSelectedOption(const std::string& vItem) {
  Trap("Pagewell::MultiList.SetSelectedOption", Pass::WithHelp, [&] {
    // Remembers the rows chosen by the first loop so that the second clears only the others. With
    // rows red, green and blue, "red|blue" selects 0 and 2 and clears 1. A token takes just the
    // first row equal to it, and an empty text clears every row that is not the first blank one.
    std::set<int32_t> named;
    for (const std::string& token : Tokens(vItem))
      for (int32_t i = 0; i < List_->ListCount(); ++i)
        if (List_->List(i) == token) {
          List_->setSelected(i, true);
          named.insert(i);
          break;
        }
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (!named.count(i)) List_->setSelected(i, false);
  });
}

std::string MultiList::GetSelectedOption() const {
  return Trap("Pagewell::MultiList.GetSelectedOption", Pass::WithHelp, [&] {
    std::string r;
    // The separator is the one Tokens splits at, so SetSelectedOption can read the result back. An
    // entry that itself contains "|" would come back as several tokens.
    for (int32_t i = 0; i < List_->ListCount(); ++i)
      if (List_->Selected(i)) Append(r, List_->List(i), "|");
    return r;
  });
}

void MultiList::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("Caption", ugtCaption_->Text(), "");
  WriteLayout(bag);
  WriteRows(bag, true);
}

void MultiList::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  using automation::CStr;
  Painting guard(*this);
  ugtCaption_->setText(CStr(bag.ReadProperty("Caption", "")));
  ReadLayout(bag);
  // A colour absent from the bag keeps its present value, as the default is read from the control
  // itself.
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(BackColor())))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(ForeColor())))));
  ReadRows(bag);
}

const automation::MemberTable& MultiList::Members() const {
  static const automation::MemberTable table = ListMembers<MultiList>(0x60030014, 0x60030013);
  return table;
}

}  // namespace pagewell
