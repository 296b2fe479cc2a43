// The page host and the heading on a real window: a grab shows the heading's
// paragraph and list and the page's controls where the layouts put them, and
// a page taller than the host scrolls.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "QtFixture.h"
#include "automation/Conversions.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "inputcontrols/Check.h"
#include "inputcontrols/Command.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/Heading.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/List.h"
#include "inputcontrols/StringBox.h"

using automation::Variant;
using pagewell_test::Ink;
using pagewell_test::ModelRect;
using pagewell_test::ShownRect;
using PageHostQtTest = pagewell_test::QtTest;

namespace {
// These numbers are the kinds passed to GetNewControl. The tests cast what comes back to the
// matching class and use it at once, so a number that names another kind leaves a null pointer and
// the next call goes through it.
constexpr int16_t kCheck = 0, kCommand = 2, kList = 4, kNumBox = 6, kStringBox = 10;

// The picture goes through a PNG file in the test's temporary folder and is read back, so the
// pixels checked are the ones a person can open afterwards. A failed save doesn't stop the test
// here; the caller gets whatever could be read, perhaps a null image.
QImage Grab(QWidget* window, const char* name) {
  const QImage shot = window->grab().toImage();
  const auto file = std::filesystem::path(testing::TempDir()) / name;
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  return QImage(QString::fromStdString(file.string()));
}
}  // namespace

// Heading and host share the form without a gap: 2700 twips of heading and 5300 of host make up
// the 8000 of the client height. The host therefore starts 180 pixels down, at 15 twips to the
// pixel, and that offset enters each rectangle checked for its controls.
TEST_F(PageHostQtTest, APageUnderItsHeadingShowsWhereTheLayoutPutIt) {
  forms::Form form;
  form.setClientSize(9000, 8000);
  auto heading = form.Add<pagewell::Heading>("Heading1");
  heading->Move(0, 0, 9000, 2700);
  auto host = form.Add<pagewell::ControlPort>("ControlPort1");
  host->Move(0, 2700, 9000, 5300);

  heading->Clear();
  heading->AddText("<B>Your car</B> and the cover you want");
  heading->ResetScrollBar();
  heading->AddList();
  for (const char* line : {"Third party", "Fire and theft", "Comprehensive", "Breakdown"}) heading->AddItem(line);
  heading->Reposition();
  heading->ResetScrollBar();

  auto check = std::dynamic_pointer_cast<pagewell::Check>(host->GetNewControl(kCheck));
  check->setCaption("<B>Insured</B> before");
  auto text = std::dynamic_pointer_cast<pagewell::StringBox>(host->GetNewControl(kStringBox));
  text->setCaption(0, "Name");
  auto list = std::dynamic_pointer_cast<pagewell::List>(host->GetNewControl(kList));
  list->setCaption("Colour");
  for (const char* e : {"Red", "Green", "Blue"}) list->AddItem(e);
  auto command = std::dynamic_pointer_cast<pagewell::Command>(host->GetNewControl(kCommand));
  command->setCaption("<B>Quote</B>");
  // GetNewControl only hands a control out; its place on the page comes from AddControl. Position
  // then lays out what was added, and ShowControls follows once the places are known.
  for (auto& c : {Variant(check), Variant(text), Variant(list), Variant(command)}) host->AddControl(c);
  ASSERT_TRUE(host->Position());
  host->ShowControls();

  form.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  ASSERT_TRUE(window);
  const QImage image = Grab(window, "pagehost_page.png");
  ASSERT_FALSE(image.isNull());

  // The parts sit at different depths, inside the heading or inside a control within the host.
  // Both rectangles are brought to window pixels, so an error in any container's offset shows up
  // as a mismatch.
  const forms::Control* parts[] = {&heading->Label(0),      &heading->DispListAt(0), &check->Box(),
                                   &check->CaptionLabel(),  &text->Field(0),         &text->CaptionLabel(0),
                                   &list->ListBox(),        &list->CaptionLabel(),   &command->Button(),
                                   &command->CaptionLabel()};
  for (const forms::Control* p : parts) {
    EXPECT_TRUE(p->Visible()) << p->Name();
    // A control without a widget gives an empty shown rectangle, which differs from the model's
    // and fails here under the control's name.
    EXPECT_EQ(ShownRect(*p, window), ModelRect(*p)) << p->Name();
  }
  // Only parts with text of their own are listed; the empty name field, for one, is left out. More
  // than five dark pixels is enough to tell drawn text from a blank area.
  const forms::Control* inked[] = {&heading->Label(0),     &heading->DispListAt(0), &check->CaptionLabel(),
                                   &text->CaptionLabel(0), &list->CaptionLabel(),   &command->CaptionLabel()};
  for (const forms::Control* p : inked) EXPECT_GT(Ink(image, ModelRect(*p)), 5) << p->Name();
  // The page fits: no scroll bar, no border.
  EXPECT_FALSE(host->ScrollBar().Visible());
  // The model and the widget are asked separately, as one could be hidden while the other is not.
  EXPECT_FALSE(forms_qt::WidgetOf(host->ScrollBar())->isVisible());
  form.Unload();
}

