// The page window of the example wizard on a real window: its first page
// grabbed to a picture, Enter pressing Next and Esc pressing Cancel; a
// slider's help balloon shows only for the page on the screen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include "automation/Conversions.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/ControlPort.h"
#include "runtime/Controller.h"
#include "runtime/DecisionItemM.h"
#include "runtime/DecisionsM.h"
#include "runtime/Model.h"
#include "runtime/View.h"
#include "runtime/tests/AppSupport.h"
#include "runtime/tests/PageWindowFixture.h"

namespace runvale {
namespace {

using namespace runvale::apptesting;
using automation::Variant;

class WindowQtTest : public PageWindowQtTest {
 protected:
  // The wizard the window runs: the example, unless a test makes another.
  std::string Wizard() override { return PW_EXAMPLE_WIZARD; }
  void BeforeStart() override {
    listener = std::make_shared<Listener>();
    app->RegisterEvent(listener, rvEventID::NewPage | rvEventID::Abort);
  }
  // The place of a control in the window's pixels.
  QRect Shown(const forms::Control& c) {
    QWidget* w = forms_qt::WidgetOf(c);
    return w ? QRect(w->mapTo(window(), QPoint(0, 0)), w->size()) : QRect();
  }
  // Pixels in a rectangle that differ from its first pixel.
  static int Varied(const QImage& image, QRect r) {
    r = r.intersected(image.rect());
    if (r.isEmpty()) return 0;
    const QRgb first = image.pixel(r.topLeft());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) != first;
    return n;
  }
  void Key(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, Qt::Key(key));
    QApplication::processEvents();
  }

  Scratch scratch;
  std::shared_ptr<Listener> listener;
};

TEST_F(WindowQtTest, TheFirstPageIsGrabbedWithEachPartInItsPlace) {
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->windowTitle().toStdString(), "Holiday planner");
  const QImage image = window()->grab().toImage();
  EXPECT_EQ(image.width(), 8085 / 15);
  EXPECT_EQ(image.height(), 5070 / 15);
  const std::string png = scratch / "example_first_page.png";
  ASSERT_TRUE(image.save(QString::fromStdString(png), "PNG"));
  QImage read;
  ASSERT_TRUE(read.load(QString::fromStdString(png)));
  EXPECT_EQ(read.size(), image.size());
  // The picture, the heading, the check box and the buttons all show.
  for (const forms::Control* part :
       {static_cast<forms::Control*>(form().imgMain.get()), static_cast<forms::Control*>(form().Heading.get()),
        static_cast<forms::Control*>(form().cmdNav[frmView::NavNext].get()),
        static_cast<forms::Control*>(form().cmdNav[frmView::NavCancel].get())}) {
    const QRect r = Shown(*part);
    EXPECT_FALSE(r.isEmpty()) << part->Name();
    EXPECT_GT(Varied(read, r), 20) << part->Name();
  }
  auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_GT(Varied(read, Shown(dynamic_cast<forms::Control&>(*controls[0]))), 20) << "the check box";
}

