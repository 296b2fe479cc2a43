#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/MDIForm.h"
#include "forms/ProgressBar.h"
#include "forms/Picture.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

using namespace forms;
using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

namespace {

using CommandBarsQtTest = forms_qt_testing::QtTest;

constexpr uint32_t kGrey = 0xFFC0C0C0, kRed = 0xFFD02020, kBlue = 0xFF2040C0;

// A 16 x 16 icon: a square of one colour on the mask grey.
std::shared_ptr<Picture> Icon(uint32_t colour) {
  std::vector<uint32_t> px(256, kGrey);
  for (int y = 3; y < 13; ++y)
    for (int x = 3; x < 13; ++x) px[size_t(y * 16 + x)] = colour;
  return std::make_shared<Picture>(16, 16, px);
}

// A pane's window: a list that fills it.
class ProjectForm : public Form {
 public:
  std::shared_ptr<ListBox> list = Add<ListBox>("lstProject");
  ProjectForm() {
    setCaption("Project");
    for (auto s : {"Decision Tree", "Selectors", "Pictures"}) list->AddItem(s);
  }

 protected:
  void Form_Resize() override { list->Move(0, 0, ScaleWidth(), ScaleHeight()); }
};

// A main window with the designer's main menu bar and that of a child, their
// menus, a toolbar with icons and a combo tool, the size menu and toolbar
// that share 1153 to 1155, a docked pane and a status bar.
// On an MDI form the status bar hosts a progress bar, else a label.
struct MainWindow {
  std::unique_ptr<Form> owner;
  Form& form;
  std::shared_ptr<CommandBars> bars = form.Add<CommandBars>("abQTD");
  std::shared_ptr<ProjectForm> project = std::make_shared<ProjectForm>();
  std::shared_ptr<Control> progress;
  std::vector<std::string> log;

  explicit MainWindow(bool mdi = false)
      : owner(mdi ? std::make_unique<MDIForm>() : std::make_unique<Form>()), form(*owner) {
    if (mdi) {
      auto bar = form.Add<ProgressBar>("ccrpProgressBar1");
      bar->setValue(42);
      bar->setText("42%");
      progress = bar;
    } else {
      auto label = form.Add<Label>("lblProgress");
      label->setCaption("42%");
      label->setAlignment(2);
      progress = label;
    }
    form.setCaption("Pathwise Designer");
    form.setClientSize(9000, 6000);
    CommandBars& ab = *bars;
    auto menuBar = [&](const char* name, std::vector<std::pair<int, const char*>> heads) {
      Band& b = ab.AddBand(name, cbMenuBar);
      for (auto [id, sub] : heads) b.AddTool(id).setSubBand(sub);
    };
    menuBar("mnuMain", {{100, "mnuFile"}, {300, "mnuView"}, {1300, "mnuProject"}});
    menuBar("mnuDecisionTreeMain", {{100, "mnuFile"}, {300, "mnuView"}, {1000, "mnuDTSize"}});
    ab.Bands("mnuDecisionTreeMain").setVisible(false);
    Band& file = ab.AddBand("mnuFile", cbMenu);
    file.AddTool(101).setPicture(Icon(kRed));
    file.AddTool(102).setPicture(Icon(kBlue));
    file.AddTool(6001, "miSep", cbSeparator);
    file.AddTool(109);
    Band& view = ab.AddBand("mnuView", cbMenu);
    view.AddTool(301);
    view.AddTool(305, "miVProject");
    ab.AddBand("mnuProject", cbMenu).AddTool(1301);
    Band& size = ab.AddBand("mnuDTSize", cbMenu);
    Band& sizeBar = ab.AddBand("barDTSize", cbToolbar);
    for (int id : {1153, 1154, 1155}) {
      size.AddTool(id);
      sizeBar.AddTool(id);
    }
    Band& popup = ab.AddBand("mnuDTPopup", cbPopup);
    popup.setVisible(false);
    popup.AddTool(1024);
    popup.AddTool(205);
    Band& standard = ab.AddBand("barStandard", cbToolbar);
    standard.AddTool(101).setPicture(Icon(kRed));
    standard.AddTool(102).setPicture(Icon(kBlue));
    standard.AddTool(104).setPicture(Icon(kRed));
    standard.AddTool(6002, "miSep", cbSeparator);
    Tool& combo = standard.AddTool(1060, {}, cbComboBox);
    combo.setComboStyle(2);
    for (auto s : {"Age", "Income", "Region"}) combo.AddItem(s);
    Band& pane = ab.AddBand("barProject", cbPane);
    pane.setCaption("Project");
    pane.setDockingArea(cbDockLeft);
    pane.setWidth(3000);
    pane.AddTool(6300, "frmProject", cbCustom).setCustom(project);
    Band& sb = ab.AddBand("sb", cbStatusBar);
    sb.setDockingArea(cbDockBottom);
    Tool& status = sb.AddTool(6200, "miStatus", cbLabel);
    status.setCaption("Ready");
    status.setWidth(4500);
    progress->setWidth(1500);
    sb.AddTool(6201, "ccrpProgress1", cbCustom).setCustom(progress);
    sb.AddTool(6202, "tCAPSStatus", cbLabel).setCaption("CAPS");
    for (auto& t : ab.AllBands())
      for (auto& tool : t->Tools())
        if (tool->Caption().empty() && tool->ControlType() != cbSeparator) tool->setCaption(Caption(tool->ToolID()));

    ab.ToolClick.connect([this](Tool& t) { log.push_back("click " + std::to_string(t.ToolID())); });
    ab.ComboSelChange.connect([this](Tool& t) { log.push_back("combo " + t.Text()); });
    ab.BandClosed.connect([this](Band& b) { log.push_back("closed " + b.Name()); });
  }
  ~MainWindow() { form.Unload(); }