// The form is already shown when the twelve check boxes are added, so their widgets have to appear
// on a live window. The host is 4000 twips high, about 267 pixels, which is too low for all of
// them.
TEST_F(PageHostQtTest, APageTallerThanTheHostScrolls) {
  forms::Form form;
  form.setClientSize(6000, 4000);
  auto host = form.Add<pagewell::ControlPort>("ControlPort1");
  host->Move(0, 0, 6000, 4000);
  form.Show();
  for (int i = 0; i < 12; ++i) {
    auto check = std::dynamic_pointer_cast<pagewell::Check>(host->GetNewControl(kCheck));
    check->setCaption("Question " + std::to_string(i + 1));
    host->AddControl(Variant(check));
  }
  host->Position();
  host->ShowControls();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  auto* bar = qobject_cast<QScrollBar*>(forms_qt::WidgetOf(host->ScrollBar()));
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isVisible());
  // The Qt bar runs in the model's own units, twips, so its maximum and its single step can be
  // compared without conversion.
  EXPECT_EQ(bar->maximum(), host->ScrollBar().Max());
  EXPECT_EQ(bar->singleStep(), 305);

  // The visible controls are counted from 1, so item 12 is the last of the twelve added above.
  auto last = std::dynamic_pointer_cast<forms::Control>(host->mcolCtlVisible->Item(Variant(int32_t(12))).Object());
  const QRect before = ShownRect(*last, window);
  // The last check box has to reach below the window before scrolling, or the later check that it
  // has come into view would prove nothing.
  EXPECT_GT(before.bottom(), window->height());
  // The action is triggered on the Qt widget, not on the model, so the model's Value reaching Max
  // shows that the change travels from the window back to the host.
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  QApplication::processEvents();
  EXPECT_EQ(host->ScrollBar().Value(), host->ScrollBar().Max());
  const QRect after = ShownRect(*last, window);
  EXPECT_EQ(after, ModelRect(*last));
  // Scrolling to the end lifts the page by Max twips, turned into pixels: a Max of 1000 would move
  // the control up by 67.
  EXPECT_EQ(before.top() - after.top(), std::lround(host->ScrollBar().Max() / 15.0));
  EXPECT_LT(after.bottom(), window->height());
  const QImage image = Grab(window, "pagehost_scrolled.png");
  EXPECT_GT(Ink(image, ModelRect(dynamic_cast<pagewell::Check&>(*last).CaptionLabel())), 5);
  form.Unload();
}

// Laid out across while the page is taller than the host, a check box
// without a caption gets the column less the scroll bar's room; it stays
// whole, and so once the host is tall again.
TEST_F(PageHostQtTest, ACheckWithoutACaptionKeepsItsWholeBoxThroughResizesOfTheHost) {
  forms::Form form;
  form.setClientSize(6000, 4000);
  auto host = form.Add<pagewell::ControlPort>("ControlPort1");
  host->Move(0, 0, 3000, 3000);
  auto check = std::dynamic_pointer_cast<pagewell::Check>(host->GetNewControl(kCheck));
  check->setCaption("");
  host->AddControl(Variant(check));
  ASSERT_TRUE(host->Position());
  host->ShowControls();
  form.Show();
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(form);
  // The host is first made too low for the page at 250 twips, about 17 pixels, then wider but
  // still low, then tall again. The loop calls neither Position nor ShowControls, so the new
  // layout has to come from Move itself.
  for (auto [width, height] : {std::pair{3000.0f, 250.0f}, std::pair{4500.0f, 250.0f}, std::pair{4500.0f, 3000.0f}}) {
    host->Move(0, 0, width, height);
    QApplication::processEvents();
    const QRect box = ShownRect(check->Box(), window);
    // An empty rectangle would mean that the box has no widget or no size, and comparing it
    // further would say nothing.
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(ShownRect(*check, window).contains(box)) << width << " x " << height;
    // The same rule in twips on the model, where a box slightly too wide is not hidden by rounding
    // to pixels.
    EXPECT_GE(check->Width(), check->Box().Width()) << width << " x " << height;
  }
  Grab(window, "pagehost_uncaptioned_check.png");
  form.Unload();
}

