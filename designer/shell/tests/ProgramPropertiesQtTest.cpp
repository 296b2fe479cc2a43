// The properties window of the real program: a click on a row's value and
// the keys an author types there, renames that reach every reference, what
// the grid, the canvas and the previews show after an undo or a redo, and the
// example control of the Decision Properties dialog.
#include "ProgramFixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>

#include "properties/CvProperties.h"

namespace designer {
namespace {

// The centre of the selected square, found on the grab by its teal, which
// the other squares' blue does not have; a null point when none shows.
QPoint TealSquare(QWidget* board) {
  const QImage shot = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int64_t sx = 0, sy = 0, n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (qRed(p) < 60 && qGreen(p) > 100 && qBlue(p) > 100) sx += x, sy += y, ++n;
    }
  return n > 100 ? QPoint(int(sx / n), int(sy / n)) : QPoint();
}

class ProgramPropertiesQtTest : public ProgramQtTest {
 protected:
  // The designer on a new design with Start and B, the properties window
  // shown and Start selected.
  void Open(const char* name) {
    path = MakeDesign(name, "props");
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
    ASSERT_TRUE(canvas && canvas->EditorLoaded());
    canvas->Tree()->AddNew(200, 0, 1, "B");
    start = gApp->Decisions()->Item(Variant("Start"));
    b = gApp->Decisions()->Item(Variant("B"));
    ASSERT_TRUE(start && b);
    properties = dynamic_cast<CvProperties*>(&View().Properties());
    ASSERT_NE(properties, nullptr);
    forms::CommandBars& bars = View().ActiveBar();
    if (!forms_qt::MirrorOfBars(bars)->DockOf(bars.Bands("barProperties"))->isVisible())
      ClickMenuTool("&View", "mnuView", "306");
    Select(start);
    ASSERT_TRUE(List().isVisible());
  }
  void Select(const std::shared_ptr<CmDecisionItem>& d) {
    gApp->Decisions()->setSelected(d);
    QApplication::processEvents();
  }
  QTreeWidget& List() { return *qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*properties->Window().lvwProp)); }
  QWidget* Editor() { return forms_qt::WidgetOf(*properties->Window().aeeEdit); }
  QLineEdit* Line() { return qobject_cast<QLineEdit*>(forms_qt::WidgetOf(properties->Window().aeeEdit->Entry())); }
  QTreeWidgetItem* Row(const char* caption) {
    for (int i = 0; i < List().topLevelItemCount(); ++i)
      if (List().topLevelItem(i)->text(0) == caption) return List().topLevelItem(i);
    return nullptr;
  }
  std::string Shown(const char* caption) {
    QTreeWidgetItem* row = Row(caption);
    return row ? row->text(1).toStdString() : "<no row>";
  }
  std::string Typed() { return Line()->text().toStdString(); }
  // A person's click on the row's value, in the middle of the value column.
  void ClickValue(const char* caption) {
    QTreeWidgetItem* row = Row(caption);
    ASSERT_NE(row, nullptr) << caption;
    List().scrollToItem(row);
    QApplication::processEvents();
    const QRect r = List().visualItemRect(row);
    const int x = List().header()->sectionPosition(1) + List().header()->sectionSize(1) / 2 -
                  List().horizontalScrollBar()->value();
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
    QApplication::processEvents();
  }
  // Keys as a person types them, each to whatever holds the focus then.
  void Type(const QString& text) {
    for (QChar c : text) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClicks(focus, QString(c));
      QApplication::processEvents();
    }
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
  }

  // Opens the Decision Properties dialog on the decision with a double click
  // on its square, runs act in it and closes it with Cancel when act left it
  // open; false when the dialog never showed.
  bool InDialog(const std::shared_ptr<CmDecisionItem>& d, const std::function<void(frmDecisionProperties&)>& act) {
    Select(d);
    QWidget* board = forms_qt::WidgetOf(canvas->Board());
    const QPoint square = board ? TealSquare(board) : QPoint();
    if (square.isNull()) return false;
    bool shown = false;
    WhenFormShown<frmDecisionProperties>(
        [&](frmDecisionProperties& dialog) {
          act(dialog);
          if (QWidget* w = forms_qt::WidgetOf(dialog); w && w->isVisible()) ClickWidget(*dialog.cmdCancel);
        },
        shown);
    DoubleClickSquare(board, square);
    QApplication::processEvents();
    return shown;
  }

  std::string path;
  CvDecisionTree* canvas = nullptr;
  CvProperties* properties = nullptr;
  std::shared_ptr<CmDecisionItem> start, b;
};

