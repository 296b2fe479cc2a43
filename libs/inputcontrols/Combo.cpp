/*
 * Shows list-only combo boxes in rows with captions beside them, and gathers the actions of the
 * chosen entries. AddOption and AddAction work on the last row, so a page is built in order:
 * field, entry, then that entry's action. Entry actions sit in mActions, keyed by field and entry
 * index, while mstrAction takes those that arrive before any entry. AddItem and setCaption keep
 * the widths the layout reads, and Paint can skip the layout when none of its inputs has changed.
 */
#include "inputcontrols/Combo.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/MemberRuns.h"
#include "inputcontrols/SharedSubs.h"

namespace pagewell {

using automation::Variant;

namespace {

constexpr float kFirstWidth = 2600;

// A list-only combo box on a white background, as placed at design time.
std::shared_ptr<forms::ComboBox> NewListField() {
  auto c = std::make_shared<forms::ComboBox>();
  c->setName("Combo");
  c->setStyle(2);
  c->setBackColor(0xFFFFFF);
  c->setForeColor(forms::vbWindowText);
  c->setHeight(315);  // the platform's height of one line
  return c;
}

}  // namespace

Combo::Combo() : CaptionedFields("Combo", NewListField(), NewCaptionLabel("ugtCaption", 0, 0, 884, 255), 0) {
  Move(0, 0, 2600, 365);
  fields_.OnLoad = [](forms::ComboBox& c) {
    c.Clear();
    c.setToolTipText("");
  };
  UserControl_Initialize();
}

void Combo::UserControl_Initialize() {
  Trap("Pagewell::Combo.UserControl_Initialize", Pass::Plain, [&] {
    {
      Painting guard(*this);
      mintCaptionWidth = 0;
      mintUpper = 0;
      mintActionCount = 0;
      mblnRecordUsed = false;
      mintElementHeight = 255;
      setWidth(kFirstWidth);
      ugtCaption_(0).setVisible(false);
      ugtCaption_(0).Move(0, 0);
      fields_(0).Move(0, 0, Width());
      mblnItemAdded = false;
      mstrAction.clear();
      mlngDesiredWidth = 2600;
    }
    Paint();
  });
}

Combo::Layout Combo::LayoutNow() const {
  // Values go in by position, so a new member of Layout or Row needs its value at the same place
  // here.
  Layout l{Width(),
           Height(),
           mintCaptionWidth,
           mintFieldWidth,
           mintMaxItemWidth,
           mintMaxCaptionWidth,
           Font()->Spec(),
           ugtCaption_(0).ToolTipText(),
           {}};
  l.rows.reserve(size_t(mintUpper) + 1);
  for (int16_t i = 0; i <= mintUpper; ++i) {
    const forms::ComboBox& f = fields_(i);
    const glowtag::UGlowtag& c = ugtCaption_(i);
    l.rows.push_back(
        {f.Left(), f.Top(), f.Width(), f.Height(), c.Left(), c.Top(), c.Width(), c.Height(), c.Text(), c.AutoSize()});
  }
  return l;
}

void Combo::Paint(bool keepSameLayout) {
  Trap("Pagewell::Combo.Paint", Pass::Plain, [&] {
    if (mblnPainting) return;
    // Laying out what stands as the last Paint left it would move nothing
    // and draw the captions as they are.
    if (keepSameLayout && mLaidOut && *mLaidOut == LayoutNow()) {
      forms::UserControl::Refresh();
      return;
    }
    mLaidOut.reset();
    // 305 a field is the starting element height of 255 plus a gap of 50; three fields give 3 *
    // 305 + 50 = 965.
    setHeight(Int(Int(ArrayCount() * 305) + 50));
    forms::UserControl::Refresh();
    // Taken last, so it holds the sizes the steps above leave. An earlier snapshot could differ
    // from the finished layout and defeat the comparison next time.
    mLaidOut = LayoutNow();
  });
}

// With a control of 2600 and a caption column of 1200, 1400 is left: a widest entry of 1500 sets
// the field column, one of 1300 leaves it at mintFieldWidth. As a callback, the choice uses the
// widths standing when ResizeColumns asks.
void Combo::UserControl_Resize() {
  // A field column narrower than the widest entry takes that entry's width.
  ResizeColumns([&] { return mintMaxItemWidth > Width() - CaptionWidth() ? mintMaxItemWidth : mintFieldWidth; }, false);
}

void Combo::setElementHeight(int16_t v) {
  Trap("Pagewell::Combo.ElementHeight(Let)", Pass::Plain, [&] {
    if (v == 0) v = 255;
    for (int16_t i = 0; i <= mintUpper; ++i) {
      // Each top builds on the one set a round earlier, so the loop must run upwards. With v = 300
      // and field 0 at 0, fields 1 and 2 land at 350 and 700.
      if (i > 0) fields_(i).setTop(fields_(i - 1).Top() + v + 50);
      setHeight(v + fields_(i).Top());
    }
    mintElementHeight = v;
    Paint();
    PropertyChanged("ElementHeight");
  });
}

void Combo::setElementWidth(int16_t v) {
  if (v == 0) v = 2600;
  for (int16_t i = 0; i <= mintUpper; ++i) {
    setWidth(v);
    glowtag::UGlowtag& label = ugtCaption_(i);
    label.Move(0, label.Top(), 0.66f * v);
    // Read back from the label, so the field starts at the width the label really took; v = 2600
    // asks for 1716.
    fields_(i).setLeft(label.Width());
  }
  mintElementWidth = v;
  Paint();
  PropertyChanged("ElementWidth");
}

std::string Combo::Caption(int16_t idx) const {
  return Trap("Pagewell::Combo.Caption(Get)", Pass::WithHelp, [&] { return ugtCaption_(idx).Text(); });
}

void Combo::setCaption(int16_t idx, const std::string& text) {
  Trap("Pagewell::Combo.Caption(Let)", Pass::WithHelp, [&] {
    // An empty text leaves the old caption standing, which is why Clear empties the label's text
    // and tooltip directly.
    if (text.empty()) return;
    glowtag::UGlowtag& label = ugtCaption_(idx);
    ShowCaption(label, text);
    label.setToolTipText(text);
    label.setVisible(true);
    // Both widths only grow here, so a short caption cannot narrow the column for other rows;
    // Clear puts them back to 0. A label 900 wide gives 900 and 1150.
    if (label.Width() > mintMaxCaptionWidth) mintMaxCaptionWidth = Int(label.Width());
    if (label.Width() + 250 > mintCaptionWidth) mintCaptionWidth = Int(label.Width() + 250);
    setWidth(label.Width() + label.Left() + fields_(idx).Width());
    mlngDesiredWidth = Lng(Width());
    Paint();
  });
}

// Resizing mActions keeps the records in use, which end at index mintActionCount. Three fields, 6
// records and a count of 5 give max(3, min(6, 6)) = 6; one record and a count of 0 give 3, padding
// that setAction trims again.
void Combo::setArrayCount(int16_t n) {
  SetFieldCount(
      n,
      [&](forms::ComboBox&, glowtag::UGlowtag& label, int16_t i) {
        // Placed from the label above, so i must be at least 1. The 0.34 share of a 2600 control
        // is 884, the width label 0 is created with.
        label.Move(0, ugtCaption_(i - 1).Top() + mintElementHeight + 50, 0.34f * Width(), mintElementHeight);
      },
      [&] {
        // One record a field at least; the records of entries stay.
        mActions.resize(std::max(size_t(mintUpper) + 1, std::min(mActions.size(), size_t(mintActionCount) + 1)));
        Paint();
      });
}

bool Combo::IsEmpty() const {
  return Trap("Pagewell::Combo.IsEmpty", Pass::WithHelp, [&] { return fields_(0).ListCount() == 0; });
}

std::string Combo::Selected(int16_t idx) const {
  return Trap("Pagewell::Combo.Selected(Get)", Pass::Plain, [&] { return fields_(idx).Text(); });
}

void Combo::ChooseEqual(forms::ComboBox& list, const std::string& text) {
  for (int32_t i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == text) list.setListIndex(i);
}

void Combo::setSelected(int16_t idx, const std::string& text) {
  Trap("Pagewell::Combo.Selected(Let)", Pass::Plain, [&] { ChooseEqual(fields_(idx), text); });
}

std::string Combo::Action(int16_t idx, int16_t idxItem) const {
  return Trap("Pagewell::Combo.action(Get)", Pass::Plain, [&] {
    std::string found;
    // Records past the end of the array count as absent.
    const size_t last = std::min(size_t(std::max<int16_t>(mintActionCount, 0)) + 1, mActions.size());
    // There is no break, so the later of two records with the same key wins. At a count of 0,
    // record 0 is still read.
    for (size_t i = 0; i < last; ++i)
      if (mActions[i].idx == idx && mActions[i].idxItem == idxItem) found = mActions[i].strAction;
    return found;
  });
}

void Combo::setAction(int16_t idx, int16_t idxItem, const std::string& text) {
  Trap("Pagewell::Combo.action(Let)", Pass::Plain, [&] {
    mActions.resize(size_t(mintActionCount) + 1);
    // Without an entry there is nothing to key by: the text joins the general action and both
    // indexes go unused.
    if (!mblnItemAdded) {
      Append(mstrAction, text);
      return;
    }
    bool found = false;
    for (ItemAction& r : mActions)
      if (r.idx == idx && r.idxItem == idxItem) {
        Append(r.strAction, text);
        found = true;
        break;
      }
    if (!found) {
      // Record 0 exists from the start, so the first new key overwrites it and only later ones
      // raise the count: keys (0, 1) and (0, 2) land in records 0 and 1. Key (0, 0) already
      // matches a blank record in the loop above.
      if (mblnRecordUsed) {
        mintActionCount = Int(mintActionCount + 1);
        mActions.resize(size_t(mintActionCount) + 1);
      }
      mActions[size_t(mintActionCount)] = ItemAction{idx, idxItem, text};
    }
    mblnRecordUsed = true;
  });
}

void Combo::setForeColor(forms::OleColor v) {
  forms::UserControl::setForeColor(v);
  ugtCaption_(0).setForeColor(v);
  PropertyChanged("ForeColor");
}

void Combo::setBackColor(forms::OleColor v) {
  forms::UserControl::setBackColor(v);
  ugtCaption_(0).setBackColor(v);
  PropertyChanged("BackColor");
}

void Combo::Clear() {
  Trap("Pagewell::Combo.Clear", Pass::Plain, [&] {
    setArrayCount(1);
    forms::ComboBox& list = fields_(0);
    list.Clear();
    // The control starts the next page at its first width: a caption widens
    // it by the label's width, and from the width the last page's layout left
    // it would grow on every page.
    setWidth(kFirstWidth);
    // setCaption adds field and label widths, so the field must return to 2600 too: a 900 label
    // then gives 3500 on each page.
    list.Move(0, list.Top(), Width());
    list.setToolTipText("");
    setCaption(0, "");
    mintActionCount = 0;
    mActions.assign(1, ItemAction{});
    ugtCaption_(0).setText("");
    ugtCaption_(0).setToolTipText("");
    mintCaptionWidth = 0;
    mintFieldWidth = 0;
    mintMaxItemWidth = 0;
    mblnItemAdded = false;
    mstrAction.clear();
    mlngDesiredWidth = 2600;
    mintMaxCaptionWidth = 0;
    Paint();
  });
}

void Combo::AddItem(int16_t idx, const std::string& vNewData) {
  Trap("Pagewell::Combo.AddItem", Pass::WithHelp, [&] {
    forms::ComboBox& list = fields_(idx);
    // The entry needs its text width plus 300: a 2500 text needs 2800 and widens a 2600 box, a
    // 1500 text needs 1800 and does not.
    const int16_t w = Int(TextWidthTwips(*hDC(), vNewData));
    const int16_t wide = Int(w + 300);
    if (wide > list.Width()) {
      list.setWidth(wide);
      if (mintFieldWidth < list.Width()) mintFieldWidth = Int(list.Width());
    }
    // True for an empty list and for a blank first entry, which is replaced: adding a blank and
    // then "Yes" leaves one entry.
    if (list.List(0).empty()) {
      // The first entry of a list box is chosen from the start.
      if (list.ListCount() == 0) list.AddItem(vNewData);
      else list.setList(0, vNewData);
      list.setListIndex(0);
      mblnItemAdded = true;
      return;
    }
    list.AddItem(vNewData);
    // Must precede Paint, which compares this width with the last layout; a new widest entry thus
    // forces a full layout.
    if (mintMaxItemWidth < wide) mintMaxItemWidth = wide;
    mblnItemAdded = true;
    // An entry no wider than those before changes nothing the layout reads.
    Paint(true);
  });
}

int16_t Combo::ItemCount(int16_t idx) const {
  return Trap("Pagewell::Combo.ItemCount", Pass::WithHelp, [&] { return Int(fields_(idx).ListCount()); });
}

void Combo::AddOption(const std::string& vData) {
  Trap("Pagewell::Combo.AddOption", Pass::WithHelp, [&] { AddItem(mintUpper, vData); });
}

// Keys the action to the newest entry of the last field: after three entries the item index is 2,
// in an empty field -1.
void Combo::AddAction(const std::string& vData) {
  Trap("Pagewell::Combo.AddAction", Pass::WithHelp,
       [&] { setAction(mintUpper, Int(ItemCount(mintUpper) - 1), vData); });
}

void Combo::SetSelectedOption(const std::string& strItem) {
  Trap("Pagewell::Combo.SetSelectedOption", Pass::WithHelp, [&] {
    for (int16_t i = 0; i <= mintUpper; ++i) ChooseEqual(fields_(i), strItem);
  });
}

std::string Combo::GetSelectedOption() const {
  return Trap("Pagewell::Combo.GetSelectedOption", Pass::Plain, [&] { return FieldTexts(); });
}

std::string Combo::GetSelectedAction() const {
  return Trap("Pagewell::Combo.GetSelectedAction", Pass::Plain, [&] {
    std::string l;
    // ListIndex is matched against the item index AddAction stored, so each field adds the actions
    // of its chosen entry alone.
    for (int16_t i = 0; i <= mintUpper; ++i) Append(l, Action(i, Int(fields_(i).ListIndex())));
    return JoinActions(mstrAction, l);
  });
}

void Combo::UserControl_WriteProperties(forms::PropertyBag& bag) {
  bag.WriteProperty("ArrayCount", ArrayCount(), int16_t(1));
  bag.WriteProperty("ElementHeight", ElementHeight(), int16_t(255));
  WriteSize(bag);
  bag.WriteProperty("BackColor", int32_t(BackColor()));
  bag.WriteProperty("ForeColor", int32_t(ForeColor()));
}

void Combo::UserControl_ReadProperties(forms::PropertyBag& bag) {
  using automation::CLng;
  Painting guard(*this);
  // Fields a read starts over from: element 0 alone.
  ReadArraySizes(
      *this, bag, ugtCaption_, fields_, fields_.UBound(), mintUpper, [&] { return fields_(0).Height(); },
      [&] { return fields_(0).Width(); });
  setBackColor(forms::OleColor(CLng(bag.ReadProperty("BackColor", int32_t(BackColor())))));
  setForeColor(forms::OleColor(CLng(bag.ReadProperty("ForeColor", int32_t(ForeColor())))));
}

const automation::MemberTable& Combo::Members() const {
  using namespace member_args;
  using T = Combo;
  // An index is the first argument unless i says otherwise, and an assigned value is the last:
  // setting Action with 1, 2 and a text means field 1, entry 2.
  auto idx = [](Args& a, size_t i = 0) { return CInt(Arg(a, i)); };
  auto value = [](Args& a) { return CStr(Arg(a, a.size() - 1)); };
  // The table outlives this call, so its handlers copy idx and value; captured by reference, they
  // would dangle. One table serves every Combo, hence the work on c.
  static const automation::MemberTable table = [=, this] {
    forms::Members<T> m;
    m.readonly("CtlID", 0x6803000F, [](T& c) { return c.CtlID(); });
    AddElementHeight(m, 0x6803000E);
    AddElementWidth(m, 0x6803000D);
    AddIndexedCaption(m, 0x6803000C);
    m.readonly("DesiredWidth", 0x6803000B, [](T& c) { return c.DesiredWidth(); });
    AddColumnWidths(m, 0x6803000A);
    AddElementEdges(m, 0x68030008);
    AddArrayCount(m, 0x68030006);
    m.readonly("IsEmpty", 0x68030005, [](T& c) { return c.IsEmpty(); })
        .indexed(
            "Selected", 0x68030004, [=](T& c, Args& a) { return c.Selected(idx(a)); },
            [=](T& c, Args& a) { c.setSelected(idx(a), value(a)); })
        .indexed(
            "Action", 0x68030003, [=](T& c, Args& a) { return c.Action(idx(a), idx(a, 1)); },
            [=](T& c, Args& a) { c.setAction(idx(a), idx(a, 1), value(a)); });
    AddColoursAndShow(m);
    m.sub("Clear", 0x60030010, [](T& c, Args&) { c.Clear(); })
        .sub("AddItem", 0x60030011, [=](T& c, Args& a) { c.AddItem(idx(a), CStr(Arg(a, 1))); })
        .function("ItemCount", 0x60030012, [=](T& c, Args& a) { return c.ItemCount(idx(a)); });
    AddOptionAndAction(m, 0x60030013);
    AddHelpAndCaption(m, 0x60030015);
    AddSelectionMembers(m, 0x60030017);
    return m.inherit(forms::UserControl::Members()).build();
  }();
  return table;
}

}  // namespace pagewell
