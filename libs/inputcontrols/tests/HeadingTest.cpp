// The page heading and its read-only lists: the column of paragraphs and
// lists, its layout passes, its scroll bar and its members by dispatch id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Fixture.h"
#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "forms/TextMetrics.h"
#include "gdi/TextMetrics.h"
#include "inputcontrols/DispListBox.h"
#include "inputcontrols/Heading.h"

using automation::Variant;
using pagewell::Heading;
using pagewell::ItemType;

namespace {

// The fixed metric with lines 17 pixels (255 twips) high.
class TallLines : public gdi::FixedTextMetrics {
 public:
  int32_t Height(const gdi::Font&) const override { return 17; }
};

class HeadingTest : public ::testing::Test {
 protected:
  // The metric is set through a free function, outside any heading, so it must be in place before
  // a test body builds one. TearDown withdraws it; otherwise tests without this fixture would
  // measure with 17-pixel lines.
  void SetUp() override { forms::SetTextMetrics(std::make_shared<TallLines>()); }
  void TearDown() override { forms::SetTextMetrics(nullptr); }
};

std::shared_ptr<Heading> NewHeading(float width, float height) {
  auto h = std::make_shared<Heading>();
  h->Move(0, 0, width, height);
  return h;
}

}  // namespace

TEST_F(HeadingTest, ParagraphsAndAListStackAsTheWorkedExampleSays) {
  auto h = NewHeading(6000, 3000);
  EXPECT_EQ(h->ScrollArea().Width(), 5900);
  EXPECT_EQ(h->AddText("First line"), 0);
  h->AddList();
  for (const char* line : {"one", "two", "three", "four"}) h->AddItem(line);
  // The list has closed paragraph 0, so this text opens paragraph 1 instead of joining the first.
  EXPECT_EQ(h->AddText("Second line"), 1);
  // The first label ends at 50 + 255 = 305 and the list starts 250 lower, at 555. The next item
  // begins 50 above the list's bottom, 555 + 1530 - 50 = 2035; its 255 and a closing 200 give
  // 2490. That is under 3000, so the bar stays hidden.
  EXPECT_EQ(h->Reposition(), 2490);
  h->ResetScrollBar();
  EXPECT_FALSE(h->ScrollBar().Visible());

  const auto& first = h->Label(0);
  EXPECT_EQ(first.Left(), 100);
  EXPECT_EQ(first.Top(), 50);
  EXPECT_EQ(first.Width(), 5800);
  EXPECT_EQ(first.Height(), 255);
  const auto& list = h->DispListAt(0);
  // The list takes 4800 of the 6000 and is centred: (6000 - 4800) / 2 = 600.
  EXPECT_EQ(list.Left(), 600);
  EXPECT_EQ(list.Top(), 555);
  EXPECT_EQ(list.Width(), 4800);
  EXPECT_EQ(list.Height(), 1530);
  EXPECT_EQ(h->Label(1).Left(), 100);
  EXPECT_EQ(h->Label(1).Top(), 2035);
  EXPECT_EQ(h->TotalHeight(), 2490);
  // Items number paragraphs and lists together, so text, list, text end at 2, while labels and
  // lists each count from 0 on their own.
  ASSERT_EQ(h->LastItem(), 2);
  EXPECT_EQ(h->Items()[1].Type, ItemType::List);
  EXPECT_FALSE(h->Blank());
}

TEST_F(HeadingTest, PiecesWithoutAListBetweenThemMakeOneParagraph) {
  auto h = NewHeading(4000, 3000);
  EXPECT_EQ(h->AddText("A"), 0);
  EXPECT_EQ(h->AddText("B"), 0);
  EXPECT_EQ(h->Caption(0), "AB");
  EXPECT_EQ(h->LastItem(), 0);
  EXPECT_EQ(h->LastText(), 0);
  EXPECT_EQ(automation::CStr(h->Get("Caption", int16_t(0))), "AB");
}

