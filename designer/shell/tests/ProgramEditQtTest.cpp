// The Edit menu of the real program on the decision tree: cut, copy and
// paste of decisions, undo of a move and of a deletion, find and replace
// across decisions, select all, the spell check of the tree, and every
// service slot the wiring fills.
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QScreen>
#include <QTreeWidget>

#include <map>

#include "ProgramFixture.h"
#include "document/frmSpellCheck.h"
#include "forms/qt/Input.h"
#include "project/CvProject.h"
#include "properties/CvProperties.h"
#include "properties/frmProperties.h"
#include "shell/CcEdit.h"
#include "shell/FindAdapters.h"
#include "shell/frmFind.h"
#include "spell/Spell.h"

namespace designer {
namespace {

class EditProgramQtTest : public ProgramQtTest {
 protected:
  // A design of Start, B and C side by side, on the shown canvas.
  void Open() {
    designPath = MakeDesign("edit.pwv", "edit");
    ASSERT_TRUE(Main(Run(), designPath));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    ASSERT_TRUE(Canvas().EditorLoaded());
    Canvas().Tree()->AddNew(300, 0, 1, "B");
    Canvas().Tree()->AddNew(600, 0, 1, "C");
    Canvas().Tree()->ZoomExtents();
    Canvas().Tree()->SelectDecision(Variant("Start"));
    QApplication::processEvents();
    ASSERT_EQ(View().ActiveFormTag(), 1) << "the canvas window is the active child";
  }
  QWidget* Control() { return forms_qt::WidgetOf(Canvas().Board()); }
  std::string designPath;
  // nullptr when there is none.
  std::shared_ptr<CmDecisionItem> Decision(const char* name) {
    return gApp->Decisions()->Exists(Variant(name)) ? gApp->Decisions()->Item(Variant(name)) : nullptr;
  }
  plotboard::CDrwEntityPtr EntityOf(const std::shared_ptr<CmDecisionItem>& d) {
    return Canvas().Board().Entities()->Item(Variant(std::to_string(d->intID())));
  }
  bool HasSquare(int16_t number) {
    plotboard::CDrwEntities& entities = *Canvas().Board().Entities();
    for (int32_t n = 1; n <= entities.Count(); ++n)
      if (entities.EntityAt(n).ID() == number) return true;
    return false;
  }
  // Where a point of the drawing lies on the control.
  QPoint Pixel(int32_t x, int32_t y) {
    plotboard::Plotboard& pb = Canvas().Board();
    QWidget* c = Control();
    return QPoint(int(double(x - pb.MinX()) / double(pb.MaxX() - pb.MinX()) * c->width()),
                  int(double(pb.MaxY() - y) / double(pb.MaxY() - pb.MinY()) * c->height()));
  }
  QPoint CentreOf(const std::shared_ptr<CmDecisionItem>& d) {
    const gdi::Point centre = EntityOf(d)->Center();
    return Pixel(centre.x, centre.y);
  }
  forms::Tool& Tool(const char* band, const char* key) { return View().ActiveBar().Bands(band).Tools().Item(key); }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.prompt);
    return out;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    plotboard::CDrwEntities& entities = *Canvas().Board().Entities();
    for (int32_t n = 1; n <= entities.Count(); ++n) labels.push_back(entities.EntityAt(n).Label());
    std::sort(labels.begin(), labels.end());
    return labels;
  }
  // A click on the square of the decision, as the author selects it.
  void ClickSquare(const std::shared_ptr<CmDecisionItem>& d) {
    QTest::mouseClick(Control(), Qt::LeftButton, {}, CentreOf(d));
    QApplication::processEvents();
  }

  // Answers as many questions of the spelling dialog as there are changes,
  // each (the word in its line) with Change to the spelling given for the
  // word, noting the words asked.
  void AnswerSpelling(std::map<std::string, std::string> changes, std::vector<std::string>& asked) {
    forms_qt_testing::WhenShown<spell_qt::SpellingDialog>([this, changes, &asked](spell_qt::SpellingDialog& dialog) {
      auto* line = dialog.findChild<QLabel*>("line");
      auto* changeTo = dialog.findChild<QLineEdit*>("changeTo");
      ASSERT_TRUE(line && changeTo);
      const std::string text = line->text().toStdString();
      std::string word = text;
      for (const auto& [wrong, right] : changes)
        if (text.find(">" + wrong + "<") != std::string::npos) word = wrong;
      asked.push_back(word);
      // A word not expected stops the check.
      if (!changes.count(word)) {
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancel"), Qt::LeftButton);
        return;
      }
      changeTo->setText(QString::fromStdString(changes.at(word)));
      QTest::mouseClick(dialog.findChild<QPushButton*>("change"), Qt::LeftButton);
      if (asked.size() < changes.size()) AnswerSpelling(changes, asked);
    });
  }

