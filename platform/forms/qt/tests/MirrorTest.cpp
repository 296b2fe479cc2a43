/*
 * Checks that the model's forms and controls and the Qt widgets showing them stay in step in both
 * directions: values set in code appear in the widgets, and clicks, keys and drags change the
 * model and raise its events. Tests that look at widgets show the form first and then fetch them
 * through WidgetOf. Sizes are given in twips and compared in pixels, 15 to one. User controls are
 * judged by the pixels of grabbed windows and by how often they painted. In rich text the model
 * counts a line break as two characters where the widget counts one, so positions after a break
 * differ.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTest>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/PictureBox.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/RichTextBox.h"
#include "forms/ScrollBar.h"
#include "forms/Slider.h"
#include "forms/TabStrip.h"
#include "forms/TextBox.h"
#include "forms/TextMetrics.h"
#include "forms/UserControl.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "gdi/qt/QtTextMetrics.h"

using namespace forms;
using forms_qt::WidgetOf;

namespace {

using MirrorTest = forms_qt_testing::QtTest;

// A form with one control of each common kind, in twips.
struct SampleForm {
  // Declared first and so destroyed last, after the pointers to its controls have gone.
  Form form;
  std::shared_ptr<Label> label;
  std::shared_ptr<TextBox> text;
  std::shared_ptr<CheckBox> check;
  std::shared_ptr<ListBox> list;
  std::shared_ptr<ComboBox> combo;
  std::shared_ptr<Slider> slider;
  std::shared_ptr<HScrollBar> scroll;
  std::shared_ptr<CommandButton> button;

  SampleForm() {
    form.setCaption("Sample");
    form.setClientSize(6000, 4500);
    label = form.Add<Label>("lblName");
    label->Move(150, 150, 1500, 300);
    label->setCaption("Name:");
    text = form.Add<TextBox>("txtName");
    text->Move(1800, 150, 3000, 300);
    check = form.Add<CheckBox>("chkDone");
    check->Move(150, 600, 2400, 300);
    check->setCaption("Done");
    list = form.Add<ListBox>("lstItems");
    list->Move(150, 1050, 2400, 1000);
    for (auto s : {"one", "two", "three"}) list->AddItem(s);
    combo = form.Add<ComboBox>("cboColour");
    combo->setStyle(2);
    combo->Move(3000, 1050, 2400, 315);
    for (auto s : {"Red", "Green"}) combo->AddItem(s);
    slider = form.Add<Slider>("sldLevel");
    slider->Move(150, 2400, 4500, 495);
    slider->setMax(1000);
    slider->setTickFrequency(250);
    slider->setLargeChange(250);
    // An arrow key moves the slider by SmallChange, so one key press is a step of 250 in a range
    // up to 1000.
    slider->setSmallChange(250);
    scroll = form.Add<HScrollBar>("hsbOffset");
    scroll->Move(150, 3150, 4500, 255);
    scroll->setMax(100);
    button = form.Add<CommandButton>("cmdOK");
    // These sizes are no whole pixels: 1092 twips are 72.8 and 312 are 20.8, so the button also
    // tests that sizes are rounded, here to 73 by 21.
    button->Move(4500, 3750, 1092, 312);
    button->setCaption("OK");
    // Makes Return in the text box press this button, which the typing test counts as a second
    // click.
    button->setDefault(true);
  }
};

// Rounds each of the four values by itself to the nearest pixel. The list's height of 1000 twips
// is 66.67 pixels and gives 67.
QRect PixelsOf(const Control& c) {
  auto px = [](float t) { return int(std::lround(t / 15)); };
  return QRect(px(c.Left()), px(c.Top()), px(c.Width()), px(c.Height()));
}

}  // namespace

TEST_F(MirrorTest, WidgetsStandWhereTheTwipsSay) {
  SampleForm s;
  s.form.Show();
  QApplication::processEvents();
  QWidget* window = WidgetOf(s.form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(400, 300));
  EXPECT_EQ(window->windowTitle(), "Sample");
  for (Control* c : std::initializer_list<Control*>{s.label.get(), s.text.get(), s.check.get(), s.list.get(),
                                                    s.combo.get(), s.slider.get(), s.scroll.get(), s.button.get()}) {
    QWidget* w = WidgetOf(*c);
    ASSERT_NE(w, nullptr) << c->Name();
    EXPECT_EQ(w->geometry(), PixelsOf(*c)) << c->Name();
    EXPECT_EQ(w->parentWidget(), window) << c->Name();
  }
  EXPECT_EQ(static_cast<QLabel*>(WidgetOf(*s.label))->text(), "Name:");
  EXPECT_EQ(static_cast<QListWidget*>(WidgetOf(*s.list))->count(), 3);
  EXPECT_TRUE(static_cast<QPushButton*>(WidgetOf(*s.button))->isDefault());

  // Code moves a control, hides one and sets values: the widgets follow.
  s.text->Move(300, 300, 1500, 300);
  s.check->setVisible(false);
  s.text->setText("from code");
  s.scroll->setValue(40);
  // No event loop runs between the changes and these checks: place, visibility, text and value
  // reach the widgets within the call that sets them.
  EXPECT_EQ(WidgetOf(*s.text)->geometry(), QRect(20, 20, 100, 20));
  EXPECT_FALSE(WidgetOf(*s.check)->isVisible());
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(*s.text))->text(), "from code");
  EXPECT_EQ(static_cast<QScrollBar*>(WidgetOf(*s.scroll))->value(), 40);
  s.form.Unload();
}

// Each colour the model is given shows in the widget's palette, also after
// syncs that changed nothing else and after the window's palette changed.
TEST_F(MirrorTest, ColoursSetInTheModelShowInTheWidgetsPalette) {
  SampleForm s;
  s.form.Show();
  QApplication::processEvents();
  QWidget* label = WidgetOf(*s.label);
  ASSERT_NE(label, nullptr);
  // The active group is named because the disabled group holds another text colour, which is
  // checked at the end.
  auto text = [&] { return label->palette().color(QPalette::Active, QPalette::WindowText); };
  auto back = [&] { return label->palette().color(QPalette::Window); };
  struct Step {
    OleColor fore, back;
  };
  // The second step repeats the first, the next three change one colour at a time, and the last
  // changes both, back to a pair already used. A sync that wrongly skips or keeps a colour shows
  // up in one of them.
  const Step steps[] = {{0x0000FF, 0xFFFFFF}, {0x0000FF, 0xFFFFFF}, {0x00FF00, 0xFFFFFF},
                        {0x00FF00, 0x808080}, {0x000000, 0x808080}, {0x0000FF, 0xFFFFFF}};
  for (const Step& step : steps) {
    s.label->setForeColor(step.fore);
    s.label->setBackColor(step.back);
    // The caption is made from the fore colour, so the repeated step sets three values that are
    // already there ("Name 255" twice), while a new fore colour also changes the caption.
    s.label->setCaption("Name " + std::to_string(step.fore));
    // The model's colour has red in its low byte and blue in its third: 0x0000FF is (255, 0, 0).
    EXPECT_EQ(text(), QColor(int(step.fore & 0xFF), int((step.fore >> 8) & 0xFF), int(step.fore >> 16)))
        << step.fore;
    EXPECT_EQ(back(), QColor(int(step.back & 0xFF), int((step.back >> 8) & 0xFF), int(step.back >> 16)))
        << step.back;
  }
  // The window's own palette changes: the label keeps the model's colours.
  QPalette other = WidgetOf(s.form)->palette();
  // Qt hands a parent's palette down to its children for the colours they have not set themselves.
  // The label must hold its own text and background colours against yellow and dark blue.
  other.setColor(QPalette::WindowText, Qt::yellow);
  other.setColor(QPalette::Window, Qt::darkBlue);
  WidgetOf(s.form)->setPalette(other);
  s.label->setCaption("Again");
  EXPECT_EQ(text(), QColor(255, 0, 0));
  EXPECT_EQ(back(), QColor(255, 255, 255));
  // A disabled label shows the grey text colour instead of the fore colour it was given, in the
  // palette's disabled group.
  s.label->setEnabled(false);
  EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
            QColor(int(forms::TranslateColor(vbGrayText) & 0xFF), int((forms::TranslateColor(vbGrayText) >> 8) & 0xFF),
                   int(forms::TranslateColor(vbGrayText) >> 16)));
  s.form.Unload();
}

TEST_F(MirrorTest, TabStripIsATabBarWhoseClicksSelectInTheModel) {
  Form form;
  form.setClientSize(6000, 3000);
  auto tabs = form.Add<TabStrip>("tabPages");
  tabs->Move(150, 150, 5000, 360);
  tabs->setTabs(3);
  for (int16_t k = 0; k < 3; ++k) tabs->setTabCaption(k, std::string("Page ") + char('A' + k));
  // Holds the tab selected at each Click, so both the number of events and the state a handler
  // sees can be checked.
  std::vector<int16_t> clicks;
  tabs->Click.connect([&] { clicks.push_back(tabs->Tab()); });
  form.Show();
  QApplication::processEvents();
  auto* bar = dynamic_cast<QTabBar*>(WidgetOf(*tabs));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->count(), 3);
  EXPECT_EQ(bar->tabText(2), "Page C");
  EXPECT_EQ(bar->geometry(), PixelsOf(*tabs));

  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(tabs->Tab(), 2);
  EXPECT_EQ(clicks, (std::vector<int16_t>{2}));
  tabs->setTab(1);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(clicks, (std::vector<int16_t>{2, 1})) << "code raises Click once, the bar adds none";
  tabs->setTabCaption(0, "General");
  // Drops the last tab, "Page C". The selected tab 1 is still there, so the selection can stay.
  tabs->setTabs(2);
  EXPECT_EQ(bar->count(), 2);
  EXPECT_EQ(bar->tabText(0), "General");
  form.Unload();
}

// Three tabs in a strip too narrow for them: each keeps its whole caption,
// the strip scrolls with buttons as high as the tabs, and a click on a tab
// scrolled into view selects it.
TEST_F(MirrorTest, TabsTooWideForTheirStripKeepTheirCaptionsWholeAndScroll) {
  Form form;
  form.setClientSize(3300, 3000);
  auto tabs = form.Add<TabStrip>("TabStrip1");
  tabs->Move(75, 75, 2850, 2700);  // 190 by 180 pixels
  tabs->setTabs(3);
  const char* captions[] = {"General", "Page Header", "Options and Actions"};
  for (int16_t k = 0; k < 3; ++k) tabs->setTabCaption(k, captions[k]);
  form.Show();
  QApplication::processEvents();
  auto* bar = dynamic_cast<QTabBar*>(WidgetOf(*tabs));
  ASSERT_NE(bar, nullptr);
  // A tab at least as wide as its text has no need to shorten it. The tabs share one strip of 190
  // pixels, so they cannot all be in view.
  for (int k = 0; k < 3; ++k)
    EXPECT_GE(bar->tabRect(k).width(), bar->fontMetrics().horizontalAdvance(captions[k])) << captions[k];
  int buttons = 0;
  // The bar's scroll buttons are its direct tool button children. Qt keeps them hidden while they
  // are not needed, so only visible ones are counted.
  for (auto* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (button->isVisible()) {
      ++buttons;
      EXPECT_LE(button->height(), bar->tabRect(0).height()) << "a button as high as the tabs";
    }
  EXPECT_GE(buttons, 1) << "the strip scrolls";
  // Selecting the last tab has to scroll it into view. Part of it is enough, as a long caption may
  // be cut by the strip's edge or the buttons.
  tabs->setTab(2);
  QApplication::processEvents();
  ASSERT_TRUE(bar->rect().intersects(bar->tabRect(2)));
  // Selecting the first tab scrolls back and makes sure that the click on tab 1 really changes the
  // selection.
  tabs->setTab(0);
  QApplication::processEvents();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(tabs->Tab(), 1);
  form.Unload();
}

TEST_F(MirrorTest, KeyedTabsAddedAndRemovedShowInTheTabBar) {
  Form form;
  form.setClientSize(7000, 2000);
  auto tabs = form.Add<TabStrip>("tabOptions");
  tabs->Move(150, 150, 6500, 360);
  tabs->setTabCaption(0, "Options and Actions Wizard");
  // The strip starts with one tab, captioned above. An index of 0 puts a new tab at the end.
  tabs->Add(0, "options", "Options");
  tabs->Add(0, "actions", "Actions");
  std::vector<std::string> clicks;
  tabs->Click.connect([&] { clicks.push_back(tabs->SelectedItem().Key); });
  form.Show();
  QApplication::processEvents();
  auto* bar = dynamic_cast<QTabBar*>(WidgetOf(*tabs));
  ASSERT_NE(bar, nullptr);
  // Joins the bar's captions with "|", so one comparison covers their number, order and text.
  auto texts = [&] {
    QStringList out;
    for (int i = 0; i < bar->count(); ++i) out << bar->tabText(i);
    return out.join("|");
  };

  tabs->Add(0, "range", "Input Range");
  tabs->Add(0, "tooltip", "ToolTip Help");
  EXPECT_EQ(texts(), "Options and Actions Wizard|Options|Actions|Input Range|ToolTip Help");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
  EXPECT_EQ(clicks, (std::vector<std::string>{"range"}));
  EXPECT_EQ(tabs->SelectedItem().Caption, "Input Range");
  bar->grab().save(QString::fromStdString(testing::TempDir() + "tabstrip_keyed.png"));

  // The removed tab was at 3 and its successor moves up into that place. The selection lands on
  // another tab, which raises a Click: "tooltip" appears in the list checked at the end.
  tabs->Remove("range");  // the selected tab: "ToolTip Help" takes its place
  EXPECT_EQ(texts(), "Options and Actions Wizard|Options|Actions|ToolTip Help");
  EXPECT_EQ(bar->currentIndex(), 3);
  // Indexes other than 0 count from one, so 2 makes "Help" the second tab. It pushes the selected
  // tab from 3 to 4 without a Click, because the same tab stays selected.
  tabs->Add(2, "", "Help");
  EXPECT_EQ(texts(), "Options and Actions Wizard|Help|Options|Actions|ToolTip Help");
  EXPECT_EQ(bar->currentIndex(), 4);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  EXPECT_EQ(clicks, (std::vector<std::string>{"range", "tooltip", "options"}));
  form.Unload();
}

TEST_F(MirrorTest, GraphicalCheckBoxesInAScrolledStripStayPressed) {
  // Sixteen picture buttons on a panel wider than its strip; the scroll bar
  // under the strip moves the panel.
  Form form;
  form.setClientSize(4000, 1600);
  auto strip = form.Add<PictureBox>("SSScroll1");
  strip->Move(150, 150, 3600, 800);
  auto panel = strip->Add<PictureBox>("panel");
  // 14400 twips are 960 pixels, four times the strip's width of 240, so most of the buttons start
  // outside it.
  panel->Move(0, 0, 16 * 900, 800);
  static const char* names[] = {"Radio",   "Check",  "List",       "MultiList", "dList",    "Combo",
                                "dCombo",  "NumBox", "RealNumBox", "Slide",     "NumSlide", "StringBox",
                                "Command", "Info",   "Done",       "TextArea"};
  std::vector<std::shared_ptr<CheckBox>> types;
  std::vector<std::string> clicks;
  for (int i = 0; i < 16; ++i) {
    auto b = panel->Add<CheckBox>("SSRibbon1" + std::to_string(i));
    b->setStyle(1);
    b->setCaption(names[i]);
    // 256 equal pixels make a 16 by 16 picture. The largest product, for i of 15, is 0xE1964B, so
    // the colour never spills into the opaque top byte.
    b->setPicture(std::make_shared<Picture>(16, 16, std::vector<uint32_t>(256, 0xFF000000u | uint32_t(i * 0x0F0A05))));
    b->Move(float(i) * 900, 0, 900, 800);
    b->Click.connect([&clicks, b] { clicks.push_back(b->Caption() + "=" + std::to_string(b->Value())); });
    types.push_back(b);
  }
  auto scroll = form.Add<HScrollBar>("scroll");
  scroll->Move(150, 950, 3600, 255);
  // 14400 less 3600 is 10800: at that value the panel's right end meets the strip's right edge.
  scroll->setMax(16 * 900 - 3600);
  scroll->setLargeChange(3600);
  scroll->Change.connect([&] { panel->setLeft(-float(scroll->Value())); });
  form.Show();
  QApplication::processEvents();

  auto* radio = dynamic_cast<QPushButton*>(WidgetOf(*types[0]));
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(radio->isCheckable());
  EXPECT_EQ(radio->text(), "Radio");
  EXPECT_FALSE(radio->icon().isNull());
  QTest::mouseClick(radio, Qt::LeftButton);
  EXPECT_TRUE(radio->isChecked());
  EXPECT_EQ(types[0]->Value(), 1);

  // Two clicks into the scroll bar's track page the strip on: NumSlide shows.
  auto* bar = WidgetOf(*scroll);
  // Each click pages by LargeChange, 3600, so the two give 7200. The point 30 pixels from the
  // right end misses the arrow there and the thumb near the left.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
  QApplication::processEvents();
  EXPECT_EQ(scroll->Value(), 7200);
  auto* numSlide = WidgetOf(*types[10]);
  // The button's parent is the panel, so its place is mapped into the strip. It should start at
  // 9000 less 7200 twips, which is 1800 or 120 pixels, well inside the 240.
  const QRect shown = QRect(numSlide->mapTo(WidgetOf(*strip), QPoint(0, 0)), numSlide->size());
  EXPECT_TRUE(WidgetOf(*strip)->rect().contains(shown)) << "NumSlide lies in the strip";
  QTest::mouseClick(numSlide, Qt::LeftButton);
  EXPECT_TRUE(static_cast<QPushButton*>(numSlide)->isChecked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Radio=1", "NumSlide=1"}));
  WidgetOf(form)->grab().save(QString::fromStdString(testing::TempDir() + "graphical_checkboxes.png"));
  // Pressed and released buttons look different (the pressed one sunken).
  const QImage pressed = numSlide->grab().toImage(), released = WidgetOf(*types[11])->grab().toImage();
  // Both buttons have the same size. The pixel is taken near the top right corner and not from the
  // picture, whose colour differs from button to button anyway.
  EXPECT_NE(pressed.pixel(pressed.width() - 4, 4), released.pixel(released.width() - 4, 4));

  // Released from code, it shows up again; a second click releases it.
  types[0]->setValue(0);
  EXPECT_FALSE(radio->isChecked());
  QTest::mouseClick(numSlide, Qt::LeftButton);
  EXPECT_EQ(types[10]->Value(), 0);
  EXPECT_FALSE(static_cast<QPushButton*>(numSlide)->isChecked());
  form.Unload();
}

TEST_F(MirrorTest, ClicksTypingAndSlidingRaiseTheModelsEvents) {
  SampleForm s;
  s.form.Show();
  QApplication::processEvents();

  int clicks = 0;
  s.button->Click.connect([&] { ++clicks; });
  QTest::mouseClick(WidgetOf(*s.button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  std::vector<std::string> changes;
  s.text->Change.connect([&] { changes.push_back(s.text->Text()); });
  // The handler gets the key by reference, and setting it to 0 swallows the character: "#" reaches
  // neither the text nor Change, which runs three times for four keys.
  s.text->KeyPress.connect([](int16_t& k) {
    if (k == '#') k = 0;
  });
  QTest::keyClicks(WidgetOf(*s.text), "ab#c");
  EXPECT_EQ(s.text->Text(), "abc");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
  EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(*s.text))->text(), "abc");
  QTest::keyClick(WidgetOf(*s.text), Qt::Key_Backspace);
  EXPECT_EQ(s.text->Text(), "ab");
  // A single-line text box has no use for Return, so the key goes on to the form's default button
  // and the count rises from 1 to 2.
  QTest::keyClick(WidgetOf(*s.text), Qt::Key_Return);  // the default button
  EXPECT_EQ(clicks, 2);

  // Aims 8 pixels from the left edge, at the box itself rather than at the empty room after the
  // short caption.
  QTest::mouseClick(WidgetOf(*s.check), Qt::LeftButton, {}, QPoint(8, WidgetOf(*s.check)->height() / 2));
  EXPECT_EQ(s.check->Value(), 1);
  EXPECT_TRUE(static_cast<QCheckBox*>(WidgetOf(*s.check))->isChecked());

  auto* list = static_cast<QListWidget*>(WidgetOf(*s.list));
  int listClicks = 0;
  s.list->Click.connect([&] { ++listClicks; });
  // The viewport receives a list's mouse events, and visualItemRect is given in the viewport's
  // coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(s.list->ListIndex(), 1);
  EXPECT_EQ(listClicks, 1);

  auto* combo = static_cast<QComboBox*>(WidgetOf(*s.combo));
  // Raising the signal by hand saves the test from opening the list and clicking in its popup.
  emit combo->activated(1);  // what a pick from the open list reports
  EXPECT_EQ(s.combo->Text(), "Green");

  // Dragging the thumb: MouseDown, Scroll while it moves, MouseUp, Change.
  auto* slider = static_cast<QSlider*>(WidgetOf(*s.slider));
  std::vector<std::string> log;
  s.slider->MouseDown.connect(
      [&](int16_t b, int16_t, float, float) { log.push_back("MouseDown " + std::to_string(b)); });
  s.slider->MouseUp.connect([&](int16_t, int16_t, float, float) { log.push_back("MouseUp"); });
  s.slider->Scroll.connect([&] { log.push_back("Scroll"); });
  s.slider->Change.connect([&] { log.push_back("Change " + std::to_string(s.slider->Value())); });
  QRect handle = forms_qt_testing::SliderHandleRect(slider);
  // Half the slider's 300 pixels to the right of the thumb, enough to pass 300 in a range of 1000
  // whatever the style's thumb width takes off.
  QPoint from = handle.center(), to = from + QPoint(slider->width() / 2, 0);
  QTest::mousePress(slider, Qt::LeftButton, {}, from);
  // Built by hand to carry the left button as held down, which makes the move a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(to), slider->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(slider, &move);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
  // Guards the indexing below. How many Scroll events a drag gives is left open; their place after
  // MouseDown, and MouseUp before the final Change, is not.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log.front(), "MouseDown 1");
  EXPECT_EQ(log[1], "Scroll");
  EXPECT_EQ(log[log.size() - 2], "MouseUp");
  EXPECT_GT(s.slider->Value(), 300);
  EXPECT_EQ(log.back(), "Change " + std::to_string(s.slider->Value()));
  EXPECT_EQ(slider->value(), s.slider->Value());

  // The keyboard moves it by SmallChange.
  log.clear();
  // The step is taken from wherever the drag ended. That value is above 300, so a full 250 can be
  // subtracted without reaching zero.
  int before = s.slider->Value();
  QTest::keyClick(slider, Qt::Key_Left);
  EXPECT_EQ(s.slider->Value(), before - 250);
  EXPECT_EQ(log, (std::vector<std::string>{"Scroll", "Change " + std::to_string(before - 250)}));

  // A click on the scroll bar's arrow steps its value.
  auto* bar = static_cast<QScrollBar*>(WidgetOf(*s.scroll));
  int scrollChanges = 0;
  s.scroll->Change.connect([&] { ++scrollChanges; });
  // Does the arrow's step without aiming a click at it. One Change means that setting the model
  // did not come back from the bar as a second event.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(s.scroll->Value(), 1);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(scrollChanges, 1);
  s.form.Unload();
}

TEST_F(MirrorTest, OptionButtonsAndCheckBoxesTallerThanALineWrapTheirCaptionAtTheirWidth) {
  const std::string caption =
      "On the Internet and Windows (Compatible with the Web Server and Windows Desktop Components)";
  Form form;
  form.setClientSize(4500, 3000);
  auto tall = form.Add<OptionButton>("optTall");
  // 200 by 60 pixels, room for several lines. The flat button is as wide but only 17 pixels high,
  // which leaves room for one.
  tall->Move(120, 120, 3000, 900);
  auto flat = form.Add<OptionButton>("optFlat");
  flat->Move(120, 1100, 3000, 255);
  auto check = form.Add<CheckBox>("chkTall");
  check->Move(120, 1500, 3000, 900);
  for (auto* c : std::initializer_list<Control*>{tall.get(), flat.get()})
    static_cast<OptionButton*>(c)->setCaption(caption);
  check->setCaption(caption);
  form.Show();
  QApplication::processEvents();
  auto* tallButton = qobject_cast<QRadioButton*>(WidgetOf(*tall));
  auto* flatButton = qobject_cast<QRadioButton*>(WidgetOf(*flat));
  auto* checkBox = qobject_cast<QCheckBox*>(WidgetOf(*check));
  ASSERT_TRUE(tallButton && flatButton && checkBox);
  // Radio buttons and check boxes have different style metrics for the indicator and the gap after
  // it, so each button is listed with its own two.
  struct Shown {
    QAbstractButton* button;
    QStyle::PixelMetric indicator, spacing;
  };
  for (const Shown& s : {Shown{tallButton, QStyle::PM_ExclusiveIndicatorWidth, QStyle::PM_RadioButtonLabelSpacing},
                         Shown{checkBox, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing}}) {
    const QStringList lines = s.button->text().split('\n');
    EXPECT_GE(lines.size(), 2) << s.button->text().toStdString();
    // Joining the lines with blanks must give back the caption: it is broken only at blanks, and
    // no word is lost or split.
    EXPECT_EQ(lines.join(' ').toStdString(), caption);
    // The room for text is the button's width less the indicator and the gap after it. Each line
    // has to fit into that.
    const int room = s.button->width() - s.button->style()->pixelMetric(s.indicator, nullptr, s.button) -
                     s.button->style()->pixelMetric(s.spacing, nullptr, s.button);
    for (const QString& line : lines) EXPECT_LE(s.button->fontMetrics().horizontalAdvance(line), room);
  }
  // One line high: the caption stays one line, cut where the button ends.
  EXPECT_EQ(flatButton->text().toStdString(), caption);
  forms_qt_testing::SaveGrab(WidgetOf(form), "forms_wrapped_buttons.png");
}

TEST_F(MirrorTest, ClosingTheWindowAsksQueryUnloadAndTheGrabShowsTheControls) {
  SampleForm s;
  // No answer yet; the handler replaces it with the reason it is given, so the check below also
  // proves that QueryUnload ran.
  int16_t mode = -1;
  s.form.QueryUnload.connect([&](int16_t& cancel, int16_t m) {
    mode = m;
    cancel = -1;
  });
  s.form.Show();
  QApplication::processEvents();
  QWidget* window = WidgetOf(s.form);
  QImage shot = window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "forms_sample.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  QImage back(QString::fromStdString(file.string()));
  ASSERT_EQ(back.size(), QSize(400, 300));
  // Looks at every second pixel in both directions, enough to tell drawn controls from an empty
  // window.
  std::set<QRgb> colours;
  for (int y = 0; y < back.height(); y += 2)
    for (int x = 0; x < back.width(); x += 2) colours.insert(back.pixel(x, y));
  EXPECT_GT(colours.size(), 8u);  // more than a plain background
  // The list box's white lies where the model puts it.
  QRect list = PixelsOf(*s.list);
  // The list covers x 10 to 169 and y 70 to 136. The first point, (165, 132), lies inside its
  // frame and the second, (173, 132), on the form beside it.
  EXPECT_EQ(QColor(back.pixel(list.right() - 4, list.bottom() - 4)), QColor(Qt::white));
  EXPECT_NE(QColor(back.pixel(list.right() + 4, list.bottom() - 4)), QColor(Qt::white));

  window->close();
  EXPECT_EQ(mode, vbFormControlMenu);
  EXPECT_TRUE(s.form.Loaded());
  EXPECT_TRUE(window->isVisible());
  // With the refusing handler gone nothing cancels the unload, so the same close now unloads the
  // form and hides the window.
  s.form.QueryUnload.clear();
  window->close();
  EXPECT_FALSE(s.form.Loaded());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MirrorTest, UserControlsPaintThroughTheInstalledPainter) {
  class Swatch : public UserControl {
   public:
    Swatch() : UserControl("Swatch") {}
  };
  Form form;
  form.setClientSize(1500, 1500);
  auto swatch = form.Add<Swatch>("swatch");
  swatch->Move(150, 150, 600, 600);
  std::vector<int32_t> painted;
  // The painter captures the local vector by reference, so it must be removed before the test
  // ends. It fills the control's 40 by 40 pixels, which lie at (10, 10) on the form.
  forms_qt::SetUserControlPainter([&](UserControl& u, QPainter& p) {
    painted.push_back(u.hWnd());
    p.fillRect(0, 0, u.ClientWidthPixels(), u.ClientHeightPixels(), Qt::red);
  });
  form.Show();
  QImage shot = WidgetOf(form)->grab().toImage();
  forms_qt::SetUserControlPainter(nullptr);
  // The number of paints is left open, since showing and grabbing may each cause one. Only the
  // first call's control is checked.
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted.front(), swatch->hWnd());
  EXPECT_EQ(QColor(shot.pixel(30, 30)), QColor(Qt::red));
  EXPECT_NE(QColor(shot.pixel(5, 5)), QColor(Qt::red));

  int downs = 0;
  class Clicky : public UserControl {
   public:
    int* downs;
    explicit Clicky(int* d) : UserControl("Clicky"), downs(d) {}

   protected:
    void UserControl_MouseDown(int16_t button, int16_t, float x, float y) override {
      // Mouse positions arrive in twips: the press at pixel (10, 5) gives exactly 150 and 75.
      // Pixels passed on unconverted would not be counted.
      if (button == vbLeftButton && x == 150 && y == 75) ++*downs;
    }
  };
  // The constructor takes a pointer, so the control is made here and handed over with Adopt. The
  // form is already on screen, and the control has to get its widget afterwards.
  auto clicky = std::make_shared<Clicky>(&downs);
  clicky->Move(0, 900, 600, 300);
  form.Adopt(clicky);
  QApplication::processEvents();
  ASSERT_NE(WidgetOf(*clicky), nullptr);
  QTest::mousePress(WidgetOf(*clicky), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(downs, 1);
  form.Unload();
}

namespace {

// Cls, a blue square at (10, 10) and a word at the top right.
class Sketch : public UserControl {
 public:
  Sketch() : UserControl("Sketch") {}
  int paints = 0;
  gdi::Color square = gdi::Rgb(0, 0, 255);

 protected:
  // Counts its runs, so tests can tell a fresh paint from a stored image being shown again. It
  // draws in the control's own pixels, from (0, 0) at its top left.
  void UserControl_Paint() override {
    ++paints;
    Cls();
    gdi::DeviceContext& dc = *hDC();
    // Without a pen the rectangle loses its last row and column: from 10 to 30 it fills pixels 10
    // to 28.
    dc.SelectPen({gdi::PS_NULL, 1, 0});
    dc.SelectBrush(gdi::Brush::Solid(square));
    dc.Rectangle(10, 10, 30, 30);
    gdi::Rect r{0, 0, ClientWidthPixels(), ClientHeightPixels()};
    // Right aligned in the whole client area, so the word stays clear of the square and the left
    // edge.
    dc.DrawText("WW", r, gdi::DT_SINGLELINE | gdi::DT_NOPREFIX | gdi::DT_RIGHT);
  }
};

// Pixels of the rectangle that are neither of two colours.
int OtherPixels(const QImage& image, QRect r, QColor a, QColor b) {
  int n = 0;
  // QRect's right and bottom belong to the rectangle, so the loops include them.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (QColor c(image.pixel(x, y)); c != a && c != b) ++n;
  return n;
}

}  // namespace

TEST_F(MirrorTest, ShownUserControlShowsWhatItsPaintDrew) {
  Form form;
  form.setClientSize(1500, 1500);
  auto sketch = form.Add<Sketch>("sketch");
  sketch->Move(150, 150, 900, 600);  // 60 x 40 pixels at (10, 10)
  // The low byte is red, so this is red and green together: yellow.
  sketch->setBackColor(0x00FFFF);
  form.Show();
  QApplication::processEvents();
  const QColor yellow(255, 255, 0), blue(0, 0, 255);

  QImage shot = WidgetOf(form)->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "forms_user_control.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  QImage back(QString::fromStdString(file.string()));
  // Pixel (2, 2) of the control, above and to the left of the square.
  EXPECT_EQ(QColor(back.pixel(12, 12)), yellow);  // cleared to the back colour
  // Without a pen the square leaves out its last row and column.
  EXPECT_EQ(QColor(back.pixel(20, 20)), blue);
  // The square's 10 to 28 is 20 to 38 on the form, so 38 is its last pixel and 39 shows the
  // background again.
  EXPECT_EQ(QColor(back.pixel(38, 38)), blue);
  EXPECT_EQ(QColor(back.pixel(39, 39)), yellow);
  EXPECT_NE(QColor(back.pixel(5, 5)), yellow);  // the form around it
  // The word stands at the right, in the fore colour's shades.
  EXPECT_GT(OtherPixels(back, QRect(45, 10, 25, 13), yellow, blue), 0);
  // Columns 10 to 19 and rows 39 to 49 hold background only, so the text has not strayed to the
  // left or below the square.
  EXPECT_EQ(OtherPixels(back, QRect(10, 10, 10, 40), yellow, blue), 0);
  EXPECT_EQ(OtherPixels(back, QRect(10, 39, 60, 11), yellow, blue), 0);
  // Showing the image again does not paint again.
  WidgetOf(form)->grab();
  // Showing the form and grabbing it twice took one paint: the grabs are served from the image
  // that paint left.
  EXPECT_EQ(sketch->paints, 1);

  // Refresh paints now and the widget shows it.
  sketch->square = gdi::Rgb(255, 0, 0);
  sketch->Refresh();
  // The count rises before anything is grabbed, so Refresh itself runs the paint. The grab after
  // it adds none.
  EXPECT_EQ(sketch->paints, 2);
  shot = WidgetOf(form)->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(255, 0, 0));
  EXPECT_EQ(sketch->paints, 2);

  // A new size is painted afresh; a border moves the surface two pixels in.
  sketch->setBorderStyle(1);
  shot = WidgetOf(form)->grab().toImage();
  // The border takes room from the client area, and the changed size causes one more paint.
  EXPECT_EQ(sketch->paints, 3);
  // Two pixels further in, the square now covers 22 to 40: 21 is still background and 40 is its
  // last pixel.
  EXPECT_EQ(QColor(shot.pixel(21, 21)), yellow);
  EXPECT_EQ(QColor(shot.pixel(40, 40)), QColor(255, 0, 0));
  EXPECT_NE(QColor(shot.pixel(10, 10)), yellow);  // the border
  form.Unload();
}

TEST_F(MirrorTest, APersistentImageKeepsItsDrawingWhenTheControlIsResizedAndShown) {
  Form form;
  form.setClientSize(1500, 1500);
  auto sketch = form.Add<Sketch>("sketch");
  // With AutoRedraw on, the drawing is kept by the control itself, and UserControl_Paint is not to
  // run when the form is shown or the control grows.
  sketch->setAutoRedraw(true);
  sketch->Move(150, 150, 900, 600);  // 60 x 40 pixels at (10, 10)
  sketch->setBackColor(0x00FFFF);
  form.Show();
  QApplication::processEvents();
  // Drawn while shown, at one size, then grown before the window paints.
  sketch->Cls();
  // The reference is used again after the resize, so the test relies on the context staying in
  // place when the control's size changes.
  gdi::DeviceContext& dc = *sketch->hDC();
  dc.SelectPen({gdi::PS_NULL, 1, 0});
  dc.SelectBrush(gdi::Brush::Solid(gdi::Rgb(0, 0, 255)));
  dc.Rectangle(40, 20, 55, 35);       // not where the control's Paint draws
  sketch->Move(150, 150, 1200, 900);  // 80 x 60 pixels
  QApplication::processEvents();
  const QImage shot = WidgetOf(form)->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "forms_persistent_image.png";
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  EXPECT_EQ(sketch->paints, 0);  // no Paint event wipes the persistent image
  EXPECT_EQ(QColor(shot.pixel(55, 35)), QColor(0, 0, 255));
  // Pixel (15, 15) of the control, where UserControl_Paint would have put its blue square.
  // Background here confirms that it did not run.
  EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(255, 255, 0));
  // Pixel (75, 55) of the control, beyond the old size of 60 by 40.
  EXPECT_EQ(QColor(shot.pixel(85, 65)), QColor(255, 255, 0));  // the grown part shows the back colour
  // Drawn again at the new size, it shows what was drawn last.
  sketch->Cls();
  dc.SelectBrush(gdi::Brush::Solid(gdi::Rgb(255, 0, 0)));
  // Lies wholly in the part added by the resize, so it only shows if the drawing surface has grown
  // too. The empty pen chosen earlier is still selected.
  dc.Rectangle(60, 40, 70, 50);
  sketch->UpdateWindow();
  const QImage again = WidgetOf(form)->grab().toImage();
  // The centre of the first square, cleared by the second Cls.
  EXPECT_EQ(QColor(again.pixel(55, 35)), QColor(255, 255, 0));
  EXPECT_EQ(QColor(again.pixel(75, 55)), QColor(255, 0, 0));
  form.Unload();
}

TEST_F(MirrorTest, AFormShownAgainAndFreedBeforeItsOldWidgetsGoLeavesThemNothingToRead) {
  auto form = std::make_shared<Form>();
  form->setClientSize(1500, 1500);
  auto sketch = form->Add<Sketch>("sketch");
  sketch->Move(150, 150, 900, 600);
  form->Show();
  QApplication::processEvents();
  // Kept only to compare addresses later. It must not be used once the deferred deletion has run.
  QWidget* first = WidgetOf(*sketch);
  ASSERT_NE(first, nullptr);
  // Unloaded: its widgets are deleted later. Shown again before that, it
  // gets new ones; then the form and its controls go first.
  form->Unload();
  // No event loop runs between Unload and Show, so the first widget still awaits its deletion. It
  // still occupies its memory, which is why the new widget must have a different address.
  form->Show();
  QWidget* second = WidgetOf(*sketch);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  form->Unload();
  // The test's own pointer has to go as well, or the control would outlive its form and the case
  // would not arise.
  sketch.reset();
  form.reset();
  // Asks for the deferred deletions by name, so the old widgets are destroyed here, after the form
  // and control they showed. There is nothing to compare: the test passes if their destructors get
  // through.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

TEST_F(MirrorTest, UserControlsMeasureWithQtFontMetrics) {
  // The control is on no form and never shown, so measuring has to work without a widget.
  auto sketch = std::make_shared<Sketch>();
  sketch->Move(0, 0, 900, 600);
  EXPECT_NE(dynamic_cast<const gdi::QtTextMetrics*>(&Metrics()), nullptr);
  gdi::Size size;
  ASSERT_TRUE(sketch->hDC()->GetTextExtentPoint32("Wii\r\nW", size));
  // The string is measured as one run, line break included, so both ways have to agree on the
  // characters in it as well as on the font.
  EXPECT_EQ(size.cx, Metrics().Width(ToGdiFont(sketch->Font()->Spec()), "Wii\r\nW"));
  // TextWidth answers in twips, hence the factor of 15.
  EXPECT_FLOAT_EQ(sketch->TextWidth("Wii"), Metrics().Width(ToGdiFont(sketch->Font()->Spec()), "Wii") * 15.0f);
}

TEST_F(MirrorTest, TextIsMeasuredWithQtFontMetrics) {
  const gdi::Font plain = ToGdiFont(FontSpec{});
  gdi::Font bold = plain;
  bold.bold = true;
  // One running width for each character. "W" is wider than "i", so the widths of single letters
  // would not rise from the first to the second as these do.
  auto e = Metrics().Extents(plain, "Wii");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_LT(e[0], e[1]);
  EXPECT_LT(e[1], e[2]);
  EXPECT_GT(Metrics().Height(plain), 0);
  // Equality is allowed, as a font's bold face need not be wider for every text.
  EXPECT_GE(Metrics().Width(bold, "Wii"), Metrics().Width(plain, "Wii"));
  EXPECT_EQ(Metrics().Extents(plain, "").size(), 0u);
}

namespace {

// A form with a rich text box holding "plain ", bold "bold", a line break
// and bold italic "both", underlined U+1F600 and "!".
struct RichForm {
  Form form;
  std::shared_ptr<RichTextBox> box;
  QTextEdit* edit = nullptr;

  RichForm() {
    form.setClientSize(6000, 3000);
    box = form.Add<RichTextBox>("rtbHeading");
    box->Move(150, 150, 5000, 2000);
    box->setSelText("plain ");
    // Nothing is selected here, so a style that is set applies to the text inserted next. Each
    // style call therefore stands before the text it is for.
    box->setSelBold(true);
    box->setSelText("bold");
    box->setSelItalic(true);
    box->setSelText("\r\nboth");
    box->setSelBold(false);
    box->setSelItalic(false);
    box->setSelUnderline(true);
    // The character is four bytes in UTF-8, one character to the model and two UTF-16 units in the
    // Qt document.
    box->setSelText("\xF0\x9F\x98\x80!");
    form.Show();
    QApplication::processEvents();
    edit = static_cast<QTextEdit*>(WidgetOf(*box));
  }
  // The format of the document's character at pos.
  QTextCharFormat At(int pos) const {
    QTextCursor c(edit->document());
    // A cursor without a selection reports the format of the character before it, so it is set one
    // past the character asked for.
    c.setPosition(pos + 1);
    return c.charFormat();
  }
  // The letters come in the fixed order b, i, u, and plain text gives an empty string.
  std::string Styles(int pos) const {
    QTextCharFormat f = At(pos);
    return std::string(f.fontWeight() == QFont::Bold ? "b" : "") + (f.fontItalic() ? "i" : "") +
           (f.fontUnderline() ? "u" : "");
  }
};

}  // namespace

TEST_F(MirrorTest, RichTextBoxShowsTheModelsStyledText) {
  RichForm r;
  ASSERT_NE(r.edit, nullptr);
  EXPECT_EQ(r.edit->toPlainText(), QString::fromUtf8("plain bold\nboth\xF0\x9F\x98\x80!"));
  EXPECT_EQ(r.edit->document()->blockCount(), 2);
  // Widget positions: "plain bold" fills 0 to 9, the break is 10, "both" 11 to 14, the two units
  // of the wide character 15 and 16, and "!" 17. The cases sit at the ends of each style.
  const struct {
    int pos;
    const char* styles;
  } cases[] = {{0, ""}, {5, ""}, {6, "b"}, {9, "b"}, {11, "bi"}, {14, "bi"}, {15, "u"}, {17, "u"}};
  for (const auto& c : cases) EXPECT_EQ(r.Styles(c.pos), c.styles) << "at " << c.pos;

  // A change of style from code shows too.
  r.box->setSelStart(0);
  r.box->setSelLength(5);
  r.box->setSelItalic(true);
  EXPECT_EQ(r.Styles(0), "i");
  // Position 5 is the blank after "plain", just outside the selection of five characters.
  EXPECT_EQ(r.Styles(5), "");
  EXPECT_EQ(r.edit->textCursor().selectedText(), "plain");
  r.form.Unload();
}

TEST_F(MirrorTest, TypingIntoARichTextBoxEditsTheModel) {
  RichForm r;
  std::vector<std::string> changes;
  r.box->Change.connect([&] { changes.push_back(r.box->Text()); });
  r.box->setSelStart(10);  // after "bold"
  EXPECT_EQ(r.edit->textCursor().position(), 10);

  QTest::keyClicks(r.edit, "er");
  EXPECT_EQ(r.box->Text(), "plain bolder\r\nboth\xF0\x9F\x98\x80!");
  // One Change for each typed letter, each seeing the text as it is after that letter.
  EXPECT_EQ(changes, (std::vector<std::string>{"plain bolde\r\nboth\xF0\x9F\x98\x80!", r.box->Text()}));
  EXPECT_EQ(r.edit->toPlainText(), QString::fromUtf8("plain bolder\nboth\xF0\x9F\x98\x80!"));
  EXPECT_EQ(r.Styles(11), "b");  // the style of the insertion point
  EXPECT_EQ(r.edit->textCursor().position(), 12);

  // Ctrl+B switches bold off for what comes next; Return is a line break.
  QTest::keyClick(r.edit, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(r.box->SelBold());
  QTest::keyClicks(r.edit, "x");
  QTest::keyClick(r.edit, Qt::Key_Return);
  EXPECT_EQ(r.box->Text(), "plain bolderx\r\n\r\nboth\xF0\x9F\x98\x80!");
  EXPECT_EQ(r.Styles(12), "");
  EXPECT_EQ(r.edit->document()->blockCount(), 3);
  // The first Backspace removes the whole line break, both characters of it in the model, and the
  // second the "x".
  QTest::keyClick(r.edit, Qt::Key_Backspace);
  QTest::keyClick(r.edit, Qt::Key_Backspace);
  EXPECT_EQ(r.box->Text(), "plain bolder\r\nboth\xF0\x9F\x98\x80!");

  // Ctrl+U underlines a selection made in the widget.
  QTextCursor cur = r.edit->textCursor();
  cur.setPosition(0);
  cur.setPosition(5, QTextCursor::KeepAnchor);
  r.edit->setTextCursor(cur);
  // The selection runs from 0 to 5, so "n" at 4 gets the line and the blank at 5 does not. The
  // model must have taken over the widget's selection for this to work.
  QTest::keyClick(r.edit, Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE(r.box->SelUnderline());
  EXPECT_EQ(r.Styles(4), "u");
  EXPECT_EQ(r.Styles(5), "");
  r.form.Unload();
}

TEST_F(MirrorTest, MovingTheSelectionInARichTextBoxRaisesSelChange) {
  RichForm r;
  std::vector<std::string> seen;  // the selection and whether it is all bold
  // Each entry is the selected text, a "|", and a "b" if the selection is bold. An empty selection
  // leaves nothing before the bar.
  r.box->SelChange.connect([&] { seen.push_back(r.box->SelText() + (r.box->SelBold() ? "|b" : "|")); });
  r.box->setSelStart(6);  // before "bold", from code
  r.edit->setFocus();
  for (int i = 0; i < 4; ++i) QTest::keyClick(r.edit, Qt::Key_Right, Qt::ShiftModifier);
  // Setting the caret from code counts as the first event, and each key press adds exactly one.
  EXPECT_EQ(seen, (std::vector<std::string>{"|", "b|b", "bo|b", "bol|b", "bold|b"}));

  // A click of the mouse into "plain" puts the caret there: one event.
  seen.clear();
  QRect at = r.edit->cursorRect(QTextCursor(r.edit->document()->findBlockByNumber(0)));
  // Twelve pixels to the right of the line's start is inside "plain ", wherever the font puts its
  // letters, hence the range from 0 to 6 checked below.
  QTest::mouseClick(r.edit->viewport(), Qt::LeftButton, {}, at.center() + QPoint(12, 0));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "|");
  EXPECT_GT(r.box->SelStart(), 0);
  EXPECT_LT(r.box->SelStart(), 6);
  r.edit->grab().save(QString::fromStdString(testing::TempDir() + "rich_text_caret.png"));
  r.form.Unload();
}

TEST_F(MirrorTest, ASelectionMadeInARichTextBoxIsMixedAndFindSelectsItsHitInTheWidget) {
  RichForm r;
  r.edit->setFocus();
  // Shift+Right from inside "plain " into "bold": partly bold.
  r.box->setSelStart(4);
  for (int i = 0; i < 4; ++i) QTest::keyClick(r.edit, Qt::Key_Right, Qt::ShiftModifier);
  // Four steps from 4 cover positions 4 to 7: "n", the blank, "b" and "o". The first two are plain
  // and the others bold.
  EXPECT_EQ(r.box->SelText(), "n bo");
  EXPECT_TRUE(r.box->SelBoldMixed());
  EXPECT_FALSE(r.box->SelItalicMixed());
  QTest::keyClick(r.edit, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(r.edit, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(r.edit, Qt::Key_Right, Qt::ShiftModifier);  // over the line break into "both"
  // Seven steps from 4 end at 11, just past the break. The break was inserted with italics on, so
  // it is enough to make the italics mixed.
  EXPECT_TRUE(r.box->SelItalicMixed());

  // Find without case from the caret: "BOTH" after the line break.
  QTest::keyClick(r.edit, Qt::Key_Home);
  // Home leaves a bare caret at the start of "both". The search begins there, at 12 in the model's
  // count, and may find its hit at that very place.
  EXPECT_EQ(r.box->Find("BOTH", r.box->SelStart() + r.box->SelLength()), 12);
  QApplication::processEvents();
  EXPECT_EQ(r.edit->textCursor().selectedText(), "both");
  // From 1 on there is no further "plain", and the search does not start again at the top. A miss
  // returns -1 and leaves the selection as it was.
  EXPECT_EQ(r.box->Find("plain", 1), -1);
  EXPECT_EQ(r.edit->textCursor().selectedText(), "both");
  r.edit->grab().save(QString::fromStdString(testing::TempDir() + "rich_text_find.png"));
  r.form.Unload();
}

TEST_F(MirrorTest, ASelectionInARichTextBoxShowsInTheModel) {
  RichForm r;
  QTextCursor cur = r.edit->textCursor();
  cur.setPosition(11);  // "both" after the line break
  cur.setPosition(15, QTextCursor::KeepAnchor);
  r.edit->setTextCursor(cur);
  // The widget's 11 is the model's 12, because the model counts the break before it as two
  // characters.
  EXPECT_EQ(r.box->SelStart(), 12);
  EXPECT_EQ(r.box->SelLength(), 4);
  EXPECT_EQ(r.box->SelText(), "both");
  EXPECT_TRUE(r.box->SelItalic());

  // Shift+Right takes in the character beyond 16 bits whole.
  QTest::keyClick(r.edit, Qt::Key_Right, Qt::ShiftModifier);
  // The character adds one to the model's length, although the widget's cursor moves on by two
  // units.
  EXPECT_EQ(r.box->SelLength(), 5);
  EXPECT_EQ(r.box->SelText(), "both\xF0\x9F\x98\x80");
  QTest::keyClick(r.edit, Qt::Key_End);
  // 10 for "plain bold", 2 for the break, 4 for "both", 1 for the wide character and 1 for "!".
  // The widget's count is 18 as well, since its shorter break and its two units for the character
  // cancel out.
  EXPECT_EQ(r.box->SelStart(), 18);
  EXPECT_EQ(r.box->SelLength(), 0);

  // A selection from code shows in the widget.
  r.box->setSelStart(6);
  // Before the first break both sides count alike, so 6 and 4 mean "bold" in the model and in the
  // widget.
  r.box->setSelLength(4);
  EXPECT_EQ(r.edit->textCursor().selectedText(), "bold");
  r.form.Unload();
}
