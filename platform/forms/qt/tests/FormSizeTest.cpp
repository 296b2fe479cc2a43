// The size of a form's window: a sizable border lets a person resize and
// maximise it down to the form's minimum, and the form's resize handler lays
// it out for each size the window system gives; a fixed border keeps the
// size the form has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace {

using FormSizeTest = forms_qt_testing::QtTest;

// A form whose button keeps to the bottom right corner of the client area.
struct CornerForm {
  forms::Form form;
  std::shared_ptr<forms::CommandButton> ok;
  std::vector<std::pair<float, float>> resized;  // the client area at each Resize

  explicit CornerForm(int16_t border) {
    form.setBorderStyle(border);
    form.setClientSize(6000, 4500);
    ok = form.Add<forms::CommandButton>("cmdOK");
    ok->setCaption("OK");
    form.Resize.connect([this] {
      resized.emplace_back(form.ScaleWidth(), form.ScaleHeight());
      ok->Move(form.ScaleWidth() - 1300, form.ScaleHeight() - 500, 1200, 400);
    });
    form.Show();
    QApplication::processEvents();
  }
  ~CornerForm() { form.Unload(); }
  QWidget* window() const { return forms_qt::WidgetOf(form); }
  // The window system gives the window a new size, as a window manager does.
  void ResizeByWindowSystem(int width, int height) {
    window()->windowHandle()->resize(width, height);
    QApplication::processEvents();
  }
};

TEST_F(FormSizeTest, ASizableWindowTakesTheSizeAPersonGivesItAndTheFormLaysItOut) {
  for (int16_t border : {2, 5}) {
    SCOPED_TRACE("border style " + std::to_string(border));
    CornerForm f(border);
    f.form.setMinClientSize(3000, 2250);
    QApplication::processEvents();
    EXPECT_EQ(f.window()->minimumSize(), QSize(200, 150));
    EXPECT_GT(f.window()->maximumWidth(), 4000) << "the window manager may widen it";
    EXPECT_EQ(f.window()->size(), QSize(400, 300));

    f.resized.clear();
    f.ResizeByWindowSystem(500, 360);
    EXPECT_EQ(f.form.ScaleWidth(), 7500);
    EXPECT_EQ(f.form.ScaleHeight(), 5400);
    ASSERT_FALSE(f.resized.empty()) << "the form's Resize ran";
    EXPECT_EQ(f.resized.back(), std::make_pair(7500.0f, 5400.0f));
    QWidget* ok = forms_qt::WidgetOf(*f.ok);
    EXPECT_EQ(ok->geometry(), QRect(500 - 87, 360 - 33, 80, 27)) << "the button follows the corner";
    EXPECT_EQ(f.window()->size(), QSize(500, 360));

    // Smaller than its minimum the form does not go.
    f.ResizeByWindowSystem(100, 100);
    EXPECT_EQ(f.form.ScaleWidth(), 3000);
    EXPECT_EQ(f.form.ScaleHeight(), 2250);
    EXPECT_EQ(f.window()->size(), QSize(200, 150));

    // Maximised it fills the screen's room; restored it comes back.
    f.ResizeByWindowSystem(500, 360);
    f.window()->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(f.form.WindowState(), forms::vbMaximized);
    EXPECT_EQ(f.window()->frameGeometry().size(), f.window()->screen()->availableGeometry().size());
    const QSize room = f.window()->size();
    EXPECT_EQ(f.form.ScaleWidth(), room.width() * 15);
    EXPECT_EQ(f.form.ScaleHeight(), room.height() * 15);
    EXPECT_EQ(ok->geometry().bottomRight(), QPoint(room.width() - 8, room.height() - 7));
    f.window()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(f.form.WindowState(), forms::vbNormal);
    EXPECT_EQ(f.form.ScaleWidth(), 7500);
    EXPECT_EQ(f.form.ScaleHeight(), 5400);

    // A size the code sets still reaches the window.
    f.form.setClientSize(4500, 3000);
    QApplication::processEvents();
    EXPECT_EQ(f.window()->size(), QSize(300, 200));
  }
}

TEST_F(FormSizeTest, AFixedWindowKeepsTheFormsSize) {
  for (int16_t border : {0, 1, 3, 4}) {
    SCOPED_TRACE("border style " + std::to_string(border));
    CornerForm f(border);
    EXPECT_EQ(f.window()->minimumSize(), QSize(400, 300));
    EXPECT_EQ(f.window()->maximumSize(), QSize(400, 300));
    f.resized.clear();
    f.ResizeByWindowSystem(500, 360);
    EXPECT_EQ(f.form.ScaleWidth(), 6000);
    EXPECT_EQ(f.form.ScaleHeight(), 4500);
    EXPECT_TRUE(f.resized.empty());
  }
}

}  // namespace
