// What the one-choice and the many-choice lists share: a frame with the
// caption in a rich label over its top edge and a list box inside, an action
// list for every row, the actions given before the first row, the stored
// sizes and the head of the member table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/Frame.h"
#include "forms/ListBox.h"
#include "forms/Members.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/InputControl.h"
#include "inputcontrols/MemberRuns.h"

// Declares what each list defines its own way: its constructor, the
// caption, selection and row members, the user control's handlers and its
// Paint. Leaves the class in its private section.
#define PAGEWELL_FRAMED_LIST_KIND(Kind)                               \
 public:                                                              \
  Kind();                                                             \
  int16_t CtlID() const override { return int16_t(ControlID::Kind); } \
  void setCaption(const std::string& text) override;                  \
  void setSelected(const std::string& value) override;                \
  void AddItem(const std::string& vNewData) override;                 \
  void RemoveItem(int16_t idx);                                       \
  void SetSelectedOption(const std::string& vItem);                   \
  std::string GetSelectedOption() const;                              \
                                                                      \
  PAGEWELL_KIND_HANDLERS                                              \
                                                                      \
 private:                                                             \
  void Paint();                                                       \
  void FitRows() override;

namespace pagewell {

class FramedList : public InputControl {
 public:
  // Every shared member raises under "Pagewell::<className>.<member>",
  // passing the help on or not as pass says; the Action property's member is
  // spelt as actionMember ("Action" or "action").
  FramedList(std::string className, Pass pass, std::string actionMember)
      : InputControl(std::move(className)), pass_(pass), actionMember_(std::move(actionMember)) {}

  void setBackColor(forms::OleColor v);
  void setForeColor(forms::OleColor v);
  int16_t ElementHeight() const { return mintElementHeight; }
  void setElementHeight(int16_t v);
  int16_t ElementWidth() const { return mintElementWidth; }
  void setElementWidth(int16_t v);
  int32_t Bottom() const { return BottomOf(*List_); }
  int32_t Right() const { return RightOf(*List_); }
  std::string Caption() const { return ugtCaption_->Text(); }
  // The current row's text (the row with the focus).
  std::string Selected() const { return List_->Text(); }
  int32_t ItemCount() const { return List_->ListCount(); }
  bool Show() const { return List_->ListCount() > 0; }
  bool IsEmpty() const;
  // An idx outside the rows reads and stores nothing and is set to the last
  // row's position.
  std::string Action(int16_t& idx);
  void setAction(int16_t& idx, const std::string& text);
  virtual void setCaption(const std::string& text) = 0;
  virtual void setSelected(const std::string& value) = 0;
  virtual void AddItem(const std::string& vNewData) = 0;

  // The list emptied with its caption, rows, actions and scroll extent.
  void Clear();
  void AddOption(const std::string& vData);
  // Adds to the last row's actions, or to the general ones before any row.
  void AddAction(const std::string& vData);
  void AddCaption(const std::string& s) { setCaption(s); }
  void SetCaption(const std::string& s) { setCaption(s); }
  // The general actions, then those of the chosen rows.
  std::string GetSelectedAction();

  forms::Frame& FrameBox() const { return *frame_; }
  forms::ListBox& ListBox() const { return *List_; }
  glowtag::UGlowtag& CaptionLabel() const { return *ugtCaption_; }

  // How many times its designed height the page shows (1 as designed): the
  // list's fixed heights grow and shrink with it, so that a larger page
  // shows more rows. Setting it gives the list the height its rows take at
  // that scale, as adding them did.
  float RowScale() const { return rowScale_; }
  void setRowScale(float scale);

 protected:
  // The member table of kind T: the same in both lists but for the dispatch
  // ids of AddCaption and AddHelp.
  template <class T>
  automation::MemberTable ListMembers(automation::DispId addCaption, automation::DispId addHelp) const;

  // The action table at row count + 1 positions; false when idx lies
  // outside it (idx is then moved to the last row).
  bool ActionSlot(int16_t& idx);
  // The bodies the kinds run under their own error sources: the actions of
  // row idx (nothing outside the rows), an action added to them (to the
  // general actions before the first row), the general actions and those
  // of the chosen rows, and the rows' state emptied after a Clear.
  std::string RowAction(int16_t& idx);
  void AppendRowAction(int16_t& idx, const std::string& text);
  std::string SelectedRowActions();
  void ResetRows();