  // ---- the Find pane ----
  frmFind& Pane() { return *dynamic_cast<CcEdit&>(*gApp->Controller().Edit()).FindPane(); }
  void TypeInto(forms::TextBox& box, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(box));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QApplication::processEvents();
  }
  // Edit › Find…, then the find (and replace) text typed into the pane.
  void FindPane(const char* find, const char* replace = "") {
    ClickMenuTool("&Edit", "mnuEdit", "209");
    ASSERT_TRUE(View().ActiveBar().Bands("barFind").Visible());
    TypeInto(*Pane().txtFind, find);
    if (*replace) TypeInto(*Pane().txtReplace, replace);
  }
};

// Copy from the Edit menu enables Paste; Paste from the toolbar asks for a
// click, which places a copy under a new name in the model and on the
// canvas; Cut from the menu takes C out of both, and its paste brings it back.
TEST_F(EditProgramQtTest, CopyCutAndPasteOfADecisionThroughTheMenuAndTheToolbar) {
  Open();
  Decision("B")->setCaption("Which colour?");
  ClickSquare(Decision("B"));
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("B"));
  EXPECT_FALSE(Tool("barStandard", "205").Enabled());
  ClickMenuTool("&Edit", "mnuEdit", "204");
  EXPECT_TRUE(Tool("barStandard", "205").Enabled());
  EXPECT_TRUE(Tool("mnuEdit", "205").Enabled());

  ClickButton("barStandard", "205");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Please click where you wish to paste the control."});
  QTest::mouseClick(Control(), Qt::LeftButton, {}, Pixel(300, -400));
  QApplication::processEvents();
  ASSERT_EQ(gApp->Decisions()->Count(), 4);
  std::shared_ptr<CmDecisionItem> copy;
  for (const auto& d : gApp->Decisions()->Items())
    if (d && d->strID() != "Start" && d->strID() != "B" && d->strID() != "C") copy = d;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Caption(), "Which colour?");
  ASSERT_NE(EntityOf(copy), nullptr);
  EXPECT_EQ(EntityOf(copy)->Label(), copy->strID());
  EXPECT_LT(EntityOf(copy)->Center().y, -200) << "placed where the click was";

  ClickSquare(Decision("C"));
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("C"));
  const int16_t c = Decision("C")->intID();
  ClickMenuTool("&Edit", "mnuEdit", "203");
  EXPECT_EQ(Decision("C"), nullptr);
  EXPECT_FALSE(HasSquare(c));
  ClickMenuTool("&Edit", "mnuEdit", "205");
  QTest::mouseClick(Control(), Qt::LeftButton, {}, Pixel(700, -400));
  QApplication::processEvents();
  ASSERT_NE(Decision("C"), nullptr);
  std::vector<std::string> expected{"B", "C", copy->strID(), "Start"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Labels(), expected);
}

// Undo of a paste takes out the pasted decision only, whatever else the
// canvas has selected.
TEST_F(EditProgramQtTest, UndoOfAPasteTakesOutOnlyThePastedDecision) {
  Open();
  ClickSquare(Decision("B"));
  ClickButton("barStandard", "204");
  ClickButton("barStandard", "205");
  QTest::mouseClick(Control(), Qt::LeftButton, {}, Pixel(300, -400));
  QApplication::processEvents();
  ASSERT_EQ(gApp->Decisions()->Count(), 4);
  ClickMenuTool("&Edit", "mnuEdit", "207");
  ClickMenuTool("&Edit", "mnuEdit", "201");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C", "Start"}));
  EXPECT_EQ(gApp->Decisions()->Count(), 3);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Please click where you wish to paste the control."});
}

