// The mouse wheel on a real window: over the page's controls and its blank
// space it scrolls the page through the page's scroll bar, as it does over
// the bar itself; a list that has more entries than it shows scrolls its own
// rows, a number box steps as its up-down does, and a slide moves its thumb
// and answers with the tick it stops on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "QtFixture.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/List.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/RealNumBox.h"
#include "inputcontrols/Slide.h"
#include "inputcontrols/StringBox.h"

using automation::Variant;
using forms_qt_testing::WheelAt;
using pagewell_test::ModelRect;
using pagewell_test::ShownRect;
using WheelQtTest = pagewell_test::QtTest;

namespace {

// The numbers GetNewControl takes to choose what it creates. Each must fit the type given to Get,
// because the cast there yields a null pointer otherwise.
constexpr int16_t kCheck = 0, kCombo = 1, kList = 4, kNumBox = 6, kRealNumBox = 8, kStringBox = 10;

// The small change of the page's scroll bar.
constexpr int kLine = 305;

// A page taller than its host: a check box, a list of three entries, a
// string box, a number box, a real-number box, a list of twenty entries and
// ten more check boxes.
struct TallPage {
  // Declared first and therefore destroyed last, after the shared pointers to the host and its
  // controls have been released.
  forms::Form form;
  std::shared_ptr<pagewell::ControlPort> host;
  std::shared_ptr<pagewell::Check> check;
  std::shared_ptr<pagewell::List> shortList, longList;
  std::shared_ptr<pagewell::StringBox> text;
  std::shared_ptr<pagewell::Combo> combo;
  std::shared_ptr<pagewell::NumBox> number;
  std::shared_ptr<pagewell::RealNumBox> real;
  // The last check box added to the page. ExpectScrolledTo compares its place on the screen with
  // the model.
  std::shared_ptr<pagewell::Check> last;

  TallPage() {
    form.setClientSize(7000, 5000);
    host = form.Add<pagewell::ControlPort>("ControlPort1");
    host->Move(0, 0, 7000, 5000);
    form.Show();
    check = Get<pagewell::Check>(kCheck);
    check->setCaption("Insured before");
    shortList = Get<pagewell::List>(kList);
    shortList->setCaption("Colour");
    for (const char* e : {"Red", "Green", "Blue"}) shortList->AddItem(e);
    text = Get<pagewell::StringBox>(kStringBox);
    text->setCaption(0, "Name");
    combo = Get<pagewell::Combo>(kCombo);
    combo->setCaption(0, "Board");
    for (const char* e : {"Room only", "Breakfast", "Half board"}) combo->AddItem(0, e);
    number = Get<pagewell::NumBox>(kNumBox);
    number->setCaption("Nights");
    // The range leaves room on both sides of 5, so a step up and a step down both change the
    // number.
    number->setMin(1);
    number->setMax(30);
    number->setValue(5);
    real = Get<pagewell::RealNumBox>(kRealNumBox);
    real->setCaption("Weight");
    real->setMin(0);
    real->setMax(100);
    real->setValue(2.5f);
    longList = Get<pagewell::List>(kList);
    longList->setCaption("Town");
    // Twenty entries are more than the list shows at once, which gives it rows of its own to
    // scroll. The three entries of the short list all fit.
    for (int i = 0; i < 20; ++i) longList->AddItem("Town " + std::to_string(i + 1));
    for (auto& c : {Variant(check), Variant(shortList), Variant(text), Variant(combo), Variant(number), Variant(real),
                    Variant(longList)})
      host->AddControl(c);
    for (int i = 0; i < 10; ++i) {
      last = Get<pagewell::Check>(kCheck);
      last->setCaption("Question " + std::to_string(i + 1));
      host->AddControl(Variant(last));
    }
    // Positioning comes after the last AddControl so that all controls are included. The events
    // are then processed so that the widgets have their final places before a test measures them.
    host->Position();
    host->ShowControls();
    QApplication::processEvents();
  }
  // The form is unloaded while the host and controls still exist, since members are destroyed
  // after this body has run.
  ~TallPage() { form.Unload(); }

