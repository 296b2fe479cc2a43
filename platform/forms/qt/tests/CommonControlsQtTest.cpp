// The common controls on real (offscreen) widgets: what the file, folder,
// report and tree lists show, and what a person's mouse and keys do to
// the model; the clipboard on the desktop's clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "automation/Error.h"
#include "forms/Clipboard.h"
#include "forms/DirListBox.h"
#include "forms/DriveListBox.h"
#include "forms/FileListBox.h"
#include "forms/Form.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/Toolbar.h"
#include "forms/TreeView.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using automation::Variant;
using forms_qt::WidgetOf;
namespace fs = std::filesystem;

namespace {

using CommonControlsQtTest = forms_qt_testing::QtTest;

// Builds forms from model controls, shows them, then reads the Qt widgets behind them and sends
// those widgets clicks and keys to see what comes back to the model. Changes travel both ways
// through the event loop, so Settle runs between an action on one side and a check on the other;
// its three passes let work queued by one pass run in a later one. ClickAt and ClickRow settle by
// themselves, while keys sent through QTest need a Settle after them. The clipboard and picture
// tests at the end need no form and compare values directly.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A failed ASSERT here returns only from this helper: the test is marked as failed, but its later
// lines still run. Shots go to the test framework's temporary folder and overwrite a shot of the
// same name.
void SaveShot(QWidget& w, const std::string& name) {
  const auto file = fs::path(testing::TempDir()) / name;
  ASSERT_TRUE(w.grab().save(QString::fromStdString(file.string()), "PNG"));
}

// Owns a fresh directory for the length of one test. Declare it before the form, so that the form
// is destroyed first and the directory is still there while its lists live.
struct Folder {
  fs::path root;
  Folder() {
    // mkdtemp replaces the six X's in place, so this has to be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/pw-qtlists-XXXXXX";
    root = mkdtemp(pattern);
  }
  ~Folder() {
    // The overload with an error code does not throw, which matters in a destructor: a directory
    // that cannot be removed is left behind instead of ending the program.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::vector<std::string> Rows(const QListWidget& w) {
  std::vector<std::string> rows;
  for (int i = 0; i < w.count(); ++i) rows.push_back(w.item(i)->text().toStdString());
  return rows;
}

// The 256 values are the 16 by 16 pixels. The top byte of argb is the opacity, so callers pass
// 0xFF first for an opaque colour.
std::shared_ptr<Picture> Solid(uint32_t argb) {
  return std::make_shared<Picture>(16, 16, std::vector<uint32_t>(256, argb));
}

// Clicks the middle of a row of an item view, on its viewport. A double
// click comes, as from the window system, after a first click.
void ClickAt(QWidget* viewport, QPoint at, bool twice) {
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  Settle();
}
// visualItemRect answers in the viewport's coordinates, hence the click on the viewport and not on
// the tree itself. The row has to be scrolled into view and must not lie under a closed parent, or
// its centre is no place to click.
void ClickRow(QTreeWidget& t, QTreeWidgetItem* item, bool twice = false) {
  ClickAt(t.viewport(), t.visualItemRect(item).center(), twice);
}

}  // namespace

TEST_F(CommonControlsQtTest, AFileListShowsTheFilesOfItsPattern) {
  Folder dir;
  // The unnamed stream closes at the end of the statement, so the file is on disk before the list
  // reads the folder.
  std::ofstream(dir.root / "a.pwv") << "x";
  std::ofstream(dir.root / "b.txt") << "x";
  Form form;
  form.setClientSize(4500, 3000);
  auto files = form.Add<FileListBox>("File1");
  files->Move(150, 150, 3000, 2400);
  files->setPath(dir.root.string());
  files->setPattern("*.pwv");
  int doubleClicks = 0;
  files->DblClick.connect([&] { ++doubleClicks; });
  form.Show();
  Settle();
  auto& w = *static_cast<QListWidget*>(WidgetOf(*files));
  EXPECT_EQ(Rows(w), (std::vector<std::string>{"a.pwv"}));
  SaveShot(*WidgetOf(form), "file_list_pwv.png");
  // The pattern changes while the list is shown, and the same widget must refill: w was fetched
  // before the change and is read again after it.
  files->setPattern("*.*");
  Settle();
  EXPECT_EQ(Rows(w), (std::vector<std::string>{"a.pwv", "b.txt"}));
  SaveShot(*WidgetOf(form), "file_list_all.png");

  // Row 1 exists only since the wider pattern brought in b.txt, so this also shows that a row
  // added late leads to the right file name.
  ClickAt(w.viewport(), w.visualItemRect(w.item(1)).center(), true);
  EXPECT_EQ(files->FileName(), "b.txt");
  // The first click of the pair must not count: one double click gives one event.
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(CommonControlsQtTest, ADriveListShowsTheMountPointsAndAKeyChoosesAnother) {
  Form form;
  form.setClientSize(4500, 1500);
  auto drives = form.Add<DriveListBox>("Drive1");
  drives->Move(150, 150, 3000, 315);
  std::vector<std::string> changes;
  drives->Change.connect([&] { changes.push_back(drives->Drive()); });
  form.Show();
  Settle();
  auto& combo = *static_cast<QComboBox*>(WidgetOf(*drives));
  // Stops the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(combo.count(), drives->ListCount());
  for (int i = 0; i < combo.count(); ++i) EXPECT_EQ(combo.itemText(i).toStdString(), drives->List(i));
  EXPECT_EQ(combo.currentText(), "/");
  SaveShot(*WidgetOf(form), "drive_list.png");
  if (combo.count() < 2) return;  // one file system: nothing else to choose
  combo.setFocus();
  // Down moves one entry on from "/", the first entry, so the model must end at List(1) and report
  // a single Change.
  QTest::keyClick(&combo, Qt::Key_Down);
  Settle();
  EXPECT_EQ(drives->Drive(), drives->List(1));
  EXPECT_EQ(combo.currentText().toStdString(), drives->List(1));
  EXPECT_EQ(changes, (std::vector<std::string>{drives->List(1)}));
}

TEST_F(CommonControlsQtTest, AFolderListShowsTheBranchAndOpensADoubleClickedFolder) {
  Folder dir;
  fs::create_directories(dir.root / "designs" / "old");
  fs::create_directories(dir.root / "pictures");
  Form form;
  form.setClientSize(4500, 4500);
  auto folders = form.Add<DirListBox>("Dir1");
  folders->Move(150, 150, 3600, 3900);
  folders->setPath(dir.root.string());
  std::vector<std::string> changes;
  folders->Change.connect([&] { changes.push_back(folders->Path()); });
  form.Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*folders));
  // The branch from "/" down to the folder, its subfolders under it.
  QTreeWidgetItem* item = t.topLevelItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(0), "/");
  while (item->childCount() == 1 && item->child(0)->childCount() > 0) item = item->child(0);
  // The walk above goes down while an item has a single child that has children itself. For a
  // folder such as /tmp/pw-qtlists-abc it passes "/" and "tmp", then stops at the folder, because
  // that one has two children.
  EXPECT_EQ(item->text(0).toStdString(), dir.root.filename().string());
  ASSERT_EQ(item->childCount(), 2);
  EXPECT_EQ(item->child(0)->text(0), "designs");
  EXPECT_EQ(item->child(1)->text(0), "pictures");
  SaveShot(*WidgetOf(form), "folder_list.png");

  // A single click only marks a subfolder: ListIndex counts the subfolders from 0, so "pictures"
  // is 1, and the path stays as it was without a Change.
  ClickRow(t, item->child(1));
  EXPECT_EQ(folders->ListIndex(), 1);
  EXPECT_TRUE(changes.empty());
  // The double click makes the folder the new path. Its first click must not raise a Change of its
  // own, so exactly one entry is expected.
  ClickRow(t, item->child(0), true);
  EXPECT_EQ(folders->Path(), (dir.root / "designs").string());
  EXPECT_EQ(changes, (std::vector<std::string>{(dir.root / "designs").string()}));
  // The widget now shows the new branch: "old" under "designs".
  QTreeWidgetItem* current = t.currentItem();
  // The current item is asked for afresh, because item was found in the branch shown before the
  // path changed.
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(0), "designs");
  ASSERT_EQ(current->childCount(), 1);
  EXPECT_EQ(current->child(0)->text(0), "old");
}

