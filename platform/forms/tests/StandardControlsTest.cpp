/*
 * Exercises the form controls without a user: setters stand for changes from code, and the User
 * calls for keys, clicks and drags. Connected handlers log events, which fixes what raises an
 * event, in which order, and which value is already in place when it comes. Several controls raise
 * nothing when they are given the value they hold, and a disabled one ignores input. Sizes are
 * twips, 15 to a pixel, and rest on fixed glyph sizes, so they can be compared exactly. Refused
 * values are read as error numbers through ErrorOf.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ErrorOf.h"
#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/AeEntryBox.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/ScrollBar.h"
#include "forms/Slider.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/TextMetrics.h"
#include "forms/UpDown.h"

using namespace forms;
using automation::Variant;

TEST(TextBox, TextFromCodeRaisesChangeOnlyWhenItDiffers) {
  TextBox t;
  std::vector<std::string> seen;
  t.Change.connect([&] { seen.push_back(t.Text()); });
  t.setText("abc");
  // The same text again raises nothing; the write by name below takes effect like the setter and
  // does.
  t.setText("abc");
  t.Let("Text", "xyz");
  EXPECT_EQ(seen, (std::vector<std::string>{"abc", "xyz"}));
  EXPECT_EQ(t.SelStart(), 0);
}

TEST(TextBox, SelectionInCharacters) {
  TextBox t;
  t.setText("h\xC3\xA9llo");  // héllo
  t.setSelStart(1);
  // The accented letter is two bytes but one character, so the selection covers it and the first
  // "l".
  t.setSelLength(2);
  EXPECT_EQ(t.SelText(), "\xC3\xA9l");
  t.setSelText("E");
  EXPECT_EQ(t.Text(), "hElo");
  // The caret lands behind the inserted text, with nothing selected.
  EXPECT_EQ(t.SelStart(), 2);
  EXPECT_EQ(t.SelLength(), 0);
  t.setSelStart(99);  // cut to the text
  EXPECT_EQ(t.SelStart(), 4);
  // At the end of the text there is nothing left to select, so the length is cut to 0. Negative
  // values are refused instead of cut.
  t.setSelLength(5);
  EXPECT_EQ(t.SelLength(), 0);
  EXPECT_EQ(ErrorOf([&] { t.setSelStart(-1); }), 380);
  EXPECT_EQ(ErrorOf([&] { t.setSelLength(-1); }), 380);
}

TEST(TextBox, TypingGoesThroughKeyPressWhichMaySwallowOrChangeTheKey) {
  TextBox t;
  int changes = 0;
  t.Change.connect([&] { ++changes; });
  t.KeyPress.connect([](int16_t& k) {
    // Zero lies outside the range tested next, so a swallowed key stays swallowed.
    if (k == 'x') k = 0;                            // swallowed
    if (k >= 'a' && k <= 'z') k = int16_t(k - 32);  // upper-cased
  });
  t.UserType("axb");
  EXPECT_EQ(t.Text(), "AB");
  // One event for each character that arrives; the swallowed "x" raises none.
  EXPECT_EQ(changes, 2);
  t.UserKeyPress(vbKeyBack);
  EXPECT_EQ(t.Text(), "A");
  t.UserKeyPress(vbKeyReturn);  // single line: no new line
  EXPECT_EQ(t.Text(), "A");
}

TEST(TextBox, KeyDownMaySwallowDeleteAndMovesTheCaret) {
  TextBox t;
  t.setText("abcd");
  bool swallow = true;
  t.KeyDown.connect([&](int16_t& k, int16_t) {
    if (swallow && k == vbKeyDelete) k = 0;
  });
  // The caret is at the start after setText, so Delete would take the "a" if the handler let it
  // through.
  t.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(t.Text(), "abcd");
  swallow = false;
  t.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(t.Text(), "bcd");
  t.UserKeyDown(vbKeyEnd, 0);
  // Shift keeps the end at 4 while the caret moves left twice, which selects "cd"; typing then
  // replaces it.
  t.UserKeyDown(vbKeyLeft, vbShiftMask);
  t.UserKeyDown(vbKeyLeft, vbShiftMask);
  EXPECT_EQ(t.SelStart(), 1);
  EXPECT_EQ(t.SelText(), "cd");
  t.UserType("Z");
  EXPECT_EQ(t.Text(), "bZ");
}

// In a multi-line box the caret keys work within lines: "ab\r\n\tcdef\r\ng"
// has its lines at 0, 4 and 11.
TEST(TextBox, HomeEndUpAndDownOfAMultiLineBoxMoveWithinItsLines) {
  const struct {
    // The starting position comes first; to and length are the selection start and length expected
    // after the key.
    int32_t from;
    int16_t key, shift;
    int32_t to, length;
  } cases[] = {
      {6, vbKeyHome, 0, 4, 0},         {6, vbKeyEnd, 0, 9, 0},           {1, vbKeyEnd, 0, 2, 0},
      {12, vbKeyHome, 0, 11, 0},       {6, vbKeyHome, vbCtrlMask, 0, 0}, {6, vbKeyEnd, vbCtrlMask, 12, 0},
      {1, vbKeyDown, 0, 5, 0},         {8, vbKeyDown, 0, 12, 0},         {8, vbKeyUp, 0, 2, 0},
      {1, vbKeyUp, 0, 1, 0},           {12, vbKeyDown, 0, 12, 0},        {6, vbKeyEnd, vbShiftMask, 6, 3},
      {6, vbKeyUp, vbShiftMask, 2, 4},
  };
  for (const auto& c : cases) {
    TextBox t;
    t.setMultiLine(true);
    t.setText("ab\r\n\tcdef\r\ng");
    t.setSelStart(c.from);
    t.UserKeyDown(c.key, c.shift);
    EXPECT_EQ(t.SelStart(), c.to) << c.from << " key " << c.key << " shift " << c.shift;
    EXPECT_EQ(t.SelLength(), c.length) << c.from << " key " << c.key << " shift " << c.shift;
  }
  // TAB types a character only where the box takes it.
  for (bool takes : {false, true}) {
    TextBox t;
    t.setMultiLine(true);
    t.setAcceptsTab(takes);
    t.UserKeyPress(vbKeyTab);
    EXPECT_EQ(t.Text(), takes ? "\t" : "") << takes;
  }
  // A one-line box: Home and End go to the ends, Up and Down stay.
  TextBox line;
  line.setText("abc");
  line.setSelStart(1);
  line.UserKeyDown(vbKeyDown, 0);
  EXPECT_EQ(line.SelStart(), 1);
  line.UserKeyDown(vbKeyEnd, 0);
  EXPECT_EQ(line.SelStart(), 3);
}

TEST(TextBox, UndoPutsBackTheLastEditAndCodeClearsIt) {
  TextBox t;
  t.setText("one");
  t.setSelStart(3);
  t.UserType("!");
  EXPECT_TRUE(t.CanUndo());
  // Ctrl+Z does the same as Undo. There is one step that swaps back and forth, so undoing twice
  // brings "one!" back.
  t.UserKeyDown(vbKeyZ, vbCtrlMask);
  EXPECT_EQ(t.Text(), "one");
  t.Undo();  // undoes the undo
  EXPECT_EQ(t.Text(), "one!");
  // Text set from code drops the stored step, and Undo then changes nothing.
  t.setText("two");
  EXPECT_FALSE(t.CanUndo());
  t.Undo();
  EXPECT_EQ(t.Text(), "two");
}

TEST(TextBox, MaxLengthAndLockedLimitTypingOnly) {
  TextBox t;
  t.setMaxLength(3);
  // Characters past the third are dropped one by one; what was typed before them stays.
  t.UserType("abcdef");
  EXPECT_EQ(t.Text(), "abc");
  t.setText("longer than three");  // code is not limited
  EXPECT_EQ(t.Text(), "longer than three");
  // Locked stops both typing and Delete, although the box is still enabled.
  t.setLocked(true);
  t.UserType("x");
  t.UserKeyDown(vbKeyDelete, 0);
  EXPECT_EQ(t.Text(), "longer than three");

  TextBox m;
  m.setMultiLine(true);
  // A typed line feed is stored as CR LF.
  m.UserType("a\nb");
  EXPECT_EQ(m.Text(), "a\r\nb");
}

TEST(CheckBox, ValueFromCodeAndClicksRaiseClick) {
  CheckBox c;
  std::vector<int16_t> clicks;
  c.Click.connect([&] { clicks.push_back(c.Value()); });
  c.setValue(1);
  c.setValue(1);
  c.setValue(2);
  c.UserClick();  // a greyed box becomes checked
  c.UserClick();
  // The repeated 1 raises nothing. The user's click takes 2 to 1, and the next one takes 1 to 0.
  EXPECT_EQ(clicks, (std::vector<int16_t>{1, 2, 1, 0}));
  EXPECT_EQ(ErrorOf([&] { c.setValue(3); }), 380);
  // A click on the disabled box must leave the 0 from before.
  c.setEnabled(false);
  c.UserClick();
  EXPECT_EQ(c.Value(), 0);
}

TEST(CheckBox, TheGraphicalStyleKeepsItsPictureAndTogglesLikeABox) {
  CheckBox c;
  c.setStyle(1);
  auto picture = std::make_shared<Picture>(16, 16, std::vector<uint32_t>(256, 0xFF0000FF));
  c.setPicture(picture);
  std::vector<int16_t> clicks;
  c.Click.connect([&] { clicks.push_back(c.Value()); });
  c.UserClick();
  c.UserClick();
  c.setValue(1);  // pressed from code, as a click
  EXPECT_EQ(clicks, (std::vector<int16_t>{1, 0, 1}));
  EXPECT_EQ(ErrorOf([&] { c.setStyle(2); }), 380);
  EXPECT_EQ(automation::CInt(c.Get("Style")), 1);
  // Style and picture travel with the settings. The comparison is of pointers, so the copy shares
  // the picture and does not duplicate it.
  CheckBox copy;
  copy.CopySettingsFrom(c);
  EXPECT_EQ(copy.Style(), 1);
  EXPECT_EQ(copy.Picture(), picture);
}

TEST(OptionButton, ChoosingOneClearsItsSiblings) {
  Form f;
  auto a = f.Add<OptionButton>("a");
  auto b = f.Add<OptionButton>("b");
  int clicks = 0;
  b->Click.connect([&] { ++clicks; });
  // The two buttons share the form as their container, which makes them one group; choosing b
  // therefore clears a without a call on a.
  a->setValue(true);
  b->UserClick();
  EXPECT_FALSE(a->Value());
  EXPECT_TRUE(b->Value());
  // A click on the chosen button neither clears it nor raises Click again.
  b->UserClick();  // already chosen
  EXPECT_EQ(clicks, 1);
}

TEST(TabStrip, KeyedTabsAreAddedRemovedAndFoundByKey) {
  // Three fixed tabs, then two added at the end and taken away again.
  TabStrip t;
  t.setTabCaption(0, "Options and Actions Wizard");
  // A position of 0 adds at the end; other positions count from 1, so 3 is one past the two tabs
  // there are. Tab, TabCaption and TabKey count from 0 instead.
  t.Add(0, "options", "Options");
  t.Add(3, "actions", "Actions");
  t.setTab(2);  // "Actions"
  std::vector<std::string> clicks;
  t.Click.connect([&] { clicks.push_back(t.SelectedItem().Key); });
  t.Add(0, "range", "Input Range");
  t.Add(0, "tooltip", "ToolTip Help");
  // Inserted in front, it moves every tab up by one. The selection moves from 2 to 3 with its tab,
  // and since the same tab stays selected no Click is raised.
  t.Add(1, "", "First");
  EXPECT_EQ(t.Tabs(), 6);
  EXPECT_EQ(t.SelectedItem().Key, "actions") << "the selected tab stays selected";
  EXPECT_EQ(t.Tab(), 3);
  // Keys are compared without case. Index counts from 1, so this tab is number 5 although it
  // stands at 4 counted from 0.
  EXPECT_EQ(t.Item("RANGE").Index, 5);
  EXPECT_EQ(t.Item("range").Caption, "Input Range");
  EXPECT_EQ(t.TabKey(5), "tooltip");
  EXPECT_TRUE(clicks.empty());

  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  };
  // A refused call must leave the strip untouched, hence the count after each one. Tabs without a
  // key exist here, yet an empty key finds none of them.
  for (const Case& c : std::vector<Case>{{"repeated key", [&] { t.Add(0, "Range", "again"); }, 35602},
                                         {"beyond the end", [&] { t.Add(8, "x", "x"); }, 35600},
                                         {"negative", [&] { t.Add(-1, "x", "x"); }, 35600},
                                         {"unknown key", [&] { t.Remove("help"); }, 35601},
                                         {"no key", [&] { t.Remove(""); }, 35601},
                                         {"item of none", [&] { t.Item("help"); }, 35601}}) {
    EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
    EXPECT_EQ(t.Tabs(), 6) << c.what;
  }

  t.setTab(4);  // "range"
  clicks.clear();
  // The selected tab moves from 4 to 3, but it is the same tab, so there is no Click.
  t.Remove("actions");  // before the selected one
  EXPECT_EQ(t.SelectedItem().Key, "range");
  EXPECT_TRUE(clicks.empty());
  // Losing the selected tab changes the selection, so this does raise Click.
  t.Remove("range");  // the selected one: its place goes to "tooltip"
  EXPECT_EQ(clicks, (std::vector<std::string>{"tooltip"}));
  t.Remove("tooltip");  // the last and selected one: the new last
  EXPECT_EQ(clicks, (std::vector<std::string>{"tooltip", "options"}));
  EXPECT_EQ(t.Tab(), 2);
  EXPECT_EQ(t.TabCaption(2), "Options");
  // Shrinking the strip cuts tabs from the end, "options" among them.
  t.setTabs(1);
  EXPECT_EQ(ErrorOf([&] { t.Remove("options"); }), 35601) << "its key went with it";

  TabStrip one;
  // Put in front of the tab a new strip starts with, so setTabs(1) keeps this one. A strip holds
  // at least one tab, and removing the last is refused.
  one.Add(1, "only", "Only");
  one.setTabs(1);
  EXPECT_EQ(ErrorOf([&] { one.Remove("only"); }), 380);
  EXPECT_EQ(one.SelectedItem().Caption, "Only");
}

TEST(TabStrip, SelectingAnotherTabRaisesClickFromCodeAndClicks) {
  TabStrip t;
  EXPECT_EQ(t.Tabs(), 1);
  t.setTabs(3);
  t.setTabCaption(1, "Summary");
  EXPECT_EQ(t.TabCaption(1), "Summary");
  EXPECT_EQ(automation::CStr(t.Get("TabCaption", int16_t(1))), "Summary");
  std::vector<int16_t> clicks;
  t.Click.connect([&] { clicks.push_back(t.Tab()); });
  t.setTab(2);
  t.setTab(2);
  // Only a change of tab raises Click, whether by code, by name or by the user; the repeats and
  // the click beside the tabs add nothing.
  t.UserClickTab(0);
  t.UserClickTab(0);  // already selected
  t.Let("Tab", Variant(int16_t(1)));
  t.UserClick();  // beside the tabs
  EXPECT_EQ(clicks, (std::vector<int16_t>{2, 0, 1}));
  for (int16_t bad : {-1, 3}) {
    EXPECT_EQ(ErrorOf([&] { t.setTab(bad); }), 380) << bad;
    EXPECT_EQ(ErrorOf([&] { t.setTabCaption(bad, "x"); }), 380) << bad;
  }
  EXPECT_EQ(ErrorOf([&] { t.setTabs(0); }), 380);
  t.setTab(2);
  clicks.clear();
  // Tab 2 no longer exists, so the selection falls back to the last one left, and the change
  // raises Click.
  t.setTabs(2);
  EXPECT_EQ(t.Tab(), 1) << "the selected tab went away";
  EXPECT_EQ(clicks, (std::vector<int16_t>{1}));
  t.setEnabled(false);
  t.UserClickTab(0);
  EXPECT_EQ(t.Tab(), 1);
}

TEST(CommandButton, DefaultAndCancelAreEachOnOneButton) {
  Form f;
  auto ok = f.Add<CommandButton>("ok");
  auto other = f.Add<CommandButton>("other");
  ok->setDefault(true);
  // The form has one default button, so this takes the role away from ok.
  other->setDefault(true);
  EXPECT_FALSE(ok->Default());
  EXPECT_EQ(f.DefaultButton(), other.get());
  int clicks = 0;
  ok->Click.connect([&] { ++clicks; });
  // Setting Value to true works as a click, the first of the two counted; Esc gives the second
  // through the cancel button.
  ok->setValue(true);
  ok->setCancel(true);
  EXPECT_TRUE(f.HandleDialogKey(vbKeyEscape));
  EXPECT_EQ(clicks, 2);
  // A disabled button does not take the key, and false tells the caller that nobody handled it.
  ok->setEnabled(false);
  EXPECT_FALSE(f.HandleDialogKey(vbKeyEscape));
}

// Enter and Esc reach a button only while every frame up to the form shows
// it: a default button on a hidden page takes no Enter.
TEST(CommandButton, ADefaultButtonOnAHiddenOrDisabledPageTakesNoEnter) {
  Form f;
  auto page = f.Add<Frame>("page");
  auto add = page->Add<CommandButton>("add");
  // Default reaches the form although the button sits inside a frame.
  add->setDefault(true);
  int clicks = 0;
  add->Click.connect([&] { ++clicks; });
  EXPECT_TRUE(f.HandleDialogKey(vbKeyReturn));
  // The button's own flags are not touched; hiding or disabling its frame is enough to stop the
  // key.
  page->setVisible(false);
  EXPECT_FALSE(f.HandleDialogKey(vbKeyReturn));
  page->setVisible(true);
  page->setEnabled(false);
  EXPECT_FALSE(f.HandleDialogKey(vbKeyReturn));
  EXPECT_EQ(clicks, 1);
}

TEST(ListBox, SelectionFromCodeRaisesClick) {
  ListBox l;
  for (auto s : {"one", "two", "three"}) l.AddItem(s);
  // NewIndex is the row added last, here 2, so the number belongs to "three".
  l.setItemData(l.NewIndex(), 33);
  std::vector<int32_t> clicks;
  l.Click.connect([&] { clicks.push_back(l.ListIndex()); });
  l.setListIndex(1);
  l.setListIndex(1);
  // With single selection, selecting a row moves the list index there and clears row 1.
  l.setSelected(2, true);
  EXPECT_EQ(clicks, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(l.Text(), "three");
  EXPECT_EQ(l.ItemData(2), 33);
  EXPECT_FALSE(l.Selected(1));
  // Reading a row that does not exist gives an empty text, while selecting or removing one is an
  // error.
  EXPECT_EQ(l.List(5), "");
  EXPECT_EQ(ErrorOf([&] { l.setListIndex(3); }), 380);
  EXPECT_EQ(ErrorOf([&] { l.RemoveItem(3); }), 5);
  // The selected row moves from 2 to 1 with its entry. Removing that entry then leaves nothing
  // selected, which is -1.
  l.RemoveItem(0);
  EXPECT_EQ(l.ListIndex(), 1);
  l.RemoveItem(1);
  EXPECT_EQ(l.ListIndex(), -1);
}

TEST(ListBox, SimpleMultiSelectTogglesEntries) {
  ListBox l;
  l.setMultiSelect(1);
  for (auto s : {"a", "b", "c"}) l.AddItem(s);
  int clicks = 0;
  l.Click.connect([&] { ++clicks; });
  l.UserSelect(0);
  l.UserSelect(2);
  // The second click on row 0 switches it off again, so row 2 alone remains.
  l.UserSelect(0);
  EXPECT_EQ(l.SelCount(), 1);
  EXPECT_TRUE(l.Selected(2));
  // An indexed property written by name takes the index first and the value last.
  automation::Args args{int32_t(1), true};
  l.Invoke("Selected", automation::MemberKind::PropertyLet, args);
  EXPECT_EQ(l.SelCount(), 2);
  // Switching off counts as well: three clicks by the user and one change by name.
  EXPECT_EQ(clicks, 4);
}

TEST(ListBox, HeightIsWholeRowsAndTopIndexStaysOnTheLastPage) {
  ListBox l;
  l.setHeight(1000);  // 66 pixels: 4 rows of 13 and the border
  // 1000 / 15 gives 66 whole pixels. Less 4 for the border, 62 hold 4 rows of 13, so the height
  // becomes 56 pixels or 840 twips.
  EXPECT_EQ(l.Height(), (4 * 13 + 4) * 15);
  EXPECT_EQ(l.VisibleRows(), 4);
  l.setIntegralHeight(false);
  l.setHeight(1000);
  EXPECT_EQ(l.Height(), 1000);
  l.setIntegralHeight(true);
  for (int i = 0; i < 10; ++i) l.AddItem("item " + std::to_string(i));
  // Ten entries at four a page leave 6 as the highest top row.
  l.setTopIndex(9);
  EXPECT_EQ(l.TopIndex(), 6);
  // Row 2 lies above the visible part, so the list scrolls up until it is the top row.
  l.setListIndex(2);
  EXPECT_EQ(l.TopIndex(), 2);
  l.setHorizontalExtent(400);
  EXPECT_EQ(l.HorizontalExtent(), 400);
}

TEST(ComboBox, DropDownListTakesOnlyEntriesAndDropDownComboAnyText) {
  ComboBox list;
  list.setStyle(2);
  list.AddItem("Red");
  list.AddItem("Green");
  int clicks = 0, changes = 0;
  list.Click.connect([&] { ++clicks; });
  list.Change.connect([&] { ++changes; });
  // The entry is found without regard to case, and Text then gives the entry's own spelling.
  list.setText("green");
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(list.Text(), "Green");
  EXPECT_EQ(ErrorOf([&] { list.setText("Blue"); }), 383);
  list.UserSelect(0);
  // Choosing by text and choosing by the user both raise Click; a list that takes no free text
  // raises no Change for either.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(changes, 0);
  // The closed box keeps the height of one line, 13 + 8 pixels, whatever is asked for.
  list.setHeight(2000);
  EXPECT_EQ(list.Height(), (13 + 8) * 15);

  ComboBox combo;
  combo.AddItem("Red");
  combo.Change.connect([&] { ++changes; });
  // A part of an entry is free text and selects nothing. Once the whole entry is typed, it becomes
  // the selected row.
  combo.UserEditText("Re");
  EXPECT_EQ(combo.ListIndex(), -1);
  combo.UserEditText("Red");
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(changes, 2);
}

TEST(ScrollBar, SixteenBitValuesWithChangeAndScroll) {
  VScrollBar s;
  s.setMax(100);
  s.setLargeChange(10);
  std::vector<std::string> log;
  s.Change.connect([&] { log.push_back("Change " + std::to_string(s.Value())); });
  s.Scroll.connect([&] { log.push_back("Scroll " + std::to_string(s.Value())); });
  s.setValue(50);
  // While the thumb is dragged Scroll comes with each value; Change follows once, at the end of
  // the drag.
  s.UserDrag(60);
  s.UserDrag(70);
  s.UserDragEnd();
  // True steps by LargeChange, 70 to 80, and false by SmallChange, 80 to 79.
  s.UserStep(1, true);
  s.UserStep(-1, false);
  s.setMax(20);  // the value moves into the range
  EXPECT_EQ(log, (std::vector<std::string>{"Change 50", "Scroll 60", "Scroll 70", "Change 70", "Change 80", "Change 79",
                                           "Change 20"}));
  EXPECT_EQ(ErrorOf([&] { s.setValue(21); }), 380);
  // 40000 does not fit sixteen signed bits, so the conversion fails with an overflow, 6, before
  // the range is looked at.
  EXPECT_EQ(ErrorOf([&] { s.Let("Value", int32_t(40000)); }), 6);
  EXPECT_EQ(ErrorOf([&] { s.setSmallChange(0); }), 380);
}

TEST(Slider, DragRaisesScrollThenChangeAfterMouseUp) {
  Slider s;
  s.setMax(1000);
  s.setTickFrequency(250);
  std::vector<std::string> log;
  s.MouseDown.connect([&](int16_t b, int16_t, float, float) { log.push_back("MouseDown " + std::to_string(b)); });
  s.MouseUp.connect([&](int16_t, int16_t, float, float) { log.push_back("MouseUp"); });
  s.Scroll.connect([&] { log.push_back("Scroll " + std::to_string(s.Value())); });
  s.Change.connect([&] { log.push_back("Change " + std::to_string(s.Value())); });
  s.UserMouseDown(vbLeftButton, 0, 150, 90);
  s.UserDrag(300);
  // A drag past the end is held at 1000, whereas a value set from code outside the range is
  // refused with 380.
  s.UserDrag(1200);  // held at the end of the track
  s.UserMouseUp(vbLeftButton, 0, 3000, 90);
  // One large step, here 5, raises Scroll and Change together; a value set from code raises Change
  // alone.
  s.UserStep(-1, true);
  s.setValue(0);
  EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1", "Scroll 300", "Scroll 1000", "MouseUp", "Change 1000",
                                           "Scroll 995", "Change 995", "Change 0"}));
  EXPECT_EQ(ErrorOf([&] { s.setValue(-250); }), 380);
  EXPECT_EQ(automation::CLng(s.Get("TickFrequency")), 250);
}

TEST(UpDown, StepsWriteTheValueIntoTheBuddy) {
  Form f;
  auto box = f.Add<TextBox>("txt");
  auto upd = f.Add<UpDown>("upd");
  // From here on the up-down writes its value into the text box whenever it changes.
  upd->setBuddyControl(box);
  upd->setMax(3);
  std::vector<std::string> log;
  upd->Change.connect([&] { log.push_back("Change"); });
  upd->UpClick.connect([&] { log.push_back("Up"); });
  upd->UserUp();
  upd->UserUp();
  EXPECT_EQ(box->Text(), "2");
  upd->setValue(3);
  // Without wrapping the value stays at 3, so the log gets "Up" without a "Change" before it.
  upd->UserUp();  // at the end, no wrap
  EXPECT_EQ(upd->Value(), 3);
  upd->setWrap(true);
  upd->UserUp();
  EXPECT_EQ(upd->Value(), 0);
  EXPECT_EQ(box->Text(), "0");
  // In pairs: two steps to 2, then the 3 set from code followed by the click that changes nothing,
  // then the wrap to 0. Where the value changes, Change comes before UpClick.
  EXPECT_EQ(log, (std::vector<std::string>{"Change", "Up", "Change", "Up", "Change", "Up", "Change", "Up"}));
  EXPECT_EQ(ErrorOf([&] { upd->setValue(4); }), 380);
}

TEST(Timer, FiresOnlyWhileEnabledWithAnInterval) {
  Timer t;
  int ticks = 0;
  t.TimerEvent.connect([&] { ++ticks; });
  // No interval is set yet, so this does not count; of the three calls the second alone does.
  t.Fire();
  t.setInterval(2500);
  t.Fire();
  t.setEnabled(false);
  t.Fire();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(ErrorOf([&] { t.setInterval(70000); }), 380);
}

TEST(Label, AutoSizeTakesTheCaptionsSize) {
  Label l;
  l.setAutoSize(true);
  l.setCaption("abcd");
  // Four glyphs of 7 pixels at 15 twips each are 420. A bold glyph is 8 wide, so setting the font
  // must measure again and gives 480.
  EXPECT_EQ(l.Width(), 4 * 7 * 15);
  EXPECT_EQ(l.Height(), 13 * 15);
  l.setFontBold(true);
  EXPECT_EQ(l.Width(), 4 * 8 * 15);
}

TEST(Label, WidthForIsTheWidthAutoSizeGivesAnotherCaption) {
  Label l;
  l.setAutoSize(true);
  l.setCaption("abcd");
  l.setFontBold(true);
  EXPECT_EQ(l.WidthFor("abcdef"), 6 * 8 * 15);
  EXPECT_EQ(l.Caption(), "abcd") << "the label is left as it is";
  EXPECT_EQ(l.Width(), 4 * 8 * 15);
  l.setBorderStyle(1);
  l.setCaption("abcdef");
  // A border adds to the width, and WidthFor has to include it just as AutoSize does.
  EXPECT_EQ(l.WidthFor("abcdef"), l.Width());
  // Without AutoSize, or wrapping, the label keeps its width.
  l.setAutoSize(false);
  l.setWidth(100);
  // When the width is fixed the answer does not depend on the caption.
  EXPECT_EQ(l.WidthFor("abcdefgh"), 100);
  l.setAutoSize(true);
  l.setWordWrap(true);
  l.setWidth(300);
  EXPECT_EQ(l.WidthFor("abcdefghijklmnop"), 300);
}

TEST(Label, AutoSizeWithWordWrapKeepsItsWidthAndWrapsToIt) {
  Label l;
  l.setAutoSize(true);
  l.setWordWrap(true);
  l.setCaption("abcd efgh");
  // "abcd efgh" is 9 glyphs or 63 pixels, too wide for 35, so it takes two rows.
  l.setWidth(5 * 7 * 15);  // room for one word
  EXPECT_EQ(l.Width(), 5 * 7 * 15);
  EXPECT_EQ(l.Height(), 2 * 13 * 15);
  l.setWidth(10 * 7 * 15);
  EXPECT_EQ(l.Height(), 13 * 15);
  // The third word needs a third row at the narrow width. Setting the width must work the height
  // out again, as it did for the wider label.
  l.setCaption("abcd efgh ijkl");
  l.setWidth(5 * 7 * 15);
  EXPECT_EQ(l.Height(), 3 * 13 * 15);
}

TEST(TextBox, MultiLineBoxReadsItsLinesAsTheEditMessagesDo) {
  TextBox t;
  t.setMultiLine(true);
  t.setText("^Yes\r\n\r\n\t!GO B\r\n!");
  EXPECT_EQ(t.LineCount(), 4);
  struct Case {
    int32_t line;
    int32_t index;
    std::string text;
  };
  // Each CR LF takes two positions: "^Yes" fills 0 to 3, its break 4 and 5, so the empty line
  // starts at 6. A line past the end has index -1 and an empty text.
  const Case cases[] = {{0, 0, "^Yes"}, {1, 6, ""}, {2, 8, "\t!GO B"}, {3, 16, "!"}, {4, -1, ""}, {99, -1, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(t.LineIndex(c.line), c.index) << c.line;
    EXPECT_EQ(t.GetLine(c.line), c.text) << c.line;
  }
  EXPECT_EQ(t.GetLine(-5), "");
  // Positions: the break belongs to the line before it; -1 is the caret's.
  EXPECT_EQ(t.LineFromChar(0), 0);
  EXPECT_EQ(t.LineFromChar(5), 0);
  EXPECT_EQ(t.LineFromChar(6), 1);
  EXPECT_EQ(t.LineFromChar(16), 3);
  // A position past the text counts as the last line.
  EXPECT_EQ(t.LineFromChar(500), 3);
  EXPECT_EQ(t.LineLength(9), 6);
  EXPECT_EQ(t.LineLength(6), 0);
  t.setSelStart(10);
  EXPECT_EQ(t.LineFromChar(-1), 2);
  EXPECT_EQ(t.LineIndex(-1), 8);
  EXPECT_EQ(t.LineLength(-1), 6);

  TextBox one;
  one.setText("!IF x");
  EXPECT_EQ(one.GetLine(0), "!IF x");
  EXPECT_EQ(one.GetLine(1), "");
  EXPECT_EQ(one.LineIndex(1), -1);
}

TEST(TextBox, TabStopsAndTheMeasuredCaret) {
  TextBox t;
  t.setMultiLine(true);
  // A width of 0 is refused with false, and the 8 from before stays.
  EXPECT_FALSE(t.SetTabStops(0));
  EXPECT_EQ(t.TabStops(), 8);
  EXPECT_TRUE(t.SetTabStops(4));
  EXPECT_EQ(t.TabStops(), 4);
  t.setText("ab\r\n\tx");
  int32_t x = 0, y = 0;
  // Writes through both references. The caret is at the start, so the 1 and 1 are the margin.
  t.CaretPosition(x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  // Line 2 after the TAB and "x": one stop of 4 average characters, then 7.
  t.setSelStart(6);
  t.CaretPosition(x, y);
  const int32_t average = Metrics().AverageCharWidth(ToGdiFont(t.Font()->Spec()));
  EXPECT_EQ(x, 1 + 4 * average + gdi::FixedTextMetrics::kGlyphWidth);
  EXPECT_EQ(y, 1 + gdi::FixedTextMetrics::kLineHeight);
}

TEST(AeEntryBox, ItemListOpensPicksAndStepsWithTheArrowKeys) {
  Form f;
  auto box = f.Add<AeEntryBox>("aeeEdit");
  box->Move(0, 0, 2000, 300);
  box->OpenList();
  EXPECT_FALSE(box->ListOpen());  // nothing to show
  box->AddItem("CALL");
  box->AddItem("GO");
  box->AddItem("IF");
  EXPECT_EQ(box->ListCount(), 3);
  box->setText("GO");
  box->OpenList();
  EXPECT_TRUE(box->ListOpen());
  EXPECT_EQ(box->ListIndex(), 1);  // the text's item
  // Entry is the text field inside the box. A result of 0 shows that the open list has used up the
  // key.
  EXPECT_EQ(box->Entry().UserKeyDown(vbKeyDown, 0), 0);
  EXPECT_EQ(box->Text(), "IF");
  box->Entry().UserKeyDown(vbKeyDown, 0);
  EXPECT_EQ(box->ListIndex(), 2);  // stays on the last
  // Picking a row copies it into the text and closes the list.
  box->UserPick(0);
  EXPECT_EQ(box->Text(), "CALL");
  EXPECT_FALSE(box->ListOpen());
  EXPECT_EQ(box->Entry().UserKeyDown(vbKeyDown, 0), vbKeyDown);  // closed: the key goes on
  box->Clear();
  EXPECT_EQ(box->ListCount(), 0);
}

TEST(AeEntryBox, KeyAndFocusEventsOfItsTextAreTheBoxsOwn) {
  Form f;
  auto box = f.Add<AeEntryBox>("aeeEdit");
  auto other = f.Add<TextBox>("txtEdit");
  std::vector<std::string> seen;
  box->GotFocus.connect([&] { seen.push_back("got"); });
  box->LostFocus.connect([&] { seen.push_back("lost"); });
  // Set on the outer box, yet it sees the keys typed into the inner field, and a key it zeroes
  // comes back from there as 0.
  box->KeyDown.connect([&](int16_t& code, int16_t) {
    if (code == int16_t(65)) code = 0;
  });
  box->KeyPress.connect([&](int16_t& key) {
    // A replaced key is what reaches the text, so "1=" arrives as "1:".
    if (key == '=') key = ':';
  });
  box->AddItem("x");
  box->SetFocus();
  EXPECT_TRUE(box->HasFocus());
  box->OpenList();
  EXPECT_EQ(box->Entry().UserKeyDown(int16_t(65), 0), 0);
  box->Entry().UserType("1=");
  EXPECT_EQ(box->Text(), "1:");
  other->SetFocus();
  EXPECT_FALSE(box->ListOpen());  // leaving closes the list
  // The focus is reported once each way; opening the list and typing in between add nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"got", "lost"}));
  automation::Args none;
  EXPECT_EQ(automation::CLng(box->Invoke("ListCount", automation::MemberKind::PropertyGet, none)), 1);
  box->Invoke("Clear", automation::MemberKind::Method, none);
  EXPECT_EQ(box->ListCount(), 0);
}
