// A label whose text carries inline markup: <B>, <I> and <U> switch bold,
// italic and underline on, </B>, </I> and </U> off. The text is kept as
// styled runs and drawn run by run on one line (cut with an ellipsis) or
// word-wrapped over several, inside four margins in pixels, with an
// optional single border and an auto-size that fits the control to its text.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/Dispatch.h"
#include "forms/UserControl.h"

namespace glowtag {

// One styled piece of the text.
struct TextRun {
  std::string Text;  // without markup
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  // Filled by the multi-line layout: element n - 1 is the width in pixels
  // of the first n characters.
  std::vector<int32_t> Extents;
};

class UGlowtag : public forms::UserControl {
 public:
  // Dispatch ids of the members, as callers use them.
  enum : automation::DispId {
    dispidBorder = 0x68030000,
    dispidTabStop = 0x68030001,
    dispidFont = 0x68030002,
    dispidForeColor = 0x68030003,
    dispidBackColor = 0x68030004,
    dispidText = 0x68030005,
    dispidAutoSize = 0x68030006,
    dispidMultiLine = 0x68030007,
    dispidBottomMargin = 0x68030008,
    dispidTopMargin = 0x68030009,
    dispidRightMargin = 0x6803000A,
    dispidLeftMargin = 0x6803000B,
    dispidRefresh = 0x6003000C,
  };
  // Pixels of the border are counted as this many twips in an auto-size.
  static constexpr float kBorderTwips = 60;
  static constexpr uint32_t kSingleLineFormat = 0x88E0;  // single line, tabs, no prefix, end ellipsis
  static constexpr uint32_t kMultiLineFormat = 0x28C0;   // tabs, no prefix, edit-control breaking

  UGlowtag();

  // Draws now; does nothing while a layout or a load is under way.
  void Refresh() override;

  int16_t LeftMargin() const { return mLeftMargin; }
  void setLeftMargin(int16_t v);
  int16_t RightMargin() const { return mRightMargin; }
  void setRightMargin(int16_t v);
  int16_t TopMargin() const { return mTopMargin; }
  void setTopMargin(int16_t v);
  int16_t BottomMargin() const { return mBottomMargin; }
  void setBottomMargin(int16_t v);
  bool MultiLine() const { return mMultiLine; }
  void setMultiLine(bool v);
  bool AutoSize() const { return mAutoSize; }
  void setAutoSize(bool v);
  // The text as given, markup included.
  const std::string& Text() const { return mText; }
  void setText(std::string v);
  forms::OleColor BackColor() const { return forms::UserControl::BackColor(); }
  void setBackColor(forms::OleColor v);
  forms::OleColor ForeColor() const { return forms::UserControl::ForeColor(); }
  void setForeColor(forms::OleColor v);
  std::shared_ptr<forms::Font> Font() const { return forms::UserControl::Font(); }
  void setFont(const forms::Font& f);
  // Blanks that one tab becomes when the text is next assigned.
  int16_t TabStop() const { return HiWord(mTabWord); }
  void setTabStop(int16_t v);
  // A fixed single border.
  bool Border() const { return BorderStyle() == 1; }
  void setBorder(bool v);

  // The styled runs of the text; never empty.
  const std::vector<TextRun>& Runs() const { return mRuns; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "UGlowtag"; }

 protected:
  void UserControl_Initialize() override;
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(forms::PropertyBag& bag) override;
  void UserControl_WriteProperties(forms::PropertyBag& bag) override;
  void UserControl_Resize() override;
  void UserControl_Paint() override;
  void UserControl_Click() override { Click(); }
  void UserControl_DblClick() override { DblClick(); }
  void UserControl_MouseDown(int16_t button, int16_t shift, float x, float y) override {
    MouseDown(button, shift, x, y);
  }
  void UserControl_MouseMove(int16_t button, int16_t shift, float x, float y) override {
    MouseMove(button, shift, x, y);
  }
  void UserControl_MouseUp(int16_t button, int16_t shift, float x, float y) override { MouseUp(button, shift, x, y); }

 private:
  using Characters = std::span<const std::string_view>;

  // Auto-size, redraw and tell the container, after a property changed.
  void AfterLet(const char* name);
  // Stores a field, then the same.
  template <class V>
  void LetField(V& field, V value, const char* name);
  void Draw();
  void AutoSizeSingleLine();
  void DrawSingleLine();
  void DrawMultiLine(bool mayRepeat = true);
  int32_t GetCharWidth() const;
  // The last break character of text at or before pos (both counted from
  // 1), 0 when there is none.
  static int32_t FindBreakBefore(Characters text, int32_t pos);
  void ParseMarkup();
  void InheritRunStyle(size_t n);
  static int16_t HiWord(int32_t value);
  static void SetHiWord(int32_t& value, int16_t word);

  // Selects the run's styles into the surface's font.
  void SelectRunFont(const TextRun& run);
  // The client rectangle less the margins.
  gdi::Rect MarginBox();
  float BorderTwips() const { return Border() ? kBorderTwips : 0.0f; }

  std::string mText;
  int32_t mTabWord = 0;
  std::vector<TextRun> mRuns;
  bool mMultiLine = false;
  bool mAutoSize = false;
  int16_t mRightMargin = 0;
  int16_t mLeftMargin = 0;
  int16_t mTopMargin = 0;
  int16_t mBottomMargin = 0;
  bool mDrawing = false;
};

}  // namespace glowtag