// A square dragged with the mouse goes back where it was with Edit › Undo,
// and Redo moves it again.
TEST_F(EditProgramQtTest, UndoOfAMoveReturnsTheSquareAndRedoMovesItAgain) {
  Open();
  ClickSquare(Decision("B"));
  const gdi::Point before = EntityOf(Decision("B"))->Center();
  const QPoint square = CentreOf(Decision("B"));
  DragOnCanvas(Canvas(), square, square + QPoint(0, 60));
  const gdi::Point moved = EntityOf(Decision("B"))->Center();
  ASSERT_NE(moved.y, before.y) << "the drag moved the square";

  ClickMenuTool("&Edit", "mnuEdit", "201");
  EXPECT_EQ(EntityOf(Decision("B"))->Center().x, before.x);
  EXPECT_EQ(EntityOf(Decision("B"))->Center().y, before.y);
  EXPECT_TRUE(Tool("mnuEdit", "202").Enabled());
  ClickMenuTool("&Edit", "mnuEdit", "202");
  EXPECT_EQ(EntityOf(Decision("B"))->Center().y, moved.y);
}

// Squares marked on a changed canvas (B and C picked with Ctrl-clicks,
// Start the selected decision) are drawn plain once the design is saved,
// and the canvas holds no marks.
TEST_F(EditProgramQtTest, SquaresMarkedBeforeASaveAreDrawnPlainAfterIt) {
  Open();
  for (const char* name : {"B", "C"}) {
    QTest::mouseClick(Control(), Qt::LeftButton, Qt::ControlModifier, CentreOf(Decision(name)));
    QApplication::processEvents();
  }
  plotboard::Plotboard& board = Canvas().Board();
  for (const char* name : {"B", "C"})
    ASSERT_TRUE(EntityOf(Decision(name))->Selected() && EntityOf(Decision(name))->Hilighted()) << name;
  ASSERT_TRUE(Canvas().CanvasDirty());
  // The colour inside a square, clear of its label: a fifth of its side in
  // from its upper-left corner.
  const auto inside = [&](const char* name) {
    const plotboard::CDrwEntityPtr e = EntityOf(Decision(name));
    const plotboard::CPt& a = e->ptsHeld()->PointAt(1);
    const plotboard::CPt& b = e->ptsHeld()->PointAt(2);
    const QPoint at = Pixel(std::min(a.x(), b.x()) + std::abs(b.x() - a.x()) / 5,
                            std::max(a.y(), b.y()) - std::abs(b.y() - a.y()) / 5);
    return Control()->grab().toImage().pixel(at);
  };
  const QRgb markedB = inside("B"), markedC = inside("C");
  ClickButton("barStandard", "104");
  ASSERT_FALSE(Canvas().CanvasDirty()) << "the layout was saved";

  EXPECT_EQ(board.SelectedEntities()->Count(), 0);
  EXPECT_EQ(board.HilightedEntities()->Count(), 0);
  for (const char* name : {"Start", "B", "C"})
    EXPECT_FALSE(EntityOf(Decision(name))->Selected() || EntityOf(Decision(name))->Hilighted()) << name;
  const QRgb plain = inside("Start");
  EXPECT_NE(markedB, plain) << "marked squares are drawn otherwise";
  EXPECT_EQ(inside("B"), plain);
  EXPECT_EQ(inside("C"), plain);
  EXPECT_EQ(markedC, markedB);
  // What a redraw of the whole canvas shows is what the save left.
  const QImage saved = Control()->grab().toImage();
  board.Refresh(false);
  QApplication::processEvents();
  EXPECT_EQ(Control()->grab().toImage(), saved);

  // The stored layout holds no marks either.
  ledgro::CLedgro storage;
  ASSERT_TRUE(storage.OpenFileReadOnly(designPath));
  auto files = storage.CFilesIO();
  ASSERT_TRUE(files->Load(kPlotboardPath));
  Variant text(std::string(size_t(files->LoadedSize()), '\0'));
  files->GetFromFile(text, -1);
  files->CloseLoadedFile();
  storage.CloseFile();
  auto stored = std::make_shared<plotboard::Plotboard>();
  stored->RestoreFromXML(text.String());
  EXPECT_EQ(stored->Entities()->Count(), 3);
  EXPECT_EQ(stored->SelectedEntities()->Count(), 0);
  EXPECT_EQ(stored->HilightedEntities()->Count(), 0);
  for (int32_t n = 1; n <= stored->Entities()->Count(); ++n)
    EXPECT_FALSE(stored->Entities()->At(n)->Selected() || stored->Entities()->At(n)->Hilighted()) << n;
}

