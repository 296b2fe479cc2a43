// Captions beside and above their fields on a real window, on a page host of
// the page window's size: a page built again shows its controls where it
// showed them the first time, and a caption stands on one line, whole, clear
// of the field or list it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include "QtFixture.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/MultiList.h"
#include "inputcontrols/RealNumBox.h"

// Rectangles print as such when a check fails.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

using automation::Variant;
using pagewell_test::Ink;
using pagewell_test::ShownRect;
using CaptionsQtTest = pagewell_test::QtTest;

namespace {

constexpr int16_t kCombo = 1, kMultiList = 5, kRealNumBox = 8;

// A form holding a page host as large as the page window's.
struct Page {
  forms::Form form;
  std::shared_ptr<pagewell::ControlPort> host;
  Page() {
    form.setClientSize(5500, 3000);
    host = form.Add<pagewell::ControlPort>("ControlPort1");
    host->Move(0, 0, 4935, 2535);
  }
  template <class T>
  std::shared_ptr<T> Take(int16_t kind) {
    return std::dynamic_pointer_cast<T>(host->GetNewControl(kind));
  }
  // Lays the listed controls out and shows them.
  QWidget* Show(const std::vector<Variant>& controls) {
    for (const Variant& c : controls) host->AddControl(c);
    EXPECT_TRUE(host->Position());
    host->ShowControls();
    if (!form.Visible()) form.Show();
    QApplication::processEvents();
    return forms_qt::WidgetOf(form);
  }
};

QImage Grab(QWidget* window, const std::string& name) {
  const QImage shot = window->grab().toImage();
  const auto file = std::filesystem::path(testing::TempDir()) / name;
  EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  return QImage(QString::fromStdString(file.string()));
}

// The first and last row (or column) of a rectangle that holds ink.
std::pair<int, int> InkSpan(const QImage& image, QRect r, Qt::Orientation along = Qt::Vertical) {
  int first = -1, last = -1;
  r = r.intersected(image.rect());
  const bool rows = along == Qt::Vertical;
  for (int i = rows ? r.top() : r.left(); i <= (rows ? r.bottom() : r.right()); ++i)
    if (Ink(image, rows ? QRect(r.left(), i, r.width(), 1) : QRect(i, r.top(), 1, r.height())) > 0) {
      if (first < 0) first = i;
      last = i;
    }
  return {first, last};
}

}  // namespace

TEST_F(CaptionsQtTest, AComboBoxStaysWhereItWasEachTimeItsPageIsBuiltAgain) {
  Page page;
  std::vector<QRect> field, caption;
  for (int visit = 0; visit < 4; ++visit) {
    page.host->NewCanvas();
    auto combo = page.Take<pagewell::Combo>(kCombo);
    for (const char* e : {"Petrol", "Diesel", "Electric", "Liquid petroleum gas"}) combo->AddItem(0, e);
    combo->setCaption(0, "Fuel type");
    QWidget* window = page.Show({Variant(combo)});
    auto* box = qobject_cast<QComboBox*>(forms_qt::WidgetOf(combo->Field(0)));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText().toStdString(), "Petrol");
    field.push_back(ShownRect(combo->Field(0), window));
    caption.push_back(ShownRect(combo->CaptionLabel(0), window));
    // The caption stands left of the box and the box inside the host.
    EXPECT_LE(caption.back().right(), field.back().left()) << "visit " << visit;
    EXPECT_LE(field.back().right(), ShownRect(*page.host, window).right()) << "visit " << visit;
  }
  for (int visit = 1; visit < 4; ++visit) {
    EXPECT_EQ(field[size_t(visit)], field[0]) << "visit " << visit;
    EXPECT_EQ(caption[size_t(visit)], caption[0]) << "visit " << visit;
  }
  page.form.Unload();
}

TEST_F(CaptionsQtTest, ARealNumberBoxCaptionStandsWholeOnOneLine) {
  Page page;
  // The builder's order: caption, limits, value; a short caption beside it
  // shows what one line of caption text looks like.
  auto rate = page.Take<pagewell::RealNumBox>(kRealNumBox);
  rate->setCaption("Interest rate in percent");
  rate->setMin(0);
  rate->setMax(25);
  rate->setValue(2.5f);
  auto tax = page.Take<pagewell::RealNumBox>(kRealNumBox);
  tax->setCaption("Tax");
  QWidget* window = page.Show({Variant(rate), Variant(tax)});
  const QImage image = Grab(window, "captions_realnumbox.png");

  const QRect control = ShownRect(*rate, window), label = ShownRect(rate->CaptionLabel(), window);
  EXPECT_TRUE(control.contains(label)) << "nothing of the caption is cut off";
  EXPECT_LE(control.right(), ShownRect(*page.host, window).right());
  EXPECT_GE(label.left(), ShownRect(rate->Field(), window).right()) << "the caption stands right of the field";
  const auto [top, bottom] = InkSpan(image, label);
  const auto [oneTop, oneBottom] = InkSpan(image, ShownRect(tax->CaptionLabel(), window));
  ASSERT_GE(top, 0);
  ASSERT_GE(oneTop, 0);
  EXPECT_LE(bottom - top, oneBottom - oneTop + 2) << "one line of text, as the short caption";
  // All its letters show: eight times those of the short one, its ink runs
  // well over four times as wide.
  const auto [left, right] = InkSpan(image, label, Qt::Horizontal);
  const auto [oneLeft, oneRight] = InkSpan(image, ShownRect(tax->CaptionLabel(), window), Qt::Horizontal);
  EXPECT_GT(right - left, 4 * (oneRight - oneLeft));
  page.form.Unload();
}

TEST_F(CaptionsQtTest, AMultiListCaptionStandsAboveItsListAndLeavesTheFirstEntryClear) {
  Page page;
  auto extras = page.Take<pagewell::MultiList>(kMultiList);
  extras->setCaption("Extras you want");
  for (const char* e : {"Roof rack", "Tow bar", "Child seat", "Satellite navigation"}) extras->AddItem(e);
  QWidget* window = page.Show({Variant(extras)});
  const QImage image = Grab(window, "captions_multilist.png");

  auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(extras->ListBox()));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count(), 4);
  const QRect label = ShownRect(extras->CaptionLabel(), window);
  const QRect shownList = ShownRect(extras->ListBox(), window);
  const QRect first(list->viewport()->mapTo(window, list->visualItemRect(list->item(0)).topLeft()),
                    list->visualItemRect(list->item(0)).size());
  EXPECT_LE(label.bottom(), shownList.top()) << "the caption ends above the list";
  EXPECT_LT(label.bottom(), first.top()) << "the first entry is clear of the caption";
  // The caption is one line of text, no taller than an entry's text.
  const auto [top, bottom] = InkSpan(image, label);
  const auto [rowTop, rowBottom] = InkSpan(image, first);
  ASSERT_GE(top, 0);
  ASSERT_GE(rowTop, 0);
  EXPECT_LE(bottom - top, rowBottom - rowTop + 2);
  // A click in the middle of the first entry reaches the list.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
  QApplication::processEvents();
  EXPECT_EQ(extras->GetSelectedOption(), "Roof rack");
  page.form.Unload();
}
