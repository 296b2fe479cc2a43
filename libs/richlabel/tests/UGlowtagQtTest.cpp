// The rich label shown on a real window: its runs appear in their styles
// where the layout puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>

#include "forms/Form.h"
#include "forms/RecordingPaintTarget.h"
#include "forms/TextMetrics.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/QtWindowSystem.h"
#include "forms/qt/testing/QtTest.h"
#include "gdi/RecordingDeviceContext.h"
#include "richlabel/UGlowtag.h"

using glowtag::UGlowtag;

namespace {

using UGlowtagQtTest = forms_qt_testing::QtTest;

void Prepare(UGlowtag& g, float width, float height, bool multiLine, const std::string& text) {
  g.InitNew();
  g.Move(0, 0, width, height);
  forms::Font font;
  font.setName("DejaVu Sans");
  font.setSize(20);
  g.setFont(font);
  g.setLeftMargin(4);
  g.setTopMargin(2);
  g.setMultiLine(multiLine);
  g.setText(text);
}

// Where each drawn piece went, from the same label drawn on a recording
// context with the same metric.
struct Placed {
  std::string text;
  QRect rect;  // in the label's pixels
  gdi::Font font;
};

std::vector<Placed> Layout(float width, float height, bool multiLine, const std::string& text) {
  UGlowtag twin;
  twin.setPaintTarget(std::make_unique<forms::RecordingPaintTarget>());
  Prepare(twin, width, height, multiLine, text);
  auto& dc = dynamic_cast<gdi::RecordingDeviceContext&>(*twin.hDC());
  dc.ClearCalls();
  twin.Refresh();
  std::vector<Placed> out;
  for (const auto& call : dc.CallsNamed("DrawTextEx")) {
    const gdi::TextLine& line = call.lines.at(0);
    const int32_t lineHeight = forms::Metrics().Height(call.state.font);
    out.push_back({call.text, QRect(line.origin.x, line.origin.y, line.width, lineHeight), call.state.font});
  }
  return out;
}

bool Dark(QRgb p) { return qGray(p) < 128; }

int Ink(const QImage& image, QRect r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += Dark(image.pixel(x, y));
  return n;
}

// How far right the ink of the upper half lies of the ink of the lower half.
double Slant(const QImage& image, QRect r) {
  double sum[2] = {0, 0};
  int count[2] = {0, 0};
  const int middle = r.top() + r.height() / 2;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Dark(image.pixel(x, y))) {
        const int half = y < middle ? 0 : 1;
        sum[half] += x;
        ++count[half];
      }
  if (!count[0] || !count[1]) return 0;
  return sum[0] / count[0] - sum[1] / count[1];
}

// The longest share of a row of the rectangle that is ink.
double LongestRow(const QImage& image, QRect r) {
  double best = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x) n += Dark(image.pixel(x, y));
    best = std::max(best, double(n) / r.width());
  }
  return best;
}

}  // namespace

TEST_F(UGlowtagQtTest, GrabShowsBoldItalicAndUnderlinedRunsWhereTheLayoutPutsThem) {
  const std::string single = "<B>lll</B> lll <I>lll</I> <U>lll</U>";
  const std::string wrapped = "plain <B>bold words wrap</B>";
  forms::Form form;
  form.setClientSize(6000, 3000);
  auto one = form.Add<UGlowtag>("lblOne");
  Prepare(*one, 5400, 750, false, single);
  one->Move(150, 150);  // at (10, 10) pixels
  auto two = form.Add<UGlowtag>("lblTwo");
  Prepare(*two, 1500, 1500, true, wrapped);
  two->Move(150, 1200);  // at (10, 80) pixels
  form.Show();
  QApplication::processEvents();

  QImage shot = forms_qt::WidgetOf(form)->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "richlabel_runs.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  const QImage image(QString::fromStdString(file.string()));
  ASSERT_FALSE(image.isNull());

  const std::vector<Placed> runs = Layout(5400, 750, false, single);
  ASSERT_EQ(runs.size(), 5u);
  const QPoint at(10, 10);
  const QRect bold = runs[0].rect.translated(at), plain = runs[1].rect.translated(at);
  const QRect italic = runs[2].rect.translated(at), underlined = runs[4].rect.translated(at);
  ASSERT_TRUE(runs[0].font.bold);
  ASSERT_TRUE(runs[2].font.italic);
  ASSERT_TRUE(runs[4].font.underline);
  EXPECT_EQ(bold.left(), at.x() + 4);
  EXPECT_EQ(bold.top(), at.y() + 2);
  EXPECT_EQ(plain.left(), bold.left() + bold.width());  // runs side by side

  // The same letters: bold has more ink, italic leans, underlined has a line.
  const int plainInk = Ink(image, plain);
  ASSERT_GT(plainInk, 0);
  EXPECT_GT(Ink(image, bold), plainInk * 6 / 5);
  EXPECT_GT(Slant(image, italic), Slant(image, plain) + 1.0);
  EXPECT_GT(LongestRow(image, underlined), 0.8);
  EXPECT_LT(LongestRow(image, plain), 0.5);
  // Nothing left of the first run or right of the last.
  EXPECT_EQ(Ink(image, QRect(at.x(), at.y(), 4, 50)), 0);
  const int end = underlined.right() + 2;
  EXPECT_EQ(Ink(image, QRect(end, at.y(), at.x() + 360 - end, 50)), 0);

  // Word-wrapped: bold pieces on the lines below the first, each inked.
  const std::vector<Placed> pieces = Layout(1500, 1500, true, wrapped);
  ASSERT_GE(pieces.size(), 2u);
  const QPoint at2(10, 80);
  const QRect first = pieces.front().rect.translated(at2);
  EXPECT_EQ(first.topLeft(), at2 + QPoint(4, 2));
  int below = 0;
  for (const Placed& p : pieces) {
    const QRect r = p.rect.translated(at2);
    const bool blank = p.text.find_first_not_of(" ") == std::string::npos;
    if (!p.font.bold || r.top() <= first.top() || blank) continue;
    ++below;
    EXPECT_EQ(r.left(), at2.x() + 4) << p.text;  // continuation lines start at the margin
    EXPECT_GT(Ink(image, r), 0) << p.text;
    EXPECT_EQ(Ink(image, QRect(r.right() + 3, r.top(), at2.x() + 100 - r.right() - 3, r.height())), 0) << p.text;
  }
  EXPECT_GT(below, 0);
  form.Unload();
}