TEST_F(WindowQtTest, EnterPressesNextAndEscPressesCancel) {
  EXPECT_EQ(app->Model()->CurrentDecision(), 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  ASSERT_FALSE(listener->heard.empty());
  EXPECT_EQ(listener->heard.back().data, "Next");
  Key(Qt::Key_Escape);
  ASSERT_EQ(listener->heard.back().event, rvEventID::Abort);
  EXPECT_EQ(listener->heard.back().data, "Cancel");
  EXPECT_EQ(app->Controller(), nullptr) << "Cancel ended the wizard";
}

TEST_F(WindowQtTest, DisabledButtonsAreDrawnGreyedAndTurnDarkWhenEnabled) {
  // Pixels of the caption as dark as the button text, inside the edges.
  auto inked = [&](int16_t button) {
    const QImage image = window()->grab().toImage();
    const QRect r = Shown(*form().cmdNav[size_t(button)]).adjusted(4, 4, -4, -4);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 80;
    return n;
  };
  struct Case {
    int16_t button;
    bool enabled;
  };
  const Case first[] = {{frmView::NavHelp, false},
                        {frmView::NavCancel, true},
                        {frmView::NavBack, false},
                        {frmView::NavNext, true},
                        {frmView::NavFinish, false}};
  for (const Case& c : first) {
    EXPECT_EQ(form().cmdNav[size_t(c.button)]->Enabled(), c.enabled) << c.button;
    if (c.enabled) EXPECT_GT(inked(c.button), 10) << c.button;
    else EXPECT_EQ(inked(c.button), 0) << c.button;
  }
  // Next enables Back: its caption turns dark.
  Key(Qt::Key_Return);
  ASSERT_TRUE(form().cmdNav[frmView::NavBack]->Enabled());
  EXPECT_GT(inked(frmView::NavBack), 10);
}

TEST_F(WindowQtTest, ThePicturesBandIsTheGradientLightenedInEveryChannel) {
  const QImage image = window()->grab().toImage();
  const QRect shown = Shown(*form().imgMain);
  ASSERT_FALSE(shown.isEmpty());
  const auto picture = form().imgMain->Picture();
  ASSERT_TRUE(picture);
  // The band stands around a third of the picture's width; the gradient
  // runs from top to bottom, so each row is one colour beside the band.
  const int bandX =
      shown.left() + (picture->WidthPixels() / 3 * shown.width() + shown.width() / 2) / picture->WidthPixels();
  int rows = 0, clamped = 0;
  for (int y = shown.top(); y <= shown.bottom(); ++y) {
    const QColor base(image.pixel(shown.left() + 2, y)), band(image.pixel(bandX, y));
    const int channels[3][2] = {{base.red(), band.red()}, {base.green(), band.green()}, {base.blue(), band.blue()}};
    for (const auto& c : channels) {
      ASSERT_EQ(c[1], std::min(c[0] + 0x20, 255)) << "row " << y - shown.top();
      clamped += c[0] + 0x20 > 255;
    }
    ++rows;
  }
  EXPECT_EQ(rows, shown.height());
  EXPECT_GT(clamped, 0) << "the light end of the gradient meets white";
}

// What a caller in another process sends: the picture's stored bytes,
// decoded by the view and shown stretched over the picture area.
TEST_F(WindowQtTest, APicturesBytesHandedToLoadPictureShowInThePictureArea) {
  auto view = std::dynamic_pointer_cast<View>(app->View());
  view->Call("LoadPicture", Variant(SolidBmp(10, 12, 0x20c040)), Variant("Green"));
  QApplication::processEvents();
  EXPECT_EQ(form().imgMain->Tag(), "Green");
  const QImage image = window()->grab().toImage();
  ASSERT_TRUE(image.save(QString::fromStdString(scratch / "loaded_picture.png"), "PNG"));
  const QRect shown = Shown(*form().imgMain);
  ASSERT_FALSE(shown.isEmpty());
  for (const QPoint p : {shown.topLeft(), shown.center(), shown.bottomRight()})
    EXPECT_EQ(QColor(image.pixel(p)), QColor(0x20, 0xc0, 0x40)) << p.x() << "," << p.y();

  const auto before = form().imgMain->Picture();
  const automation::Error e = ErrorFrom([&] { view->Call("LoadPicture", Variant("GIF8 but not"), Variant("Bad")); });
  EXPECT_EQ(e.Number(), 481);
  EXPECT_EQ(form().imgMain->Picture(), before);
  EXPECT_EQ(form().imgMain->Tag(), "Green");
}

TEST_F(WindowQtTest, TabGoesFromTheButtonsIntoThePageAndTheTickShowsTheFocus) {
  auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
  ASSERT_EQ(controls.size(), 1u);
  auto& check = dynamic_cast<forms::Control&>(*controls[0]);
  QWidget* box = forms_qt::WidgetOf(*check.Controls().front());
  ASSERT_TRUE(box);
  form().cmdNav[frmView::NavNext]->SetFocus();
  QApplication::processEvents();
  const QImage unfocused = box->grab().toImage();
  // Next, then Cancel (Back, Help and Finish are disabled), then the page.
  Key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), forms_qt::WidgetOf(*form().cmdNav[frmView::NavCancel]));
  Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), box) << "the page's tick box";
  const QImage focused = box->grab().toImage();
  EXPECT_NE(focused, unfocused) << "the focus shows";
  // Space ticks it; Enter then stores the answer with Next.
  EXPECT_EQ(automation::CStr(Variant(check.Call("GetSelectedOption"))), "False");
  Key(Qt::Key_Space);
  EXPECT_EQ(automation::CStr(Variant(check.Call("GetSelectedOption"))), "True");
  Key(Qt::Key_Return);
  EXPECT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_TRUE(automation::CBool(app->Model()->Decisions()->Item(Variant("Beach"))->Data()));
  // On the list page Shift+Tab goes back from Next into the list (Finish
  // before it is disabled), where the arrow keys choose.
  form().cmdNav[frmView::NavNext]->SetFocus();
  QApplication::processEvents();
  controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
  ASSERT_EQ(controls.size(), 1u);
  auto& list = dynamic_cast<forms::Control&>(*controls[0]);
  auto* entries = qobject_cast<QAbstractScrollArea*>(forms_qt::WidgetOf(*list.Controls().front()->Controls().front()));
  ASSERT_TRUE(entries);
  const QImage listUnfocused = entries->viewport()->grab().toImage();
  Key(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), entries);
  // A dotted frame round the entries: about half the pixels of the bottom
  // edge change, below the entries where nothing else does.
  const QImage listFocused = entries->viewport()->grab().toImage();
  ASSERT_EQ(listFocused.size(), listUnfocused.size());
  int edge = 0;
  for (int x = 0, y = listFocused.height() - 1; x < listFocused.width(); ++x)
    edge += listFocused.pixel(x, y) != listUnfocused.pixel(x, y);
  EXPECT_GT(edge, listFocused.width() / 3) << "the list shows the focus";
  EXPECT_EQ(automation::CStr(Variant(list.Call("GetSelectedOption"))), "Spring");
  Key(Qt::Key_Down);
  EXPECT_EQ(automation::CStr(Variant(list.Call("GetSelectedOption"))), "Summer");
}