TEST_F(CommonControlsQtTest, AReportListShowsItsColumnAndAClickChoosesARow) {
  Form form;
  form.setClientSize(6000, 3600);
  auto recent = form.Add<ListView>("lvwRecent");
  recent->Move(150, 150, 5535, 3000);
  recent->setView(lvwReport);
  // An index of 0 adds at the end. The rows below are added the same way, and the checks by
  // position rely on their keeping the order of the calls.
  recent->ColumnHeaders().Add(0, "", "File", 3000);
  for (auto path : {"/home/ann/cars.pwv", "/home/ann/loans.pwv", "/srv/shared/intro.pwv"})
    recent->ListItems().Add(0, "", path);
  std::vector<std::string> clicks;
  int doubleClicks = 0;
  recent->ItemClick.connect([&](ListItem& i) { clicks.push_back(i.Text()); });
  recent->DblClick.connect([&] { ++doubleClicks; });
  form.Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*recent));
  ASSERT_EQ(t.topLevelItemCount(), 3);
  EXPECT_EQ(t.columnCount(), 1);
  EXPECT_EQ(t.headerItem()->text(0), "File");
  // At 15 twips a pixel, 3000 / 15 = 200.
  EXPECT_EQ(t.columnWidth(0), 200);  // 3000 twips
  EXPECT_EQ(t.topLevelItem(1)->text(0), "/home/ann/loans.pwv");
  SaveShot(*WidgetOf(form), "report_list.png");
  // Taking the focus chooses nothing.
  recent->SetFocus();
  Settle();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(recent->SelectedItem(), nullptr);

  ClickRow(t, t.topLevelItem(1));
  EXPECT_EQ(clicks, (std::vector<std::string>{"/home/ann/loans.pwv"}));
  ASSERT_NE(recent->SelectedItem(), nullptr);
  // The model counts rows from 1 and Qt from 0, so the widget's item 1 is the model's row 2.
  EXPECT_EQ(recent->SelectedItem()->Index(), 2);
  QTest::keyClick(&t, Qt::Key_Down);
  Settle();
  EXPECT_EQ(recent->SelectedItem()->Text(), "/srv/shared/intro.pwv");
  // The double click also selects its row, as the check of Index 1 shows, while DblClick is raised
  // once for the pair of clicks.
  ClickRow(t, t.topLevelItem(0), true);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(recent->SelectedItem()->Index(), 1);
  // A row chosen by code shows as chosen.
  recent->ListItems().Item(Variant(int32_t(3)))->setSelected(true);
  Settle();
  EXPECT_EQ(t.currentItem(), t.topLevelItem(2));
  EXPECT_TRUE(t.topLevelItem(2)->isSelected());
}