  static std::string Caption(int id) {
    switch (id) {
      case 100: return "&File";
      case 101: return "&New...";
      case 102: return "&Open...";
      case 104: return "&Save";
      case 109: return "E&xit";
      case 205: return "&Paste";
      case 300: return "&View";
      case 301: return "&Standard Toolbar";
      case 305: return "P&roject Explorer";
      case 1000: return "&Decision Tree";
      case 1024: return "Add New Control";
      case 1153: return "Small";
      case 1154: return "Medium";
      case 1155: return "Large";
      case 1300: return "&Project";
      case 1301: return "Open &Decision Tree";
      default: return std::to_string(id);
    }
  }

  QMainWindow* Show() {
    form.Show();
    auto* w = qobject_cast<QMainWindow*>(WidgetOf(form));
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return w;
  }
  forms_qt::CommandBarsMirror& Mirror() const { return *MirrorOfBars(*bars); }
  Tool& In(const char* band, const char* key) const { return bars->Bands(band).Tools().Item(key); }
  QAction* Action(const char* band, const char* key) const { return Mirror().ActionOf(In(band, key)); }
};

QStringList Texts(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out << a->text();
  return out;
}

}  // namespace

TEST_F(CommandBarsQtTest, OpeningAMenuRaisesBandOpeningBeforeItShowsAndAClickInItRaisesToolClick) {
  MainWindow m;
  QMainWindow* win = m.Show();
  QMenu* fileMenu = m.Mirror().MenuOf(m.bars->Bands("mnuFile"));
  std::vector<std::string> opened;
  m.bars->BandOpening.connect([&](Band& b) {
    opened.push_back(b.Name() + (fileMenu->isVisible() ? " shown" : " not yet shown"));
    b.Tools().Item("102").setEnabled(false);  // as the band rules do just before it shows
  });
  QMenuBar* mb = win->menuBar();
  ASSERT_EQ(Texts(mb->actions()), (QStringList{"&File", "&View", "&Project"}));
  QTest::mouseClick(mb, Qt::LeftButton, {}, mb->actionGeometry(m.Action("mnuMain", "100")).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return fileMenu->isVisible(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"mnuFile not yet shown"});
  EXPECT_FALSE(m.Action("mnuFile", "102")->isEnabled());
  EXPECT_TRUE(m.Action("mnuFile", "6001")->isSeparator());

  QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(m.Action("mnuFile", "101")).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fileMenu->isVisible(); }));
  EXPECT_EQ(m.log, std::vector<std::string>{"click 101"});
}

TEST_F(CommandBarsQtTest, AToolsPictureIsReadWhenItsIconIsFirstDrawnAndShowsMasked) {
  std::map<std::string, int> reads;
  const auto later = [&reads](const char* what, uint32_t colour, int side = 16) {
    return std::make_shared<Picture>(side, side, [&reads, what, colour, side] {
      ++reads[what];
      return side == 16 ? Icon(colour)->Pixels() : std::vector<uint32_t>(size_t(side * side), colour);
    });
  };
  MainWindow m;
  m.In("barStandard", "102").setPicture(later("button", kBlue));
  m.In("barStandard", "102").setLargePicture(later("large", kRed, 32));
  m.In("mnuFile", "102").setPicture(later("menu", kBlue));
  QMainWindow* win = m.Show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return reads["button"] == 1; }));
  EXPECT_EQ(reads["menu"], 0);
  // The large picture waits for a size it serves.
  const QIcon both = m.Action("barStandard", "102")->icon();
  EXPECT_EQ(both.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  EXPECT_EQ(both.actualSize(QSize(24, 24)), QSize(24, 24));
  EXPECT_EQ(both.actualSize(QSize(16, 16)), QSize(16, 16));
  EXPECT_EQ(reads["large"], 0);
  EXPECT_EQ(both.pixmap(QSize(32, 32), 1.0).toImage().pixel(16, 16), kRed);
  EXPECT_EQ(both.pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8), kBlue);
  EXPECT_EQ(reads["large"], 1);

  QMenu* fileMenu = m.Mirror().MenuOf(m.bars->Bands("mnuFile"));
  QMenuBar* mb = win->menuBar();
  QTest::mouseClick(mb, Qt::LeftButton, {}, mb->actionGeometry(m.Action("mnuMain", "100")).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return fileMenu->isVisible(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return reads["menu"] == 1; }));
  fileMenu->close();

  // Drawn as before: the mask grey left out, for the normal and the greyed look.
  const QIcon icon = m.Action("mnuFile", "102")->icon();
  const QImage shown = icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(shown.pixel(8, 8), kBlue);
  EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 0);
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
  EXPECT_NE(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32), shown);
  EXPECT_EQ(reads["menu"], 1);
}

TEST_F(CommandBarsQtTest, AToolbarClickRaisesToolClickAndMenuAndToolbarShowOneStatePerCommand) {
  MainWindow m;
  m.Show();
  QToolBar* tb = m.Mirror().ToolBarOf(m.bars->Bands("barStandard"));
  QWidget* save = tb->widgetForAction(m.Action("barStandard", "104"));
  ASSERT_NE(save, nullptr);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(m.log, std::vector<std::string>{"click 104"});

  // The control-wide entry disables every placement; a disabled button is not clicked.
  m.bars->Tools().Item("104").setEnabled(false);
  EXPECT_FALSE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(m.log.size(), 1u);

  // 1153 checked or disabled in the size menu is so on the size toolbar too,
  // and back again from the toolbar's side.
  m.In("mnuDTSize", "1153").setChecked(true);
  QWidget* small = m.Mirror().ToolBarOf(m.bars->Bands("barDTSize"))->widgetForAction(m.Action("barDTSize", "1153"));
  EXPECT_TRUE(m.Action("mnuDTSize", "1153")->isChecked());
  EXPECT_TRUE(m.Action("barDTSize", "1153")->isChecked());
  m.In("mnuDTSize", "1153").setEnabled(false);
  EXPECT_FALSE(m.Action("mnuDTSize", "1153")->isEnabled());
  EXPECT_FALSE(small->isEnabled());
  m.In("barDTSize", "1153").setChecked(false);
  m.In("barDTSize", "1153").setEnabled(true);
  EXPECT_FALSE(m.Action("mnuDTSize", "1153")->isChecked());
  EXPECT_TRUE(m.Action("mnuDTSize", "1153")->isEnabled());
  EXPECT_TRUE(small->isEnabled());

  // A click on a checked button leaves the check as the model has it.
  m.In("barDTSize", "1154").setChecked(true);
  QWidget* medium = m.Mirror().ToolBarOf(m.bars->Bands("barDTSize"))->widgetForAction(m.Action("barDTSize", "1154"));
  QTest::mouseClick(medium, Qt::LeftButton);
  EXPECT_EQ(m.log.back(), "click 1154");
  EXPECT_TRUE(m.Action("barDTSize", "1154")->isChecked());
}

