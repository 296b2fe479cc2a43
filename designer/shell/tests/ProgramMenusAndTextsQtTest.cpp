// What an author reads and meets in the real program's menus and windows:
// a command offered in two menus has one state, the selector grid's columns
// are widened by their header borders, and no text names the Windows
// platform or carries a misspelling.
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

#include <fstream>
#include <regex>

#include "TestRunFixture.h"
#include "compile/frmFileType.h"
#include "compile/frmRVQCompile.h"
#include "decisiondialogs/frmList.h"
#include "document/frmOpenFile.h"
#include "document/frmPrintSettings.h"
#include "pictures/frmPicPreview.h"
#include "selectors/frmCLType.h"

namespace designer {
namespace {

using ProgramMenusQtTest = ProgramQtTest;

// A blue PNG of 30 x 40 pixels, Logo.png in the folder, for the file dialog
// of an import to answer with.
std::string LogoFile(const std::filesystem::path& dir) {
  const std::string png = (dir / "Logo.png").string();
  QImage logo(30, 40, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  EXPECT_TRUE(logo.save(QString::fromStdString(png)));
  return png;
}

// Answers the next list of pictures or selectors with OK, on what it offers.
void AnswerListWithOK(bool& shown) {
  WhenFormShown<frmList>([](frmList& list) { ClickWidget(*list.cmdOK); }, shown);
}

// File › Export offers Export Picture and Export Solution Set Selector as
// the Project menu does: enabled once the design holds a picture and a
// selector, and each writes its file.
TEST_F(ProgramMenusQtTest, TheFileMenusExportCommandsHaveTheStateOfTheProjectMenusAndWork) {
  ASSERT_TRUE(Main(Run(), MakeDesign("laptops.pwv", "laptops", {{"Laptops", "NAME,PRICE\r\nAtlas,900\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  // A picture imported with File › Import › Import Picture...
  {
    ScriptedSaves opens({LogoFile(dir)});
    ClickSubmenuTool("&File", "mnuFile", "120", "mnuImport", "1304");
  }
  ASSERT_EQ(View().Project().PicturesCount(), 1);

  const std::string picture = (dir / "Logo.jpg").string(), selector = (dir / "Laptops.csv").string();
  {
    ScriptedSaves saves({picture});
    bool listed = false;
    AnswerListWithOK(listed);
    ClickSubmenuTool("&File", "mnuFile", "130", "mnuExport", "1307");
    EXPECT_TRUE(listed);
    ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  }
  EXPECT_TRUE(std::filesystem::exists(picture));
  {
    ScriptedSaves saves({selector});
    bool listed = false;
    AnswerListWithOK(listed);
    ClickSubmenuTool("&File", "mnuFile", "130", "mnuExport", "914");
    ASSERT_EQ(saves.dialogs->asked.size(), 1u);
  }
  ASSERT_TRUE(std::filesystem::exists(selector));
  std::ifstream csv(selector, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("Atlas,900"), std::string::npos) << written;

  // The same commands in the Project menu show the same state.
  forms::CommandBars& bars = View().ActiveBar();
  for (const char* key : {"1307", "914"}) {
    QAction* project = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("mnuProject").Tools().Item(key));
    QAction* file = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("mnuExport").Tools().Item(key));
    ASSERT_TRUE(project && file);
    EXPECT_TRUE(project->isEnabled() && file->isEnabled()) << key;
  }
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The pointer moved over the widget with no button held.
void Hover(QWidget* on, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(on, &move);
  QApplication::processEvents();
}

// A person's drag with the left button held, on the widget, from one point
// to another.
void DragWith(QWidget* on, QPoint from, QPoint to) {
  Hover(on, from);
  QTest::mousePress(on, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = from + (to - from) * step / 4;
    QMouseEvent move(QEvent::MouseMove, QPointF(at), on->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(on, &move);
    QApplication::processEvents();
  }
  QTest::mouseRelease(on, Qt::LeftButton, {}, to);
  QApplication::processEvents();
}

using SelectorGridQtTest = TestRunQtTest;

// The selector grid's columns widen by a drag of their header border and
// fit their widest name by a double click there; neither selects a column
// nor opens the rename of the property.
TEST_F(SelectorGridQtTest, ASelectorGridColumnIsWidenedByItsHeaderBorderAndFittedByADoubleClick) {
  const std::string longName = "Ölbrand Atlas Pro 16 Ultra Edition";
  Open(MakeDesign("widths.pwv", "widths", {{"Laptops", "NAME,PRICE\r\n" + longName + ",900\r\nMini,300\r\n"}}));
  CvCriteriaList* editor = OpenSelectorEditor(View(), "Laptops");
  ASSERT_NE(editor, nullptr);
  auto* grid = qobject_cast<QTableView*>(forms_qt::WidgetOf(editor->Grid()));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  QHeaderView* header = grid->horizontalHeader();
  QWidget* bar = header->viewport();
  ASSERT_TRUE(QTest::qWaitFor([&] { return header->count() >= 2; }, 2000));
  const auto border = [&](int column) {
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
  };
  forms::FlexGrid& model = editor->Grid();
  const int before = grid->columnWidth(0);
  const int32_t row = model.Row(), rowSel = model.RowSel(), col = model.Col(), colSel = model.ColSel();

  // Over the border the pointer shows a resize; a drag of 80 px widens.
  Hover(bar, border(0));
  EXPECT_EQ(bar->cursor().shape(), Qt::SplitHCursor);
  DragWith(bar, border(0), border(0) + QPoint(80, 0));
  EXPECT_NEAR(grid->columnWidth(0), before + 80, 2);
  EXPECT_NEAR(model.ColWidth(0), float((before + 80) * forms::kTwipsPerPixel), 2 * forms::kTwipsPerPixel);
  EXPECT_EQ(std::make_tuple(model.Row(), model.RowSel(), model.Col(), model.ColSel()),
            std::make_tuple(row, rowSel, col, colSel))
      << "a drag of the border selects nothing";
  Hover(bar, QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
  EXPECT_NE(bar->cursor().shape(), Qt::SplitHCursor);

  // A double click on the border fits the longest name, whole.
  std::vector<std::string> asked;
  forms::SetInputBoxHook([&](const forms::InputBoxRequest& r) {
    asked.push_back(r.prompt);
    return forms::InputBoxAnswer{};
  });
  const QPoint at = border(0);
  QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, at);
  QApplication::processEvents();
  forms::SetInputBoxHook({});
  const int fitted = grid->columnWidth(0);
  const int text = grid->fontMetrics().horizontalAdvance(QString::fromStdString(longName));
  EXPECT_GE(fitted, text + 5) << "the name shows whole, inside the cell's margins";
  EXPECT_LE(fitted, text + 30) << "and no wider than it needs";
  EXPECT_TRUE(asked.empty()) << "the border's double click renames no property: " << asked.front();
  // Elsewhere on the header the double click still renames the property.
  const QPoint name(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
  forms::SetInputBoxHook([&](const forms::InputBoxRequest& r) {
    asked.push_back(r.prompt);
    return forms::InputBoxAnswer{};
  });
  QTest::mouseClick(bar, Qt::LeftButton, {}, name);
  QTest::mouseDClick(bar, Qt::LeftButton, {}, name);
  QApplication::processEvents();
  forms::SetInputBoxHook({});
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(model.TextMatrix(0, 0), "NAME");
  EXPECT_EQ(Reports(), "");
}

// ---- texts ----

// Why a text that a user reads is wrong: it names the Windows platform (the
// program's own windows may be named), or it holds a misspelling met
// before; "" when it is right.
std::string Fault(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  static const std::regex platform(R"(\bWindows\b|\bWindow Desktop|^Drive:)");
  // The program's windows, and the Windows-1252 text encoding name.
  static const std::regex ownWindows(R"(^(Windows|Debug Windows)$)");
  if (std::regex_search(text, platform) && !std::regex_match(text, ownWindows)) return "names Windows";
  static const std::regex misspelt(
      R"(Mutli|minimumm|Pathwiise|\bany all\b|\ban Pathwise|occured|decison|characer|\bThe Pathwise (can|did|is)\b)");
  if (std::smatch m; std::regex_search(text, m, misspelt)) return "misspelt: " + m.str();
  return "";
}

TEST(TextFaults, TheRuleFindsWhatItIsMeantTo) {
  const std::pair<const char*, bool> cases[] = {
      {"Make Pathwise File for Windows...", true},    {"Windows Desktop Component Settings...", true},
      {"Stretch image to fit the Window Desktop Component", true}, {"Help Context ID (Windows Only)", true},
      {"Drive:", true},  {"MutliList", true}, {"a minimumm or", true}, {"make an Pathwise file", true},
      {"The Pathwise can run", true}, {"lose any all changes", true},
      {"&Window", false}, {"&Log Window", false}, {"Windows", false}, {"Debug Windows", false},
      {"Make Pathwise File for the Desktop...", false}, {"The Pathwise file x", false}};
  for (const auto& [text, faulty] : cases) EXPECT_EQ(!Fault(text).empty(), faulty) << text;
}

// Every text the program can show from its string table, and every line of
// its built-in wizards' pages.
TEST(TextFaults, NoStringOfTheProgramOrPageOfItsWizardsNamesWindowsOrIsMisspelt) {
  for (const auto& [id, text] : resources::ParseStringTable(resources::EmbeddedStringTable()))
    EXPECT_EQ(Fault(text), "") << id << ": " << text;
  for (const char* wizard : {"GettingStarted", "DecisionBuilder", "ActionBuilder"}) {
    std::ifstream rules(std::filesystem::path(PW_WIZARD_SOURCES) / wizard / "Rules.txt");
    ASSERT_TRUE(rules) << wizard;
    for (std::string line; std::getline(rules, line);) EXPECT_EQ(Fault(line), "") << wizard << ": " << line;
  }
}

// The texts a window shows: its title, and the captions, entries, tabs and
// tips of the widgets on it.
std::vector<std::string> ShownTexts(QWidget* window) {
  std::vector<std::string> texts = {window->windowTitle().toStdString()};
  const auto add = [&](const QString& t) {
    if (!t.isEmpty()) texts.push_back(t.toStdString());
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    add(w->toolTip());
    if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) add(c->itemText(i));
    if (auto* t = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
  }
  return texts;
}

// The captions and tips of a menu's entries, its submenus' too.
void MenuTexts(QMenu* menu, std::vector<std::string>& texts) {
  for (QAction* a : menu->actions()) {
    texts.push_back(a->text().toStdString());
    if (!a->toolTip().isEmpty()) texts.push_back(a->toolTip().toStdString());
    if (a->menu() && a->menu() != menu) MenuTexts(a->menu(), texts);
  }
}

// Every menu and toolbar of the main window, and the dialogs that named the
// platform, as they show: no text names Windows or is misspelt.
TEST_F(ProgramMenusQtTest, NoMenuOrDialogShowsATextThatNamesWindowsOrIsMisspelt) {
  StartOn(2);
  ASSERT_TRUE(Canvas().EditorLoaded());
  std::vector<std::pair<std::string, std::string>> shown;  // where, text
  const auto keep = [&](const std::string& where, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) shown.emplace_back(where, t);
  };
  std::vector<std::string> menus;
  for (QAction* a : Window()->menuBar()->actions()) {
    menus.push_back(a->text().toStdString());
    if (a->menu()) MenuTexts(a->menu(), menus);
  }
  keep("menus", menus);
  for (QToolBar* bar : Window()->findChildren<QToolBar*>()) keep("toolbar", ShownTexts(bar));
  EXPECT_NE(std::find(menus.begin(), menus.end(), "Make Pathwise File for the Desktop..."), menus.end());
  EXPECT_NE(std::find(menus.begin(), menus.end(), "Desktop Component Settings..."), menus.end());

  // Each dialog as a menu opens it: its texts kept, then Cancel or its close box.
  const auto dialog = [&]<class F>(std::type_identity<F>, const std::string& where, const std::function<void()>& open) {
    bool ran = false;
    WhenFormShown<F>(
        [&](F& f) {
          keep(where, ShownTexts(forms_qt::WidgetOf(f)));
          if (forms::Control* cancel = f.FindChild("cmdCancel")) ClickWidget(*cancel);
          else f.UserClose();
        },
        ran);
    open();
    EXPECT_TRUE(ran) << where;
  };
  dialog(std::type_identity<frmFileType>{}, "Convert File Type",
         [&] { ClickMenuTool("&Project", "mnuProject", "1323"); });
  dialog(std::type_identity<frmRVQCompile>{}, "Desktop Component Settings",
         [&] { ClickSubmenuTool("&Project", "mnuProject", "140", "mnuCompile", "1324"); });
  dialog(std::type_identity<frmCLType>{}, "Solution Set Selector Type",
         [&] { ClickMenuTool("&Project", "mnuProject", "901"); });
  dialog(std::type_identity<frmOpenFile>{}, "Open", [&] { ClickMenuTool("&File", "mnuFile", "102"); });
  dialog(std::type_identity<frmPrintSettings>{}, "Print", [&] { ClickMenuTool("&File", "mnuFile", "106"); });
  WithProperties([&](frmDecisionProperties& properties) {
    keep("Decision Properties", ShownTexts(forms_qt::WidgetOf(properties)));
    ClickWidget(*properties.cmdCancel);
  });
  EXPECT_EQ(View().Project().CriteriaListCount(), 0) << "the selector type was cancelled";

  std::set<std::string> where;
  for (const auto& [window, text] : shown) {
    where.insert(window);
    EXPECT_EQ(Fault(text), "") << window << ": " << text;
  }
  EXPECT_EQ(where.size(), 8u);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The picture viewer's Stretch box names the desktop runtime.
TEST_F(ProgramMenusQtTest, ThePictureViewersStretchBoxNamesTheDesktopComponent) {
  ASSERT_TRUE(Main(Run(), MakeDesign("pics.pwv", "pics")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  {
    ScriptedSaves opens({LogoFile(dir)});
    ClickMenuTool("&Project", "mnuProject", "1304");
  }
  bool listed = false;
  AnswerListWithOK(listed);
  ClickMenuTool("&Project", "mnuProject", "1305");
  ASSERT_TRUE(listed);
  std::vector<std::string> texts;
  for (forms::Form* f : forms::Form::LoadedForms())
    if (auto* viewer = dynamic_cast<frmPicPreview*>(f); viewer && forms_qt::WidgetOf(*viewer))
      texts = ShownTexts(forms_qt::WidgetOf(*viewer));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Stretch image to fit the Desktop Component"), texts.end());
  for (const std::string& t : texts) EXPECT_EQ(Fault(t), "") << t;
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