TEST_F(CommonControlsQtTest, ARefusedKeyAddsNoRowToTheReportList) {
  Form form;
  form.setClientSize(6000, 3000);
  auto include = form.Add<ListView>("lvwInclude");
  include->Move(150, 150, 5000, 2500);
  include->setView(lvwReport);
  // With this set, a key that reads as a number is an error; the "3" below depends on it.
  include->setNumberKeysRefused(true);
  include->ColumnHeaders().Add(0, "", "Decision", 2000);
  include->ColumnHeaders().Add(0, "", "Control Type", 2000);
  // The row's own text fills widget column 0, so sub-item 1 lands in column 1, under "Control
  // Type".
  include->ListItems().Add(0, "Size", "Size")->setSubItems(1, "Combo");
  include->ListItems().Add(0, "Colour", "Colour")->setSubItems(1, "Radio");
  form.Show();
  Settle();
  // "SIZE" differs from the existing "Size" only in case and still counts as a duplicate, so keys
  // are compared without regard to case.
  for (const char* key : {"SIZE", "3"}) {
    // Turns the thrown error into its number. An Add that succeeds gives 0, which matches neither
    // expected number, so a key wrongly accepted fails the check too.
    const int error = [&] {
      try {
        include->ListItems().Add(0, key, key);
      } catch (const automation::Error& e) {
        return e.Number();
      }
      return 0;
    }();
    EXPECT_EQ(error, std::string(key) == "3" ? 35603 : 35602) << key;
  }
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*include));
  // Both refusals must leave the list as it was: a row made before its key was checked would show
  // up here as a third or fourth one.
  ASSERT_EQ(t.topLevelItemCount(), 2);
  EXPECT_EQ(t.topLevelItem(1)->text(0), "Colour");
  EXPECT_EQ(t.topLevelItem(1)->text(1), "Radio");
  std::vector<std::string> clicks;
  include->ItemClick.connect([&](ListItem& i) { clicks.push_back(i.Key() + "|" + i.SubItems(1)); });
  ClickRow(t, t.topLevelItem(1));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Colour|Radio"}));
  SaveShot(*WidgetOf(form), "include_list.png");
}