TEST_F(ProgramPropertiesQtTest, TypingAfterAClickOnAValueReplacesItInThatRow) {
  Open("typing.pwv");
  start->setCaption("Pick");
  start->setPicture("photo");
  Select(nullptr);
  Select(start);
  // A pane too low for the rows, as docked under the other panes: the list
  // scrolls and its columns are wider than what it shows.
  properties->Window().setClientSize(properties->Window().ScaleWidth(), 2400);
  QApplication::processEvents();
  ASSERT_TRUE(properties->Window().PropListScrollBar());
  struct Case {
    const char* row;
    const char* typed;
  } cases[] = {{"Control Name", "AgeGroup"},
               {"Control Caption", "Choose one"},
               {"Control Caption", "Round N"},
               {"Picture", "logo"},
               {"Help ID", "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " <- " + c.typed);

    ClickValue(c.row);
    ASSERT_TRUE(Editor()->isVisible());
    Type(c.typed);
    EXPECT_EQ(List().currentItem(), Row(c.row)) << "the keys leave the selection on the row";
    EXPECT_EQ(List().horizontalScrollBar()->value(), 0) << "the grid does not scroll sideways";
    EXPECT_EQ(Typed(), c.typed);
    Key(Qt::Key_Return);
    EXPECT_EQ(Shown(c.row), c.typed);
    EXPECT_FALSE(Editor()->isVisible());
  }
  EXPECT_EQ(start->strID(), "AgeGroup");
  EXPECT_EQ(start->Caption(), "Round N");
  EXPECT_EQ(start->rvqHelpID(), 12);
  EXPECT_EQ(start->Picture(), "logo");
  EXPECT_EQ(Shown("ID"), "1") << "no key went to another row";
  EXPECT_EQ(gApp->Log().Value(), "");
}

// A narrow pane whose grid shows part of its value column: a click on the
// value of the row that is already current, then the keys a moment later as a
// person types them (Qt scrolls the list to a clicked cell a moment after the
// press), and the same after a trip to Options and Actions and back.
TEST_F(ProgramPropertiesQtTest, TypingIntoTheCurrentRowOfANarrowGridKeepsEveryLetter) {
  Open("current.pwv");
  start->setCaption("Old");
  Select(nullptr);
  Select(start);
  properties->Window().setClientSize(properties->Window().ScaleWidth(), 2400);
  QApplication::processEvents();
  ASSERT_TRUE(properties->Window().PropListScrollBar());
  QScrollBar* across = List().horizontalScrollBar();
  ASSERT_GT(across->maximum(), 0) << "the columns are wider than the grid shows";
  const auto typeAfterAClick = [&](const char* caption, const QString& text) {
    QTreeWidgetItem* row = Row(caption);
    ASSERT_NE(row, nullptr);
    // Near the right edge of what shows of the value column.
    const QRect r = List().visualItemRect(row);
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, QPoint(List().viewport()->width() - 4, r.center().y()));
    QApplication::processEvents();
    ASSERT_TRUE(Editor()->isVisible());
    const int before = across->value();
    (void)QTest::qWaitFor([&] { return across->value() != before; }, QApplication::doubleClickInterval() + 400);
    Type(text);
  };
  const auto editorInsideTheGrid = [&] {
    const QRect grid(List().mapTo(List().window(), QPoint(0, 0)), List().size());
    const QRect box(Editor()->mapTo(List().window(), QPoint(0, 0)), Editor()->size());
    return grid.contains(box.topLeft()) && box.left() >= grid.left() + grid.width() / 3;
  };

  ClickValue("Control Caption");  // the row becomes current
  Key(Qt::Key_Return);
  typeAfterAClick("Control Caption", "Begin electric");
  EXPECT_EQ(across->value(), 0) << "the grid does not scroll sideways";
  EXPECT_TRUE(editorInsideTheGrid()) << "the box opens over the value column";
  EXPECT_EQ(Typed(), "Begin electric");
  Key(Qt::Key_Return);
  EXPECT_EQ(start->Caption(), "Begin electric");
  EXPECT_EQ(Shown("Control Caption"), "Begin electric");

  // Options and Actions, then General again: the value of the current row.
  auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*properties->Window().TabStrip1));
  ASSERT_NE(tabs, nullptr);
  ClickValue("Control Name");
  for (int tab : {2, 0}) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    QApplication::processEvents();
  }
  ASSERT_TRUE(List().isVisible());
  typeAfterAClick("Control Name", "Leaf499");
  EXPECT_TRUE(editorInsideTheGrid());
  EXPECT_EQ(Typed(), "Leaf499");
  Key(Qt::Key_Return);
  EXPECT_EQ(start->strID(), "Leaf499");
  EXPECT_EQ(Shown("Control Name"), "Leaf499");

  // The saved design holds both.
  ClickButton("barStandard", "104");
  const std::string saved = SavedDesign(path);
  EXPECT_NE(saved.find("Leaf499"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Begin electric"), std::string::npos) << saved;
  EXPECT_EQ(gApp->Log().Value(), "");

  // A second run, the pane put back by the layout the first one left: a
  // click on another row's value, then the keys.
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  forms::CommandBars& bars = View().ActiveBar();
  ASSERT_TRUE(forms_qt::MirrorOfBars(bars)->DockOf(bars.Bands("barProperties"))->isVisible());
  properties = dynamic_cast<CvProperties*>(&View().Properties());
  start = gApp->Decisions()->Item(Variant("Leaf499"));
  ASSERT_NE(start, nullptr);
  Select(start);
  ASSERT_TRUE(List().isVisible());
  ClickValue("Control Caption");
  ASSERT_TRUE(Editor()->isVisible());
  Type("Second run");
  EXPECT_EQ(Typed(), "Second run");
  Key(Qt::Key_Return);
  EXPECT_EQ(start->Caption(), "Second run");
}

TEST_F(ProgramPropertiesQtTest, CtrlASelectsTheValueSoThatTypingReplacesIt) {
  Open("select.pwv");
  start->setCaption("Old text");
  Select(nullptr);
  Select(start);
  ClickValue("Control Caption");
  ASSERT_TRUE(Editor()->isVisible());
  Key(Qt::Key_End);
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Line()->selectedText().toStdString(), "Old text");
  Type("New");
  Key(Qt::Key_Return);
  EXPECT_EQ(start->Caption(), "New");
  EXPECT_EQ(Shown("Control Caption"), "New");
}