// A placement's standard key clicks it while the window is active and it is
// enabled, and its menu shows the key beside the caption.
// A menu gets its entries when it first opens (or once the window's start
// is over); its tools' standard keys work before, and the entries show the
// states the model gave the tools meanwhile. Nothing here lets the event
// loop run, so both menus are still unbuilt when they open.
TEST_F(CommandBarsQtTest, AMenuOpenedForTheFirstTimeByMouseOrKeyShowsItsToolsAsTheModelHasThem) {
  MainWindow m;
  m.In("mnuFile", "101").setShortcut(skNew);
  m.form.Show();
  auto* win = qobject_cast<QMainWindow*>(WidgetOf(m.form));
  ASSERT_NE(win, nullptr);
  QApplication::setActiveWindow(win);
  auto* fileMenu = win->findChild<QMenu*>("mnuFile");
  auto* viewMenu = win->findChild<QMenu*>("mnuView");
  ASSERT_NE(fileMenu, nullptr);
  ASSERT_NE(viewMenu, nullptr);
  ASSERT_TRUE(fileMenu->actions().isEmpty()) << "built before it opened";
  ASSERT_TRUE(viewMenu->actions().isEmpty()) << "built before it opened";
  // States set while the menus are not built yet.
  m.In("mnuFile", "102").setEnabled(false);
  m.In("mnuFile", "109").setChecked(true);
  m.In("mnuView", "301").setChecked(true);
  m.In("mnuView", "305").setVisible(false);
  QTest::keySequence(win, QKeySequence(QKeySequence::New));
  EXPECT_EQ(m.log, std::vector<std::string>{"click 101"}) << "the key of an unbuilt menu's tool";
  ASSERT_TRUE(fileMenu->actions().isEmpty());

  QMenuBar* mb = win->menuBar();
  QTest::mouseClick(mb, Qt::LeftButton, {}, mb->actionGeometry(m.Action("mnuMain", "100")).center());
  ASSERT_TRUE(fileMenu->isVisible());
  const QString newKey = QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText);
  EXPECT_EQ(Texts(fileMenu->actions()), (QStringList{"&New...\t" + newKey, "&Open...", "", "E&xit"}));
  EXPECT_TRUE(fileMenu->actions()[0]->isEnabled());
  EXPECT_FALSE(fileMenu->actions()[1]->isEnabled());
  EXPECT_TRUE(fileMenu->actions()[2]->isSeparator());
  EXPECT_TRUE(fileMenu->actions()[3]->isChecked());
  EXPECT_FALSE(fileMenu->actions()[0]->icon().isNull()) << "its picture";
  EXPECT_EQ(fileMenu->actions()[0], m.Action("mnuFile", "101"));
  // Built, a menu follows the model at once.
  m.In("mnuFile", "102").setEnabled(true);
  EXPECT_TRUE(fileMenu->actions()[1]->isEnabled());
  QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(fileMenu->actions()[1]).center());
  EXPECT_FALSE(fileMenu->isVisible());
  EXPECT_EQ(m.log, (std::vector<std::string>{"click 101", "click 102"}));

  // The View menu by its mnemonic, then its first entry by the keys.
  ASSERT_TRUE(viewMenu->actions().isEmpty());
  QTest::keyClick(win, Qt::Key_V, Qt::AltModifier);
  ASSERT_TRUE(viewMenu->isVisible());
  ASSERT_EQ(Texts(viewMenu->actions()), (QStringList{"&Standard Toolbar", "P&roject Explorer"}));
  EXPECT_TRUE(viewMenu->actions()[0]->isChecked());
  EXPECT_FALSE(viewMenu->actions()[1]->isVisible());
  QTest::keyClick(viewMenu, Qt::Key_S);
  EXPECT_FALSE(viewMenu->isVisible());
  EXPECT_EQ(m.log, (std::vector<std::string>{"click 101", "click 102", "click 301"}));
}

TEST_F(CommandBarsQtTest, AStandardKeyClicksItsToolAndShowsInItsMenu) {
  MainWindow m;
  QMainWindow* win = m.Show();
  win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(win));
  m.In("mnuFile", "102").setShortcut(skOpen);
  const QString key = QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText);
  ASSERT_FALSE(key.isEmpty());
  EXPECT_EQ(m.Action("mnuFile", "102")->text(), "&Open...\t" + key);
  EXPECT_EQ(m.Action("barStandard", "102")->text(), "&Open...") << "a toolbar shows no key";
  QTest::keySequence(win, QKeySequence(QKeySequence::Open));
  EXPECT_EQ(m.log, std::vector<std::string>{"click 102"});
  // Disabled from the toolbar's side, the command's key does nothing.
  m.In("barStandard", "102").setEnabled(false);
  QTest::keySequence(win, QKeySequence(QKeySequence::Open));
  EXPECT_EQ(m.log.size(), 1u);
  m.In("barStandard", "102").setEnabled(true);
  QTest::keySequence(win, QKeySequence(QKeySequence::Open));
  EXPECT_EQ(m.log.size(), 2u);
  // Taken away, the key is gone from the menu and the window.
  m.In("mnuFile", "102").setShortcut(skNone);
  EXPECT_EQ(m.Action("mnuFile", "102")->text(), "&Open...");
  QTest::keySequence(win, QKeySequence(QKeySequence::Open));
  EXPECT_EQ(m.log.size(), 2u);
}