// While a square with links to and from it is dragged with the mouse, and
// after it is let go, the canvas shows what drawing the whole picture again
// shows (but for the dragged square itself, drawn as an outline while it
// moves): no piece of its links left where they were, no gap in the links
// where they are now, no still square or label missing. Straight and
// right-angled links, at the zoom of the design and zoomed out so that the
// links are one pixel wide, dragged with the select tool and with the move
// tool.
TEST_F(EditProgramQtTest, DraggingALinkedSquareShowsWhatAFullRedrawShows) {
  Open();
  Canvas().DrawLink(Variant("Start"), Variant("B"));
  Canvas().DrawLink(Variant("B"), Variant("C"));
  Canvas().DrawLink(Variant("Start"), Variant("C"));
  plotboard::Plotboard& pb = Canvas().Board();
  const auto shown = [&] { return Control()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  // The pixels that differ, outside the box when one is given.
  const auto differing = [](const QImage& a, const QImage& b, QRect box) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += !box.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
  };
  const auto save = [](const QImage& image, const char* name) {
    image.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / name).string()));
  };
  struct Case {
    bool orthogonal;
    int zoomsOut;
    QPoint by;
    bool moveTool;
  };
  for (const Case& c : {Case{false, 0, {40, 70}, false}, Case{false, 2, {-25, 45}, false},
                        Case{true, 0, {30, -60}, false}, Case{true, 2, {15, 35}, false},
                        Case{false, 0, {-50, -40}, true}, Case{true, 2, {20, -30}, true}}) {
    SCOPED_TRACE(testing::Message() << "orthogonal " << c.orthogonal << ", zoomed out " << c.zoomsOut
                                    << ", move tool " << c.moveTool);
    pb.setOrthogonal(c.orthogonal);
    Canvas().Tree()->ZoomExtents();
    for (int i = 0; i < c.zoomsOut; ++i) pb.ZoomOut();
    pb.Refresh();
    ClickSquare(Decision("B"));
    if (c.moveTool) ClickButton("barDecisionTree", "1004");
    const QPoint square = CentreOf(Decision("B"));
    const gdi::Point before = EntityOf(Decision("B"))->Center();
    QImage dragging;
    QRect ghost;
    DragOnCanvas(Canvas(), square, square + c.by, [&] {
      dragging = shown();
      const gdi::Rect r = EntityOf(Decision("B"))->BoundingRect();
      ghost = QRect(Pixel(r.left, r.top), Pixel(r.right, r.bottom)).normalized().adjusted(-3, -3, 3, 3);
    });
    ASSERT_NE(EntityOf(Decision("B"))->Center().y, before.y) << "the drag moved the square";
    if (c.moveTool) ClickButton("barDecisionTree", "1001");
    const QImage afterDrag = shown();
    pb.Refresh();
    const QImage redrawn = shown();
    EXPECT_EQ(differing(dragging, redrawn, ghost), 0) << "while the square is dragged";
    EXPECT_EQ(differing(afterDrag, redrawn, {}), 0) << "once it is let go";
    if (HasFailure()) {
      save(dragging, "dragging.png");
      save(afterDrag, "dragged.png");
      save(redrawn, "redrawn.png");
      return;
    }
  }
}

// The entity popup's Delete takes B out; Undo brings it back with its
// caption, its square and its place.
TEST_F(EditProgramQtTest, UndoOfDeleteControlBringsTheDecisionBack) {
  Open();
  Decision("B")->setCaption("Which colour?");
  ClickSquare(Decision("B"));
  const gdi::Point place = EntityOf(Decision("B"))->Center();
  View().CallToolID(1022);
  QApplication::processEvents();
  ASSERT_EQ(Decision("B"), nullptr);
  ASSERT_EQ(Labels(), (std::vector<std::string>{"C", "Start"}));

  ClickMenuTool("&Edit", "mnuEdit", "201");
  ASSERT_NE(Decision("B"), nullptr);
  EXPECT_EQ(Decision("B")->Caption(), "Which colour?");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C", "Start"}));
  EXPECT_EQ(EntityOf(Decision("B"))->Center().x, place.x);
  EXPECT_EQ(EntityOf(Decision("B"))->Center().y, place.y);
}

// Find Next goes from the selected decision to the next one that holds the
// text, selecting it on the canvas, and says when no more hold it.
TEST_F(EditProgramQtTest, FindNextWalksAcrossTheDecisionsAndSaysWhenNothingIsFound) {
  Open();
  Decision("B")->setCaption("Pick a colour");
  Decision("C")->setCaption("Pick a size");
  FindPane("Pick");
  ClickWidget(*Pane().cmdFindNext);
  EXPECT_EQ(gApp->Decisions()->Selected(), Decision("B"));
  EXPECT_TRUE(EntityOf(Decision("B"))->Selected());
  ClickWidget(*Pane().cmdFindNext);
  EXPECT_EQ(gApp->Decisions()->Selected(), Decision("C"));
  EXPECT_TRUE(Prompts().empty());

  FindPane("Nowhere");
  ClickWidget(*Pane().cmdFindNext);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Search text is not found."});
}

