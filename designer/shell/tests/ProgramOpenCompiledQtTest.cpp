// A compiled wizard opened in the designer: its tree is rebuilt from the
// rules text, and the canvas window that shows it shows the whole drawing.
#include "ProgramFixture.h"

#include <QTreeWidget>
#include <map>

#include "document/CcFile.h"
#include "project/CvProject.h"
#include "resources/StringTable.h"

namespace designer {
namespace {

class ProgramOpenCompiledQtTest : public ProgramQtTest {
 protected:
  // Settings as a new author has them: the canvas opens only on request.
  bool FirstStart() const override { return true; }

  // A person's double click on the project explorer's "Decision Tree".
  void DoubleClickDecisionTreeNode() {
    QTreeWidget* tree = ExplorerTree();
    ASSERT_TRUE(tree && tree->isVisible());
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* node = tree->topLevelItem(0)->child(0);
    ASSERT_TRUE(node && node->text(0) == "Decision Tree");
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // The canvas window is up, its menu is on the menu bar, and every square
  // of the drawing lies in its view and is drawn there.
  void ExpectTheWholeTreeShown(int32_t squares) {
    auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_TRUE(canvas && canvas->EditorLoaded());
    QWidget* window = forms_qt::WidgetOf(canvas->EditorForm());
    ASSERT_TRUE(window && QTest::qWaitFor([&] { return window->isVisible(); }, 2000)) << "the canvas window shows";
    QStringList menus;
    for (QAction* a : Window()->menuBar()->actions())
      if (a->isVisible()) menus << a->text().remove('&');
    EXPECT_TRUE(menus.contains("Decision Tree")) << menus.join(", ").toStdString();
    plotboard::Plotboard& pb = canvas->Board();
    QWidget* control = forms_qt::WidgetOf(pb);
    ASSERT_NE(control, nullptr);
    QApplication::processEvents();
    const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = shot.pixel(2, 2);
    plotboard::CDrwEntities& entities = *pb.Entities();
    ASSERT_EQ(entities.Count(), squares);
    for (int32_t k = 1; k <= entities.Count(); ++k) {
      plotboard::CDrwEntity& e = entities.EntityAt(k);
      const auto& pts = e.ptsHeld();
      ASSERT_TRUE(pts && pts->Count() > 0);
      int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
      for (int32_t p = 1; p <= pts->Count(); ++p) {
        x0 = std::min(x0, pts->PointAt(p).x()), x1 = std::max(x1, pts->PointAt(p).x());
        y0 = std::min(y0, pts->PointAt(p).y()), y1 = std::max(y1, pts->PointAt(p).y());
      }
      EXPECT_TRUE(x0 >= pb.MinX() && x1 <= pb.MaxX() && y0 >= pb.MinY() && y1 <= pb.MaxY())
          << e.Label() << " at " << x0 << "," << y0 << " to " << x1 << "," << y1 << " outside the view " << pb.MinX()
          << "," << pb.MinY() << " to " << pb.MaxX() << "," << pb.MaxY();
      // A point inside the square, off its label, is drawn in the square's colour.
      const QPoint inside = OnControl(pb, control, x0 + (x1 - x0) / 8, y1 - (y1 - y0) / 8);
      if (!shot.rect().contains(inside)) continue;
      EXPECT_NE(shot.pixel(inside), background) << e.Label() << " is not drawn at " << inside.x() << "," << inside.y();
    }
  }
  static QPoint OnControl(plotboard::Plotboard& pb, QWidget* control, int32_t x, int32_t y) {
    const double px = double(x - pb.MinX()) * control->width() / double(pb.MaxX() - pb.MinX());
    const double py = double(pb.MaxY() - y) * control->height() / double(pb.MaxY() - pb.MinY());
    return {int(px), int(py)};
  }
};

// With the settings an earlier run leaves: the canvas opens with a design.
class ProgramOpenCompiledAfterARunQtTest : public ProgramOpenCompiledQtTest {
 protected:
  bool FirstStart() const override { return false; }
};

// An author who opens the canvas only on request.
class ProgramOpenCompiledOnRequestQtTest : public ProgramOpenCompiledAfterARunQtTest {
 protected:
  void SetUp() override {
    ProgramOpenCompiledAfterARunQtTest::SetUp();
    CRegistry reg;
    reg.setSection(std::string(kRegistryRoot) + "View");
    reg.setKey("StartDTEditorOnOpen");
    reg.setValue(Variant(false));
  }
};

// A tree of four decisions on three rows, its GO lines naming their targets
// as the designer writes them.
const std::vector<std::string> kTree = {
    "BEGIN",
    "1,,Start,,0,Where to?,LIST,$Where,^North,!GO Cold,^South,!GO Warm",
    "2,,Cold,,0,Pack a coat.,INFO,!GO End",
    "3,,Warm,,0,Pack a hat.,INFO,!GO End",
    "4,,End,,0,Have a good trip.,INFO",
};

TEST_F(ProgramOpenCompiledQtTest, EditDecisionTreeShowsEverySquareOfTheRebuiltTree) {
  ASSERT_TRUE(Main(Run(), MakeCompiled("tree.rvq", kTree)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ClickMenuTool("&Project", "mnuProject", "1301");
  ExpectTheWholeTreeShown(4);
}

// The same tree as a compiled file may give it: GO lines with the targets'
// numbers, and G0 where the wizard ends.
const std::vector<std::string> kNumberedTree = {
    "BEGIN",
    "1,,Start,,0,Where to?,LIST,$Where,^North,!GO 2,^South,!GO 3",
    "2,,Cold,,0,Pack a coat.,INFO,!GO 4",
    "3,,Warm,,0,Pack a hat.,INFO,!GO 4",
    "4,,End,,0,Have a good trip.,INFO,!GO G0",
};

// The rows are laid out from the numbers, and the error log stays empty
// (the fixture fails a test on any line it did not expect).
TEST_F(ProgramOpenCompiledQtTest, GoLinesGivingNumbersLayTheTreeOutInItsRows) {
  ASSERT_TRUE(Main(Run(), MakeCompiled("numbered.rvq", kNumberedTree)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ClickMenuTool("&Project", "mnuProject", "1301");
  ExpectTheWholeTreeShown(4);
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_NE(canvas, nullptr);
  plotboard::CDrwEntities& entities = *canvas->Board().Entities();
  std::map<std::string, int32_t> top;
  for (int32_t k = 1; k <= entities.Count(); ++k) {
    plotboard::CDrwEntity& e = entities.EntityAt(k);
    int32_t y = INT32_MIN;
    for (int32_t p = 1; p <= e.ptsHeld()->Count(); ++p) y = std::max(y, e.ptsHeld()->PointAt(p).y());
    for (const char* name : {"Start", "Cold", "Warm", "End"})
      if (e.Label().find(name) != std::string::npos) top[name] = y;
  }
  ASSERT_EQ(top.size(), 4u);
  EXPECT_GT(top["Start"], top["Cold"]);
  EXPECT_EQ(top["Cold"], top["Warm"]);
  EXPECT_GT(top["Cold"], top["End"]);
}

TEST_F(ProgramOpenCompiledOnRequestQtTest, DoubleClickingDecisionTreeShowsTheRebuiltTree) {
  ASSERT_TRUE(Main(Run(), MakeCompiled("tree.rvq", kTree)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && !canvas->EditorLoaded()) << "the canvas opens on request";
  DoubleClickDecisionTreeNode();
  ExpectTheWholeTreeShown(4);
}

// A wizard made with File › Compile › Make Pathwise File, opened again: its
// tree comes back whole, nothing is asked or logged, and the design is as
// it was read.
TEST_F(ProgramOpenCompiledOnRequestQtTest, AWizardTheDesignerCompiledOpensAgainUnchanged) {
  ASSERT_TRUE(Main(Run(), MakeDesign("made.pwv", "made")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  DoubleClickDecisionTreeNode();
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->EditorLoaded());
  canvas->Tree()->AddNew(200, 0, 1, "Next");
  canvas->Tree()->AddNew(400, 0, 1, "End");
  gApp->Decisions()->Item(Variant("Start"))->OptsAndActs()->Add(Variant(std::string("!GO Next")));
  gApp->Decisions()->Item(Variant("Next"))->OptsAndActs()->Add(Variant(std::string("!GO End")));
  gApp->Decisions()->Item(Variant("End"))->setIntControl(ctlDone);
  const std::string target = (dir / "made.rvq").string();
  {
    ScriptedSaves saves({target});
    answer = forms::vbYes;  // the changed design saved first
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(std::filesystem::exists(target));
  messages.clear();

  ASSERT_TRUE(Main(Run(), target));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  DoubleClickDecisionTreeNode();
  ExpectTheWholeTreeShown(3);
  std::vector<std::string> names;
  for (const auto& d : gApp->Decisions()->Items()) names.push_back(d->strID());
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Next", "End"}));
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_FALSE(Doc().Dirty()) << "opening changes nothing";
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramOpenCompiledAfterARunQtTest, OpeningACompiledFileShowsItsRebuiltTree) {
  ASSERT_TRUE(Main(Run(), MakeCompiled("tree.rvq", kTree)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ExpectTheWholeTreeShown(4);
  // The tree commands that open the canvas keep showing it.
  DoubleClickDecisionTreeNode();
  ClickMenuTool("&Project", "mnuProject", "1301");
  ExpectTheWholeTreeShown(4);
}


// Opened with its tree shown at once, a compiled file is only read: a
// compile and Exit ask nothing. An edit saved stores the drawing too, so
// the next open keeps the edit instead of reading the rules text again.
TEST_F(ProgramOpenCompiledAfterARunQtTest, ACompiledFileOpenedWithItsTreeIsUnchangedAndKeepsAnEditSaved) {
  const std::string file = MakeCompiled("tree.rvq", kTree);
  ASSERT_TRUE(Main(Run(), file));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ExpectTheWholeTreeShown(4);
  EXPECT_FALSE(Doc().Dirty()) << "opening changes nothing";
  const std::string target = (dir / "again.rvq").string();
  {
    ScriptedSaves saves({target});
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1320");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(std::filesystem::exists(target));
  for (const auto& m : messages) EXPECT_NE(m.prompt, resources::LoadResString(12001)) << "the compile asked to save";
  messages.clear();
  ASSERT_TRUE(ExitProgram());
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;

  const std::string other = MakeCompiled("other.rvq", kTree);
  ASSERT_TRUE(Main(Run(), other));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_FALSE(Doc().Dirty());
  // An edit of the text alone, marked as the properties grid marks it.
  gApp->Decisions()->Item(Variant("Cold"))->setCaption("Pack two coats.");
  Doc().setDirty(true);
  ClickMenuTool("&File", "mnuFile", "104");
  EXPECT_FALSE(Doc().Dirty());
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), other));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_EQ(gApp->Decisions()->Item(Variant("Cold"))->Caption(), "Pack two coats.");
  ExpectTheWholeTreeShown(4);
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