  template <class T>
  std::shared_ptr<T> Get(int16_t kind) {
    return std::dynamic_pointer_cast<T>(host->GetNewControl(kind));
  }
  QWidget* window() const { return forms_qt::WidgetOf(form); }
  // Gives null if the widget is no scroll bar, so a test that depends on it can assert it first.
  QScrollBar* bar() const { return qobject_cast<QScrollBar*>(forms_qt::WidgetOf(host->ScrollBar())); }
  int16_t value() const { return host->ScrollBar().Value(); }
  // Where a control shows on the window.
  QPoint At(const forms::Control& c) const { return ShownRect(c, window()).center(); }
  // The page shows where the scroll bar's value puts it.
  void ExpectScrolledTo(int twips) const {
    // Follows one scroll through its stages: the model's value, the Qt bar, the area's offset and
    // the place on the screen. The area moves the opposite way, so a value of 915 means a Top of
    // -915.
    EXPECT_EQ(value(), twips);
    EXPECT_EQ(bar()->value(), twips) << "the bar shows the model's value";
    EXPECT_EQ(host->ScrollArea().Top(), -twips);
    EXPECT_EQ(ShownRect(*last, window()), ModelRect(*last)) << "the page moved on the screen";
  }
};

// Maps a widget's middle into window coordinates, for places known as Qt widgets and not as model
// controls.
QPoint Centre(const QWidget* w, QWidget* window) { return w->mapTo(window, w->rect().center()); }

}  // namespace

TEST_F(WheelQtTest, TheWheelOverThePageScrollsItWhereverThePointerIs) {
  TallPage page;
  ASSERT_TRUE(page.bar() && page.bar()->isVisible()) << "the page is taller than its host";
  // Needs room for more than three notches, so that the two-notch step below is not cut short at
  // the end. With three lines per notch, one notch is 3 x 305 = 915 and the page has to scroll
  // further than 2745.
  ASSERT_GT(page.host->ScrollBar().Max(), 3 * QApplication::wheelScrollLines() * kLine);
  const int notch = QApplication::wheelScrollLines() * kLine;
  struct Case {
    const char* where;
    // A function and not a fixed point, so the place is worked out when its case runs.
    std::function<QPoint()> at;
  };
  const Case cases[] = {
      {"a check box's caption", [&] { return page.At(page.check->CaptionLabel()); }},
      {"a check box's box", [&] { return page.At(page.check->Box()); }},
      {"the blank space beside the column", [&] { return QPoint(8, page.At(page.check->Box()).y()); }},
      {"a text field", [&] { return page.At(page.text->Field(0)); }},
      {"a list whose entries all show", [&] { return page.At(page.shortList->ListBox()); }},
      {"a drop-down list without the focus", [&] { return page.At(page.combo->Field(0)); }},
      {"the page's scroll bar", [&] { return Centre(page.bar(), page.window()); }},
  };
  // The scroll bar stays where it is while the page moves, so this point remains valid throughout.
  // Scrolling back from here returns the page to 0 before the next case.
  const QPoint onBar = Centre(page.bar(), page.window());
  const std::string board = page.combo->GetSelectedOption();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    WheelAt(page.window(), c.at(), 1);
    page.ExpectScrolledTo(notch);
    WheelAt(page.window(), onBar, -1);
    page.ExpectScrolledTo(0);
  }
  EXPECT_EQ(page.combo->GetSelectedOption(), board) << "scrolling past a drop-down list leaves its answer";
  // Once it has the focus, the wheel chooses in it.
  page.combo->Field(0).SetFocus();
  // Lets Qt deliver the focus change first, because the drop-down list takes the wheel only while
  // it has the focus.
  QApplication::processEvents();
  WheelAt(page.window(), page.At(page.combo->Field(0)), 1);
  EXPECT_NE(page.combo->GetSelectedOption(), board) << "the focused drop-down list takes the wheel";
  page.ExpectScrolledTo(0);
  // Notches add up, back and forth.
  WheelAt(page.window(), onBar, 2);
  page.ExpectScrolledTo(2 * notch);
  WheelAt(page.window(), onBar, -1);
  page.ExpectScrolledTo(notch);
  // Past the end of the page the wheel stops at the last position.
  for (int i = 0; i < 20; ++i) WheelAt(page.window(), onBar, 1);
  // Twenty notches go well past the end if the page is short of that many, and the value must stop
  // exactly at Max.
  page.ExpectScrolledTo(page.host->ScrollBar().Max());
}

