// The page heading on a real window: a heading whose paragraph does not fit
// shows its scroll bar with the thumb at the top, and clicks on the bar's
// arrows and track scroll the paragraph and move the thumb.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "QtFixture.h"
#include "forms/Form.h"
#include "inputcontrols/Heading.h"

using pagewell_test::ModelRect;
using pagewell_test::ShownRect;
using HeadingQtTest = pagewell_test::QtTest;

namespace {

// A click where a person would click: on whatever widget the window shows at
// the point of the bar.
void ClickOnBar(QWidget* window, QScrollBar* bar, QPoint inBar) {
  const QPoint at = bar->mapTo(window, inBar);
  QWidget* target = window->childAt(at);
  ASSERT_EQ(target, bar) << "the scroll bar is covered at " << at.x() << "," << at.y();
  QTest::mouseClick(target, Qt::LeftButton, {}, inBar);
  QApplication::processEvents();
}

class HeadingWindow {
 public:
  HeadingWindow() {
    form.setClientSize(6000, 3000);
    heading = form.Add<pagewell::Heading>("Heading1");
    heading->Move(300, 300, 4935, 1215);
    heading->Clear();
    std::string text = "A heading too long for its room:";
    for (int i = 1; i <= 90; ++i) text += " word" + std::to_string(i);
    heading->AddText(text);
    heading->ResetScrollBar();
    heading->Reposition();
    heading->ResetScrollBar();
    form.Show();
    QApplication::processEvents();
    window = forms_qt::WidgetOf(form);
    bar = qobject_cast<QScrollBar*>(forms_qt::WidgetOf(heading->ScrollBar()));
  }
  ~HeadingWindow() { form.Unload(); }

  forms::Form form;
  std::shared_ptr<pagewell::Heading> heading;
  QWidget* window = nullptr;
  QScrollBar* bar = nullptr;
};

}  // namespace

TEST_F(HeadingQtTest, AHeadingThatDoesNotFitShowsItsTopWithTheThumbAtTheTop) {
  HeadingWindow w;
  ASSERT_TRUE(w.bar);
  ASSERT_GT(w.heading->TotalHeight(), 1215);
  EXPECT_TRUE(w.bar->isVisible());
  EXPECT_EQ(w.bar->minimum(), 0);
  EXPECT_EQ(w.bar->maximum(), w.heading->TotalHeight() - 1215);
  EXPECT_EQ(w.bar->value(), 0);
  EXPECT_EQ(w.heading->ScrollArea().Top(), 0);
  const QRect groove = forms_qt_testing::ScrollBarPartRect(w.bar, QStyle::SC_ScrollBarGroove);
  const QRect thumb = forms_qt_testing::ScrollBarPartRect(w.bar, QStyle::SC_ScrollBarSlider);
  EXPECT_LE(thumb.top() - groove.top(), 1) << "the thumb stands at the top while the view shows the top";
  // What the window shows at the top of the bar is the bar's own thumb.
  EXPECT_EQ(w.window->childAt(w.bar->mapTo(w.window, thumb.center())), w.bar);
}

TEST_F(HeadingQtTest, ClicksOnTheArrowsAndTheTrackScrollTheHeading) {
  HeadingWindow w;
  ASSERT_TRUE(w.bar);
  const forms::Control& label = w.heading->Label(0);
  const QRect top = ShownRect(label, w.window);
  ASSERT_EQ(top, ModelRect(label));
  ASSERT_GT(w.heading->ScrollBar().Max(), 1215 + 610);

  struct Step {
    QStyle::SubControl part;
    int value;  // the bar's value afterwards
  };
  const Step steps[] = {{QStyle::SC_ScrollBarAddLine, 305},  {QStyle::SC_ScrollBarAddLine, 610},
                        {QStyle::SC_ScrollBarSubLine, 305},  {QStyle::SC_ScrollBarSubLine, 0},
                        {QStyle::SC_ScrollBarAddPage, 1215}, {QStyle::SC_ScrollBarSubPage, 0}};
  for (const Step& s : steps) {
    ClickOnBar(w.window, w.bar, forms_qt_testing::ScrollBarPartRect(w.bar, s.part).center());
    SCOPED_TRACE("after a click on part " + std::to_string(int(s.part)));
    EXPECT_EQ(w.heading->ScrollBar().Value(), s.value);
    EXPECT_EQ(w.bar->value(), s.value) << "the shown thumb follows";
    EXPECT_EQ(w.heading->ScrollArea().Top(), -float(s.value));
    const QRect shown = ShownRect(label, w.window);
    EXPECT_EQ(shown, ModelRect(label));
    EXPECT_EQ(top.top() - shown.top(), std::lround(s.value / 15.0)) << "the paragraph moves up by the value";
  }
}
