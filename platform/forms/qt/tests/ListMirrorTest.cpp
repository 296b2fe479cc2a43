// List and combo boxes on real (offscreen) widgets: whatever code does to the
// entries, the widget shows the model's entries, selection and current entry
// once the event loop has run; entries added one by one reach the widget in
// one step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>

#include "forms/ComboBox.h"
#include "forms/Form.h"
#include "forms/ListBox.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::WidgetOf;

namespace {

using ListMirrorTest = forms_qt_testing::QtTest;

// Runs the event loop until the widgets have caught up with the model and
// laid themselves out.
void Settle() {
  // Handling one round of events can post more, such as a layout request, so the loop is run three
  // times rather than once.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The default initialisers of list and combo call form.Add, so form has to stay declared before
// them: members are initialised in the order of their declaration.
struct ListForm {
  Form form;
  std::shared_ptr<ListBox> list = form.Add<ListBox>("lstItems");
  std::shared_ptr<ComboBox> combo = form.Add<ComboBox>("cboItems");
  ListForm() {
    form.setClientSize(6000, 4500);
    list->Move(150, 150, 2400, 1500);
    combo->Move(3000, 150, 2400, 315);
    form.Show();
    QApplication::processEvents();
  }
  // The cast is unchecked. It relies on a ListBox being shown by a QListWidget, and on the form
  // having been shown so that the widget exists.
  QListWidget& listWidget() { return *static_cast<QListWidget*>(WidgetOf(*list)); }
  QComboBox& comboWidget() { return *static_cast<QComboBox*>(WidgetOf(*combo)); }
};

// The rows a list widget shows, each with "*" when selected.
std::vector<std::string> Shown(const QListWidget& w) {
  std::vector<std::string> rows;
  for (int i = 0; i < w.count(); ++i)
    rows.push_back(w.item(i)->text().toStdString() + (w.item(i)->isSelected() ? "*" : ""));
  return rows;
}
// Writes the model's entries in the same notation as Shown, so that one expected vector serves for
// both the model and the widget.
std::vector<std::string> Held(const ListBox& l) {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < l.ListCount(); ++i) rows.push_back(l.List(i) + (l.Selected(i) ? "*" : ""));
  return rows;
}

// One step of a running sequence. The steps work on the same list, so rows is the whole content
// after the step, not what the step added.
struct Edit {
  const char* what;
  std::function<void(ListBox&)> edit;
  std::vector<std::string> rows;  // what the list then holds
};

}  // namespace

TEST_F(ListMirrorTest, AListWidgetShowsTheEntriesAndSelectionAfterEveryKindOfEdit) {
  ListForm f;
  const Edit edits[] = {
      {"added at the end",
       [](ListBox& l) {
         for (auto s : {"a", "b", "c"}) l.AddItem(s);
       },
       {"a", "b", "c"}},
      {"chosen", [](ListBox& l) { l.setListIndex(1); }, {"a", "b*", "c"}},
      {"inserted before the chosen one", [](ListBox& l) { l.AddItem("x", 0); }, {"x", "a", "b*", "c"}},
      {"a text changed", [](ListBox& l) { l.setList(3, "C"); }, {"x", "a", "b*", "C"}},
      {"removed", [](ListBox& l) { l.RemoveItem(1); }, {"x", "b*", "C"}},
      {"unselected", [](ListBox& l) { l.setSelected(1, false); }, {"x", "b", "C"}},
      {"cleared and filled again",
       [](ListBox& l) {
         l.Clear();
         for (auto s : {"d", "e"}) l.AddItem(s);
       },
       {"d", "e"}},
      {"many chosen",
       [](ListBox& l) {
         // Several rows can be chosen at once from here on, which the two setSelected calls need
         // for "d" and "f" to keep their marks together.
         l.setMultiSelect(1);
         l.AddItem("f");
         l.setSelected(0, true);
         l.setSelected(2, true);
       },
       {"d*", "e", "f*"}},
      {"added around the chosen ones",
       [](ListBox& l) {
         // "h" goes in at 1 and pushes "f" from row 2 to row 3. Its selection has to move along
         // with it, while the new rows arrive unselected.
         l.AddItem("g");
         l.AddItem("h", 1);
       },
       {"d*", "h", "e", "f*", "g"}},
      {"a click of the user", [](ListBox& l) { l.UserSelect(1); }, {"d*", "h*", "e", "f*", "g"}},
      {"sorted as added",
       [](ListBox& l) {
         // Clear takes the selection away with the entries, so no row below has a star. "c" is
         // added before "C" and stays before it: case does not decide the order.
         l.Clear();
         l.setSorted(true);
         for (auto s : {"m", "c", "x", "C", "a"}) l.AddItem(s);
       },
       {"a", "c", "C", "m", "x"}},
  };
  for (const Edit& e : edits) {
    e.edit(*f.list);
    QApplication::processEvents();
    EXPECT_EQ(Held(*f.list), e.rows) << e.what;
    EXPECT_EQ(Shown(f.listWidget()), e.rows) << e.what;
    // Without a current entry in the model (a negative ListIndex) the widget's current row is left
    // unchecked.
    if (f.list->ListIndex() >= 0) {
      EXPECT_EQ(f.listWidget().currentRow(), f.list->ListIndex()) << e.what;
    }
  }
}