TEST_F(ProgramPropertiesQtTest, UndoOfAValueClosesTheEditBoxAndRedoShowsTheNewValueEverywhere) {
  Open("undo.pwv");
  ASSERT_EQ(start->intControl(), ctlCheck);  // whose example reads its caption back
  start->setCaption("Old caption");
  auto& preview = dynamic_cast<CvCtlPreview&>(View().CtlPreview());
  if (!preview.Visible()) ClickMenuTool("&View", "mnuView", "314");
  ASSERT_TRUE(preview.Visible());
  Select(nullptr);
  Select(start);
  const auto previewed = [&] {
    auto control = ControlOfDecision(*preview.Pane().ControlPort1, start->intID());
    return control ? automation::CStr(control->Get("Caption", Variant(int16_t(0)))) : std::string("<none>");
  };
  ASSERT_EQ(previewed(), "Old caption");
  ClickValue("Control Caption");
  Type("New caption");
  Key(Qt::Key_Return);
  ASSERT_EQ(start->Caption(), "New caption");
  EXPECT_EQ(previewed(), "New caption");

  // Undo with the edit box open on the row: the box closes, its text unwritten.
  ClickValue("Control Caption");
  ASSERT_TRUE(Editor()->isVisible());
  ClickButton("barStandard", "201");
  EXPECT_EQ(start->Caption(), "Old caption");
  EXPECT_EQ(Shown("Control Caption"), "Old caption");
  EXPECT_FALSE(Editor()->isVisible()) << "Undo closes the edit box";
  EXPECT_EQ(previewed(), "Old caption");

  ClickButton("barStandard", "202");
  EXPECT_EQ(start->Caption(), "New caption");
  EXPECT_EQ(Shown("Control Caption"), "New caption");
  EXPECT_EQ(previewed(), "New caption");
  // The row opens on the value it shows.
  ClickValue("Control Caption");
  EXPECT_EQ(Typed(), "New caption");
}