TEST_F(WheelQtTest, AfterTheWheelAClickOnTheBarGoesOnFromWhereThePageStands) {
  TallPage page;
  const int notch = QApplication::wheelScrollLines() * kLine;
  WheelAt(page.window(), Centre(page.bar(), page.window()), 1);
  page.ExpectScrolledTo(notch);
  const QRect down = forms_qt_testing::ScrollBarPartRect(page.bar(), QStyle::SC_ScrollBarAddLine);
  QTest::mouseClick(page.bar(), Qt::LeftButton, {}, down.center());
  QApplication::processEvents();
  // The click adds one line to the wheel's position, for example 915 + 305 = 1220. A bar that had
  // kept its old position of 0 would land on 305 instead.
  page.ExpectScrolledTo(notch + kLine);
  const QRect up = forms_qt_testing::ScrollBarPartRect(page.bar(), QStyle::SC_ScrollBarSubLine);
  QTest::mouseClick(page.bar(), Qt::LeftButton, {}, up.center());
  QApplication::processEvents();
  page.ExpectScrolledTo(notch);
}

TEST_F(WheelQtTest, AListWithMoreEntriesThanItShowsScrollsItsOwnRowsAndThePageStays) {
  TallPage page;
  auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(page.longList->ListBox()));
  ASSERT_TRUE(list);
  // The caption is not part of the scrolling rows, so the notch moves the page.
  WheelAt(page.window(), page.At(page.longList->CaptionLabel()), 1);
  ASSERT_GT(page.value(), 0) << "the list's caption is the page's";
  // The list still stands at its first row and cannot scroll up, so this notch over it goes to the
  // page and brings it back to 0.
  WheelAt(page.window(), page.At(page.longList->ListBox()), -1);
  ASSERT_EQ(page.value(), 0);
  // Measured after the page is back at 0, because the list moved on the window with each scroll.
  const QPoint over = page.At(page.longList->ListBox());
  WheelAt(page.window(), over, 1);
  EXPECT_GT(list->verticalScrollBar()->value(), 0) << "the list's rows moved";
  page.ExpectScrolledTo(0);
}

