// The spelling dialog on real widgets, offscreen: what it shows and what its
// buttons do, clicked with the mouse.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "forms/qt/testing/QtTest.h"
#include "spell/qt/SpellingDialog.h"

namespace {

using spell_qt::SpellingDialog;

// Gives each test the installed dialog. Install comes after the base SetUp because the dialog
// needs a QApplication, and TearDown undoes the two in reverse order.
class SpellingDialogQt : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    spell_qt::Install();
  }
  void TearDown() override {
    spell_qt::Uninstall();
    QtTest::TearDown();
  }
  static void Click(SpellingDialog& dialog, const char* button) {
    // Buttons are found by object name, so their captions do not matter. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    auto* b = dialog.findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
};

// Pixels of the picture that are clearly red.
int RedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The marking colour #c00000 is 192, 0, 0 and counts; an edge pixel blended half with white,
      // about 224, 128, 128, does not.
      if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++n;
    }
  return n;
}

TEST_F(SpellingDialogQt, ShowsTheWordInItsLineAndTheSuggestionsAndChangeTakesTheOneClicked) {
  // Set up before CheckText is called, because that call blocks in exec until the dialog closes;
  // these steps run while it is open.
  auto shown = forms_qt_testing::WhenShown<SpellingDialog>([](SpellingDialog& dialog) {
    auto* line = dialog.findChild<QLabel*>("line");
    auto* list = dialog.findChild<QListWidget*>("suggestions");
    auto* changeTo = dialog.findChild<QLineEdit*>("changeTo");
    ASSERT_TRUE(line && list && changeTo);
    EXPECT_EQ(line->text().toStdString(), "<b><font color=\"#c00000\">Teh</font></b> cat sat");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    EXPECT_TRUE(items.contains("The")) << items.join(",").toStdString();
    EXPECT_EQ(changeTo->text(), items.value(0)) << "the first suggestion is proposed";

    if (qEnvironmentVariableIsSet("PW_SPELLING_GRAB"))  // a picture to look at, when asked for
      dialog.grab().save(qEnvironmentVariable("PW_SPELLING_GRAB"));
    EXPECT_GT(RedPixels(line->grab().toImage()), 20) << "the word stands out in its line";
    QListWidgetItem* the = list->findItems("The", Qt::MatchExactly).value(0);
    ASSERT_NE(the, nullptr);
    // visualItemRect is in coordinates of the viewport, so the click goes there and not to the
    // list itself. If The was already the current row, no change is signalled, but then the box
    // holds it already.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(the).center());
    EXPECT_EQ(changeTo->text(), "The");
    Click(dialog, "change");
  });
  const spell::CheckedText checked = spell::CheckText("Teh cat sat");
  EXPECT_TRUE(*shown);
  EXPECT_EQ(checked.text, "The cat sat");
  EXPECT_TRUE(checked.completed);
}

TEST_F(SpellingDialogQt, TheButtonsIgnoreIgnoreAllAndCancel) {
  // "wrod" ignored once, then for good; "mta" typed over; "teh" cancelled.
  std::vector<std::string> asked;
  std::vector<std::function<void(SpellingDialog&)>> steps = {
      [](SpellingDialog& d) { Click(d, "ignore"); },
      [](SpellingDialog& d) { Click(d, "ignoreAll"); },
      [](SpellingDialog& d) {
        auto* changeTo = d.findChild<QLineEdit*>("changeTo");
        // The box opens with a proposed spelling, which typing alone would not replace for
        // certain.
        changeTo->clear();
        QTest::keyClicks(changeTo, "mat");
        Click(d, "change");
      },
      [](SpellingDialog& d) { Click(d, "cancel"); },
  };
  std::vector<std::shared_ptr<bool>> shown;
  // The hook comes before the installed dialog. It notes the word, arms the step with the number
  // of this question, and then shows the real dialog through Ask.
  spell::SetSpellingHook([&](const spell::SpellingQuestion& q) {
    asked.push_back(q.word);
    const size_t i = asked.size() - 1;
    if (i < steps.size()) shown.push_back(forms_qt_testing::WhenShown<SpellingDialog>(steps[i]));
    return spell_qt::Ask(q);
  });
  const spell::CheckedText checked = spell::CheckText("wrod wrod on the mta wrod then teh end");
  // The hook refers to local variables, so it must go before they do.
  spell::SetSpellingHook(nullptr);
  // The third wrod is not asked about because Ignore All was pressed at the second.
  EXPECT_EQ(asked, (std::vector<std::string>{"wrod", "wrod", "mta", "teh"}));
  EXPECT_EQ(checked.text, "wrod wrod on the mat wrod then teh end");
  EXPECT_FALSE(checked.completed);
  for (const auto& s : shown) EXPECT_TRUE(*s);
}

TEST_F(SpellingDialogQt, EscapeAndTheCloseBoxCancel) {
  // Neither Escape nor close passes through a button, so the result rests on the initial Cancel of
  // the answer.
  auto shown = forms_qt_testing::WhenShown<SpellingDialog>(
      [](SpellingDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  EXPECT_FALSE(spell::CheckText("Teh cat").completed);
  EXPECT_TRUE(*shown);
  shown = forms_qt_testing::WhenShown<SpellingDialog>([](SpellingDialog& dialog) { dialog.close(); });
  const spell::CheckedText checked = spell::CheckText("Teh cat");
  EXPECT_FALSE(checked.completed);
  EXPECT_EQ(checked.text, "Teh cat");
}

}  // namespace