TEST_F(CommandBarsQtTest, PickingAComboEntryRaisesComboSelChange) {
  MainWindow m;
  m.Show();
  Tool& combo = m.In("barStandard", "1060");
  auto* box = qobject_cast<QComboBox*>(m.Mirror().WidgetOfTool(combo));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->count(), 3);
  EXPECT_FALSE(box->isEditable());
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  // The pointer comes onto the entry before it is clicked, as a person's does.
  const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
  QTest::mouseMove(list->viewport(), at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !m.log.empty(); }));
  EXPECT_EQ(m.log, std::vector<std::string>{"combo Income"});
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(box->currentText(), "Income");
}

TEST_F(CommandBarsQtTest, TheComboShowsTheEntriesAndThePositionCodeSets) {
  MainWindow m;
  m.Show();
  Tool& combo = m.In("barStandard", "1060");
  auto* box = qobject_cast<QComboBox*>(m.Mirror().WidgetOfTool(combo));
  ASSERT_NE(box, nullptr);
  combo.setListIndex(2);
  EXPECT_EQ(box->currentText(), "Region");
  combo.RemoveItem(0);
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(0), "Income");
  EXPECT_EQ(box->currentText(), "Region");
  combo.setListIndex(-1);
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->currentText(), "");
  combo.setDropDownWidth(4500);
  EXPECT_EQ(box->view()->minimumWidth(), 300);
  EXPECT_EQ(m.log, (std::vector<std::string>{"combo Region", "combo "}));
}

// A long list added entry by entry reaches the box as appends, never as a
// refill; any other change, or an entry the box took of its own, shows the
// tool's list anew.
TEST_F(CommandBarsQtTest, TheComboTakesEntriesAddedOneByOneAsAppends) {
  MainWindow m;
  m.Show();
  Tool& combo = m.In("barStandard", "1060");
  auto* box = qobject_cast<QComboBox*>(m.Mirror().WidgetOfTool(combo));
  ASSERT_NE(box, nullptr);
  int inserted = 0, removed = 0, reset = 0;
  QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
  QObject::connect(box->model(), &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
  QObject::connect(box->model(), &QAbstractItemModel::modelReset, [&] { ++reset; });
  auto shown = [&] {
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i) texts.push_back(box->itemText(i).toStdString());
    return texts;
  };
  for (int k = 1; k <= 500; ++k) {
    combo.AddItem("D" + std::to_string(k));
    combo.setDropDownWidth(float(1000 + k));
  }
  EXPECT_EQ(shown(), combo.Entries());
  EXPECT_EQ(box->count(), 503);
  EXPECT_EQ(inserted, 500) << "one insertion an entry";
  EXPECT_EQ(removed + reset, 0) << "nothing cleared";

  combo.RemoveItem(1);
  combo.AddItem("last");
  EXPECT_EQ(shown(), combo.Entries());
  combo.Clear();
  EXPECT_EQ(box->count(), 0);
  for (auto s : {"Age", "Income"}) combo.AddItem(s);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Age", "Income"}));

  // An editable box keeps a typed entry as one of its own; the next change
  // shows the tool's entries again.
  combo.setComboStyle(0);
  ASSERT_TRUE(box->isEditable());
  box->addItem("typed");
  combo.AddItem("Region");
  EXPECT_EQ(shown(), (std::vector<std::string>{"Age", "Income", "Region"}));
}

TEST_F(CommandBarsQtTest, ClosingThePaneByItsButtonRaisesBandClosed) {
  MainWindow m;
  m.Show();
  QDockWidget* dock = m.Mirror().DockOf(m.bars->Bands("barProject"));
  ASSERT_TRUE(dock->isVisible());
  auto* close = dock->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(m.log, std::vector<std::string>{"closed barProject"});
  EXPECT_FALSE(m.bars->Bands("barProject").Visible());
  EXPECT_FALSE(dock->isVisible());
  m.bars->Bands("barProject").setVisible(true);  // as ShowToolBar does
  EXPECT_TRUE(dock->isVisible());
}

TEST_F(CommandBarsQtTest, APopupMenuOpensAtTheGivenScreenPoint) {
  MainWindow m;
  m.Show();
  Band& popup = m.bars->Bands("mnuDTPopup");
  std::vector<std::string> seen;
  m.bars->BandOpening.connect([&](Band& b) { seen.push_back("opening " + b.Name()); });
  m.bars->PopupMenu("mnuDTPopup", 3000, 1500);
  QMenu* menu = m.Mirror().MenuOf(popup);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  EXPECT_EQ(menu->pos(), QPoint(200, 100));
  EXPECT_EQ(seen, std::vector<std::string>{"opening mnuDTPopup"});
  EXPECT_TRUE(popup.Visible()) << "an open popup band is visible";
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
  EXPECT_FALSE(popup.Visible());
  EXPECT_EQ(m.log, std::vector<std::string>{"closed mnuDTPopup"});
}