TEST_F(CommonControlsQtTest, AToolbarsCheckButtonsStayPressedAndRaiseButtonClick) {
  Form form;
  form.setClientSize(4000, 1500);
  auto images = form.Add<ImageList>("imgFormat");
  images->Add(0, "b", Solid(0xFF202020));
  images->Add(0, "i", Solid(0xFF2040C0));
  images->Add(0, "u", Solid(0xFFC02020));
  auto bar = form.Add<Toolbar>("barFormat");
  bar->Move(0, 0, 4000, 450);
  bar->setImageList(images);
  // Each button names its picture by the key given to the image list above, and the buttons become
  // the toolbar's actions in this same order.
  for (auto [key, image] : {std::pair{"Bold", "b"}, {"Italic", "i"}, {"Underline", "u"}})
    bar->Buttons().Add(0, key, "", tbrCheck, Variant(image))->setToolTipText(key);
  std::vector<std::string> clicks;
  bar->ButtonClick.connect([&](ToolbarButton& b) { clicks.push_back(b.Key() + "=" + std::to_string(b.Value())); });
  form.Show();
  Settle();
  auto* q = dynamic_cast<QToolBar*>(WidgetOf(*bar));
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->actions().size(), 3);
  QAction* bold = q->actions()[0];
  EXPECT_EQ(bold->objectName(), "Bold");
  EXPECT_TRUE(bold->isCheckable());
  EXPECT_FALSE(bold->icon().isNull());
  EXPECT_EQ(q->actions()[2]->toolTip(), "Underline");

  QWidget* boldButton = q->widgetForAction(bold);
  ASSERT_NE(boldButton, nullptr);
  // The click goes to the button widget that the toolbar made for the action, so it takes the path
  // of a real mouse click and does not merely trigger the action.
  QTest::mouseClick(boldButton, Qt::LeftButton);
  Settle();
  // The handler reads Value while the event is raised, so "Bold=1" also shows that the button's
  // new state is in the model before ButtonClick.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bold=1"}));
  EXPECT_TRUE(q->actions()[0]->isChecked());
  SaveShot(*q, "toolbar_bold.png");

  // From code: the button shows released, and no event.
  bar->Buttons().Item(Variant("Bold"))->setValue(tbrUnpressed);
  bar->Buttons().Item(Variant("Italic"))->setEnabled(false);
  Settle();
  EXPECT_FALSE(q->actions()[0]->isChecked());
  // Italic is disabled, so this click must leave no entry and no change of value. The click on
  // Underline after it shows that the toolbar still answers.
  QTest::mouseClick(q->widgetForAction(q->actions()[1]), Qt::LeftButton);
  QTest::mouseClick(q->widgetForAction(q->actions()[2]), Qt::LeftButton);
  Settle();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bold=1", "Underline=1"}));
  EXPECT_EQ(bar->Buttons().Item(Variant("Italic"))->Value(), tbrUnpressed);
  EXPECT_TRUE(q->actions()[2]->isChecked());
}

namespace {

// The rows of a tree widget, depth first, indented by a tab a level.
std::vector<std::string> TreeRows(const QTreeWidget& t) {
  // Walks with a stack of its own instead of recursion. Siblings are pushed last to first, so the
  // first is popped first: with children A and B, B is pushed before A, and A with all below it is
  // listed before B.
  std::vector<std::string> rows;
  std::vector<std::pair<const QTreeWidgetItem*, int>> pending;
  for (int i = t.topLevelItemCount() - 1; i >= 0; --i) pending.emplace_back(t.topLevelItem(i), 0);
  while (!pending.empty()) {
    // The pair is copied out, because a reference into pending would dangle after pop_back.
    auto [item, depth] = pending.back();
    pending.pop_back();
    rows.push_back(std::string(size_t(depth), '\t') + item->text(0).toStdString());
    for (int i = item->childCount() - 1; i >= 0; --i) pending.emplace_back(item->child(i), depth + 1);
  }
  return rows;
}

}  // namespace