TEST_F(ProgramPropertiesQtTest, RenamingInControlNameRewritesEveryReferenceAndRedrawsTheLabelAtOnce) {
  Open("rename.pwv");
  b->setOptsAndActs(std::make_shared<automation::Collection>());
  b->OptsAndActs()->Add(Variant("^Back"));
  b->OptsAndActs()->Add(Variant("!GO Start"));
  b->OptsAndActs()->Add(Variant("!IF [[Start]] = 1"));
  b->OptsAndActs()->Add(Variant("!ENDIF"));
  b->setHeading("You chose [[Start]]");
  canvas->DrawLink(Variant("B"), Variant("Start"));
  const auto children = [&] {
    std::vector<int32_t> ids;
    for (int32_t id : canvas->Board().Entities()->Item(Variant(std::to_string(b->intID())))->GetLinkChildren())
      if (id) ids.push_back(id);
    return ids;
  };
  ASSERT_EQ(children(), std::vector<int32_t>{start->intID()});
  const auto label = [&] { return canvas->Board().Entities()->Item(Variant(std::to_string(start->intID())))->Label(); };
  QWidget* board = forms_qt::WidgetOf(canvas->Board());
  ASSERT_NE(board, nullptr);
  const QImage before = board->grab().toImage();

  ClickValue("Control Name");
  Type("Begin");
  Key(Qt::Key_Return);
  ASSERT_EQ(start->strID(), "Begin");
  EXPECT_EQ(Lines(b->OptsAndActs()), (std::vector<std::string>{"^Back", "!GO Begin", "!IF [[Begin]] = 1", "!ENDIF"}));
  EXPECT_EQ(b->Heading(), "You chose [[Begin]]");
  EXPECT_EQ(label(), "Begin");
  // The canvas shows the new label without waiting for a click there.
  const QImage shown = board->grab().toImage();
  canvas->Board().Refresh();
  QApplication::processEvents();
  EXPECT_TRUE(shown != before);
  EXPECT_TRUE(shown == board->grab().toImage()) << "what shows is the drawing of the renamed tree";

  // Undo and Redo take the references along.
  ClickButton("barStandard", "201");
  EXPECT_EQ(start->strID(), "Start");
  EXPECT_EQ(Lines(b->OptsAndActs()), (std::vector<std::string>{"^Back", "!GO Start", "!IF [[Start]] = 1", "!ENDIF"}));
  EXPECT_EQ(label(), "Start");
  ClickButton("barStandard", "202");
  EXPECT_EQ(start->strID(), "Begin");
  EXPECT_EQ(Lines(b->OptsAndActs()), (std::vector<std::string>{"^Back", "!GO Begin", "!IF [[Begin]] = 1", "!ENDIF"}));
  EXPECT_EQ(label(), "Begin");
  EXPECT_EQ(Shown("Control Name"), "Begin");

  // OK in B's dialog keeps the link.
  ASSERT_TRUE(InDialog(b, [&](frmDecisionProperties& d) { ClickWidget(*d.cmdOK); }));
  EXPECT_EQ(Lines(b->OptsAndActs()), (std::vector<std::string>{"^Back", "!GO Begin", "!IF [[Begin]] = 1", "!ENDIF"}));
  EXPECT_EQ(children(), std::vector<int32_t>{start->intID()});
  EXPECT_EQ(gApp->Log().Value(), "");

  // The saved design holds the new name in B's line.
  ClickButton("barStandard", "104");
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), path));
  auto reopened = gApp->Decisions()->Item(Variant("B"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Lines(reopened->OptsAndActs()),
            (std::vector<std::string>{"^Back", "!GO Begin", "!IF [[Begin]] = 1", "!ENDIF"}));
  EXPECT_NE(gApp->Decisions()->Item(Variant("Begin")), nullptr);
}