TEST_F(HeadingTest, ClearingLeavesABlankHeading) {
  auto h = NewHeading(4000, 3000);
  EXPECT_TRUE(h->Blank());
  // An empty text still makes paragraph 0 but adds no height, and a column without height gets no
  // margins either, so both results are 0.
  EXPECT_EQ(h->AddText(""), 0);
  EXPECT_EQ(h->Position(), 0);
  EXPECT_EQ(h->Reposition(), 0);
  h->AddText("Intro");
  h->AddList();
  h->AddListItem(0, "a");
  h->AddText("More");
  h->AddList();
  h->AddListItem(1, "b");
  EXPECT_EQ(h->LastList(), 1);
  h->Clear();
  EXPECT_TRUE(h->Blank());
  EXPECT_EQ(h->LastItem(), -1);
  EXPECT_EQ(h->TotalHeight(), 0);
  // Label 0 survives the clearing hidden and list 0 survives it empty, while label 1 is gone and
  // asking for it raises 340.
  EXPECT_FALSE(h->Label(0).Visible());
  EXPECT_TRUE(h->DispListAt(0).IsEmpty());
  EXPECT_FALSE(h->ScrollBar().Visible());
  EXPECT_EQ(pagewell_test::ErrorOf([&] { h->Label(1); }).Number(), 340);
  // With LastItem at -1 there is no item to lay out again, and the call fails with 9, subscript
  // out of range.
  EXPECT_EQ(pagewell_test::ErrorOf([&] { h->ResizeLast(); }).Number(), 9);
}

TEST_F(HeadingTest, ListsAreAsHighAsTheHeadingAllowsAndCentred) {
  struct Case {
    float height;
    float listHeight;
  };
  // The usual 1530 does not fit a heading 1200 high, so the list is held to 1000. Height and width
  // are right as soon as the lines are in; the left edge, (4000 - 3200) / 2 = 400, needs
  // Reposition.
  for (const Case& c : {Case{4000, 1530}, Case{1200, 1000}}) {
    auto h = NewHeading(4000, c.height);
    h->AddList();
    for (const char* line : {"1", "2", "3", "4", "5"}) h->AddItem(line);
    EXPECT_EQ(h->DispListAt(0).Height(), c.listHeight);
    EXPECT_EQ(h->DispListAt(0).Width(), 3200);
    h->Reposition();
    EXPECT_EQ(h->DispListAt(0).Left(), 400);
  }
  // Two lists while the first is still empty both take list 0.
  auto h = NewHeading(4000, 4000);
  h->AddList();
  h->AddList();
  // The item is new but the list is not: items 0 and 1 both carry index 0.
  EXPECT_EQ(h->LastItem(), 1);
  EXPECT_EQ(h->Items()[1].Index, 0);
  EXPECT_EQ(h->LastList(), 0);
}

TEST_F(HeadingTest, AColumnTallerThanTheHeadingScrolls) {
  auto h = NewHeading(4000, 3000);
  for (int i = 0; i < 3; ++i) {
    h->AddText("Paragraph");
    h->AddList();
    for (const char* line : {"1", "2", "3", "4"}) h->AddItem(line);
  }
  h->ResetScrollBar();
  forms::ScrollBar& bar = h->ScrollBar();
  ASSERT_GT(h->TotalHeight(), 3000);
  EXPECT_TRUE(bar.Visible());
  // The range is the part of the column that does not fit, and a page of the bar is the heading's
  // full height.
  EXPECT_EQ(bar.Max(), h->TotalHeight() - 3000);
  EXPECT_EQ(bar.SmallChange(), 305);
  EXPECT_EQ(bar.LargeChange(), 3000);
  EXPECT_EQ(h->Label(0).Width(), h->ScrollArea().Width() - 255 - 100 - 100);
  bar.UserDrag(400);
  EXPECT_EQ(h->ScrollArea().Top(), -400);

  h->setScrollBottom(true);
  // AddListItem brings the bar to the end by itself, with no ResetScrollBar call after it.
  h->AddListItem(h->LastList(), "5");
  EXPECT_EQ(bar.Value(), bar.Max());
  EXPECT_EQ(h->ScrollArea().Top(), -float(bar.Max()));
}