  // The caption shown on the frame, in every tooltip, the control widened to
  // it; and the caption fitted over the frame's top edge after a resize.
  void ShowListCaption(const std::string& text);
  void FitCaption();

  // The stored sizes, the current row's text and the colours, written after
  // the caption; the sizes and the current row read back after it.
  void WriteLayout(forms::PropertyBag& bag);
  void ReadLayout(forms::PropertyBag& bag);
  // Each row's text and actions, as "ListItem<i>" and "Action<i>": all texts
  // first, or each row's pair together when interleaved.
  void WriteRows(forms::PropertyBag& bag, bool interleaved);
  void ReadRows(forms::PropertyBag& bag);

  // The list box's height for the rows it holds, and the bounds of the
  // control's height, at the row scale.
  float RowsHeight() const { return (List_->ListCount() < 6 ? 1035.0f : 1620.0f) * rowScale_; }
  float LowestHeight() const { return 1335 * rowScale_; }
  float HighestHeight() const { return 1920 * rowScale_; }
  // Gives the list box RowsHeight and the control the height around it.
  virtual void FitRows() = 0;

  std::shared_ptr<forms::Frame> frame_;
  std::shared_ptr<forms::ListBox> List_;
  std::shared_ptr<glowtag::UGlowtag> ugtCaption_;
  int16_t mintElementHeight = 1;
  int16_t mintElementWidth = 0;
  std::vector<std::string> mstrItemActions;
  bool mblnHasItems = false;
  const Pass pass_;

 private:
  std::string ActionSource(const char* accessor) const;
  const std::string actionMember_;
  float rowScale_ = 1;
};

template <class T>
automation::MemberTable FramedList::ListMembers(automation::DispId addCaption, automation::DispId addHelp) const {
  using automation::Arg;
  using automation::Args;
  using automation::CInt;
  using automation::CLng;
  using automation::CStr;
  using automation::Variant;
  forms::Members<T> m;
  AddKindHead(m, 0x6803000D);
  m.prop(
       "ElementHeight", 0x6803000A, [](T& c) { return c.ElementHeight(); },
       [](T& c, const Variant& v) { c.setElementHeight(CInt(v)); })
      .prop(
          "ElementWidth", 0x68030009, [](T& c) { return c.ElementWidth(); },
          [](T& c, const Variant& v) { c.setElementWidth(CInt(v)); })
      .readonly("Bottom", 0x68030008, [](T& c) { return c.Bottom(); })
      .readonly("Right", 0x68030007, [](T& c) { return c.Right(); })
      .prop(
          "Caption", 0x68030006, [](T& c) { return c.Caption(); },
          [](T& c, const Variant& v) { c.setCaption(CStr(v)); })
      .readonly("DesiredWidth", 0x68030005, [](T& c) { return c.DesiredWidth(); })
      .prop(
          "Selected", 0x68030004, [](T& c) { return c.Selected(); },
          [](T& c, const Variant& v) { c.setSelected(CStr(v)); })
      .readonly("IsEmpty", 0x68030003, [](T& c) { return c.IsEmpty(); })
      .readonly("ItemCount", 0x68030002, [](T& c) { return c.ItemCount(); })
      .indexed(
          "Action", 0x68030001,
          [](T& c, Args& a) {
            int16_t idx = CInt(Arg(a, 0));
            std::string r = c.Action(idx);
            a[0] = Variant(idx);
            return r;
          },
          [](T& c, Args& a) {
            int16_t idx = CInt(Arg(a, 0));
            c.setAction(idx, CStr(Arg(a, a.size() - 1)));
            a[0] = Variant(idx);
          })
      .readonly("Show", 0x68030000, [](T& c) { return c.Show(); })
      .sub("AddItem", 0x6003000E, [](T& c, Args& a) { c.AddItem(CStr(Arg(a, 0))); })
      .sub("RemoveItem", 0x6003000F, [](T& c, Args& a) { c.RemoveItem(CInt(Arg(a, 0))); });
  AddClearAndAddMembers(m);
  m.sub("AddCaption", addCaption, [](T& c, Args& a) {
     c.AddCaption(CStr(Arg(a, 0)));
   }).sub("AddHelp", addHelp, [](T& c, Args& a) { c.AddHelp(CStr(Arg(a, 0))); });
  AddSelectionMembers(m);
  return m.inherit(forms::UserControl::Members()).build();
}

}  // namespace pagewell