TEST_F(ListMirrorTest, AComboBoxShowsTheEntriesAndTheChosenOneAfterEachEdit) {
  ListForm f;
  f.combo->setStyle(2);
  // Asks for the combo's widget anew at each call instead of keeping a pointer across the edits.
  auto shown = [&] {
    std::vector<std::string> rows;
    for (int i = 0; i < f.comboWidget().count(); ++i) rows.push_back(f.comboWidget().itemText(i).toStdString());
    return rows;
  };
  // The steps build on each other. "Blue" is chosen at 2 and has an entry put in before it, then
  // one removed, and the widget is compared with the model's ListIndex and Text after each step.
  const std::pair<std::function<void(ComboBox&)>, std::vector<std::string>> edits[] = {
      {[](ComboBox& c) {
         for (auto s : {"Red", "Green", "Blue"}) c.AddItem(s);
         c.setListIndex(2);
       },
       {"Red", "Green", "Blue"}},
      {[](ComboBox& c) { c.AddItem("Black", 0); }, {"Black", "Red", "Green", "Blue"}},
      {[](ComboBox& c) { c.setList(1, "Pink"); }, {"Black", "Pink", "Green", "Blue"}},
      {[](ComboBox& c) {
         c.RemoveItem(0);
         c.AddItem("White");
       },
       {"Pink", "Green", "Blue", "White"}},
  };
  for (const auto& [edit, rows] : edits) {
    edit(*f.combo);
    QApplication::processEvents();
    EXPECT_EQ(shown(), rows);
    EXPECT_EQ(f.comboWidget().currentIndex(), f.combo->ListIndex());
    EXPECT_EQ(f.comboWidget().currentText().toStdString(), f.combo->Text());
  }
}

TEST_F(ListMirrorTest, RowsAddedOneByOneReachTheWidgetInOneStep) {
  ListForm f;
  int insertions = 0, inserted = 0, resets = 0;
  QAbstractItemModel* model = f.listWidget().model();
  // The counters live on the stack: the connections end with them, before the
  // widget goes away later and resets its model.
  QObject counting;
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &counting, [&](const QModelIndex&, int first, int last) {
    ++insertions;
    // Both ends of the range count: rows 0 to 499 in one signal add 500.
    inserted += last - first + 1;
  });
  QObject::connect(model, &QAbstractItemModel::modelReset, &counting, [&] { ++resets; });
  for (int i = 0; i < 500; ++i) {
    f.list->AddItem("Row " + std::to_string(i));
    f.list->setHorizontalExtent(i);  // a change of another kind between the rows
  }
  QApplication::processEvents();
  EXPECT_EQ(f.listWidget().count(), 500);
  EXPECT_EQ(inserted, 500);
  // A single signal for 500 rows shows that neither the single additions nor the extent changes
  // between them were passed on one at a time.
  EXPECT_EQ(insertions, 1);
  EXPECT_EQ(resets, 0);
  // A second batch adds only its own rows.
  for (int i = 500; i < 600; ++i) f.list->AddItem("Row " + std::to_string(i));
  QApplication::processEvents();
  // 500 and 100 more. Filling the list again from the start would have raised this count further
  // or shown up as a reset.
  EXPECT_EQ(inserted, 600);
  EXPECT_EQ(resets, 0);
  EXPECT_EQ(f.listWidget().item(599)->text(), "Row 599");
}

TEST_F(ListMirrorTest, TheHorizontalExtentIsTheRangeTheScrollBarCovers) {
  ListForm f;
  for (auto s : {"short", "a much longer line than the box is wide"}) f.list->AddItem(s);
  f.list->setHorizontalExtent(600);
  Settle();
  QListWidget& w = f.listWidget();
  QScrollBar* across = w.horizontalScrollBar();
  EXPECT_TRUE(across->isVisible());
  // A scroll bar's maximum is the content's width less the visible part. With a viewport 150
  // pixels wide, for instance, the maximum should be near 450; 8 pixels either way are allowed.
  EXPECT_NEAR(across->maximum() + w.viewport()->width(), 600, 8);
  f.list->setHorizontalExtent(900);
  Settle();
  EXPECT_NEAR(across->maximum() + w.viewport()->width(), 900, 8);
}
