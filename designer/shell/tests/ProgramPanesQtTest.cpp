// The panes of the real program in a small main window: what each pane's
// content needs stays whole when the window, a splitter or a restored layout
// gives it less, and a floating pane keeps the size a person gives it.
#include "ProgramFixture.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTreeWidget>

#include "forms/qt/Input.h"
#include "properties/CvProperties.h"
#include "properties/frmProperties.h"
#include "shell/frmFind.h"

namespace designer {
namespace {

template <class F>
F* Loaded() {
  for (forms::Form* f : forms::Form::LoadedForms())
    if (auto* form = dynamic_cast<F*>(f)) return form;
  return nullptr;
}

class ProgramPanesQtTest : public ProgramQtTest {
 protected:
  // The designer on a design in an 850 x 600 window with the Find, Log,
  // Properties, ThumbNail and Input Interface Preview panes shown.
  void Open() {
    if (designPath.empty()) designPath = MakeDesign("panes.pwv", "panes");
    ASSERT_TRUE(Main(Run(), designPath));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    View().MainWindow().Move(0, 0, forms_qt::Twips(850), forms_qt::Twips(600));
    QApplication::processEvents();
    for (const auto& [band, menu, tool] : {std::tuple{"barFind", "&Edit", "209"}, {"barLog", "&View", "308"},
                                           {"barProperties", "&View", "306"}, {"barThumbNail", "&View", "307"},
                                           {"barCtlPreview", "&View", "314"}})
      if (!Dock(band)->isVisible()) {
        ClickMenuTool(menu, menu == std::string("&Edit") ? "mnuEdit" : "mnuView", tool);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Dock(band)->isVisible(); }, 2000)) << band;
      }
    gApp->Decisions()->setSelected(gApp->Decisions()->Item(Variant("Start")));
    Settle();
  }
  // Lets the window lay its panes out (a pane shown shares its side later).
  void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  QDockWidget* Dock(const char* band) {
    return forms_qt::MirrorOfBars(View().ActiveBar())->DockOf(View().ActiveBar().Bands(band));
  }
  // The place in its pane that the hosted form's widget shows in, in the
  // pane's terms.
  static QRect ShownArea(QWidget* content) {
    QWidget* host = content->parentWidget();
    QWidget* dock = host->parentWidget();
    return QRect(host->mapTo(dock, QPoint(0, 0)), host->size()).intersected(dock->rect());
  }
  // Where a rectangle of the widget lies in the pane's terms.
  static QRect InPane(QWidget* w, QWidget* content, QRect r) {
    return QRect(w->mapTo(content->parentWidget()->parentWidget(), r.topLeft()), r.size());
  }
  // Where the control's widget lies in the pane's terms; empty when hidden.
  static QRect PlaceOf(forms::Control& c, QWidget* content) {
    QWidget* w = forms_qt::WidgetOf(c);
    if (!w || !w->isVisible()) return {};
    return InPane(w, content, w->rect());
  }
  // Every control of the Find pane lies whole in what the pane shows.
  void ExpectFindWhole(const char* when) {
    SCOPED_TRACE(when);
    frmFind* find = Loaded<frmFind>();
    ASSERT_NE(find, nullptr);
    QWidget* content = forms_qt::WidgetOf(*find);
    const QRect shown = ShownArea(content);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             find->txtFind.get(), find->txtReplace.get(), find->cboSearch.get(), find->cboArea.get(),
             find->chkWhole.get(), find->chkMatchCase.get(), find->cmdFindNext.get(), find->cmdCancel.get(),
             find->cmdReplace.get(), find->cmdReplaceAll.get()}) {
      const QRect at = PlaceOf(*c, content);
      EXPECT_TRUE(!at.isEmpty() && shown.contains(at))
          << c->Name() << " at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " in "
          << shown.width() << "x" << shown.height();
    }
  }
  // The rows of the Properties grid that show whole in its pane.
  int WholeRows() {
    auto* view = dynamic_cast<CvProperties*>(&View().Properties());
    if (!view) return -1;
    QWidget* content = forms_qt::WidgetOf(view->Window());
    auto* list = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*view->Window().lvwProp));
    if (!content || !list || !list->isVisible()) return -1;
    const QRect shown = ShownArea(content);
    int rows = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      // A row's height, at the list's left edge (its columns may run on).
      QRect r = list->visualItemRect(list->topLevelItem(i));
      r.setLeft(0), r.setWidth(1);
      rows += list->viewport()->rect().contains(r) && shown.contains(InPane(list->viewport(), content, r));
    }
    return rows;
  }
  // The Properties pane shows its tab strip whole and rows of the grid: the
  // three its form asks for at least, two of them whole under a horizontal
  // scroll bar.
  void ExpectPropertiesWhole(const char* when) {
    SCOPED_TRACE(when);
    auto* view = dynamic_cast<CvProperties*>(&View().Properties());
    ASSERT_NE(view, nullptr);
    frmProperties& window = view->Window();
    QWidget* content = forms_qt::WidgetOf(window);
    const QRect shown = ShownArea(content);
    auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*window.TabStrip1));
    ASSERT_NE(tabs, nullptr);
    QRect strip;
    for (int i = 0; i < tabs->count(); ++i) strip |= tabs->tabRect(i);
    strip = InPane(tabs, content, strip.intersected(tabs->rect()));
    EXPECT_TRUE(shown.contains(strip)) << "tabs " << strip.y() << "+" << strip.height() << " in " << shown.y() << "+"
                                       << shown.height();
    auto* list = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*window.lvwProp));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible()) << "the grid shows";
    int rows = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      // A row's height, at the list's left edge (its columns may run on).
      QRect r = list->visualItemRect(list->topLevelItem(i));
      r.setLeft(0), r.setWidth(1);
      rows += list->viewport()->rect().contains(r) && shown.contains(InPane(list->viewport(), content, r));
    }
    EXPECT_GE(rows, 2) << "whole rows shown of " << list->topLevelItemCount() << ", viewport "
                       << list->viewport()->height() << ", first row at "
                       << (list->topLevelItemCount() ? list->visualItemRect(list->topLevelItem(0)).y() : -1)
                       << ", shown " << shown.y() << "+" << shown.height();
  }
  // A person's click on the button in the pane's title bar that lets it
  // float or docks it; true when the pane then floats or is docked as asked.
  bool ClickFloatButton(QDockWidget* dock, bool floating) {
    auto* button = dock->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
    if (!button) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return QTest::qWaitFor([&] { return dock->isFloating() == floating && dock->isVisible(); }, 2000);
  }
  // A person's drag of the splitter at the point of the main window by dy.
  void DragSplitter(QPoint at, int dy) {
    QMainWindow* w = Window();
    QTest::mouseMove(w, at);
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(w, at + QPoint(0, dy * step / 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, at + QPoint(0, dy));
    Settle();
  }
  // The splitter between two panes, one above the other.
  QPoint Between(QWidget* above, QWidget* below) {
    const QRect a = above->geometry(), b = below->geometry();
    return QPoint(std::max(a.left(), b.left()) + 20, (a.bottom() + b.top()) / 2 + 1);
  }
};