// Three orders differ here: the one in which controls are handed out, the one in which they are
// added, and the one in which Tab visits them. The button of the form itself lies below the host,
// which ends at 5000.
TEST_F(PageHostQtTest, TabGoesThroughThePageInTheOrderItsLayoutGaveAndOnToTheButtons) {
  forms::Form form;
  form.setClientSize(9000, 6000);
  auto host = form.Add<pagewell::ControlPort>("ControlPort1");
  host->Move(0, 0, 9000, 5000);
  auto after = form.Add<forms::CommandButton>("cmdAfter");
  after->Move(100, 5200, 1200, 400);

  auto quote = std::dynamic_pointer_cast<pagewell::Command>(host->GetNewControl(kCommand));
  quote->setCaption("Quote");
  auto text = std::dynamic_pointer_cast<pagewell::StringBox>(host->GetNewControl(kStringBox));
  text->setCaption(0, "Name");
  auto budget = std::dynamic_pointer_cast<pagewell::NumBox>(host->GetNewControl(kNumBox));
  budget->setCaption("Budget");
  // With this maximum 1200 and 850 are valid and 9999 is not; the typing steps below depend on
  // that.
  budget->setMax(5000);
  budget->setValue(1200);
  auto check = std::dynamic_pointer_cast<pagewell::Check>(host->GetNewControl(kCheck));
  check->setCaption("Insured");
  // Listed in another order than they were handed out: the layout's tab
  // indexes follow the list, the command button comes after the inputs.
  for (auto& c : {Variant(quote), Variant(check), Variant(budget), Variant(text)}) host->AddControl(c);
  ASSERT_TRUE(host->Position());
  host->ShowControls();
  form.Show();
  QApplication::processEvents();

  // Starting on the last stop makes the first Tab wrap round to the check box, and five Tabs then
  // come back to this button.
  after->SetFocus();
  QApplication::processEvents();
  // The command button was added first but is expected after the three inputs, which keep the
  // order of the list among themselves.
  const std::vector<const forms::Control*> expected = {&check->Box(), &budget->Field(), &text->Field(0),
                                                       &quote->Button(), after.get()};
  for (const forms::Control* c : expected) {
    // The focused widget is looked up anew on each pass, so each key goes to wherever the previous
    // Tab led.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), forms_qt::WidgetOf(*c)) << c->Name();
  }
  // Tab into the number field selects its whole number, so typing replaces it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Two Tabs from the form's button: the first reaches the check box, the second the number field.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), forms_qt::WidgetOf(budget->Field()));
  // If the old text were not selected, the digits would be added to 1200 and the value could not
  // be 850.
  QTest::keyClicks(QApplication::focusWidget(), "850");
  QApplication::processEvents();
  EXPECT_EQ(budget->Value(), 850);
  // And the check box answers the space bar once Tab has reached it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_TRUE(check->Value());
  // Leaving the number field by Tab with a number out of range brings up
  // the range message, and the focus goes on.
  std::vector<std::string> messages;
  // The hook answers OK in place of a person and records the title of each message.
  forms::SetMessageBoxHook([&](const forms::MessageBoxRequest& m) {
    messages.push_back(m.title);
    return int16_t(forms::vbOK);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "9999");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  // The hook holds a reference to the local vector, so it has to be taken out before the test
  // ends.
  forms::SetMessageBoxHook({});
  // Comparing the whole vector also proves that the message came up just once.
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid Value"});
  EXPECT_EQ(QApplication::focusWidget(), forms_qt::WidgetOf(text->Field(0)));
  form.Unload();
}