TEST_F(CommonControlsQtTest, ATreeShowsWhatIsLeftAfterRemovalsInAnyOrderAndClicksReachTheRightNode) {
  Form form;
  form.setClientSize(4500, 4500);
  auto tree = form.Add<TreeView>("tvwProject");
  tree->Move(150, 150, 4000, 4000);
  auto& nodes = tree->Nodes();
  // The empty relative makes this a node at the top level; the pictures below name it as their
  // parent.
  auto root = nodes.Add({}, std::nullopt, "", "Pictures");
  for (int i = 1; i <= 8; ++i) {
    auto n = nodes.Add(root, tvwChild, "p" + std::to_string(i), "Picture" + std::to_string(i));
    // Only 3 and 6 get a child. The new node's Parent is the picture it was added under, so the
    // chain opens that picture and its child shows as a row.
    if (i % 3 == 0) nodes.Add(n, tvwChild, "", "Part of " + std::to_string(i))->Parent()->setExpanded(true);
  }
  root->setExpanded(true);
  std::vector<std::string> clicked;
  tree->NodeClick.connect([&](Node& n) { clicked.push_back(n.Text()); });
  form.Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*tree));
  // Some removals with the window brought up to date after each, two in a row without.
  nodes.Remove(Variant("p6"));
  Settle();
  EXPECT_EQ(TreeRows(t),
            (std::vector<std::string>{"Pictures", "\tPicture1", "\tPicture2", "\tPicture3", "\t\tPart of 3",
                                      "\tPicture4", "\tPicture5", "\tPicture7", "\tPicture8"}));
  // The widget catches up with two gaps at once here, one at each end of the list, so it cannot
  // rely on a single removal between updates.
  nodes.Remove(Variant("p1"));
  nodes.Remove(Variant("p8"));
  Settle();
  nodes.Remove(Variant("p4"));
  Settle();
  EXPECT_EQ(TreeRows(t), (std::vector<std::string>{"Pictures", "\tPicture2", "\tPicture3", "\t\tPart of 3",
                                                   "\tPicture5", "\tPicture7"}));
  // Of 11 nodes (the root, 8 pictures and 2 parts), p6 took its part along, which left 9; p1, p8
  // and p4 leave 6.
  EXPECT_EQ(nodes.Count(), 6);
  SaveShot(*WidgetOf(form), "tree_after_removals.png");
  // The root's children are now Picture2, Picture3, Picture5 and Picture7, so child 2 is Picture5.
  // A widget item still tied to its old position would report another node.
  ClickRow(t, t.topLevelItem(0)->child(2));
  EXPECT_EQ(clicked, (std::vector<std::string>{"Picture5"}));
  EXPECT_EQ(tree->SelectedItem(), nodes.Find("p5"));
  // The nodes before it are Pictures, Picture2, Picture3 and "Part of 3", so Picture5 is the
  // fifth. Previous and Next look at siblings only: they pass over the nested part and the removed
  // pictures.
  EXPECT_EQ(tree->SelectedItem()->Index(), 5);
  EXPECT_EQ(tree->SelectedItem()->Previous()->Text(), "Picture3");
  EXPECT_EQ(tree->SelectedItem()->Next()->Text(), "Picture7");
}