TEST_F(ProgramPanesQtTest, FindAndPropertiesStayWholeInASmallWindowUnderTheSplittersAndAfterARestart) {
  Open();
  ExpectFindWhole("shown");
  ExpectPropertiesWhole("shown");
  // The splitter above the bottom panes dragged down, the one under the
  // Properties pane up and down.
  DragSplitter(Between(Dock("barCtlPreview"), Dock("barFind")), 150);
  ExpectFindWhole("the bottom panes' splitter dragged down");
  DragSplitter(Between(Dock("barProperties"), Dock("barThumbNail")), -150);
  ExpectPropertiesWhole("the splitter under Properties dragged up");
  DragSplitter(Between(Dock("barProperties"), Dock("barThumbNail")), 150);
  ExpectPropertiesWhole("the splitter under Properties dragged down");
  // The layout kept at the end comes back at the next start (the design
  // is not saved).
  answer = forms::vbNo;
  ASSERT_TRUE(ExitProgram());
  Open();
  ExpectFindWhole("restored");
  ExpectPropertiesWhole("restored");
}

TEST_F(ProgramPanesQtTest, AFloatingPropertiesPaneKeepsTheSizeAPersonGivesItAndItsGridFollows) {
  Open();
  QDockWidget* dock = Dock("barProperties");
  auto* floatButton = dock->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
  ASSERT_NE(floatButton, nullptr);
  QTest::mouseClick(floatButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isFloating() && dock->isVisible(); }, 2000));
  Settle();
  auto* view = dynamic_cast<CvProperties*>(&View().Properties());
  ASSERT_NE(view, nullptr);
  frmProperties& window = view->Window();
  const float before = window.TabStrip1->Height();
  // The person makes the window taller and wider, as its frame's drag does.
  const QRect bigger(dock->x(), dock->y(), dock->width() + 60, dock->height() + 300);
  dock->setGeometry(bigger);
  Settle();
  // A later layout of the bars keeps it.
  View().ActiveBar().RecalcLayout();
  Settle();
  EXPECT_EQ(dock->size(), bigger.size());
  EXPECT_GE(window.TabStrip1->Height(), before + forms_qt::Twips(290)) << "the pane's content follows its size";
  QWidget* strip = forms_qt::WidgetOf(*window.TabStrip1);
  EXPECT_GE(strip->height(), forms_qt::Px(before) + 290);
  ExpectPropertiesWhole("floating");
  EXPECT_TRUE(messages.empty());
}