// Replace All over the tree with Start selected renames Start everywhere,
// its square's label included, and counts what it replaced.
TEST_F(EditProgramQtTest, ReplaceAllOverTheTreeRenamesTheDecisionAndItsLabel) {
  Open();
  Decision("B")->setCaption("Back to Start");
  FindPane("Start", "Begin");
  ASSERT_EQ(Pane().cboArea->ListIndex(), 0) << "Decision Tree";
  ClickWidget(*Pane().cmdReplaceAll);
  ASSERT_NE(Decision("Begin"), nullptr);
  EXPECT_EQ(Decision("Start"), nullptr);
  EXPECT_EQ(Decision("Begin")->intID(), 1);
  EXPECT_EQ(EntityOf(Decision("Begin"))->Label(), "Begin");
  EXPECT_EQ(Decision("B")->Caption(), "Back to Begin");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"The specified region has been searched. 2 replacements were made."});
}

// Replace All with the hit in the selected decision makes that replacement
// too, in every direction: every replacement counted is made.
TEST_F(EditProgramQtTest, ReplaceAllMakesTheReplacementInTheSelectedDecisionAsWell) {
  Open();
  Decision("Start")->setCaption("Pay back now");
  Decision("B")->setCaption("Over how long will you pay back?");
  Decision("C")->setCaption("When can you pay back?");
  ClickSquare(Decision("B"));
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("B"));
  // The caption's row of the properties window is its current row.
  auto* properties = dynamic_cast<CvProperties*>(&View().Properties());
  ASSERT_NE(properties, nullptr);
  forms::CommandBars& bars = View().ActiveBar();
  if (!forms_qt::MirrorOfBars(bars)->DockOf(bars.Bands("barProperties"))->isVisible())
    ClickMenuTool("&View", "mnuView", "306");
  auto& list = *qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*properties->Window().lvwProp));
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->text(0) == "Control Caption") row = list.topLevelItem(i);
  ASSERT_NE(row, nullptr);
  list.scrollToItem(row);
  QApplication::processEvents();
  const int x = list.header()->sectionPosition(0) + list.header()->sectionSize(0) / 2;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(x, list.visualItemRect(row).center().y()));
  QApplication::processEvents();
  ASSERT_TRUE(list.currentItem()) ;
  ASSERT_EQ(list.currentItem()->text(0).toStdString(), "Control Caption");
  FindPane("pay back", "repay");
  Pane().cboSearch->setListIndex(2);  // All Directions
  ClickWidget(*Pane().cmdReplaceAll);
  EXPECT_EQ(Decision("Start")->Caption(), "repay now");
  EXPECT_EQ(Decision("B")->Caption(), "Over how long will you repay?");
  EXPECT_EQ(Decision("C")->Caption(), "When can you repay?");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"The specified region has been searched. 3 replacements were made."});
  ClickButton("barStandard", "104");
  const std::string saved = SavedDesign(designPath);
  EXPECT_EQ(saved.find("pay back"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Over how long will you repay?"), std::string::npos) << saved;
  EXPECT_EQ(Decision("B")->Caption(), "Over how long will you repay?");
}

// The direction chosen stays chosen when the pane opens again, and a hit
// out of view is scrolled into it, so that All Directions finds a decision
// before the selected one and shows it.
TEST_F(EditProgramQtTest, FindKeepsAllDirectionsAndScrollsTheCanvasToAHitOutOfView) {
  Open();
  Canvas().Tree()->AddNew(9000, -9000, 1, "Far");
  auto far = Decision("Far");
  ASSERT_NE(far, nullptr);
  Decision("B")->setCaption("Pick a colour");
  // Far selected, its square in view and B's out of it.
  Canvas().Tree()->SelectDecision(Variant("Far"));
  QApplication::processEvents();
  ClickSquare(far);
  ASSERT_EQ(gApp->Decisions()->Selected(), far);
  const auto inView = [&](const char* name) {
    return Control()->visibleRegion().boundingRect().contains(CentreOf(Decision(name)));
  };
  ASSERT_TRUE(inView("Far"));
  ASSERT_FALSE(inView("B"));
  FindPane("Pick");
  Pick(*Pane().cboSearch, "All Directions");
  ClickWidget(*Pane().cmdCancel);
  ASSERT_FALSE(View().ActiveBar().Bands("barFind").Visible());
  FindPane("Pick");
  auto* direction = qobject_cast<QComboBox*>(forms_qt::WidgetOf(*Pane().cboSearch));
  ASSERT_NE(direction, nullptr);
  EXPECT_EQ(direction->currentText().toStdString(), "All Directions") << "the direction chosen is kept";
  ClickWidget(*Pane().cmdFindNext);
  EXPECT_TRUE(Prompts().empty()) << "found before the selected decision";
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("B"));
  QApplication::processEvents();
  EXPECT_TRUE(inView("B")) << "the hit is scrolled into view";
}