TEST_F(CommonControlsQtTest, ATreeShowsItsNodesWithTheirPicturesAndRaisesItsEvents) {
  Form form;
  form.setClientSize(4500, 4500);
  auto images = form.Add<ImageList>("imgOptAct");
  images->Add(0, "root", Solid(0xFF0000C0));
  images->Add(0, "option", Solid(0xFFE00000));
  images->Add(0, "action", Solid(0xFF00A000));
  auto tree = form.Add<TreeView>("tvwOptions");
  tree->Move(150, 150, 3615, 4000);
  tree->setImageList(images);
  auto& nodes = tree->Nodes();
  auto root = nodes.Add({}, std::nullopt, "root", "Options and Actions", Variant("root"));
  auto option = nodes.Add(root, tvwChild, "", "^Red", Variant("option"));
  nodes.Add(option, tvwChild, "", "!SET Colour = 1", Variant("action"));
  nodes.Add(root, tvwChild, "", "^Blue", Variant("option"));
  // Done before the handlers are connected, so this opening does not appear in seen.
  root->setExpanded(true);
  std::vector<std::string> seen;
  tree->NodeClick.connect([&](Node& n) { seen.push_back("click " + n.Text()); });
  tree->Expand.connect([&](Node& n) { seen.push_back("expand " + n.Text()); });
  tree->Collapse.connect([&](Node& n) {
    seen.push_back("collapse " + n.Text());
    // Opens the root again from inside its own Collapse event, so the model changes while the
    // widget's change is still being reported. The handler compares addresses, which singles out
    // the root whatever its text.
    if (&n == root.get()) n.setExpanded(true);
  });
  tree->MouseUp.connect([&](int16_t button, int16_t, float, float) { seen.push_back("up " + std::to_string(button)); });
  form.Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*tree));
  ASSERT_EQ(t.topLevelItemCount(), 1);
  QTreeWidgetItem* top = t.topLevelItem(0);
  EXPECT_EQ(top->text(0), "Options and Actions");
  EXPECT_TRUE(top->isExpanded());
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(0)->text(0), "^Red");
  EXPECT_EQ(top->child(0)->child(0)->text(0), "!SET Colour = 1");
  EXPECT_FALSE(top->child(0)->isExpanded());
  // The picture shows at the left of the row: the option's red.
  SaveShot(*WidgetOf(form), "tree_with_icons.png");
  // Grabs the viewport alone, so the image has the same coordinates as visualItemRect.
  const QImage shot = t.viewport()->grab().toImage();
  const QRect row = t.visualItemRect(top->child(0));
  bool red = false;
  for (int x = row.left(); x < row.left() + 40 && !red; ++x) {
    const QColor c = shot.pixelColor(x, row.center().y());
    // The option's picture is 0xE00000, that is red 224 with no green or blue, and passes. The
    // root's blue and the action's green have no red at all, so a wrong picture fails.
    red = c.red() > 200 && c.green() < 40 && c.blue() < 40;
  }
  EXPECT_TRUE(red) << "no red picture in the option's row";

  tree->SetFocus();
  Settle();
  EXPECT_EQ(tree->SelectedItem(), nullptr);
  ClickRow(t, top->child(1));
  EXPECT_EQ(tree->SelectedItem()->Text(), "^Blue");
  // The row above "^Blue" is "^Red", because the action under "^Red" is hidden while its parent is
  // closed.
  QTest::keyClick(&t, Qt::Key_Up);
  Settle();
  EXPECT_EQ(tree->SelectedItem()->Text(), "^Red");
  QTest::keyClick(&t, Qt::Key_Right);  // opens the option
  Settle();
  EXPECT_TRUE(option->Expanded());
  EXPECT_TRUE(top->child(0)->isExpanded());
  // Closing the root: the handler opens it again, and the widget follows.
  t.collapseItem(top);
  Settle();
  EXPECT_TRUE(root->Expanded());
  EXPECT_TRUE(top->isExpanded());
  // The order matters: a mouse click raises NodeClick before MouseUp, and a move by key raises
  // NodeClick with no MouseUp. The root's "expand" comes from the handler's own setExpanded, so
  // opening a node by code raises Expand as well.
  EXPECT_EQ(seen, (std::vector<std::string>{"click ^Blue", "up 1", "click ^Red", "expand ^Red",
                                            "collapse Options and Actions", "expand Options and Actions"}));

  // Nodes removed and renamed by code leave the widget at once.
  nodes.Remove(option);
  root->Child()->setText("^Green");
  Settle();
  top = t.topLevelItem(0);
  ASSERT_EQ(top->childCount(), 1);
  EXPECT_EQ(top->child(0)->text(0), "^Green");
}