// The panes an author has up while editing: the Project Explorer, the
// Properties and the Input Interface Preview at the side, Find and Log below.
TEST_F(ProgramPanesQtTest, ThePropertiesPaneShowsFiveWholeRowsInASmallWindowBesideTheOtherPanes) {
  Open();
  ClickMenuTool("&View", "mnuView", "307");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Dock("barThumbNail")->isVisible(); }, 2000));
  Settle();
  EXPECT_GE(WholeRows(), 5) << "Properties " << Dock("barProperties")->height() << " px high";
  for (const char* band : {"barProject", "barCtlPreview", "barFind", "barLog"}) {
    QDockWidget* dock = Dock(band);
    ASSERT_TRUE(dock && dock->isVisible()) << band;
    EXPECT_GE(dock->height(), 40) << band;
  }
  ExpectFindWhole("beside the Properties pane");
  // Closed and shown again, the pane gets its rows back.
  ClickMenuTool("&View", "mnuView", "306");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Dock("barProperties")->isVisible(); }, 2000));
  Settle();
  ClickMenuTool("&View", "mnuView", "306");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Dock("barProperties")->isVisible(); }, 2000));
  Settle();
  EXPECT_GE(WholeRows(), 5) << "shown again, " << Dock("barProperties")->height() << " px high";
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramPanesQtTest, AFloatingPropertiesPaneTallerThanItsRowsShowsEveryRowWithNoScrollBar) {
  Open();
  QDockWidget* dock = Dock("barProperties");
  ASSERT_TRUE(ClickFloatButton(dock, true));
  // The person makes the window tall enough for every row, as its frame's drag does.
  dock->setGeometry(QRect(dock->x(), 40, dock->width() + 60, 560));
  Settle();
  auto* view = dynamic_cast<CvProperties*>(&View().Properties());
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->Window().PropListScrollBar()) << "the rows fit the window";
  auto* list = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*view->Window().lvwProp));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  EXPECT_EQ(WholeRows(), list->topLevelItemCount());
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramPanesQtTest, APropertiesPaneFloatingAtExitDocksBackWhereItWasDocked) {
  Open();
  QDockWidget* dock = Dock("barProperties");
  const Qt::DockWidgetArea docked = Window()->dockWidgetArea(dock);
  ASSERT_EQ(docked, Qt::RightDockWidgetArea);
  ASSERT_TRUE(ClickFloatButton(dock, true));
  answer = forms::vbNo;
  ASSERT_TRUE(ExitProgram());
  messages.clear();  // the question whether to save the design
  Open();
  dock = Dock("barProperties");
  ASSERT_TRUE(dock->isFloating()) << "it floats again after the restart";
  // The person docks it with its title bar's button.
  ASSERT_TRUE(ClickFloatButton(dock, false));
  Settle();
  EXPECT_EQ(Window()->dockWidgetArea(dock), docked);
  EXPECT_EQ(View().ActiveBar().Bands("barProperties").DockingArea(), forms::cbDockRight);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ProgramPanesQtTest, AFindPaneShownAtStartHoldsItsDirectionsAndAreas) {
  Open();
  answer = forms::vbNo;
  ASSERT_TRUE(ExitProgram());
  messages.clear();  // the question whether to save the design
  ASSERT_TRUE(Main(Run(), designPath));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  Settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Dock("barFind")->isVisible(); }, 2000)) << "the layout shows it";
  frmFind* find = Loaded<frmFind>();
  ASSERT_NE(find, nullptr);
  const struct {
    forms::ComboBox& list;
    std::vector<std::string> entries;
    int32_t chosen;
  } cases[] = {{*find->cboSearch, {"Backward", "Forward", "All Directions"}, 1},
               // No window was active when the layout showed the pane.
               {*find->cboArea,
                {"Decision Tree", "This Control Only", "This Solution Set Selector Only", "Open Solution Set Selectors",
                 "All Solution Set Selectors", "Everything"},
                5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.Name());
    auto* box = qobject_cast<QComboBox*>(forms_qt::WidgetOf(c.list));
    ASSERT_NE(box, nullptr);
    std::vector<std::string> shown;
    for (int i = 0; i < box->count(); ++i) shown.push_back(box->itemText(i).toStdString());
    EXPECT_EQ(shown, c.entries);
    EXPECT_EQ(c.list.ListIndex(), c.chosen);
    EXPECT_EQ(box->currentIndex(), c.chosen);
  }
  // Opened from the menu, the pane keeps its entries and takes the canvas's area.
  ClickMenuTool("&Edit", "mnuEdit", "209");
  Settle();
  EXPECT_EQ(find->cboSearch->ListCount(), 3);
  EXPECT_EQ(find->cboSearch->ListIndex(), 1);
  EXPECT_EQ(find->cboArea->ListCount(), 6);
  EXPECT_EQ(find->cboArea->ListIndex(), 0);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace designer