TEST_F(WheelQtTest, ANumberBoxStepsAsItsUpDownDoesAndThePageStays) {
  TallPage page;
  struct Case {
    const char* box;
    // References into the page's controls, so the page has to outlive the cases.
    forms::Control& field;
    forms::UpDown& upDown;
    std::function<std::string()> shown;
  };
  const Case cases[] = {
      {"whole number", page.number->Field(), page.number->Upd(), [&] { return page.number->Field().Text(); }},
      {"real number", page.real->Field(), page.real->Upd(), [&] { return page.real->Field().Text(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    QWidget* upDown = forms_qt::WidgetOf(c.upDown);
    ASSERT_TRUE(upDown);
    const std::string before = c.shown();
    auto arrows = upDown->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The order in which Qt returns the two buttons is not relied on; the arrow type tells which
    // one steps up.
    QTest::mouseClick(arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1], Qt::LeftButton);
    QApplication::processEvents();
    // The click supplies the expected text for the wheel, so the test needs no step size or number
    // format of its own. The box then alternates between these two texts.
    const std::string stepped = c.shown();
    ASSERT_NE(stepped, before) << "the up arrow steps the box";

    WheelAt(page.window(), page.At(c.field), 1);
    EXPECT_EQ(c.shown(), before) << "a notch down over the field steps down";
    WheelAt(page.window(), page.At(c.field), -1);
    EXPECT_EQ(c.shown(), stepped) << "a notch up over the field steps up";
    // This notch starts from the stepped value again, so it has to return to the first text.
    WheelAt(page.window(), Centre(upDown, page.window()), 1);
    EXPECT_EQ(c.shown(), before) << "a notch over the arrows";
    page.ExpectScrolledTo(0);
  }
}

TEST_F(WheelQtTest, ANotchOnASlideMovesTheThumbATickAndChangesTheAnswer) {
  forms::Form form;
  form.setClientSize(6000, 3000);
  auto slide = form.Add<pagewell::Slide>("sld");
  slide->Move(150, 150, 4455);
  // Clear comes before the options, since it removes the ticks the slide has.
  slide->Clear();
  slide->setCaption("Nights");
  for (const char* tick : {"Weekend", "A week", "Two weeks"}) slide->AddOption(tick);
  form.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  auto* slider = qobject_cast<QSlider*>(forms_qt::WidgetOf(slide->Slider()));
  ASSERT_TRUE(slider);
  const QPoint at = Centre(slider, window);
  struct Step {
    // Negative notches turn the wheel away from the user and move the thumb right.
    int notches;  // towards the user when positive: left on a slider
    const char* answer;
    int32_t value;
  };
  // Three ticks lie 500 apart. The repeated step at each end shows that a further notch stays on
  // the last or first tick, without overshooting or wrapping round.
  const Step steps[] = {{-1, "A week", 500}, {-1, "Two weeks", 1000}, {-1, "Two weeks", 1000},
                        {1, "A week", 500},  {1, "Weekend", 0},       {1, "Weekend", 0}};
  for (const Step& s : steps) {
    WheelAt(window, at, s.notches);
    EXPECT_EQ(slide->GetSelectedOption(), s.answer);
    EXPECT_EQ(slide->Slider().Value(), s.value);
    // The model, the Qt slider and the caption are compared after every notch, so a change that
    // reaches one and not the others is noticed.
    EXPECT_EQ(slider->value(), s.value) << "the thumb shows the model's value";
    EXPECT_EQ(slide->TickCaptionLabel().Text(), s.answer) << "the caption under the slider";
  }
  form.Unload();
}

TEST_F(WheelQtTest, ANotchOnAContinuousSlideStepsAsAnArrowKeyDoes) {
  forms::Form form;
  form.setClientSize(6000, 3000);
  auto slide = form.Add<pagewell::ContinuousSlide>("csl");
  slide->Move(150, 150, 4455);
  slide->Clear();
  slide->SetDecimalPlace(1);
  slide->setMin(5);
  slide->setMax(100);
  slide->setCaption("Speed");
  form.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  auto* slider = qobject_cast<QSlider*>(forms_qt::WidgetOf(slide->Slider()));
  ASSERT_TRUE(slider);
  // The starting position is read instead of assumed, and everything below is measured from it.
  const int32_t start = slide->Slider().Value();
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  QApplication::processEvents();
  // The arrow key defines the step that the wheel has to match, so no number is written into the
  // test. It must be above 0, or the comparison would pass without any movement.
  const int32_t step = slide->Slider().Value() - start;
  ASSERT_GT(step, 0);
  // Goes back to the start so that the wheel begins at the same position as the key did.
  QTest::keyClick(slider, Qt::Key_Left);
  QApplication::processEvents();
  ASSERT_EQ(slide->Slider().Value(), start);

  WheelAt(window, Centre(slider, window), -1);
  EXPECT_EQ(slide->Slider().Value(), start + step);
  EXPECT_EQ(slider->value(), start + step);
  // With one decimal place the answer is a tenth of the slider's position: position 57 reads as
  // 5.7.
  EXPECT_FLOAT_EQ(slide->GetSelectedOption(), float((start + step) / 10.0));
  WheelAt(window, Centre(slider, window), 1);
  EXPECT_EQ(slide->Slider().Value(), start);
  form.Unload();
}