TEST_F(CommonControlsQtTest, HitTestFindsTheRowUnderTheMouseAndLabelEditsGoThroughTheModel) {
  Form form;
  form.setClientSize(4500, 3000);
  auto tree = form.Add<TreeView>("tvwProperties");
  tree->Move(150, 150, 3600, 2400);
  auto& nodes = tree->Nodes();
  auto root = nodes.Add({}, std::nullopt, "", "Options and Actions");
  // rows[0] is the root and rows[k] is its child k - 1, so rows[13] belongs to the widget's child
  // 12.
  std::vector<std::shared_ptr<Node>> rows{root};
  for (int i = 0; i < 30; ++i) rows.push_back(nodes.Add(root, tvwChild, "", "^Option " + std::to_string(i)));
  // This node takes no row on the screen while rows[3] is closed. A hit test that counted it would
  // be one off from row 4 on, which is why rows 4 and 6 are clicked below.
  nodes.Add(rows[3], tvwChild, "", "!Hidden under a closed option");
  root->setExpanded(true);
  std::shared_ptr<Node> hit;
  // HitTest gets the very coordinates that the event delivers, so the test also proves that both
  // use the same units and origin.
  tree->MouseUp.connect([&](int16_t, int16_t, float x, float y) { hit = tree->HitTest(x, y); });
  form.Show();
  Settle();
  auto& t = *static_cast<QTreeWidget*>(WidgetOf(*tree));
  for (int row : {0, 1, 4, 6}) {
    QTreeWidgetItem* item = row == 0 ? t.topLevelItem(0) : t.topLevelItem(0)->child(row - 1);
    ClickRow(t, item);
    EXPECT_EQ(hit, rows[size_t(row)]) << row;
  }
  // Scrolled by the person, the rows below keep their nodes.
  t.verticalScrollBar()->setValue(10);
  Settle();
  // The scroll bar moves by whole rows, so its value 10 is the number of rows above the top one.
  // The click on child 12 then falls on row 13, three below the top.
  EXPECT_EQ(tree->TopRow(), 10);
  ClickRow(t, t.topLevelItem(0)->child(12));
  EXPECT_EQ(hit, rows[13]);
  EXPECT_EQ(tree->HitTest(100, 10), nullptr);  // on the border

  std::vector<std::string> after;
  // Both arguments are references: setting cancel to 1 refuses the new text. The text is noted
  // first, so refused edits are listed too.
  tree->AfterLabelEdit.connect([&](int16_t& cancel, std::string& text) {
    after.push_back(text);
    if (text == "^Refused") cancel = 1;
  });
  auto edit = [&](const char* typed, Qt::Key end) {
    // The edit starts on the selected node, so the selection has to be set before StartLabelEdit.
    tree->setSelectedItem(rows[13]);
    tree->StartLabelEdit();
    Settle();
    // The line edit is there only while a label is edited, so it is looked up again for each edit,
    // after Settle.
    auto* editor = t.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old label makes the typed text replace it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, end);
    Settle();
    EXPECT_EQ(tree->EditingNode(), nullptr);
  };
  edit("^Renamed", Qt::Key_Return);
  EXPECT_EQ(rows[13]->Text(), "^Renamed");
  edit("^Refused", Qt::Key_Return);
  edit("^Escaped", Qt::Key_Escape);
  EXPECT_EQ(rows[13]->Text(), "^Renamed");
  EXPECT_EQ(t.topLevelItem(0)->child(12)->text(0), "^Renamed");
  // Escape ends the edit without asking the handler, so "^Escaped" is missing here, whereas the
  // refused text was offered and turned down.
  EXPECT_EQ(after, (std::vector<std::string>{"^Renamed", "^Refused"}));
  SaveShot(*WidgetOf(form), "tree_label_edit.png");
}

TEST_F(CommonControlsQtTest, TheClipboardIsTheDesktops) {
  Clipboard::Clear();
  Clipboard::SetText("Make,Price\r\nVan,25000");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Make,Price\r\nVan,25000");
  QApplication::clipboard()->setText("from another program");
  EXPECT_EQ(Clipboard::GetText(), "from another program");
  EXPECT_TRUE(Clipboard::GetFormat(vbCFText));
  Clipboard::SetData(Solid(0xFF00FF00));
  EXPECT_EQ(Clipboard::GetText(), "from another program");  // the text stays
  auto back = Clipboard::GetData();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->WidthPixels(), 16);
  // Pixels run row by row, so with 16 to a row, 17 is the second pixel of the second row.
  EXPECT_EQ(back->Pixels()[17], 0xFF00FF00u);
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  Clipboard::Clear();
  EXPECT_FALSE(Clipboard::GetFormat(vbCFText));
  EXPECT_EQ(Clipboard::GetData(), nullptr);
}