TEST_F(CommandBarsQtTest, AChildsMenuBarShowsWhileTheChildIsActive) {
  MainWindow m;
  QMainWindow* win = m.Show();
  const int32_t child = 0x7000;
  m.bars->RegisterMenu(child, "mnuDecisionTreeMain");
  m.bars->ActiveChildChanged(child);
  EXPECT_EQ(Texts(win->menuBar()->actions()), (QStringList{"&File", "&View", "&Decision Tree"}));
  m.bars->ActiveChildChanged(0);
  EXPECT_EQ(Texts(win->menuBar()->actions()), (QStringList{"&File", "&View", "&Project"}));
}

TEST_F(CommandBarsQtTest, AHiddenToolbarAndAMovedPaneComeBackInANewWindow) {
  const auto dir = std::filesystem::path(testing::TempDir());
  const std::string docked = (dir / "command_bars_docked.tb2").string(),
                    floating = (dir / "command_bars_floating.tb2").string();
  QRect floated;
  {
    MainWindow m;
    QMainWindow* win = m.Show();
    m.bars->Bands("barStandard").setVisible(false);
    m.bars->Bands("barStandard").setDockLine(1);
    m.bars->RecalcLayout();
    EXPECT_TRUE(win->toolBarBreak(m.Mirror().ToolBarOf(m.bars->Bands("barStandard"))));
    // A person drags the pane to the right edge.
    QDockWidget* dock = m.Mirror().DockOf(m.bars->Bands("barProject"));
    win->addDockWidget(Qt::RightDockWidgetArea, dock);
    EXPECT_EQ(m.bars->Bands("barProject").DockingArea(), cbDockRight);
    m.bars->SaveLayout(docked);
    // A double click on its title lets it float.
    QTest::mouseDClick(dock, Qt::LeftButton, {}, QPoint(30, 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isFloating(); }));
    floated = dock->geometry();
    const Band& pane = m.bars->Bands("barProject");
    EXPECT_EQ(pane.DockingArea(), cbFloating);
    EXPECT_EQ(QRect(int(pane.Left() / 15), int(pane.Top() / 15), int(pane.Width() / 15), int(pane.Height() / 15)),
              floated);
    m.bars->SaveLayout(floating);
  }
  MainWindow m;
  QMainWindow* win = m.Show();
  QToolBar* tb = m.Mirror().ToolBarOf(m.bars->Bands("barStandard"));
  QDockWidget* dock = m.Mirror().DockOf(m.bars->Bands("barProject"));
  ASSERT_TRUE(tb->isVisible());
  ASSERT_EQ(win->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
  ASSERT_FALSE(win->toolBarBreak(tb));
  m.bars->LoadLayout(docked);
  EXPECT_FALSE(tb->isVisible());
  EXPECT_TRUE(win->toolBarBreak(tb));
  EXPECT_EQ(win->dockWidgetArea(dock), Qt::RightDockWidgetArea);
  EXPECT_FALSE(dock->isFloating());
  EXPECT_TRUE(dock->isVisible());
  m.bars->LoadLayout(floating);
  EXPECT_TRUE(dock->isFloating());
  EXPECT_EQ(dock->geometry(), floated);
  std::filesystem::remove(docked);
  std::filesystem::remove(floating);
}

TEST_F(CommandBarsQtTest, SettingWhatTheToolsHaveAlreadyChangesNoAction) {
  MainWindow m;
  m.Show();
  std::map<QAction*, int> changes;
  QObject counting;  // ends the connections with the counts
  std::vector<QAction*> actions;
  for (auto& band : m.bars->AllBands())
    for (auto& tool : band->Tools())
      if (QAction* a = m.Mirror().ActionOf(*tool)) {
        actions.push_back(a);
        QObject::connect(a, &QAction::changed, &counting, [&changes, a] { ++changes[a]; });
      }
  for (auto& band : m.bars->AllBands())
    for (auto& tool : band->Tools()) {
      tool->setEnabled(tool->Enabled());
      tool->setChecked(tool->Checked());
    }
  m.bars->RecalcLayout();
  EXPECT_TRUE(changes.empty());
  // The check is the command's: its two placements change, nothing else.
  m.In("barDTSize", "1155").setChecked(true);
  std::set<QAction*> changed;
  for (auto& [action, count] : changes) changed.insert(action);
  EXPECT_EQ(changed, (std::set<QAction*>{m.Action("mnuDTSize", "1155"), m.Action("barDTSize", "1155")}));
}

// A tool's description in the status bar hides the panels; a status text
// set meanwhile shows once the description went, never over it.
TEST_F(CommandBarsQtTest, APanelChangedWhileTheStatusBarShowsADescriptionWaitsForItToGo) {
  MainWindow m;
  m.Show();
  QStatusBar* bar = m.Mirror().StatusBarOf(m.bars->Bands("sb"));
  ASSERT_NE(bar, nullptr);
  QWidget* status = m.Mirror().WidgetOfTool(m.In("sb", "miStatus"));
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(status->isVisible());
  bar->showMessage("Copies the selection to the clipboard");
  EXPECT_FALSE(status->isVisible());
  m.In("sb", "miStatus").setCaption("Saving...");
  m.In("sb", "tCAPSStatus").setVisible(false);
  m.In("sb", "tCAPSStatus").setVisible(true);
  EXPECT_FALSE(status->isVisible()) << "not drawn over the description";
  EXPECT_FALSE(m.Mirror().WidgetOfTool(m.In("sb", "tCAPSStatus"))->isVisible());
  bar->clearMessage();
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(qobject_cast<QLabel*>(status)->text(), "Saving...");
  EXPECT_TRUE(m.Mirror().WidgetOfTool(m.In("sb", "tCAPSStatus"))->isVisible());
}