TEST_F(HeadingTest, AColumnFarTallerThanTheScrollRangeKeepsItsContent) {
  auto h = NewHeading(4000, 3000);
  // A paragraph and its list move the next item down by 255 + 250 + 1530 - 50 = 1985, so 25 pairs
  // come to about 49600, well past the largest 16-bit value, 32767.
  for (int i = 0; i < 25; ++i) {
    h->AddText("Paragraph");
    h->AddList();
    for (const char* line : {"1", "2", "3", "4"}) h->AddItem(line);
  }
  h->ResetScrollBar();
  const int32_t range = h->TotalHeight() - 3000;
  ASSERT_GT(range, 32767);
  EXPECT_EQ(h->LastItem(), 49);
  EXPECT_TRUE(h->ScrollBar().Visible());
  // One step of the bar now stands for more than one twip. At Max the scaled offset must still
  // equal the whole range, or the end of the column could not be reached.
  EXPECT_GT(h->ScrollScale(), 1);
  h->ScrollBar().setValue(h->ScrollBar().Max());
  EXPECT_EQ(h->ScrollArea().Top(), -float(range));
}

TEST_F(HeadingTest, MembersAnswerTheirDispatchIds) {
  auto h = NewHeading(4000, 3000);
  automation::Args text{Variant(std::string("Hello"))};
  EXPECT_EQ(automation::CInt(h->Invoke(0x6003000C, automation::MemberKind::Method, text)), 0);
  automation::Args label{Variant(int16_t(0))};
  EXPECT_EQ(automation::CStr(h->Invoke(0x68030005, automation::MemberKind::PropertyGet, label)), "Hello");
  automation::Args none;
  // This id yields an object, and the line sent through 0x6003000F afterwards lands in list 0.
  EXPECT_TRUE(h->Invoke(0x6003000D, automation::MemberKind::Method, none).IsObject());
  automation::Args line{Variant(std::string("x"))};
  h->Invoke(0x6003000F, automation::MemberKind::Method, line);
  EXPECT_EQ(h->DispListAt(0).NumLines(), 1);
  EXPECT_FALSE(automation::CBool(h->Invoke(0x68030000, automation::MemberKind::PropertyGet, none)));
  h->Let("ScrollBottom", Variant(true));
  h->Invoke(0x60030010, automation::MemberKind::Method, none);
  EXPECT_TRUE(automation::CBool(h->Get("Blank")));
}

TEST_F(HeadingTest, SavingKeepsSizeAndColours) {
  auto h = NewHeading(5000, 2000);
  h->setBackColor(0x00FFEEDD);
  forms::PropertyBag bag;
  h->Save(bag);
  Heading loaded;
  loaded.Load(bag);
  EXPECT_EQ(loaded.Width(), 5000);
  EXPECT_EQ(loaded.Height(), 2000);
  EXPECT_EQ(loaded.BackColor(), 0x00FFEEDD);
  EXPECT_EQ(loaded.ScrollArea().BackColor(), 0x00FFEEDD);
  forms::PropertyBag empty;
  Heading fresh;
  fresh.Load(empty);
  EXPECT_EQ(fresh.Width(), 3000);
  EXPECT_EQ(fresh.Height(), 4000);
}

TEST_F(HeadingTest, AListIsCentredOnlyByTheFullLayout) {
  auto h = NewHeading(4000, 4000);
  h->AddList();
  EXPECT_EQ(h->DispListAt(0).Left(), 0);
  h->Reposition();
  EXPECT_EQ(h->DispListAt(0).Left(), 400);
  // ResizeLast puts the left edge back to 0, so a centred list needs another Reposition after it.
  h->ResizeLast();
  EXPECT_EQ(h->DispListAt(0).Left(), 0);
}

TEST_F(HeadingTest, AnEmptyParagraphTakesNoRoomAndKeepsItsPlace) {
  auto h = NewHeading(6000, 5000);
  h->AddText("First");
  h->AddList();
  h->AddItem("a");
  EXPECT_EQ(h->AddText(""), 1);
  h->AddList();
  h->AddItem("b");
  // Read before the full layout, to show that Reposition leaves the top of an empty label alone.
  const float emptyTop = h->Label(1).Top();
  // 50 + 255 for the label, 250 + 1530 + 200 for each list, 200 below.
  EXPECT_EQ(h->Reposition(), 3965);
  EXPECT_EQ(h->DispListAt(1).Top(), 2285);
  EXPECT_EQ(h->Label(1).Top(), emptyTop);
  EXPECT_TRUE(h->Items()[2].Positioned);
}