namespace {

// The headers of a 24-bit bitmap file of that size, without its pixels.
std::string BitmapHeader(int32_t width, int32_t height) {
  std::string b(54, '\0');
  // Writes the low byte first, as bitmap files store numbers: 16385 is 0x4001 and becomes 01 40 00
  // 00.
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = char(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  // The file size and the offset of the pixels are both 54, the 14 bytes of the file header plus
  // the 40 of the info header.
  put(2, 54, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, uint32_t(width), 4);
  put(22, uint32_t(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  return b;
}

TEST_F(CommonControlsQtTest, PicturesTooLargeAreRefusedBeforeTheyAreRead) {
  // Two pixels of 3 bytes make 6, and bitmap rows are filled up to a multiple of 4, hence 8 bytes.
  std::string small = BitmapHeader(2, 1) + std::string(8, '\x7f');
  auto picture = forms::DecodePicture(small);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->WidthPixels(), 2);
  EXPECT_EQ(forms::DecodePicture(BitmapHeader(16385, 1)), nullptr);
  EXPECT_EQ(forms::DecodePicture(BitmapHeader(1, 16385)), nullptr);
  // Both sides are shorter than the 16385 refused above; it is their product, at 4 bytes a pixel,
  // that is too large.
  EXPECT_EQ(forms::DecodePicture(BitmapHeader(9000, 9000)), nullptr);  // 324 MB
  EXPECT_EQ(forms::DecodePicture("not a picture"), nullptr);
}

TEST_F(CommonControlsQtTest, APictureDecodedWhenReadHasItsSizeAtOnceAndItsPixelsAtTheFirstRead) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(0xFF102030);
  image.setPixel(2, 1, 0xFFA0B0C0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  // The size is passed because PNG data contains zero bytes, at which a plain C string would end.
  const std::string bytes(png.constData(), size_t(png.size()));
  auto later = forms::DecodePictureWhenRead(bytes);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->WidthPixels(), 3);
  EXPECT_EQ(later->HeightPixels(), 2);
  // Has to come before the first call of Pixels, which makes them; reading the width and height
  // must not.
  EXPECT_FALSE(later->PixelsMade());
  EXPECT_EQ(later->Pixels(), forms::DecodePicture(bytes)->Pixels());
  EXPECT_TRUE(later->PixelsMade());
  // The marked pixel is at x 2, y 1, so its index is 1 * 3 + 2 = 5.
  EXPECT_EQ(later->Pixels()[5], 0xFFA0B0C0u);

  // The header reads but the pixels do not: the size, and white where the
  // decoder gives nothing.
  std::string damaged = bytes;
  const size_t data = damaged.find("IDAT") + 4;
  ASSERT_LT(data + 4, damaged.size());
  // Inverts the first bytes of the compressed data, so unpacking fails, while the size in the
  // earlier header chunk stays readable.
  for (size_t i = data; i < data + 4; ++i) damaged[i] = char(~damaged[i]);
  EXPECT_EQ(forms::DecodePicture(damaged), nullptr);
  auto white = forms::DecodePictureWhenRead(damaged);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->WidthPixels(), 3);
  EXPECT_EQ(white->Pixels(), std::vector<uint32_t>(6, 0xFFFFFFFF));

  // What the decoder refuses by its header is no picture here either.
  EXPECT_EQ(forms::DecodePictureWhenRead("not a picture"), nullptr);
  EXPECT_EQ(forms::DecodePictureWhenRead(BitmapHeader(16385, 1)), nullptr);
  // Twelve bytes hold the 8-byte PNG signature and one chunk length, so the cut comes before the
  // size.
  EXPECT_EQ(forms::DecodePictureWhenRead(bytes.substr(0, 12)), nullptr);
}

}  // namespace