// A panel hidden or shown while a description shows is as the model left
// it once the description goes: one hidden meanwhile takes no room.
TEST_F(CommandBarsQtTest, APanelHiddenWhileTheStatusBarShowsADescriptionStaysHiddenWhenItGoes) {
  struct Case {
    const char* key;
    bool before;
    std::vector<bool> during;
  } cases[] = {
      {"ccrpProgress1", false, {true, false}}, {"ccrpProgress1", true, {false}},
      {"tCAPSStatus", true, {false}},          {"tCAPSStatus", false, {true}},
      {"tCAPSStatus", true, {false, true}},
  };
  for (const Case& c : cases) {
    MainWindow m;
    m.Show();
    QStatusBar* bar = m.Mirror().StatusBarOf(m.bars->Bands("sb"));
    ASSERT_NE(bar, nullptr);
    Tool& tool = m.In("sb", c.key);
    QWidget* w = m.Mirror().WidgetOfTool(tool);
    ASSERT_NE(w, nullptr);
    tool.setVisible(c.before);
    QApplication::processEvents();
    ASSERT_EQ(w->isVisible(), c.before) << c.key;
    bar->showMessage("Draws the active window again");
    for (bool shown : c.during) tool.setVisible(shown);
    EXPECT_FALSE(w->isVisible()) << c.key << ": not drawn over the description";
    bar->clearMessage();
    QApplication::processEvents();
    EXPECT_EQ(w->isVisible(), c.during.back()) << c.key << " from " << c.before;
  }
}

// Two panes side by side at the bottom: the one shown second, though it asks
// for less, leaves the first the height it asked for.
// A hidden pane band of the window, docked there, asking for the height,
// whose tool hosts a form of its own.
Band& AddHiddenPane(MainWindow& m, std::vector<std::shared_ptr<ProjectForm>>& forms, const char* name, int16_t dock,
                    float height, int32_t tool) {
  Band& b = m.bars->AddBand(name, cbPane);
  b.setCaption(name);
  b.setDockingArea(dock);
  b.setHeight(height);
  b.setVisible(false);
  forms.push_back(std::make_shared<ProjectForm>());
  b.AddTool(tool, std::string("frm") + name, cbCustom).setCustom(forms.back());
  return b;
}

TEST_F(CommandBarsQtTest, PanesSideBySideAtTheBottomShareTheHeightTheTallestAsksFor) {
  MainWindow m;
  std::vector<std::shared_ptr<ProjectForm>> forms;
  const auto pane = [&](const char* name, float height, int32_t tool) -> Band& {
    return AddHiddenPane(m, forms, name, cbDockBottom, height, tool);
  };
  Band& find = pane("Find", 2700, 6310);
  Band& log = pane("Log", 1800, 6311);
  m.form.setClientSize(12000, 9000);
  m.Show();
  find.setVisible(true);
  QApplication::processEvents();
  log.setVisible(true);
  QApplication::processEvents();
  QDockWidget* findDock = m.Mirror().DockOf(find);
  QDockWidget* logDock = m.Mirror().DockOf(log);
  ASSERT_TRUE(findDock && logDock && findDock->isVisible() && logDock->isVisible());
  EXPECT_EQ(findDock->y(), logDock->y()) << "side by side";
  EXPECT_GE(findDock->height(), 180);
  EXPECT_EQ(logDock->height(), findDock->height());
}

// Four panes stacked at the right of a window too low for them all: the one
// whose band asks for a height gets it from the others, which keep at least
// half of an equal part.
TEST_F(CommandBarsQtTest, APaneStackedAtASideKeepsTheHeightItAsksForWhileTheOthersHaveToSpare) {
  MainWindow m;
  std::vector<std::shared_ptr<ProjectForm>> forms;
  const auto pane = [&](const char* name, float height, int32_t tool) -> Band& {
    Band& b = AddHiddenPane(m, forms, name, cbDockRight, height, tool);
    b.setWidth(3000);
    return b;
  };
  Band& a = pane("A", 0, 6320);
  Band& wants = pane("Wants", 2400, 6321);
  Band& c = pane("C", 0, 6322);
  Band& d = pane("D", 0, 6323);
  m.form.setClientSize(12000, 6000);
  m.Show();
  for (Band* b : {&a, &wants, &c, &d}) {
    b->setVisible(true);
    QApplication::processEvents();
  }
  std::vector<QDockWidget*> docks;
  for (Band* b : {&a, &wants, &c, &d}) docks.push_back(m.Mirror().DockOf(*b));
  for (QDockWidget* dock : docks) ASSERT_TRUE(dock && dock->isVisible());
  int total = 0;
  for (QDockWidget* dock : docks) total += dock->height();
  ASSERT_LT(total / 4, 160) << "the window is low enough to squeeze the panes";
  EXPECT_TRUE(QTest::qWaitFor([&] { return docks[1]->height() >= 158; }, 3000)) << docks[1]->height();
  for (QDockWidget* dock : {docks[0], docks[2], docks[3]}) EXPECT_GE(dock->height(), total / 8 - 2);
}

TEST_F(CommandBarsQtTest, TheGrabShowsMenuBarToolbarIconsPaneAndStatusBar) {
  MainWindow m;
  QMainWindow* win = m.Show();
  QApplication::processEvents();
  // The pane's form fills the pane and the model knows its new size.
  QDockWidget* dock = m.Mirror().DockOf(m.bars->Bands("barProject"));
  QWidget* list = WidgetOf(*m.project->list);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(dock->isAncestorOf(list));
  EXPECT_EQ(m.project->ClientWidthPixels(), dock->widget()->width());
  EXPECT_EQ(m.project->ClientHeightPixels(), dock->widget()->height());
  EXPECT_EQ(WidgetOf(*m.project)->size(), dock->widget()->size());
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->width(), dock->widget()->width());
  EXPECT_LE(dock->widget()->height() - list->height(), 20) << "a list keeps to whole rows";
  // The status bar holds the text, the hosted label and the indicator.
  QStatusBar* sb = m.Mirror().StatusBarOf(m.bars->Bands("sb"));
  auto* status = qobject_cast<QLabel*>(m.Mirror().WidgetOfTool(m.In("sb", "miStatus")));
  EXPECT_EQ(status->text(), "Ready");
  EXPECT_EQ(status->width(), 300);
  EXPECT_TRUE(sb->isAncestorOf(WidgetOf(*m.progress)));
  EXPECT_TRUE(WidgetOf(*m.progress)->isVisible());

  QImage shot = win->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "command_bars.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  // The New button's icon is drawn in red, without its grey.
  QWidget* button = m.Mirror().ToolBarOf(m.bars->Bands("barStandard"))->widgetForAction(m.Action("barStandard", "101"));
  const QPoint centre = button->mapTo(win, button->rect().center());
  EXPECT_EQ(shot.pixel(centre) & 0xFFFFFF, kRed & 0xFFFFFF);
  const QPoint corner = centre - QPoint(7, 7);
  EXPECT_NE(shot.pixel(corner) & 0xFFFFFF, kGrey & 0xFFFFFF);
}