// Edit › Replace with B selected replaces the hit Find Next showed in B and
// goes on to the next one.
TEST_F(EditProgramQtTest, ReplaceInTheEditMenuReplacesTheHitOfTheSelectedDecision) {
  Open();
  Decision("B")->setCaption("Pick a colour");
  Decision("C")->setCaption("Pick a colour size");
  ClickSquare(Decision("B"));
  FindPane("colour", "color");
  ClickWidget(*Pane().cmdFindNext);
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("B"));
  ClickMenuTool("&Edit", "mnuEdit", "211");
  EXPECT_EQ(Decision("B")->Caption(), "Pick a color");
  EXPECT_EQ(gApp->Decisions()->Selected(), Decision("C")) << "the next hit";
  EXPECT_TRUE(Prompts().empty()) << Prompts().front();
}

// Find Next over all selectors finds a cell of a selector stored in the
// design, opening it in its editor on that cell; Replace All over the open
// selectors replaces in its grid and counts it.
TEST_F(EditProgramQtTest, FindOverTheSelectorsOpensTheStoredOneAndReplaceAllChangesItsCells) {
  ASSERT_TRUE(Main(Run(), MakeDesign("sel.pwv", "sel", {{"Cars", "Make,Price,\r\nFiat,10,\r\nFiat Uno,12,\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  FindPane("Uno", "Punto");
  auto* area = qobject_cast<QComboBox*>(forms_qt::WidgetOf(*Pane().cboArea));
  ASSERT_NE(area, nullptr);
  area->setFocus();
  while (area->currentIndex() < 4) QTest::keyClick(area, Qt::Key_Down);
  ASSERT_EQ(Pane().cboArea->ListIndex(), 4) << "All Solution Set Selectors";
  ClickWidget(*Pane().cmdFindNext);
  CvCriteriaListManager& editors = dynamic_cast<CvCriteriaListManager&>(*gApp->Selectors()->CriteriaLists());
  ASSERT_TRUE(editors.Exists("Cars")) << "the stored selector opened in its editor";
  forms::FlexGrid& grid = editors.Item("Cars")->Grid();
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 0);
  EXPECT_TRUE(Prompts().empty());

  // Over the open selectors now.
  QTest::keyClick(area, Qt::Key_Up);
  ASSERT_EQ(Pane().cboArea->ListIndex(), 3) << "Open Solution Set Selectors";
  ClickWidget(*Pane().cmdReplaceAll);
  EXPECT_EQ(grid.TextMatrix(2, 0), "Fiat Punto");
  EXPECT_EQ(grid.TextMatrix(1, 0), "Fiat");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"The specified region has been searched. 1 replacement was made."});
}

// Undo of a selector deleted from the Project menu stores its lines in the
// design again and puts it back in the project tree.
TEST_F(EditProgramQtTest, UndoOfASelectorDeletionStoresItsLinesAgain) {
  ASSERT_TRUE(Main(Run(), MakeDesign("sel.pwv", "sel", {{"Cars", "Make,Price,\r\nFiat,10,\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto storage = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().StorageFile();
  ASSERT_NE(storage, nullptr);
  const auto stored = [&] { return StoredSelectors(*storage->CFilesIO()).Read("Cars"); };
  auto* project = dynamic_cast<CvProject*>(&View().Project());
  ASSERT_TRUE(project && project->CLExists("Cars"));
  answer = forms::vbYes;
  bool shown = false;
  WhenFormShown<frmList>([&](frmList& list) { ClickWidget(*list.cmdOK); }, shown);
  ClickMenuTool("&Project", "mnuProject", "903");
  ASSERT_TRUE(shown);
  ASSERT_FALSE(stored()) << "deleted";
  ASSERT_FALSE(project->CLExists("Cars"));

  ClickMenuTool("&Edit", "mnuEdit", "201");
  ASSERT_TRUE(stored());
  EXPECT_NE(stored()->find("Fiat,10"), std::string::npos) << *stored();
  EXPECT_TRUE(project->CLExists("Cars"));
}

// Select All selects decision 1 and every square.
TEST_F(EditProgramQtTest, SelectAllSelectsEverySquare) {
  Open();
  ClickSquare(Decision("C"));
  ClickMenuTool("&Edit", "mnuEdit", "207");
  EXPECT_EQ(gApp->Decisions()->Selected(), Decision("Start"));
  for (const char* name : {"Start", "B", "C"}) {
    EXPECT_TRUE(EntityOf(Decision(name))->Selected()) << name;
    EXPECT_TRUE(EntityOf(Decision(name))->Hilighted()) << name;
  }
}

// The spell check of the whole tree asks about the misspelled words of a
// page header typed in the properties window, in the spelling dialog, and
// Change puts the spellings chosen there into the header.
TEST_F(EditProgramQtTest, SpellCheckOfTheTreeAsksAboutTheWordsOfAPageHeader) {
  if (!spell::Available()) GTEST_SKIP() << "no en_US dictionary";
  Open();
  ClickSquare(Decision("B"));
  forms::CommandBars& bars = View().ActiveBar();
  if (!bars.Bands("barProperties").Visible()) ClickMenuTool("&View", "mnuView", "306");
  auto& properties = dynamic_cast<CvProperties&>(View().Properties());
  auto* tabs = static_cast<QTabBar*>(forms_qt::WidgetOf(*properties.Window().TabStrip1));
  ASSERT_TRUE(tabs && tabs->isVisible());
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QApplication::processEvents();
  auto* header = static_cast<QTextEdit*>(forms_qt::WidgetOf(*properties.Window().rtbHeading));
  ASSERT_TRUE(header && header->isVisible());
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  QTest::keyClicks(header, "Please entr what yuo like");
  QApplication::processEvents();

  std::vector<std::string> asked;
  AnswerSpelling({{"entr", "enter"}, {"yuo", "you"}}, asked);
  bool shown = false;
  WhenFormShown<frmSpellCheck>(
      [&](frmSpellCheck& dialog) {
        if (!dialog.chkDT->Value()) ClickWidget(*dialog.chkDT);
        if (dialog.chkCL->Value()) ClickWidget(*dialog.chkCL);
        ClickWidget(*dialog.cmdSpellCheck);
        ClickWidget(*dialog.cmdCancel);
      },
      shown);
  ClickMenuTool("&Edit", "mnuEdit", "213");
  ASSERT_TRUE(shown);
  EXPECT_EQ(asked, (std::vector<std::string>{"entr", "yuo"}));
  EXPECT_NE(Decision("B")->Heading().find("Please enter what you like"), std::string::npos) << Decision("B")->Heading();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Spell Check is complete."});
}

// The spell check of all Solution Set Selectors opens each in its editor,
// asks about its cells and stores what Change put there.
TEST_F(EditProgramQtTest, SpellCheckOfAllSelectorsAsksAboutTheirCellsAndStoresTheChange) {
  if (!spell::Available()) GTEST_SKIP() << "no en_US dictionary";
  ASSERT_TRUE(Main(Run(), MakeDesign("sel.pwv", "sel", {{"Colours", "Name,\r\nRde,\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::vector<std::string> asked;
  AnswerSpelling({{"Rde", "Red"}}, asked);
  bool shown = false;
  std::vector<std::string> listed;
  WhenFormShown<frmSpellCheck>(
      [&](frmSpellCheck& dialog) {
        for (int32_t i = 0; i < dialog.lstCL->ListCount(); ++i) listed.push_back(dialog.lstCL->List(i));
        if (dialog.chkDT->Value()) ClickWidget(*dialog.chkDT);
        if (!dialog.chkCL->Value()) ClickWidget(*dialog.chkCL);
        ClickWidget(*dialog.optAllCL);
        ClickWidget(*dialog.cmdSpellCheck);
        ClickWidget(*dialog.cmdCancel);
      },
      shown);
  ClickMenuTool("&Edit", "mnuEdit", "213");
  ASSERT_TRUE(shown);
  EXPECT_EQ(listed, std::vector<std::string>{"Colours"});
  EXPECT_EQ(asked, std::vector<std::string>{"Rde"});
  auto storage = dynamic_cast<DesignDocument&>(*gApp->Model().Document()).Document().StorageFile();
  ASSERT_NE(storage, nullptr);
  const std::optional<std::string> stored = StoredSelectors(*storage->CFilesIO()).Read("Colours");
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find("Red"), std::string::npos) << *stored;
  EXPECT_EQ(stored->find("Rde"), std::string::npos) << *stored;
}

// The square's popup checks the square's own size and input interface in
// its Size and Input Interface submenus; once it closes, they check the
// canvas's tools for new controls again.
TEST_F(EditProgramQtTest, TheSquaresPopupChecksItsSizeAndTheCanvasToolsComeBackAfter) {
  Open();
  std::shared_ptr<CmDecisionItem> b = Decision("B");
  b->setIntControl(ctlRadio);
  Canvas().ChangeEntitySize(b, 150);
  ClickSquare(b);
  ASSERT_EQ(gApp->Decisions()->Selected(), b);
  const forms::Tools& sizes = View().ActiveBar().Bands("mnuDTSize").Tools();
  const forms::Tools& kinds = View().ActiveBar().Bands("mnuControls").Tools();
  const std::string radio = std::to_string(CtlRvqCtlToResID(ctlRadio));
  ASSERT_NE(radio, "1130");

  QTest::mouseClick(Control(), Qt::RightButton, {}, CentreOf(b));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  EXPECT_TRUE(sizes.Item("1155").Checked()) << "Large, the square's size";
  EXPECT_FALSE(sizes.Item("1154").Checked());
  EXPECT_TRUE(kinds.Item(radio).Checked());
  while (QWidget* popup = QApplication::activePopupWidget()) {
    QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();
  }
  EXPECT_TRUE(sizes.Item("1154").Checked()) << "Medium, the size for new controls";
  EXPECT_FALSE(sizes.Item("1155").Checked());
  EXPECT_TRUE(kinds.Item("1130").Checked()) << "Check, the interface for new controls";
  EXPECT_FALSE(kinds.Item(radio).Checked());
}

// A right click on a square and on the empty canvas opens its menu where
// the pointer is, as the explorer's menus do.
TEST_F(EditProgramQtTest, TheCanvasMenusOpenAtThePointer) {
  Open();
  // The whole window on the screen, so that a menu can open at the pointer.
  const QRect screen = Window()->screen()->availableGeometry();
  View().MainWindow().Move(forms_qt::Twips(screen.left()), forms_qt::Twips(screen.top()),
                           forms_qt::Twips(screen.width() - 40), forms_qt::Twips(screen.height() - 60));
  QApplication::processEvents();
  const std::shared_ptr<CmDecisionItem> c = Decision("C");
  const QPoint onSquare = CentreOf(c), empty = Pixel(450, -600);
  for (const auto& [at, menu] : {std::pair{onSquare, "mnuDTEntityPopup"}, std::pair{empty, "mnuDTPopup"}}) {
    SCOPED_TRACE(menu);
    const QPoint pointer = Control()->mapToGlobal(at);
    ASSERT_TRUE(screen.contains(pointer));
    QTest::mouseMove(Control(), at);
    QTest::mouseClick(Control(), Qt::RightButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup->objectName().toStdString(), menu);
    if (at == onSquare) {
      EXPECT_EQ(gApp->Decisions()->Selected(), c) << "the square's menu is of its decision";
    }
    const QRect shown = popup->geometry();
    EXPECT_TRUE(shown.left() <= pointer.x() && pointer.x() <= shown.right())
        << shown.left() << "-" << shown.right() << " for " << pointer.x();
    EXPECT_TRUE(std::abs(shown.top() - pointer.y()) <= 2 || std::abs(shown.bottom() + 1 - pointer.y()) <= 2)
        << shown.top() << "-" << shown.bottom() << " for " << pointer.y();
    while (QWidget* open = QApplication::activePopupWidget()) {
      QTest::keyClick(open, Qt::Key_Escape);
      QApplication::processEvents();
    }
  }
}

// Every slot the program's wiring fills holds a real object.
TEST_F(EditProgramQtTest, EveryServiceSlotOfTheProgramHoldsARealObject) {
  Open();
  EXPECT_EQ(wiring->EmptySlots(), std::vector<std::string>{});
}

}  // namespace
}  // namespace designer
