// Editing a selector's cells in its window on real (offscreen) widgets,
// with real keys and clicks: the box over the current cell, the keys that
// move the current cell, the commit with its undo step, and the highlight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "SelectorFakes.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "selectors/CvCriteriaListManager.h"
#include "selectors/SelectorHost.h"

namespace designer::test {
namespace {

using EditingQtTest = forms_qt_testing::QtTest;

constexpr forms::OleColor kCurrent = 0xFF8080;

// The spell check checks a spelling: "teh" becomes "the".
struct Shell : ISelectorShell {
  forms::MDIForm* MainWindow() override { return nullptr; }
  void RegisterMenu(const std::string&, int32_t) override {}
  void ShowToolBar(const std::string& band) override { bands.push_back("show " + band); }
  void HideToolBar(const std::string& band) override { bands.push_back("hide " + band); }
  void setToolEnabled(const std::string& band, int32_t tool, bool on) override {
    bands.push_back(band + " " + std::to_string(tool) + (on ? " on" : " off"));
  }
  void SetActiveNode(const std::string& text) override { nodes.push_back(text); }
  std::string SpellCheck(const std::string& text) override {
    ++checks;
    return text == "teh" ? "the" : text;
  }
  std::vector<std::string> bands, nodes;
  int checks = 0;
};

// A press, then the second press that the window system reports as a double click.
void DoubleClick(QWidget* w, QPoint at) {
  // Well apart from any click before.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

class Editor {
 public:
  Editor() {
    SelectorParts().manager = &manager;
    SelectorParts().shell = &shell;
    app.Store("Cars", "Make,Price,\r\nabc,10,\r\nFord,20,\r\n");
    v.setName("Cars");
    v.Load();
    v.Show();
    app.Activate(v);
    window = forms_qt::WidgetOf(v.EditorForm());
    window->activateWindow();
    QApplication::processEvents();
    table = qobject_cast<QTableView*>(forms_qt::WidgetOf(v.Grid()));
    box = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(v.EditorForm().txtEdit()));
    table->setFocus();
    QApplication::processEvents();
  }
  ~Editor() {
    v.EditorForm().Unload();
    SelectorParts() = {};
  }
  // A key where the focus is, as a person types it.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QApplication::processEvents();
  }
  // Character by character, each where the focus is then.
  void Type(const QString& text) {
    for (QChar ch : text) {
      QTest::keyClicks(QApplication::focusWidget(), QString(ch));
      QApplication::processEvents();
    }
  }
  void Click(int32_t row, int32_t col) {
    const QPoint at = table->visualRect(table->model()->index(row - 1, col)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  void At(int32_t row, int32_t col) {
    v.Grid().setRow(row);
    v.Grid().setCol(col);
  }
  std::pair<int32_t, int32_t> Cell() { return {v.Grid().Row(), v.Grid().Col()}; }
  bool Open() { return v.EditorForm().txtEdit().Visible(); }

  FakeApp app;
  CvCriteriaListManager manager;
  Shell shell;
  CvCriteriaList v;
  QWidget* window = nullptr;
  QTableView* table = nullptr;
  QLineEdit* box = nullptr;
};

TEST_F(EditingQtTest, TypingOpensTheBoxOverTheCellAndEnterWritesItWithOneUndoStep) {
  Editor e;
  ASSERT_TRUE(e.table && e.box);
  e.Click(1, 0);
  EXPECT_EQ(e.v.Grid().CellBackColor(), kCurrent) << "the current cell is highlighted";
  e.Type("x");
  ASSERT_TRUE(e.Open());
  EXPECT_EQ(e.box->text(), "x");
  EXPECT_EQ(e.box->cursorPosition(), 1);
  EXPECT_EQ(QApplication::focusWidget(), e.box);
  // The box lies over the cell it edits.
  const QRect cell = e.table->visualRect(e.table->model()->index(0, 0));
  const QPoint cellInWindow = e.table->viewport()->mapTo(e.window, cell.topLeft());
  EXPECT_LE(std::abs(e.box->geometry().left() - cellInWindow.x()), 2);
  EXPECT_LE(std::abs(e.box->geometry().top() - cellInWindow.y()), 2);
  const QImage shot = forms_qt_testing::SaveGrab(e.window, "selector-editing.png");
  EXPECT_EQ(shot.pixelColor(e.box->geometry().center() + QPoint(e.box->width() / 4, 0)), QColor(128, 128, 255))
      << "the open box looks like the highlighted cell";

  e.Key(Qt::Key_Return);
  EXPECT_FALSE(e.Open());
  EXPECT_EQ(e.v.Grid().TextMatrix(1, 0), "x");
  EXPECT_EQ(e.Cell(), std::make_pair(2, 0)) << "Enter moves one row down";
  EXPECT_EQ(e.app.TopStep(), "16|Cars|1,0|x|abc");
  EXPECT_EQ(e.v.Grid().CellBackColorAt(1, 0), 0xFFFFFFu) << "the cell left is white again";
  EXPECT_EQ(e.v.Grid().CellBackColorAt(2, 0), kCurrent);
  EXPECT_TRUE(e.v.Dirty());
  e.app.undo.UndoCommand();
  EXPECT_EQ(e.v.Grid().TextMatrix(1, 0), "abc");

  // Space opens the cell's own text, the caret at its end; Escape keeps it.
  e.Click(1, 0);
  e.Key(Qt::Key_Space);
  ASSERT_TRUE(e.Open());
  EXPECT_EQ(e.box->text(), "abc");
  EXPECT_EQ(e.box->cursorPosition(), 3);
  e.Type("def");
  e.Key(Qt::Key_Escape);
  EXPECT_FALSE(e.Open());
  EXPECT_EQ(e.v.Grid().TextMatrix(1, 0), "abc");
  EXPECT_EQ(QApplication::focusWidget(), e.table);

  // Enter on a closed editor moves one row, not two.
  e.Click(1, 1);
  e.Key(Qt::Key_Return);
  EXPECT_EQ(e.Cell(), std::make_pair(2, 1));

  // An unchanged commit writes nothing to the undo list.
  const std::string top = e.app.TopStep();
  e.Key(Qt::Key_Space);
  e.Key(Qt::Key_Return);
  EXPECT_EQ(e.app.TopStep(), top);

  // A typed double quote becomes an apostrophe; a full stop opens the box.
  e.Click(1, 1);
  e.Type("\"5");
  EXPECT_EQ(e.box->text(), "'5");
  e.Key(Qt::Key_Return);
  EXPECT_EQ(e.v.Grid().TextMatrix(1, 1), "'5");
  e.Type(".");
  EXPECT_TRUE(e.Open());
  EXPECT_EQ(e.box->text(), ".");
  e.Key(Qt::Key_Escape);
}

TEST_F(EditingQtTest, DeleteAndBackspaceClearTheCellWithoutTheBoxOrAStep) {
  Editor e;
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    e.v.Grid().setTextMatrix(1, 0, "abc");
    e.Click(1, 0);
    const std::string top = e.app.TopStep();
    e.Key(key);
    EXPECT_EQ(e.v.Grid().TextMatrix(1, 0), "") << key;
    EXPECT_FALSE(e.Open()) << key;
    EXPECT_EQ(e.app.TopStep(), top) << key;
    EXPECT_TRUE(e.v.Dirty());
  }
  e.v.Grid().setTextMatrix(1, 0, "abc");
  e.Key(Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(e.v.Grid().TextMatrix(1, 0), "abc") << "Shift+Delete does nothing";
}

TEST_F(EditingQtTest, TheKeysMoveTheCurrentCellAndAddRowsOnlyDownwards) {
  // The grid has rows 0 to 3 (three lines, at least four rows) and columns
  // 0 to 2 (the spare last column).
  struct Case {
    int32_t row, col;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool open;  // pressed in the open box
    int32_t toRow, toCol, rows, cols;
  } cases[] = {
      {1, 0, Qt::Key_Up, Qt::NoModifier, false, 1, 0, 4, 3},  // Up on row 1 stays
      {1, 0, Qt::Key_Up, Qt::NoModifier, true, 1, 0, 4, 3},
      {2, 1, Qt::Key_Up, Qt::NoModifier, true, 1, 1, 4, 3},
      {3, 0, Qt::Key_Down, Qt::NoModifier, true, 4, 0, 5, 3},  // the last row: one more, moved into
      {3, 0, Qt::Key_Return, Qt::NoModifier, false, 4, 0, 5, 3},
      {1, 1, Qt::Key_Tab, Qt::NoModifier, false, 1, 2, 4, 3},
      {1, 2, Qt::Key_Tab, Qt::NoModifier, false, 2, 0, 4, 3},         // last column: next row's column 0
      {3, 2, Qt::Key_Tab, Qt::NoModifier, false, 3, 2, 4, 3},         // bottom-right stays
      {2, 0, Qt::Key_Backtab, Qt::ShiftModifier, false, 1, 2, 4, 3},  // row 2 column 0: row 1's last column
      {1, 0, Qt::Key_Backtab, Qt::ShiftModifier, false, 1, 0, 4, 3},  // row 1 column 0 stays
      {1, 1, Qt::Key_Tab, Qt::NoModifier, true, 1, 2, 4, 3},
      {2, 0, Qt::Key_Backtab, Qt::ShiftModifier, true, 1, 2, 4, 3},
  };
  for (const Case& c : cases) {
    Editor e;
    e.Click(c.row, c.col);
    if (c.open) {
      e.Type("q");
      ASSERT_TRUE(e.Open());
    }
    const int32_t rows = e.v.Grid().Rows(), cols = e.v.Grid().Cols();
    e.Key(c.key, c.mods);
    const std::string what = std::to_string(c.row) + "," + std::to_string(c.col) + " key " + std::to_string(c.key) +
                             (c.open ? " open" : " closed");
    EXPECT_EQ(e.Cell(), std::make_pair(c.toRow, c.toCol)) << what;
    EXPECT_FALSE(e.Open()) << what;
    // Opening the box may add one row and one column; the key adds only rows.
    const int32_t opened = c.open && c.row == rows - 1 ? 1 : 0;
    EXPECT_EQ(e.v.Grid().Rows() - opened, c.rows) << what;
    EXPECT_EQ(e.v.Grid().Cols(), cols) << what;
    if (c.open) {
      EXPECT_EQ(e.v.Grid().TextMatrix(c.row, c.col), "q") << what << ": the cell left holds the edit";
    }
  }
}

TEST_F(EditingQtTest, OpeningTheBoxAtTheEdgeAddsARowAndAColumnThatStayOnCancel) {
  Editor e;
  const int32_t rows = e.v.Grid().Rows(), cols = e.v.Grid().Cols();
  e.Click(rows - 1, cols - 1);
  e.Type("z");
  EXPECT_EQ(e.v.Grid().Rows(), rows + 1);
  EXPECT_EQ(e.v.Grid().Cols(), cols + 1);
  e.Key(Qt::Key_Escape);
  EXPECT_EQ(e.v.Grid().Rows(), rows + 1);
  EXPECT_EQ(e.v.Grid().Cols(), cols + 1);
  EXPECT_EQ(e.v.Grid().TextMatrix(rows - 1, cols - 1), "");
}

TEST_F(EditingQtTest, WithAutoSpellCheckUpChecksTheEditAndEnterOrTabDoesNot) {
  Editor e;
  e.manager.setAutoSpellCheck(true);
  e.Click(2, 0);
  e.Type("teh");
  e.Key(Qt::Key_Up);
  EXPECT_EQ(e.v.Grid().TextMatrix(2, 0), "the");
  EXPECT_EQ(e.shell.checks, 1);
  EXPECT_EQ(e.app.TopStep(), "16|Cars|2,0|the|Ford");

  e.Click(2, 1);
  e.Type("teh");
  e.Key(Qt::Key_Return);
  EXPECT_EQ(e.v.Grid().TextMatrix(2, 1), "teh");
  e.Type("teh");
  e.Key(Qt::Key_Tab);
  EXPECT_EQ(e.v.Grid().TextMatrix(3, 1), "teh");
  EXPECT_EQ(e.shell.checks, 1) << "Enter and Tab write without a check";

  e.manager.setAutoSpellCheck(false);
  e.Click(1, 1);
  e.Type("teh");
  e.Key(Qt::Key_Down);
  EXPECT_EQ(e.v.Grid().TextMatrix(1, 1), "teh");
  EXPECT_EQ(e.shell.checks, 1);
}

TEST_F(EditingQtTest, ADoubleClickOnAPropertyNameRenamesItAndOnACellOpensTheBox) {
  Editor e;
  QHeaderView* header = e.table->horizontalHeader();
  // A header click selects the property's items (rows 1 to the last).
  const QPoint price(header->sectionViewportPosition(1) + 10, header->height() / 2);
  int asked = 0;
  forms::SetInputBoxHook([&](const forms::InputBoxRequest& r) {
    ++asked;
    EXPECT_EQ(r.defaultText, "Price");
    return forms::InputBoxAnswer{asked == 1, "Cost"};
  });
  DoubleClick(header->viewport(), price);
  QApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(e.v.Grid().TextMatrix(0, 1), "Cost");
  EXPECT_EQ(e.app.TopStep(), "19|Cars|1|Cost|Price");
  EXPECT_FALSE(e.Open());

  const QPoint cell = e.table->visualRect(e.table->model()->index(1, 0)).center();
  DoubleClick(e.table->viewport(), cell);
  QApplication::processEvents();
  ASSERT_TRUE(e.Open());
  EXPECT_EQ(e.box->text(), "Ford");
  e.Key(Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  forms::SetInputBoxHook(nullptr);
}

}  // namespace
}  // namespace designer::test