TEST_F(HeadingTest, AddingALineDoesNotPaint) {
  auto h = NewHeading(4000, 3000);
  ASSERT_TRUE(h->Blank());
  h->AddList();
  h->AddItem("x");
  EXPECT_TRUE(h->Blank());
  // Unlike AddItem, AddListItem paints the heading, and that is what ends Blank.
  h->AddListItem(0, "y");
  EXPECT_FALSE(h->Blank());
}

TEST_F(HeadingTest, AResizeThatShowsTheScrollBarLaysTheColumnOutAgain) {
  auto h = NewHeading(4000, 3000);
  h->AddText("Paragraph");
  h->AddList();
  for (const char* line : {"1", "2", "3", "4"}) h->AddItem(line);
  h->ResetScrollBar();
  ASSERT_FALSE(h->ScrollBar().Visible());
  // The column needs 305 + 1730 + 200 = 2235, which fits into 3000 but not into 2000.
  h->setHeight(2000);
  EXPECT_TRUE(h->ScrollBar().Visible());
  // The scroll area narrowed by the bar, the label by the bar and 100 more.
  EXPECT_EQ(h->ScrollArea().Width(), 4000 - 255 - 100);
  // The bar's width comes off twice, once in the area's 3645 and again in the label, which gets
  // 3190. Without the bar the label has 3800.
  EXPECT_EQ(h->Label(0).Width(), 4000 - 255 - 100 - 355 - 100);
  h->setHeight(3000);
  EXPECT_FALSE(h->ScrollBar().Visible());
  EXPECT_EQ(h->Label(0).Width(), 4000 - 100 - 100);
}

TEST_F(HeadingTest, ScrollBottomOutlivesAClear) {
  auto h = NewHeading(4000, 3000);
  h->setScrollBottom(true);
  h->Clear();
  for (int i = 0; i < 3; ++i) {
    h->AddText("Paragraph");
    h->AddList();
    for (const char* line : {"1", "2", "3", "4"}) h->AddItem(line);
  }
  // The column ends with a text because AddText lays out and scrolls by itself, where AddItem
  // would leave the bar as it was.
  h->AddText("Last");
  ASSERT_TRUE(h->ScrollBar().Visible());
  EXPECT_EQ(h->ScrollBar().Value(), h->ScrollBar().Max());
}

TEST(DispListBox, KeepsNoSelectionAndScrollsToItsWidestLine) {
  pagewell::DispListBox list;
  list.Move(0, 0, 1500, 1500);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.NumLines(), 0);
  list.AddOption("a line of thirty characters...");
  list.AddOption("short");
  list.AddOption("x");
  EXPECT_EQ(list.NumLines(), 3);
  EXPECT_FALSE(list.IsEmpty());
  // 30 glyphs of 7 pixels, plus 10.
  EXPECT_EQ(list.Extent(), 220);
  EXPECT_EQ(list.lstMainBox().HorizontalExtent(), 220);
  EXPECT_EQ(list.lstMainBox().ListIndex(), -1);

  // A row the user picks is dropped at once, and an index set from code goes with the next key
  // press.
  list.lstMainBox().UserSelect(1);
  EXPECT_EQ(list.lstMainBox().ListIndex(), -1);
  EXPECT_FALSE(list.lstMainBox().Selected(1));
  list.lstMainBox().setListIndex(2);
  list.lstMainBox().UserKeyPress('a');
  EXPECT_EQ(list.lstMainBox().ListIndex(), -1);

  list.Clear();
  EXPECT_EQ(list.NumLines(), 0);
  // With no line to measure, the extent falls back to the visible width, which leaves nothing to
  // scroll sideways.
  EXPECT_EQ(list.Extent(), list.lstMainBox().ClientWidthPixels());
  EXPECT_EQ(list.lstMainBox().HorizontalExtent(), list.Extent());
  // The list box fills the control after a resize.
  list.Move(0, 0, 3000, 900);
  EXPECT_EQ(list.lstMainBox().Width(), list.ScaleWidth());
  EXPECT_EQ(automation::CInt(list.Get("NumLines")), 0);
}