// The lines of a number decision as the Control Wizard writes them, with an
// option that repeats the decision's range: saved, read again in a second
// run, shown in the properties window's Options and Actions tree.
TEST_F(ProgramPropertiesQtTest, ANumberOptionThatRepeatsTheRangeKeepsItsHelpAndActionsOverSaveAndReopen) {
  Open("range.pwv");
  const std::vector<std::string> lines{"^18-99", "?Applicants must be at least 18.", "!IF [[B]] > 1", "!GO B",
                                       "!ENDIF", "^100-120", "!GO B"};
  start->setIntControl(ctlNumBox);
  start->setMin("18");
  start->setMax("99");
  auto col = std::make_shared<automation::Collection>();
  for (const auto& line : lines) col->Add(Variant(line));
  start->setOptsAndActs(col);
  // A caption given in its Decision Properties dialog, then Undo and Redo of
  // that step, each of which goes through the decision's record.
  ASSERT_TRUE(InDialog(start, [&](frmDecisionProperties& d) {
    ClickTab(*d.tabProperties, "control");
    TypeInto(*d.txtCaption, "How old are you?");
    ClickWidget(*d.cmdOK);
  }));
  EXPECT_EQ(start->Caption(), "How old are you?");
  EXPECT_EQ(Lines(start->OptsAndActs()), lines);
  ClickButton("barStandard", "201");
  EXPECT_EQ(start->Caption(), "");
  EXPECT_EQ(Lines(start->OptsAndActs()), lines);
  ClickButton("barStandard", "202");
  EXPECT_EQ(start->Caption(), "How old are you?");
  EXPECT_EQ(Lines(start->OptsAndActs()), lines);
  ClickButton("barStandard", "104");
  EXPECT_EQ(Lines(start->OptsAndActs()), lines) << "the save leaves the decision as it was";
  const std::string saved = SavedDesign(path);
  std::string stored = "<PROP N=\"OPTSANDACTSCOUNT\" T=\"3\"><V>7</V></PROP>";
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (size_t gt = line.find('>'); gt != std::string::npos) line.replace(gt, 1, "&gt;");
    stored += "<PROP N=\"OPTSANDACTS" + std::to_string(i + 1) + "\" T=\"8\"><V>" + line + "</V></PROP>";
  }
  EXPECT_NE(saved.find(stored), std::string::npos) << saved;
  ASSERT_TRUE(ExitProgram());

  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  start = gApp->Decisions()->Item(Variant("Start"));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Min(), "18");
  EXPECT_EQ(start->Max(), "99");
  EXPECT_EQ(Lines(start->OptsAndActs()), lines);
  properties = dynamic_cast<CvProperties*>(&View().Properties());
  forms::CommandBars& bars = View().ActiveBar();
  if (!forms_qt::MirrorOfBars(bars)->DockOf(bars.Bands("barProperties"))->isVisible())
    ClickMenuTool("&View", "mnuView", "306");
  Select(start);
  auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*properties->Window().TabStrip1));
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  QApplication::processEvents();
  auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*properties->Window().tvwOptions));
  ASSERT_TRUE(tree && tree->isVisible());
  // Each row with its depth, the help and the IF block under their option.
  std::vector<std::string> shown;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
    shown.push_back(std::string(size_t(depth), '>') + item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
  std::string all;
  for (const auto& row : shown) all += row + "\n";
  const auto option = std::find_if(shown.begin(), shown.end(), [](const std::string& r) {
    return r.find("18-99") != std::string::npos;
  });
  ASSERT_NE(option, shown.end()) << all;
  const std::string under(size_t(std::count(option->begin(), option->end(), '>') + 1), '>');
  for (const char* child : {"Applicants must be at least 18.", "IF [[B]] > 1"}) {
    auto it = std::find_if(option + 1, shown.end(),
                           [&](const std::string& r) { return r.find(child) != std::string::npos; });
    ASSERT_NE(it, shown.end()) << child << "\n" << all;
    EXPECT_EQ(it->substr(0, under.size()), under) << child << " stands under the option\n" << all;
  }
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The font and colour dialogs answered as a person does: OK on the font and
// the colour given.
class FormatDialogs : public forms::DialogService {
 public:
  FormatDialogs() : before_(forms::CurrentDialogService()) {}
  ~FormatDialogs() override = default;
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest&) override { return {}; }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest& r) override {
    asked.push_back("color " + std::to_string(r.color));
    return {true, color, r.customColors};
  }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest& r) override {
    asked.push_back("font " + r.font.name + " " + std::to_string(r.pointSize));
    forms::FontDialogAnswer a;
    a.ok = true;
    a.font.name = face;
    a.pointSize = pointSize;
    return a;
  }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }
  std::shared_ptr<forms::DialogService> before_;
  std::vector<std::string> asked;
  uint32_t color = 0;
  std::string face;
  int32_t pointSize = 0;
};