// A wizard whose first page is a continuous slide with help over its whole
// range, then a page without a slider.
class SliderHelpQtTest : public WindowQtTest {
 protected:
  std::string Wizard() override {
    const std::string file = scratch / "speed.rvq";
    MakeWizard(file, {"BEGIN", "1,,Speed,,0,How fast?,NUMSLIDE,$Speed,^0-100,!GO 2,^0-100,?Any speed will do",
                      "2,,Name,,0,Who?,STRINGBOX,$Your name,!GO G0", ""});
    return file;
  }
  pagewell::ControlPort& host() { return dynamic_cast<pagewell::ControlPort&>(*form().ControlPort); }
  bool BalloonShown() {
    QWidget* balloon = forms_qt::WidgetOf(host().Balloon().Window());
    return balloon && balloon->isVisible();
  }
  pagewell::ContinuousSlide& Slide() {
    auto controls = std::dynamic_pointer_cast<View>(app->View())->VisibleControls();
    EXPECT_EQ(controls.size(), 1u);
    return dynamic_cast<pagewell::ContinuousSlide&>(*controls.at(0));
  }
  void Click(const forms::Control& button) {
    QTest::mouseClick(forms_qt::WidgetOf(button), Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(SliderHelpQtTest, TheBalloonGoesWithItsPageAndDoesNotComeBackWithIt) {
  ASSERT_EQ(app->Model()->CurrentDecision(), 1);
  EXPECT_FALSE(BalloonShown());
  auto* slider = qobject_cast<QSlider*>(forms_qt::WidgetOf(Slide().Slider()));
  ASSERT_TRUE(slider);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Right);
  QApplication::processEvents();
  ASSERT_EQ(Slide().Slider().Value(), 10);
  EXPECT_TRUE(BalloonShown()) << "a move of the thumb shows the help";
  EXPECT_EQ(host().Balloon().Caption(), "Any speed will do");

  Click(*form().cmdNav[frmView::NavNext]);
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_FALSE(BalloonShown()) << "the next page shows no balloon";

  Click(*form().cmdNav[frmView::NavBack]);
  ASSERT_EQ(app->Model()->CurrentDecision(), 1);
  EXPECT_EQ(Slide().Slider().Value(), 10) << "Back puts the answer back";
  EXPECT_EQ(slider->value(), 10);
  EXPECT_FALSE(BalloonShown()) << "the answer put back asks for no help";

  Click(*form().cmdNav[frmView::NavNext]);
  ASSERT_EQ(app->Model()->CurrentDecision(), 2);
  EXPECT_FALSE(BalloonShown());
}

}  // namespace
}  // namespace runvale