TEST_F(CommandBarsQtTest, AStatusPanelWiderThanTheWindowLeavesTheWindowsWidthAlone) {
  MainWindow m;
  QMainWindow* win = m.Show();
  QApplication::processEvents();
  const int width = win->width();
  auto* status = qobject_cast<QLabel*>(m.Mirror().WidgetOfTool(m.In("sb", "miStatus")));
  ASSERT_NE(status, nullptr);
  // Wider than the whole window: the panel gives way, the window keeps the
  // model's width and every panel still shows.
  m.In("sb", "miStatus").setWidth(float(width + 300) * 15);
  QApplication::processEvents();
  EXPECT_EQ(win->width(), width);
  EXPECT_EQ(m.form.ClientWidthPixels(), width);
  EXPECT_GT(status->width(), 0);
  EXPECT_LT(status->width(), width);
  auto* caps = m.Mirror().WidgetOfTool(m.In("sb", "tCAPSStatus"));
  EXPECT_GT(caps->width(), 0);
  EXPECT_LE(caps->mapTo(win, QPoint(caps->width(), 0)).x(), width);
  // With room again it takes the model's width.
  m.In("sb", "miStatus").setWidth(4500);
  QApplication::processEvents();
  EXPECT_EQ(status->width(), 300);
}

TEST_F(CommandBarsQtTest, OnAnMdiMainWindowTheActiveChildsMenuBarShowsAndTheGrabShowsBarsAndChildren) {
  MainWindow m(true);
  auto& frame = static_cast<MDIForm&>(m.form);
  auto tree = std::make_shared<Form>(), selector = std::make_shared<Form>();
  tree->setCaption("Decision Tree");
  tree->setTag("1");
  tree->Move(150, 150, 4500, 3000);
  selector->setCaption("Solution Set Selector");
  selector->setTag("2");
  selector->Move(1500, 1200, 4500, 3000);
  frame.AddChild(*tree);
  frame.AddChild(*selector);
  m.bars->RegisterMenu(tree->hWnd(), "mnuDecisionTreeMain");
  QMainWindow* win = m.Show();
  tree->Show();
  selector->Show();
  QApplication::processEvents();
  QMenuBar* mb = win->menuBar();
  ASSERT_EQ(frame.ActiveForm(), selector.get());
  EXPECT_EQ(Texts(mb->actions()), (QStringList{"&File", "&View", "&Project"}));

  // A click into the decision tree's window makes it the active child.
  QMdiSubWindow* sub = forms_qt::SubWindowOf(*tree);
  ASSERT_NE(sub, nullptr);
  QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(20, sub->height() - 10));
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame.ActiveForm() == tree.get(); }));
  EXPECT_EQ(frame.ActiveForm(), tree.get());
  EXPECT_EQ(frame.ActiveForm()->Tag(), "1");
  EXPECT_EQ(Texts(mb->actions()), (QStringList{"&File", "&View", "&Decision Tree"}));

  // The status bar hosts the progress bar, which shows its text.
  auto* bar = qobject_cast<QProgressBar*>(WidgetOf(*m.progress));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(m.Mirror().StatusBarOf(m.bars->Bands("sb"))->isAncestorOf(bar));
  EXPECT_EQ(bar->width(), 100);
  EXPECT_EQ(bar->text(), "42%");
  QImage shot = win->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "command_bars_mdi.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));

  tree->Hide();
  selector->Hide();
  EXPECT_EQ(frame.ActiveForm(), nullptr);
  EXPECT_EQ(Texts(mb->actions()), (QStringList{"&File", "&View", "&Project"}));
}

TEST_F(CommandBarsQtTest, ASubBandOpensAsASubmenuAndATakenAwayPaneWindowLeavesItsPane) {
  MainWindow m;
  m.Show();
  // "Size" of the decision-tree menu bar opens the size menu, whose first tool opens the toolbar as a submenu.
  Band& size = m.bars->Bands("mnuDTSize");
  Tool& toolbar = size.AddTool(6103, "miSizeToolbar");
  toolbar.setCaption("Toolbar");
  toolbar.setSubBand("barDTSize");
  QMenu* sub = m.Mirror().ActionOf(toolbar)->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Texts(sub->actions()), (QStringList{"Small", "Medium", "Large"}));
  EXPECT_EQ(sub->actions()[0], m.Action("barDTSize", "1153")) << "the toolbar's own placements";
  std::vector<std::string> opened;
  m.bars->BandOpening.connect([&](Band& b) { opened.push_back(b.Name()); });
  sub->popup(QPoint(40, 40));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sub->isVisible(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"barDTSize"});
  sub->hide();

  // The pane's window is taken away (as it unloads) and handed back.
  Tool& host = m.In("barProject", "frmProject");
  QDockWidget* dock = m.Mirror().DockOf(m.bars->Bands("barProject"));
  QWidget* window = WidgetOf(*m.project);
  host.setCustom(nullptr);
  EXPECT_FALSE(dock->isAncestorOf(window));
  EXPECT_FALSE(window->isVisible());
  host.setCustom(m.project);
  EXPECT_TRUE(dock->isAncestorOf(WidgetOf(*m.project)));
  EXPECT_TRUE(WidgetOf(*m.project)->isVisible());
}

