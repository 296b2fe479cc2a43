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
#include <QScrollBar>
#include <QTest>

#include "QtFixture.h"
#include "automation/Conversions.h"
#include "forms/Form.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/ControlPort.h"
#include "inputcontrols/MultiList.h"
#include "inputcontrols/RealNumBox.h"
#include "inputcontrols/StringBox.h"

// Rectangles print as such when a check fails.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

using automation::Variant;
using pagewell_test::Ink;
using pagewell_test::ShownRect;
using CaptionsQtTest = pagewell_test::QtTest;

namespace {

constexpr int16_t kCombo = 1, kMultiList = 5, kRealNumBox = 8, kStringBox = 10;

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

namespace {

// How a page shows a combo box filled with many entries: the control's and
// its children's places before and after the page host lays it out, what it
// reports, the choice in the list box, and a grab of the page.
struct ComboShown {
  std::vector<QRect> model, shown;
  int16_t fieldWidth = 0, captionWidth = 0;
  int32_t desiredWidth = 0;
  int count = 0;
  std::string current;
  QImage image;
};

struct ComboFill {
  const char* name;
  int16_t fields;       // the fields before the last get one entry each, the last one the entries
  bool captionFirst;    // the builder's order: caption, then entries
  const char* caption;  // none when empty
  std::vector<std::string> entries;
};

// Entries mostly of one width with a few wider ones late in the fill, each
// wider than any before it.
std::vector<std::string> ManyEntries() {
  std::vector<std::string> e;
  for (int i = 0; i < 400; ++i) {
    std::string text = "Row " + std::to_string(1000 + i);
    if (i == 150) text = "A wider row " + text;
    if (i == 300) text = "A row wider still than all the others " + text;
    if (i == 399) text = "The last row is the widest of them all by far " + text;
    e.push_back(text);
  }
  return e;
}

// layEachOut: after each entry the control lays itself out in full, as
// its height being set again does.
ComboShown ShowFilledCombo(const ComboFill& fill, bool layEachOut) {
  Page page;
  page.host->NewCanvas();
  auto combo = page.Take<pagewell::Combo>(kCombo);
  combo->setArrayCount(fill.fields);
  const int16_t box = int16_t(fill.fields - 1);
  auto caption = [&] {
    if (*fill.caption) combo->setCaption(box, fill.caption);
  };
  if (fill.captionFirst) caption();
  for (int16_t i = 0; i < box; ++i) combo->AddItem(i, "Field " + std::to_string(i));
  for (const std::string& e : fill.entries) {
    combo->AddItem(box, e);
    if (layEachOut) combo->setElementHeight(combo->ElementHeight());
  }
  if (!fill.captionFirst) caption();
  ComboShown r;
  auto places = [&](auto rect) {
    std::vector<QRect> v{rect(*combo)};
    for (int16_t i = 0; i < fill.fields; ++i) {
      v.push_back(rect(combo->Field(i)));
      v.push_back(rect(combo->CaptionLabel(i)));
    }
    return v;
  };
  r.model = places([](const forms::Control& c) { return pagewell_test::ModelRect(c); });
  r.fieldWidth = combo->FieldWidth();
  r.captionWidth = combo->CaptionWidth();
  r.desiredWidth = combo->DesiredWidth();
  QWidget* window = page.Show({Variant(combo)});
  r.shown = places([&](const forms::Control& c) { return ShownRect(c, window); });
  auto* list = qobject_cast<QComboBox*>(forms_qt::WidgetOf(combo->Field(box)));
  EXPECT_TRUE(list);
  if (list) {
    r.count = list->count();
    r.current = list->currentText().toStdString();
  }
  r.image = Grab(window, std::string("captions_combo_") + fill.name + (layEachOut ? "_each" : "") + ".png");
  page.form.Unload();
  return r;
}

}  // namespace

TEST_F(CaptionsQtTest, AComboBoxFilledWithManyEntriesShowsAsWhenEachEntryLaidItOut) {
  const std::vector<ComboFill> fills = {
      {"caption_first", 1, true, "Pick a row", ManyEntries()},
      {"caption_last", 1, false, "Pick a row", ManyEntries()},
      {"no_caption", 1, true, "", ManyEntries()},
      {"second_field", 2, true, "Pick a row", ManyEntries()},
      {"widest_first", 1, true, "Pick a row", {"The widest entry of all comes first", "b", "cc", "Row 1001"}},
  };
  for (const ComboFill& fill : fills) {
    SCOPED_TRACE(fill.name);
    const ComboShown filled = ShowFilledCombo(fill, false), reference = ShowFilledCombo(fill, true);
    EXPECT_EQ(filled.model, reference.model);
    EXPECT_EQ(filled.shown, reference.shown);
    EXPECT_EQ(filled.fieldWidth, reference.fieldWidth);
    EXPECT_EQ(filled.captionWidth, reference.captionWidth);
    EXPECT_EQ(filled.desiredWidth, reference.desiredWidth);
    EXPECT_EQ(filled.count, int(fill.entries.size()));
    EXPECT_EQ(filled.current, fill.entries.front()) << "the first entry stays chosen";
    EXPECT_EQ(filled.count, reference.count);
    EXPECT_EQ(filled.current, reference.current);
    ASSERT_FALSE(filled.image.isNull());
    EXPECT_TRUE(filled.image == reference.image) << "the page looks the same";
  }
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

TEST_F(CaptionsQtTest, TextBoxCaptionsStandWholeOnAPageThatScrollsAndACutOneTellsItsTextInItsTip) {
  // The same caption alone on a page, on a page of a dozen boxes that
  // scrolls, and beside one too long for the page.
  const std::string caption = "Text field number 12";
  const std::string tooLong = "A caption much longer than the page could ever show beside a field, on any page at all";
  struct Shown {
    QImage ink;  // the caption's drawn text
    int labelWidth = 0;
    QString tip;
    bool scrolls = false;
  };
  auto show = [&](int boxes, bool withLong) {
    Page page;
    std::vector<Variant> controls;
    std::shared_ptr<pagewell::StringBox> last, longOne;
    for (int i = boxes; i > 0; --i) {
      last = page.Take<pagewell::StringBox>(kStringBox);
      last->setCaption(0, i == 1 ? caption : "Text field number " + std::to_string(boxes - i + 1));
      controls.push_back(Variant(last));
    }
    if (withLong) {
      longOne = page.Take<pagewell::StringBox>(kStringBox);
      longOne->setCaption(0, tooLong);
      controls.insert(controls.begin(), Variant(longOne));
    }
    QWidget* window = page.Show(controls);
    Shown shown;
    shown.scrolls = page.host->ScrollBar().Visible();
    // The last box in view.
    auto* bar = qobject_cast<QScrollBar*>(forms_qt::WidgetOf(page.host->ScrollBar()));
    if (shown.scrolls) bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    const QImage image = Grab(window, "captions_stringbox_" + std::to_string(boxes) + ".png");
    const QRect label = ShownRect(last->CaptionLabel(0), window);
    const auto [left, right] = InkSpan(image, label, Qt::Horizontal);
    shown.ink = image.copy(QRect(left, label.top(), right - left + 1, label.height()));
    shown.labelWidth = label.width();
    shown.tip = forms_qt::WidgetOf(last->CaptionLabel(0))->toolTip();
    if (longOne) {
      QWidget* cut = forms_qt::WidgetOf(longOne->CaptionLabel(0));
      EXPECT_LE(ShownRect(*longOne, window).right(), ShownRect(*page.host, window).right());
      EXPECT_LT(cut->width(), cut->fontMetrics().horizontalAdvance(QString::fromStdString(tooLong)));
      EXPECT_EQ(cut->toolTip().toStdString(), tooLong) << "a cut caption tells its whole text";
    }
    page.form.Unload();
    return shown;
  };
  const Shown alone = show(1, false), scrolled = show(12, true);
  ASSERT_FALSE(alone.scrolls);
  ASSERT_TRUE(scrolled.scrolls);
  ASSERT_GT(alone.ink.width(), 20);
  EXPECT_EQ(scrolled.ink.size(), alone.ink.size());
  EXPECT_TRUE(scrolled.ink == alone.ink) << "the caption shows whole, as on a page that does not scroll";
  EXPECT_GE(scrolled.labelWidth, alone.labelWidth);
  EXPECT_EQ(scrolled.tip.toStdString(), caption);
}
