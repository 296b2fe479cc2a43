// A new author's whole session in the real program: a ten-decision design
// drawn on the canvas with its tools and the mouse, edited in the Decision
// Properties dialog, its advanced editor and the properties window, copied,
// pasted, moved and deleted with undo, searched and replaced in, a picture
// removed from the project explorer, saved, and read back in a second run.
#include <QBuffer>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QHeaderView>
#include <QKeySequence>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidget>
#include <map>

#include "ProgramFixture.h"
#include "project/CvProject.h"
#include "properties/CvProperties.h"
#include "properties/frmProperties.h"
#include "shell/CcEdit.h"
#include "shell/frmFind.h"

namespace designer {
namespace {

class ProgramJourneyQtTest : public ProgramQtTest {
 protected:
  QWidget* Board() { return forms_qt::WidgetOf(Canvas().Board()); }
  std::shared_ptr<CmDecisionItem> Decision(const std::string& name) {
    return gApp->Decisions()->Exists(Variant(name)) ? gApp->Decisions()->Item(Variant(name)) : nullptr;
  }
  plotboard::CDrwEntityPtr EntityOf(const std::shared_ptr<CmDecisionItem>& d) {
    return Canvas().Board().Entities()->Item(Variant(std::to_string(d->intID())));
  }
  // Where a point of the drawing lies on the control.
  QPoint Pixel(int32_t x, int32_t y) {
    plotboard::Plotboard& pb = Canvas().Board();
    return QPoint(int(double(x - pb.MinX()) / double(pb.MaxX() - pb.MinX()) * Board()->width()),
                  int(double(pb.MaxY() - y) / double(pb.MaxY() - pb.MinY()) * Board()->height()));
  }
  QPoint CentreOf(const std::string& name) {
    const gdi::Point centre = EntityOf(Decision(name))->Center();
    return Pixel(centre.x, centre.y);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& d : gApp->Decisions()->Items())
      if (d) names.push_back(d->strID());
    return names;
  }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.prompt);
    return out;
  }
  std::vector<std::string> LinesOf(const std::string& name) { return Lines(Decision(name)->OptsAndActs()); }
  // The names of the decisions the square of this one links to on the canvas.
  std::vector<std::string> LinkedFrom(const std::string& name) {
    std::vector<std::string> to;
    for (int32_t id : EntityOf(Decision(name))->GetLinkChildren())
      if (id) to.push_back(gApp->Decisions()->Item(Variant(int16_t(id)))->strID());
    std::sort(to.begin(), to.end());
    return to;
  }
  void Click(QPoint at) {
    QTest::mouseClick(Board(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  // The desktop's key for the command, typed into whatever has the focus
  // in the main window.
  void Press(QKeySequence::StandardKey key) {
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : Window(), QKeySequence(key));
    QApplication::processEvents();
  }
  // A drag with the link tool from one square to another, the Add Link
  // dialog answered with OK, linking only when the option is chosen.
  void Link(const std::string& from, const std::string& to, const std::string& option = {}) {
    bool shown = false;
    WhenFormShown<frmAddLink>(
        [&](frmAddLink& link) {
          if (!option.empty()) {
            ClickWidget(*link.optLinkOnlyWhen);
            ClickWidget(*link.chkLinkOption);
            auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(*link.lstLinkOptions));
            ASSERT_NE(list, nullptr);
            auto found = list->findItems(QString::fromStdString(option), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << option;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
            QApplication::processEvents();
          }
          ClickWidget(*link.cmdOK);
        },
        shown);
    const QPoint a = CentreOf(from), b = CentreOf(to);
    QTest::mousePress(Board(), Qt::LeftButton, {}, a);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(Board(), a + (b - a) * step / 4);
    QTest::mouseRelease(Board(), Qt::LeftButton, {}, b);
    QApplication::processEvents();
    ASSERT_TRUE(shown) << from << " -> " << to;
  }
  // A double click on the square opens the Decision Properties dialog; act
  // runs in it and ends it.
  void InDialog(const std::string& name, const std::function<void(frmDecisionProperties&)>& act) {
    bool shown = false;
    WhenFormShown<frmDecisionProperties>(act, shown);
    DoubleClickSquare(Board(), CentreOf(name));
    ASSERT_TRUE(shown) << name;
  }

  // ---- the properties window ----
  CvProperties& Properties() { return dynamic_cast<CvProperties&>(View().Properties()); }
  QTreeWidget& Rows() { return *qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*Properties().Window().lvwProp)); }
  // A click on the value of the row, then the text typed and Enter; with
  // pause the keys come a moment after the click, as a person's do (Qt
  // scrolls a list to a clicked cell a moment after the press).
  void TypeIntoRow(const char* caption, const QString& text, bool pause = false) {
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < Rows().topLevelItemCount(); ++i)
      if (Rows().topLevelItem(i)->text(0) == caption) row = Rows().topLevelItem(i);
    ASSERT_NE(row, nullptr) << caption;
    Rows().scrollToItem(row);
    QApplication::processEvents();
    const QRect r = Rows().visualItemRect(row);
    const int x = Rows().header()->sectionPosition(1) + Rows().header()->sectionSize(1) / 2 -
                  Rows().horizontalScrollBar()->value();
    QTest::mouseClick(Rows().viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
    QApplication::processEvents();
    if (pause) {
      const int across = Rows().horizontalScrollBar()->value();
      (void)QTest::qWaitFor([&] { return Rows().horizontalScrollBar()->value() != across; },
                            QApplication::doubleClickInterval() + 300);
    }
    for (QChar c : text) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClicks(focus, QString(c));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // The design file with these pictures, each a small green PNG.
  std::string MakeDesignWithPictures(const std::vector<std::string>& pictures) {
    const std::string file = (dir / "journey.pwv").string();
    QImage green(20, 20, QImage::Format_RGB32);
    green.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    green.save(&buffer, "PNG");
    ledgro::CLedgro storage;
    EXPECT_TRUE(storage.NewFile());
    storage.setDocTitle("journey");
    for (const std::string& name : pictures)
      storage.CImagesIO()->Store(
          ledgro::PictureObject(structured::Picture(structured::Picture::Format::Png, png.toStdString())), name);
    storage.SaveToPath(file);
    storage.setDirty(false);
    storage.CloseFile();
    return file;
  }
  std::string path;
};