TEST_F(CommandBarsQtTest, AColourPopupReportsTheChosenEntryByName) {
  // Bars on a dialog made before it shows, and bars added to a shown window,
  // which has no main window to put bars on: popups show on both.
  for (bool later : {false, true}) {
    Form dialog;
    dialog.setClientSize(5580, 4665);
    std::shared_ptr<CommandBars> bars;
    auto add = [&] {
      bars = dialog.Add<CommandBars>("ab");
      Band& colours = bars->AddBand("barColor", cbPopup);
      int32_t id = 6000;
      for (auto name : {"Black", "Gray 50%", "Dark Red", "Teal"})
        colours.AddTool(id++, std::string("miClr") + name).setCaption(name);
      // Without a main window a status bar has nowhere to show (nor to leak).
      bars->AddBand("sb", cbStatusBar).AddTool(id++, "miStatus", cbLabel).setCaption("Ready");
    };
    if (!later) add();
    dialog.Show();
    if (later) add();
    std::vector<std::string> chosen;
    bars->ToolClick.connect([&](Tool& t) { chosen.push_back(t.Name()); });
    bars->PopupMenu("barColor", 4500, 3000);
    QMenu* menu = MirrorOfBars(*bars)->MenuOf(bars->Bands("barColor"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(menu->pos(), QPoint(300, 200)) << later;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[3]).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    EXPECT_EQ(chosen, std::vector<std::string>{"miClrTeal"}) << later;
    dialog.Unload();
    QApplication::processEvents();
  }
}

TEST_F(CommandBarsQtTest, OnAnMdiMainWindowTheChildWindowsGetTheAreaTheBarsLeave) {
  MainWindow m(true);
  auto& frame = static_cast<MDIForm&>(m.form);
  std::shared_ptr<Form> child[2] = {std::make_shared<Form>(), std::make_shared<Form>()};
  for (auto& c : child) {
    c->Move(0, 0, 3000, 2000);
    frame.AddChild(*c);
  }
  QMainWindow* win = m.Show();
  for (auto& c : child) c->Show();
  QMdiArea* area = forms_qt::MdiAreaOf(frame);
  auto modelArea = [&] { return QSize(int(frame.MDIClientWidth() / 15), int(frame.MDIClientHeight() / 15)); };
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"as designed", [] {}},
      {"the status bar hidden", [&] { m.bars->Bands("sb").setVisible(false); }},
      {"a second row of toolbars", [&] { m.bars->Bands("barStandard").setDockLine(1); }},
      {"the pane at the right", [&] { m.bars->Bands("barProject").setDockingArea(cbDockRight); }},
      {"the pane closed", [&] { m.bars->Bands("barProject").setVisible(false); }},
  };
  for (const auto& step : steps) {
    step.change();
    m.bars->RecalcLayout();
    QApplication::processEvents();
    EXPECT_EQ(area->size(), modelArea()) << step.what;
    frame.Arrange(vbTileVertical);
    QApplication::processEvents();
    const QRect tiles = forms_qt::SubWindowOf(*child[0])->geometry() | forms_qt::SubWindowOf(*child[1])->geometry();
    EXPECT_EQ(tiles, area->viewport()->rect()) << step.what << ": the tiles fill the area, no more";
  }
  (void)win;
}

namespace {
// A pane's window that, as the designer's overview does, draws when it gets
// its size and lets events run while it draws.
class DrawingPane : public ProjectForm {
 public:
  struct Resize {
    bool shown;      // its window showed in its pane
    bool eventsRan;  // an event waiting before the show ran in DoEvents
  };
  std::vector<Resize> resizes;
  bool* waiting = nullptr;

 protected:
  void Form_Resize() override {
    ProjectForm::Form_Resize();
    QWidget* w = WidgetOf(*this);
    const bool shown = w && w->isVisible();
    forms::DoEvents();
    resizes.push_back({shown, waiting && !*waiting});
  }
};
}  // namespace

// Showing the pane sizes its window inside Qt's show: the window hears of its
// size once the show is over, so what it runs then (events included) can
// touch nothing Qt is still walking.
TEST_F(CommandBarsQtTest, APaneShownHearsOfItsSizeAfterTheShowAndItsEventsRunThen) {
  MainWindow m;
  auto pane = std::make_shared<DrawingPane>();
  Band& b = m.bars->AddBand("barThumbNail", cbPane);
  b.setCaption("Overview");
  b.setWidth(3000);
  b.setHeight(2400);
  b.setVisible(false);
  b.AddTool(6330, "frmThumbNail", cbCustom).setCustom(pane);
  m.form.setClientSize(12000, 9000);
  m.Show();
  QApplication::processEvents();
  pane->Load();
  const int16_t areas[] = {cbDockRight, cbDockBottom, cbDockLeft};
  for (int round = 0; round < 3; ++round) {
    // Docked anew each time, so that each show sizes it.
    b.setDockingArea(areas[round]);
    pane->resizes.clear();
    bool waiting = true;
    pane->waiting = &waiting;
    QTimer::singleShot(0, [&waiting] { waiting = false; });
    b.setVisible(true);
    ASSERT_FALSE(pane->resizes.empty()) << "round " << round << ": the pane's window was sized as it showed";
    for (const auto& r : pane->resizes) {
      EXPECT_TRUE(r.shown) << "round " << round;
      EXPECT_TRUE(r.eventsRan) << "round " << round;
    }
    pane->waiting = nullptr;
    QApplication::processEvents();
    b.setVisible(false);
    QApplication::processEvents();
  }
}