// The page header written with the Format tools clicked on the toolbar: each
// tool changes the text selected or typed next, and the keys stay with the
// editor throughout.
TEST_F(ProgramPropertiesQtTest, ThePageHeaderToolsFormatTheTextAndLeaveTheCaretInTheEditor) {
  Open("header.pwv");
  auto dialogs = std::make_shared<FormatDialogs>();
  forms::SetDialogService(dialogs);
  struct Restore {
    std::shared_ptr<forms::DialogService> before;
    ~Restore() { forms::SetDialogService(before); }
  } restore{dialogs->before_};
  auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*properties->Window().TabStrip1));
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QApplication::processEvents();
  forms::RichTextBox& box = properties->RTFObject();
  auto* editor = qobject_cast<QTextEdit*>(forms_qt::WidgetOf(box));
  ASSERT_TRUE(editor && editor->isVisible());
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  QApplication::processEvents();
  const auto tool = [&](const char* key) {
    ClickButton("barFormat", key);
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the caret stays in the editor after tool " << key;
  };
  const auto selectBack = [&](int n) {
    for (int i = 0; i < n; ++i) Key(Qt::Key_Left, Qt::ShiftModifier);
  };

  Type("Welcome. ");
  tool("504");  // Bold on
  Type("Please enter");
  tool("504");  // Bold off
  Type(" your details.");
  EXPECT_EQ(box.Text(), "Welcome. Please enter your details.");

  // The last word red, in a face and size of its own.
  selectBack(8);
  ASSERT_EQ(box.SelText(), "details.");
  dialogs->color = 0x0000FF;  // red
  tool("507");
  dialogs->face = "DejaVu Serif";
  dialogs->pointSize = 140;
  tool("502");
  EXPECT_EQ(box.SelColor(), 0x0000FF);
  EXPECT_EQ(box.SelFontName(), "DejaVu Serif");
  EXPECT_FLOAT_EQ(box.SelFontSize(), 14);
  dialogs->pointSize = 180;
  tool("503");
  EXPECT_FLOAT_EQ(box.SelFontSize(), 18);
  // The next line centred, with a bullet, typed after the tools.
  Key(Qt::Key_End);
  Key(Qt::Key_Return);
  tool("510");
  tool("512");
  Type("Thank you");
  EXPECT_EQ(box.Text(), std::string("Welcome. Please enter your details.\r\n") + forms::RichTextBox::kBulletMark +
                            "Thank you");

  // What the editor shows.
  QTextDocument* doc = editor->document();
  const auto formatAt = [&](const QString& text) {
    QTextCursor at = doc->find(text);
    EXPECT_FALSE(at.isNull()) << text.toStdString();
    return at.charFormat();
  };
  EXPECT_EQ(formatAt("Please").fontWeight(), QFont::Bold);
  EXPECT_NE(formatAt("your").fontWeight(), QFont::Bold);
  EXPECT_NE(formatAt("Welcome").fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt("details").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(formatAt("details").fontFamilies().toStringList(), QStringList{"DejaVu Serif"});
  EXPECT_DOUBLE_EQ(formatAt("details").fontPointSize(), 18);
  EXPECT_EQ(doc->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(doc->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_TRUE(doc->findBlockByNumber(1).text().startsWith(QString::fromUtf8(forms::RichTextBox::kBulletMark)))
      << doc->findBlockByNumber(1).text().toStdString();
  EXPECT_EQ(dialogs->asked.size(), 3u);

  // Back on General the header is stored: its bold words tagged, its bullet kept.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  QApplication::processEvents();
  EXPECT_EQ(start->Heading(), std::string("Welcome. <B>Please enter</B> your details.\n") +
                                  forms::RichTextBox::kBulletMark + "Thank you");
  ClickButton("barStandard", "104");
  EXPECT_NE(SavedDesign(path).find("Welcome. &lt;B&gt;Please enter&lt;/B&gt; your details."), std::string::npos)
      << SavedDesign(path);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The option captions of the dialog's example control, in its order.
std::vector<std::string> ExampleOptions(frmDecisionProperties& dialog) {
  std::vector<std::string> texts;
  if (!dialog.cpExPort->mcolCtl || dialog.cpExPort->mcolCtl->Count() == 0) return texts;
  auto control = automation::ObjectAs<forms::UserControl>(dialog.cpExPort->mcolCtl->Item(Variant(int32_t(1))));
  if (!control) return texts;
  const int16_t count = automation::CInt(control->Get("ArrayCount"));
  for (int16_t i = 0; i < count; ++i) texts.push_back(automation::CStr(control->Get("Caption", Variant(i))));
  return texts;
}

TEST_F(ProgramPropertiesQtTest, TheDialogsExampleFollowsTheOptionBuilderAndTheMoveButtons) {
  Open("example.pwv");
  bool builderShown = false;
  std::vector<std::string> built, moved;
  ASSERT_TRUE(InDialog(start, [&](frmDecisionProperties& dialog) {
    ClickWidget(*dialog.SSRibbon1[0]);  // Radio
    auto* tabs = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*dialog.tabProperties));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QApplication::processEvents();
    WhenFormShown<frmOptionBuilder>(
        [&](frmOptionBuilder& builder) {
          for (const char* option : {"Tea", "Coffee"}) {
            QWidget* name = forms_qt::WidgetOf(*builder.txtNewOption);
            if (!name) break;
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, option);
            ClickWidget(*builder.cmdAdd);
          }
          ClickWidget(*builder.cmdOK);
        },
        builderShown);
    ClickWidget(*dialog.cmdOptionBuilder);
    QApplication::processEvents();
    built = ExampleOptions(dialog);
    // On the Options page: Coffee selected in the tree, then Up.
    auto* pages = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*dialog.tabOptions));
    ASSERT_NE(pages, nullptr);
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(1).center());
    QApplication::processEvents();
    auto* tree = qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(*dialog.tvwOptions));
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QApplication::processEvents();
    auto found = tree->findItems("Coffee", Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
    QApplication::processEvents();
    ClickWidget(*dialog.cmdUp);
    moved = ExampleOptions(dialog);
  }));
  ASSERT_TRUE(builderShown);
  EXPECT_EQ(built, (std::vector<std::string>{"Tea", "Coffee"}));
  EXPECT_EQ(moved, (std::vector<std::string>{"Coffee", "Tea"}));
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramPropertiesQtTest, TheDialogsExampleOfANumberWithActionsBuildsWithoutErrors) {
  Open("numbers.pwv");
  auto lines = std::make_shared<automation::Collection>();
  for (const char* line : {"^1-5", "!GO B", "?Small ones", "^6-10", "!IF [[B]] > 1", "!GO B", "!ENDIF"})
    lines->Add(Variant(line));
  for (int16_t type : {ctlNumBox, ctlRealNumBox, ctlNumSlide}) {
    SCOPED_TRACE(type);
    start->setIntControl(type);
    start->setMin("1");
    start->setMax("10");
    start->setOptsAndActs(lines);
    bool example = false;
    ASSERT_TRUE(InDialog(start, [&](frmDecisionProperties& d) {
      ClickWidget(*d.cmdRefresh);
      example = d.cpExPort->mcolCtl && d.cpExPort->mcolCtl->Count() == 1;
    }));
    EXPECT_TRUE(example);
    EXPECT_EQ(gApp->Log().Value(), "");
  }
}

}  // namespace
}  // namespace designer