TEST_F(ProgramJourneyQtTest, ATenDecisionDesignIsDrawnEditedSavedAndReopened) {
  path = MakeDesignWithPictures({"Beach", "Mountains"});
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_TRUE(Canvas().EditorLoaded());
  QApplication::processEvents();

  // Nine controls drawn with the control tool around Start, in the middle.
  ClickButton("barDecisionTree", "1002");
  const int w = Board()->width(), h = Board()->height();
  for (QPoint at : {QPoint(w / 10, h / 6), QPoint(3 * w / 10, h / 6), QPoint(7 * w / 10, h / 6),
                    QPoint(9 * w / 10, h / 6), QPoint(w / 10, 5 * h / 10), QPoint(3 * w / 10, 5 * h / 10),
                    QPoint(7 * w / 10, 5 * h / 10), QPoint(9 * w / 10, 5 * h / 10), QPoint(w / 10, 9 * h / 10)})
    Click(at);
  ClickButton("barDecisionTree", "1021");  // Zoom Extents
  ASSERT_EQ(Names(), (std::vector<std::string>{"Start", "Control2", "Control3", "Control4", "Control5", "Control6",
                                               "Control7", "Control8", "Control9", "Control10"}));
  for (const std::string& name : Names()) {
    ASSERT_NE(EntityOf(Decision(name)), nullptr) << name;
    EXPECT_EQ(EntityOf(Decision(name))->Label(), name);
  }
  ClickButton("barDecisionTree", "1001");

  // Start: a choice of two options.
  InDialog("Start", [&](frmDecisionProperties& dialog) {
    ClickWidget(*dialog.SSRibbon1[0]);  // Radio
    TypeInto(*dialog.txtCaption, "Where do you travel?");
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    for (const char* option : {"Abroad", "At home"}) {
      TypeInto(*dialog.txtParam, option);
      ClickWidget(*dialog.cmdAdd);
    }
    ClickWidget(*dialog.cmdOK);
  });
  // Control4: a number of nights between 1 and 30.
  InDialog("Control4", [&](frmDecisionProperties& dialog) {
    ClickWidget(*dialog.SSRibbon1[7]);  // NumBox
    TypeInto(*dialog.txtCaption, "How many nights?");
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "range");
    ClickWidget(*dialog.chkMin);
    TypeInto(*dialog.txtMin, "1");
    ClickWidget(*dialog.chkMax);
    TypeInto(*dialog.txtMax, "30");
    ClickWidget(*dialog.cmdOK);
  });
  // Control5: a long stay goes on to Control7, a short one to Control6.
  InDialog("Control5", [&](frmDecisionProperties& dialog) {
    TypeInto(*dialog.txtCaption, "Do you need a hotel?");
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "actions");
    Pick(*dialog.cboAction, "IF");
    TypeInto(*dialog.txtParam, "[[Control4]] > 7");
    ClickWidget(*dialog.cmdAdd);
    Pick(*dialog.cboAction, "GO");
    Pick(*dialog.cboActionParam, "Control7");
    ClickWidget(*dialog.cmdAdd);
    Pick(*dialog.cboAction, "ELSE");
    ClickWidget(*dialog.cmdAdd);
    Pick(*dialog.cboAction, "GO");
    Pick(*dialog.cboActionParam, "Control6");
    ClickWidget(*dialog.cmdAdd);
    Pick(*dialog.cboAction, "ENDIF");
    ClickWidget(*dialog.cmdAdd);
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(Decision("Start")->intControl(), ctlRadio);
  EXPECT_EQ(Decision("Start")->Caption(), "Where do you travel?");
  EXPECT_EQ(LinesOf("Start"), (std::vector<std::string>{"^Abroad", "^At home"}));
  EXPECT_EQ(Decision("Control4")->intControl(), ctlNumBox);
  EXPECT_EQ(Decision("Control4")->Min(), "1");
  EXPECT_EQ(Decision("Control4")->Max(), "30");
  EXPECT_EQ(LinesOf("Control5"), (std::vector<std::string>{"!IF [[Control4]] > 7", "!GO Control7", "!ELSE ",
                                                           "!GO Control6", "!ENDIF ", "^Checked", "^Not Checked"}));
  EXPECT_EQ(LinkedFrom("Control5"), (std::vector<std::string>{"Control6", "Control7"}));

  // The links drawn with the link tool: Start's by its options.
  ClickButton("barDecisionTree", "1009");
  Link("Start", "Control2", "Abroad");
  Link("Start", "Control3", "At home");
  for (auto [from, to] :
       {std::pair{"Control2", "Control4"}, std::pair{"Control3", "Control4"}, std::pair{"Control4", "Control5"},
        std::pair{"Control6", "Control8"}, std::pair{"Control7", "Control8"}, std::pair{"Control8", "Control9"},
        std::pair{"Control9", "Control10"}})
    Link(from, to);
  ClickButton("barDecisionTree", "1001");
  EXPECT_EQ(LinesOf("Start"), (std::vector<std::string>{"^Abroad", "!GO Control2", "^At home", "!GO Control3"}));
  EXPECT_EQ(LinesOf("Control3"), (std::vector<std::string>{"!GO Control4", "^Checked", "^Not Checked"}));
  EXPECT_EQ(LinkedFrom("Start"), (std::vector<std::string>{"Control2", "Control3"}));
  EXPECT_EQ(LinkedFrom("Control9"), (std::vector<std::string>{"Control10"}));

  // Control4 renamed in the properties window's Control Name row, Control7
  // captioned in its Control Caption row.
  forms::CommandBars& bars = View().ActiveBar();
  if (!forms_qt::MirrorOfBars(bars)->DockOf(bars.Bands("barProperties"))->isVisible())
    ClickMenuTool("&View", "mnuView", "306");
  Click(CentreOf("Control4"));
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("Control4"));
  TypeIntoRow("Control Name", "Nights");
  ASSERT_NE(Decision("Nights"), nullptr);
  EXPECT_EQ(Decision("Control4"), nullptr);
  EXPECT_EQ(EntityOf(Decision("Nights"))->Label(), "Nights");
  for (const char* from : {"Control2", "Control3"})
    EXPECT_EQ(LinesOf(from), (std::vector<std::string>{"!GO Nights", "^Checked", "^Not Checked"})) << from;
  EXPECT_EQ(LinesOf("Control5").front(), "!IF [[Nights]] > 7");
  EXPECT_EQ(LinkedFrom("Control2"), std::vector<std::string>{"Nights"});
  Click(CentreOf("Control7"));
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("Control7"));
  TypeIntoRow("Control Caption", "Which hotel for your nights?");
  EXPECT_EQ(Decision("Control7")->Caption(), "Which hotel for your nights?");

  // Control7 copied and pasted with the keys where the next click is,
  // below Control8.
  Click(CentreOf("Control7"));
  Press(QKeySequence::Copy);
  Press(QKeySequence::Paste);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Please click where you wish to paste the control."});
  const QPoint spot(CentreOf("Control8").x(), CentreOf("Control10").y());
  Click(spot);
  ASSERT_EQ(gApp->Decisions()->Count(), 11);
  const std::vector<std::string> names = Names();
  const std::string copy = names.back();
  EXPECT_EQ(std::count(names.begin(), names.end(), copy), 1) << copy;
  EXPECT_EQ(EntityOf(Decision(copy))->Label(), copy);
  EXPECT_EQ(Decision(copy)->Caption(), "Which hotel for your nights?");
  EXPECT_EQ(LinesOf(copy), LinesOf("Control7"));
  EXPECT_LT((CentreOf(copy) - spot).manhattanLength(), Board()->width() / 8) << "placed where the click was";

  // A square dragged away comes back with Undo.
  Click(CentreOf("Control6"));
  const gdi::Point placed = EntityOf(Decision("Control6"))->Center();
  DragOnCanvas(Canvas(), CentreOf("Control6"), CentreOf("Control6") + QPoint(0, 40));
  ASSERT_NE(EntityOf(Decision("Control6"))->Center().y, placed.y) << "the drag moved the square";
  Press(QKeySequence::Undo);
  EXPECT_EQ(EntityOf(Decision("Control6"))->Center().x, placed.x);
  EXPECT_EQ(EntityOf(Decision("Control6"))->Center().y, placed.y);

  // Control9 deleted with the delete tool comes back with Undo, its links with it.
  const std::vector<std::string> lines9 = LinesOf("Control9");
  const gdi::Point place9 = EntityOf(Decision("Control9"))->Center();
  const QPoint at9 = CentreOf("Control9");
  ClickButton("barDecisionTree", "1006");
  Click(at9);
  ASSERT_EQ(Decision("Control9"), nullptr);
  ClickButton("barDecisionTree", "1001");
  ClickMenuTool("&Edit", "mnuEdit", "201");
  ASSERT_NE(Decision("Control9"), nullptr);
  EXPECT_EQ(LinesOf("Control9"), lines9);
  EXPECT_EQ(EntityOf(Decision("Control9"))->Center().x, place9.x);
  EXPECT_EQ(EntityOf(Decision("Control9"))->Center().y, place9.y);
  EXPECT_EQ(LinkedFrom("Control9"), std::vector<std::string>{"Control10"});
  EXPECT_EQ(LinkedFrom("Control8"), std::vector<std::string>{"Control9"});

  // Find Next walks from decision to decision through the ones that hold the text.
  Click(CentreOf("Start"));
  ClickMenuTool("&Edit", "mnuEdit", "209");
  frmFind& find = *dynamic_cast<CcEdit&>(*gApp->Controller().Edit()).FindPane();
  TypeInto(*find.txtFind, "hotel");
  ClickWidget(*find.cmdFindNext);
  EXPECT_EQ(gApp->Decisions()->Selected(), Decision("Control5"));
  ClickWidget(*find.cmdFindNext);
  EXPECT_EQ(gApp->Decisions()->Selected(), Decision("Control7"));
  EXPECT_TRUE(EntityOf(Decision("Control7"))->Selected());
  EXPECT_EQ(Prompts().size(), 1u) << Prompts().back();

  // Control7's caption typed again into the properties window's current row,
  // once the Find pane has taken the keys a moment after its Find.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !find.Timer1->Enabled(); }, 3000));
  TypeIntoRow("Control Caption", "Which hotel suits your nights?", true);
  EXPECT_EQ(Decision("Control7")->Caption(), "Which hotel suits your nights?");

  // Replace All over the whole tree with the hit in the selected decision.
  ASSERT_EQ(gApp->Decisions()->Selected(), Decision("Control7"));
  TypeInto(*find.txtReplace, "guest house");
  Pick(*find.cboSearch, "All Directions");
  ClickWidget(*find.cmdReplaceAll);
  EXPECT_EQ(Prompts().back(), "The specified region has been searched. 3 replacements were made.");
  EXPECT_EQ(Decision("Control5")->Caption(), "Do you need a guest house?");
  EXPECT_EQ(Decision("Control7")->Caption(), "Which guest house suits your nights?");
  EXPECT_EQ(Decision(copy)->Caption(), "Which guest house for your nights?");

  // A line typed into Control10's advanced editor, the decision's name
  // through the list that "[[" opens.
  InDialog("Control10", [&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    bool editorShown = false;
    WhenFormShown<frmAdvancedEdit>(
        [&](frmAdvancedEdit& editor) {
          auto* text = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*editor.txtEdit));
          ASSERT_TRUE(text && text->isVisible());
          ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.Timer1->Enabled(); }, 3000));
          QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
          QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
          QWidget* box = forms_qt::WidgetOf(*editor.aeeEdit);
          QListView* names = box ? box->findChild<QListView*>("entryList") : nullptr;
          ASSERT_NE(names, nullptr);
          TypeAsAPerson("\t!SET [[");
          EXPECT_TRUE(names->isVisible()) << "[[ offers the names";
          TypeAsAPerson("Nights]]=7");
          EXPECT_EQ(editor.txtEdit->Text(), "^Checked\r\n^Not Checked\r\n\t!SET [[Nights]]=7");
          ClickWidget(*editor.cmdOK);
        },
        editorShown);
    ClickWidget(*dialog.cmdAdvanced);
    EXPECT_TRUE(editorShown);
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(LinesOf("Control10"), (std::vector<std::string>{"^Checked", "^Not Checked", "!SET [[Nights]]=7"}));

  // Beach removed from the project explorer's right-click menu: the list of
  // pictures opens on it, OK, and the question naming it answered OK.
  auto& project = dynamic_cast<CvProject&>(View().Project());
  auto* pictures = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*project.Window().TreeView1));
  ASSERT_NE(pictures, nullptr);
  const auto row = [&](const char* text) {
    auto found = pictures->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  };
  ASSERT_NE(row("Pictures"), nullptr);
  row("Pictures")->setExpanded(true);
  QApplication::processEvents();
  ASSERT_NE(row("Beach"), nullptr);
  std::vector<std::string> offered;
  bool listShown = false;
  WhenFormShown<frmList>(
      [&](frmList& list) {
        auto chosen = list.Selected();
        for (int32_t i = 1; i <= chosen->Count(); ++i) offered.push_back(automation::CStr(chosen->Item(Variant(i))));
        ClickWidget(*list.cmdOK);
      },
      listShown);
  QTest::mouseClick(pictures->viewport(), Qt::RightButton, {}, pictures->visualItemRect(row("Beach")).center());
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* remove = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "&Remove Picture...") remove = a;
  ASSERT_NE(remove, nullptr);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
  QApplication::processEvents();
  EXPECT_TRUE(listShown);
  EXPECT_EQ(offered, std::vector<std::string>{"Beach"});
  EXPECT_NE(Prompts().back().find("\"Beach\""), std::string::npos) << Prompts().back();
  EXPECT_FALSE(project.PicExists("Beach"));
  EXPECT_TRUE(project.PicExists("Mountains"));
  const size_t asked = Prompts().size();

  // Saved, the program closed, and the design opened in a second run.
  std::map<std::string, std::vector<std::string>> drawn;
  for (const std::string& name : Names()) drawn[name] = LinesOf(name);
  ClickButton("barStandard", "104");  // Save
  ASSERT_TRUE(ExitProgram());
  EXPECT_EQ(Prompts().size(), asked) << "no question of unsaved changes: " << Prompts().back();

  const std::string saved = SavedDesign(path);
  EXPECT_EQ(saved.find("Control4"), std::string::npos) << saved;
  for (const char* text : {"Where do you travel?", "How many nights?", "[[Nights]] &gt; 7",
                           "Which guest house suits your nights?", "!SET [[Nights]]=7"})
    EXPECT_NE(saved.find(text), std::string::npos) << text << "\n" << saved;

  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_TRUE(Canvas().EditorLoaded());
  std::map<std::string, std::vector<std::string>> read;
  for (const std::string& name : Names()) read[name] = LinesOf(name);
  EXPECT_EQ(read, drawn);
  EXPECT_EQ(Decision("Start")->intControl(), ctlRadio);
  EXPECT_EQ(Decision("Nights")->intControl(), ctlNumBox);
  EXPECT_EQ(Decision("Nights")->Caption(), "How many nights?");
  EXPECT_EQ(Decision("Nights")->Min(), "1");
  EXPECT_EQ(Decision("Nights")->Max(), "30");
  EXPECT_EQ(Decision("Control7")->Caption(), "Which guest house suits your nights?");
  EXPECT_EQ(Decision("Control5")->Caption(), "Do you need a guest house?");
  auto& reopened = dynamic_cast<CvProject&>(View().Project());
  EXPECT_FALSE(reopened.PicExists("Beach"));
  EXPECT_TRUE(reopened.PicExists("Mountains"));
  for (const auto& [name, lines] : read) {
    std::vector<std::string> gone;
    for (const std::string& line : lines)
      if (line.rfind("!GO ", 0) == 0) gone.push_back(line.substr(4));
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(LinkedFrom(name), gone) << name << ": a link for each GO";
    EXPECT_EQ(EntityOf(Decision(name))->Label(), name);
  }
  EXPECT_EQ(Prompts().size(), asked);
}

}  // namespace
}  // namespace designer
