// The wizards and the viewers of the program as an author meets them: the
// Control Wizard's number pages in a real runvale3, the tutorial's texts
// against the menus of the main window, the picture viewer, and the export
// commands started without a name.
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <regex>

#include "ControlWizardFixture.h"
#include "ProgramFixture.h"
#include "ledgro/CImagesIO.h"
#include "pictures/frmPicPreview.h"
#include "project/CvProject.h"
#include "selectors/CcCriteriaList.h"

namespace designer {
namespace {

// Suites of their own: a fixture class of another file may not share a suite's name.
class ProgramWizardsQtTest : public ProgramQtTest {};
class ControlWizardRangesQtTest : public ControlWizardQtTest {};
std::string Output(const std::string& command);

// An X display with a window manager, which gives a dialog its place in
// front of its owner.
bool WindowManaged() {
  return std::getenv("DISPLAY") && QGuiApplication::platformName() == "xcb" &&
         Output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
}

class ControlWizardImportQtTest : public ControlWizardQtTest {
 protected:
  // The wizard running on a new StringBox named Photo, at its pictures page.
  void ToThePicturesPage() {
    Open();
    ASSERT_TRUE(wizard->Running()) << Reports();
    ASSERT_NO_FATAL_FAILURE(NewControl("Photo", "StringBox"));
    for (auto [page, answer] : {std::pair{"TextDefaultValue", "none"}, std::pair{"Caption", "Your photo"}}) {
      ASSERT_EQ(PageOf(), page) << Reports();
      Answer(page, Variant(answer));
    }
    ASSERT_EQ(PageOf(), "PicturesList") << Reports();
  }
};

// A menu or tool caption as the author reads it: without its access key
// marker and its trailing dots.
std::string Plain(const QString& caption) {
  std::string text = QString(caption).remove('&').toStdString();
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The action of the menu (or of the menu bar) whose caption reads text.
QAction* Entry(const QList<QAction*>& actions, const std::string& text) {
  for (QAction* a : actions)
    if (Plain(a->text()) == text) return a;
  return nullptr;
}

// The texts of the pages of a wizard tree's rules: field 6 of each line.
std::vector<std::string> PageTexts(const std::string& rules) {
  std::ifstream in(rules);
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN", 0) == 0) continue;
    // Fields 1 to 5 hold no comma of their own; field 6 is quoted.
    size_t at = 0;
    for (int field = 1; field < 6 && at != std::string::npos; ++field) {
      if (at < line.size() && line[at] == '"') at = line.find('"', at + 1);
      at = line.find(',', at);
      if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos || at >= line.size()) continue;
    if (line[at] == '"') texts.push_back(line.substr(at + 1, line.find('"', at + 1) - at - 1));
  }
  return texts;
}

TEST_F(ProgramWizardsQtTest, TheTutorialsPagesNameMenusAndCommandsTheMainWindowHas) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const std::vector<std::string> pages = PageTexts(std::string(PW_WIZARD_SOURCES) + "/GettingStarted/Rules.txt");
  ASSERT_EQ(pages.size(), 7u);
  // A path of captions, Menu › Submenu › Command, each a run of capitalised words.
  const std::regex path(R"([A-Z]\w*(?: [A-Z]\w*)*(?: › [A-Z]\w*(?: [A-Z]\w*)*)+)");
  const std::regex menu(R"(the (\w+) menu)");
  int paths = 0;
  for (const std::string& text : pages) {
    for (auto m = std::sregex_iterator(text.begin(), text.end(), path); m != std::sregex_iterator(); ++m) {
      ++paths;
      std::vector<std::string> steps;
      const std::string found = m->str();
      for (size_t from = 0;;) {
        const size_t sep = found.find(" › ", from);
        steps.push_back(found.substr(from, sep - from));
        if (sep == std::string::npos) break;
        from = sep + std::string(" › ").size();
      }
      QList<QAction*> actions = Window()->menuBar()->actions();
      for (size_t k = 0; k < steps.size(); ++k) {
        QAction* entry = Entry(actions, steps[k]);
        ASSERT_NE(entry, nullptr) << "\"" << steps[k] << "\" of " << found << " in: " << text;
        if (k + 1 < steps.size()) {
          ASSERT_NE(entry->menu(), nullptr) << steps[k] << " opens no menu: " << found;
          actions = entry->menu()->actions();
        }
      }
    }
    // A menu named in running text is one of the menu bar's.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), menu); m != std::sregex_iterator(); ++m)
      EXPECT_NE(Entry(Window()->menuBar()->actions(), (*m)[1].str()), nullptr) << m->str() << " in: " << text;
  }
  EXPECT_GE(paths, 5) << "the steps say where their commands are";
  // The Action Wizard the options page sends the author to is the one of the
  // Help menu's wizards.
  forms::CommandBars& bars = View().ActiveBar();
  QAction* action = forms_qt::MirrorOfBars(bars)->ActionOf(bars.Bands("mnuWizards").Tools().Item("1400"));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(Plain(action->text()), "Action Wizard");
  EXPECT_EQ(gApp->Log().Value(), "");
}

// A design holding pictures of these names and sizes, each a filled PNG.
std::string MakePicturesDesign(const std::filesystem::path& dir,
                               const std::vector<std::tuple<std::string, int, int>>& pictures) {
  const std::string path = (dir / "pictures.pwv").string();
  auto storage = std::make_shared<ledgro::CLedgro>();
  EXPECT_TRUE(storage->NewFile());
  storage->setDocTitle("pictures");
  for (const auto& [name, width, height] : pictures) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    storage->CImagesIO()->Store(
        ledgro::PictureObject(structured::Picture(structured::Picture::Format::Png, png.toStdString())), name);
  }
  storage->SaveToPath(path);
  storage->setDirty(false);
  storage->CloseFile();
  return path;
}

TEST_F(ProgramWizardsQtTest, ThePictureViewerKeepsThePicturesAspectAndShowsItsTickBoxWhole) {
  ASSERT_TRUE(Main(Run(), MakePicturesDesign(dir, {{"Photo", 160, 120}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  bool ran = false;
  WhenFormShown<frmList>([](frmList& list) { ClickWidget(*list.cmdOK); }, ran);
  ClickMenuTool("&Project", "mnuProject", "1305");
  ASSERT_TRUE(ran);
  frmPicPreview* viewer = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (forms::Form* f : forms::Form::LoadedForms())
          if (auto* v = dynamic_cast<frmPicPreview*>(f); v && v->Caption() == "Photo") viewer = v;
        return viewer && forms_qt::WidgetOf(*viewer) && forms_qt::WidgetOf(*viewer)->isVisible();
      },
      3000));
  QApplication::processEvents();
  QWidget* window = forms_qt::WidgetOf(*viewer);
  forms_qt_testing::SaveGrab(window, "pwqdesigner_picture_viewer.png");
  auto* box = qobject_cast<QCheckBox*>(forms_qt::WidgetOf(*viewer->chkStretch));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
  // Stretched, the 160 x 120 picture is 4 wide to 3 high, within a pixel.
  QWidget* image = forms_qt::WidgetOf(*viewer->imgDisplay);
  ASSERT_NE(image, nullptr);
  EXPECT_LE(std::abs(image->width() * 3 - image->height() * 4), 4) << image->width() << " x " << image->height();
  EXPECT_GE(image->width(), 150);
  // The tick box and its whole caption lie inside the window.
  QWidget* parent = box->parentWidget();
  EXPECT_GE(box->x(), 0);
  EXPECT_LE(box->x() + box->width(), parent->width());
  EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
  // Unticked, the picture shows at its own size from the top-left corner.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  QApplication::processEvents();
  EXPECT_FALSE(box->isChecked());
  EXPECT_GE(image->width(), 160);
  EXPECT_EQ(gApp->Log().Value(), "");
}

// Export pressed at once, before any entry was clicked, exports the entry
// the list shows chosen: the first.
TEST_F(ProgramWizardsQtTest, ExportPictureWithNoEntryClickedExportsTheFirstPicture) {
  ASSERT_TRUE(Main(Run(), MakePicturesDesign(dir, {{"Alpha", 20, 10}, {"Beta", 10, 20}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const std::string target = (dir / "first.jpg").string();
  ScriptedSaves saves({target});
  std::vector<std::string> chosen;
  std::string first;
  bool ran = false;
  WhenFormShown<frmList>(
      [&](frmList& list) {
        first = list.List1->List(0);
        for (int32_t i = 0; i < list.List1->ListCount(); ++i)
          if (list.List1->Selected(i)) chosen.push_back(list.List1->List(i));
        ClickWidget(*list.cmdOK);
      },
      ran);
  ClickMenuTool("&Project", "mnuProject", "1307");
  ASSERT_TRUE(ran);
  EXPECT_EQ(chosen, std::vector<std::string>{first}) << "the list opens with its first entry chosen";
  ASSERT_EQ(saves.dialogs->asked.size(), 1u) << "Export asks where to write the picture";
  EXPECT_EQ(saves.dialogs->asked[0].fileName, first + ".jpg");
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramWizardsQtTest, ExportSelectorWithNoEntryClickedExportsTheFirstSelector) {
  ASSERT_TRUE(
      Main(Run(), MakeDesign("cars.pwv", "cars",
                             {{"Cars", "NAME,PRICE\r\nFiat,9000\r\n"}, {"Vans", "NAME,PRICE\r\nTransit,30000\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const std::string target = (dir / "first.csv").string();
  ScriptedSaves saves({target});
  std::string first;
  bool ran = false;
  WhenFormShown<frmList>(
      [&](frmList& list) {
        first = list.List1->List(0);
        ClickWidget(*list.cmdOK);
      },
      ran);
  ClickMenuTool("&Project", "mnuProject", "914");
  ASSERT_TRUE(ran);
  ASSERT_EQ(saves.dialogs->asked.size(), 1u) << "Export asks where to write the selector";
  ASSERT_TRUE(std::filesystem::exists(target));
  std::ifstream in(target);
  std::stringstream csv;
  csv << in.rdbuf();
  EXPECT_NE(csv.str().find(first == "Cars" ? "Fiat" : "Transit"), std::string::npos) << first << ": " << csv.str();
  EXPECT_EQ(gApp->Log().Value(), "");
}

// What an X11 command prints, without its line end.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    ::pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// A click on a wizard's page window (on its picture), once it shows, and
// the keyboard focus given to it as a window manager gives it to a clicked
// window (a bare display has none); true when the window has the focus.
bool ClickThePageWindow(const std::string& title = "Control Wizard") {
  const std::string id = Output("xdotool search --sync --onlyvisible --name '^" + title + "$' | head -1");
  if (id.empty() || std::system(("xdotool mousemove --window " + id + " 80 150 click 1").c_str()) != 0) return false;
  if (std::system(("xdotool windowfocus --sync " + id).c_str()) != 0) return false;
  return QTest::qWaitFor([&] { return Output("xdotool getwindowfocus") == id; }, 10000);
}

// The Control Wizard's own number boxes have no range of their own to keep:
// the ranges page's boxes take 5000 and 60000, and the default page's box
// 20000, which the saved decision keeps.
TEST_F(ControlWizardRangesQtTest, TheRangesAndDefaultPagesTakeAnyWholeNumberAndTheDecisionKeepsThem) {
  Open();
  ASSERT_TRUE(wizard->Running()) << Reports();
  const struct {
    const char* page;
    Variant answer;
  } steps[] = {
      {"Start", Variant(true)},
      {"pwq_rvq", Variant("Desktop Component Only")},
      {"rvq_settings", Variant("Stand Alone")},
      {"Task", Variant("Add a new control")},
      {"DecisionName", Variant("Budget")},
      {"CTLType", Variant("NumBox")},
  };
  for (const auto& step : steps) {
    ASSERT_EQ(PageOf(), step.page) << Reports();
    Answer(step.page, step.answer);
  }
  ASSERT_EQ(PageOf(), "NumOptions") << Reports();
  auto app = runtime->App();
  const bool display = std::getenv("DISPLAY") != nullptr;
  if (display) {
    // Typed into the page window as its user would: a click on the window
    // (on its picture), the number into From, which has the focus, Tab to
    // To, the number, Tab to Add and Space; nothing else answers the page.
    ASSERT_TRUE(ClickThePageWindow());
    ASSERT_EQ(KeysIn("Control Wizard", "5 0 0 0 Tab 6 0 0 0 0 Tab space"), 0);
    auto working = [&] { return Lines(wizard->WorkingDecision()->OptsAndActs()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !working().empty(); }, 20000)) << Reports();
    EXPECT_EQ(working(), std::vector<std::string>{"^5000-60000"});
  } else {
    // The page's real boxes given the numbers keep them.
    app->Model()->Decisions()->Item(Variant("NewRangeMin"))->setData(Variant(int32_t(5000)));
    app->Model()->Decisions()->Item(Variant("NewRangeMax"))->setData(Variant(int32_t(60000)));
    app->View()->setCurrentDecisions(*app->Model()->Decisions());
    auto shown = app->View()->CurrentDecisions();
    EXPECT_EQ(automation::CLng(shown->Item(Variant("NewRangeMin"))->Data()), 5000);
    EXPECT_EQ(automation::CLng(shown->Item(Variant("NewRangeMax"))->Data()), 60000);
  }
  Next();
  ASSERT_EQ(PageOf(), "Min") << Reports();
  app->Model()->Decisions()->Item(Variant("Max"))->setData(Variant("60000"));
  Answer("Min", Variant("5000"));
  ASSERT_EQ(PageOf(), "IntDefault") << Reports();
  Answer("IntDefault", Variant(int32_t(20000)));
  const struct {
    const char* page;
    Variant answer;
  } rest[] = {
      {"Caption", Variant("Budget")},
      {"PicturesList", Variant()},
      {"help_rvq", Variant()},
      {"IncludeAvailable", Variant()},
      {"AddLinkValue", Variant("DontLink")},
      {"Save", Variant()},
  };
  for (const auto& step : rest) {
    ASSERT_EQ(PageOf(), step.page) << Reports();
    if (step.answer.IsEmpty()) {
      Next();
    } else {
      Answer(step.page, step.answer);
    }
  }
  ASSERT_EQ(PageOf(), "Again") << Reports();
  ASSERT_TRUE(gApp->Decisions()->Exists(Variant("Budget"))) << Reports();
  auto budget = gApp->Decisions()->Item(Variant("Budget"));
  EXPECT_EQ(budget->Min(), "5000");
  EXPECT_EQ(budget->Max(), "60000");
  EXPECT_EQ(automation::CStr(budget->DefaultValue()), "20000");
  const std::vector<std::string> lines = Lines(budget->OptsAndActs());
  if (display) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), "^5000-60000"), lines.end());
  }
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "^0-0"), lines.end());
  wizard->StopWizard();
  EXPECT_EQ(Reports(), "");
}

// A range typed on the ranges page and added with its button fills the page
// of the lowest and highest number the control takes with its ends.
TEST_F(ControlWizardRangesQtTest, TheLimitsPageComesFilledWithTheEndsOfTheRangesAdded) {
  if (!std::getenv("DISPLAY") || QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a display";
  Open();
  ASSERT_TRUE(wizard->Running()) << Reports();
  ASSERT_NO_FATAL_FAILURE(NewControl("Budget", "NumBox"));
  ASSERT_EQ(PageOf(), "NumOptions") << Reports();
  // Typed into the page window: a click on its picture, then From (the
  // page's first control has the focus), the number, Tab to To, the number,
  // Tab to Add and Space.
  ASSERT_TRUE(ClickThePageWindow());
  ASSERT_EQ(KeysIn("Control Wizard", "1 0 0 Tab 6 0 0 0 0 Tab space"), 0);
  auto working = [&] { return Lines(wizard->WorkingDecision()->OptsAndActs()); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !working().empty(); }, 20000)) << Reports();
  EXPECT_EQ(working(), std::vector<std::string>{"^100-60000"});
  EXPECT_TRUE(messages.empty());
  Next();
  ASSERT_EQ(PageOf(), "Min") << Reports();
  auto shown = runtime->App()->View()->CurrentDecisions();
  EXPECT_EQ(automation::CStr(shown->Item(Variant("Min"))->Data()), "100");
  EXPECT_EQ(automation::CStr(shown->Item(Variant("Max"))->Data()), "60000");
  wizard->StopWizard();
  EXPECT_EQ(Reports(), "");
}

class ControlWizardSharingQtTest : public ControlWizardQtTest {
 protected:
  // The names of the controls on runvale3's page, as it shows them.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    auto page = runtime->App()->View()->CurrentDecisions();
    for (int32_t i = 1; i <= page->Count(); ++i) names.push_back(page->Item(Variant(i))->strIdentifier());
    return names;
  }
  static bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  static std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
  }
};

// The pages that take controls off the sharing of this one's page offer
// Remove only with something to remove: a new control that shares no page
// passes both, and the first comes back with its list and Remove once a
// control shares the page.
TEST_F(ControlWizardSharingQtTest, ThePagesWithRemoveShowOnlyWithSomethingToRemove) {
  Open();
  ASSERT_TRUE(wizard->Running()) << Reports();
  ASSERT_NO_FATAL_FAILURE(NewControl("Photo", "StringBox"));
  for (auto [page, answer] : {std::pair{"TextDefaultValue", "none"}, std::pair{"Caption", "Your photo"}}) {
    ASSERT_EQ(PageOf(), page) << Reports();
    Answer(page, Variant(answer));
  }
  for (const char* page : {"PicturesList", "help_rvq"}) {
    ASSERT_EQ(PageOf(), page) << Reports();
    Next();
  }
  EXPECT_EQ(PageOf(), "IncludeAvailable") << "no control shares the page: nothing to remove";
  EXPECT_FALSE(Has(Shown(), "RemoveInclude")) << Joined(Shown());
  // Next with Start picked shares the page with it; no control shows this one.
  Answer("IncludeAvailable", Variant("Start"));
  EXPECT_EQ(PageOf(), "AddLinkValue") << "no control shows this one: nothing to remove";
  EXPECT_FALSE(Has(Shown(), "RemoveThis")) << Joined(Shown());
  for (const char* page : {"IncludeAvailable", "help_rvq"}) {
    runtime->App()->Controller()->BackPage();
    QApplication::processEvents();
    ASSERT_EQ(PageOf(), page) << Reports();
  }
  Next();
  ASSERT_EQ(PageOf(), "IncludeDecisionList") << Reports();
  const std::vector<std::string> shown = Shown();
  EXPECT_TRUE(Has(shown, "IncludeDecisionList") && Has(shown, "RemoveInclude")) << Joined(shown);
  EXPECT_EQ(automation::CStr(runtime->App()->View()->CurrentDecisions()->Item(Variant("IncludeDecisionList"))->Data()),
            "Start");
  wizard->StopWizard();
  EXPECT_EQ(Reports(), "");
}

// The share of pixels two pictures of one size have alike.
double Alike(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 0;
  int64_t same = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) same += a.pixel(x, y) == b.pixel(x, y);
  return double(same) / (double(a.width()) * a.height());
}

// The page window of another process as the display shows it.
QImage Shown(WId window) {
  return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

// "Import a picture..." pressed in the wizard's window: the designer's file
// dialog opens in front of the wizard and has the keys, the wizard repaints
// what the dialog uncovers while it waits, and the picture typed in comes
// into the design and the page's list.
TEST_F(ControlWizardImportQtTest, TheImportDialogOpensOverTheWizardTakesTheKeysAndTheWizardRepaintsMeanwhile) {
  if (!WindowManaged()) GTEST_SKIP() << "needs a display with a window manager";
  ASSERT_NO_FATAL_FAILURE(ToThePicturesPage());
  const WId page = WId(wizard->hWnd());
  ASSERT_NE(page, 0u);
  {
    QImage png(200, 100, QImage::Format_RGB32);
    png.fill(Qt::darkCyan);
    ASSERT_TRUE(png.save(QString::fromStdString((dir / "Sunset.png").string())));
  }
  // A click on the window's picture; the page's first control that takes
  // the focus, its Import button (the list is empty), has it.
  ASSERT_TRUE(ClickThePageWindow());
  const QImage before = Shown(page);

  struct {
    bool shown = false, transient = false, active = false, repainted = false;
    double alike = 0;
  } seen;
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if (++polls > 600) poll.stop();
      return;
    }
    poll.stop();
    seen.shown = true;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QWindow* owner = dialog->windowHandle()->transientParent();
    seen.transient = owner && owner->winId() == page;
    const std::string own = std::to_string(dialog->winId());
    for (int i = 0; i < 100 && !seen.active; ++i, QTest::qWait(20))
      seen.active = Output("xdotool getactivewindow") == own;
    // The wizard to the top left corner and the dialog to the bottom right
    // one: the wizard paints what the dialog covered.
    const QRect screen = dialog->screen()->geometry();
    const QRect frame = dialog->frameGeometry();
    ASSERT_EQ(std::system(("xdotool windowmove " + std::to_string(page) + " 0 0 && xdotool windowmove " + own + " " +
                           std::to_string(screen.right() - frame.width()) + " " +
                           std::to_string(screen.bottom() - frame.height()))
                              .c_str()),
              0);
    for (int i = 0; i < 150 && !seen.repainted; ++i, QTest::qWait(20)) {
      seen.alike = Alike(Shown(page), before);
      seen.repainted = seen.alike > 0.9;
    }
    forms_qt_testing::SaveGrab(dialog, "control_wizard_import_dialog.png");
    Shown(page).save(
        QString::fromStdString((std::filesystem::path(testing::TempDir()) / "control_wizard_waiting.png").string()));
    // Typed where the input goes, as a person types.
    if (seen.active) {
      const std::string path = (dir / "Sunset.png").string();
      ASSERT_EQ(std::system(("xdotool type --delay 10 '" + path + "' && xdotool key Return").c_str()), 0);
    }
    // A dialog that has not the keys is closed, so the test goes on.
    QTimer::singleShot(seen.active ? 10000 : 0, dialog, [dialog] { dialog->reject(); });
  });
  poll.start(20);
  ASSERT_EQ(KeysIn("Control Wizard", "space"), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.shown && !QApplication::activeModalWidget(); }, 20000));
  EXPECT_TRUE(seen.transient) << "the dialog belongs to the wizard's window";
  EXPECT_TRUE(seen.active) << "the dialog has the keys, not the wizard";
  EXPECT_TRUE(seen.repainted) << "the wizard's page is " << int(seen.alike * 100) << "% as it was";
  // The picture is in the design, and the page, built again, lists it.
  auto* project = dynamic_cast<CvProject*>(&View().Project());
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->PicExists("Sunset"));
  auto list = runtime->App()->View()->CurrentDecisions();
  ASSERT_TRUE(list->ExistItem(Variant("PicturesList"))) << Reports();
  EXPECT_EQ(automation::CStr(list->Item(Variant("PicturesList"))->Data()), "Sunset");
  EXPECT_TRUE(wizard->Running());
  wizard->StopWizard();
  EXPECT_EQ(Reports(), "");
}

// Clicks on the wizard's Import and Next while the import dialog has the
// activation are not acted on once it closes: no second dialog opens and the
// page stays, so a click on Back after it goes back from this page.
TEST_F(ControlWizardImportQtTest, ClicksOnTheWizardWhileTheImportDialogIsOpenAreLetGo) {
  if (!WindowManaged()) GTEST_SKIP() << "needs a display with a window manager";
  ASSERT_NO_FATAL_FAILURE(ToThePicturesPage());
  const std::string page = std::to_string(WId(wizard->hWnd()));
  ASSERT_TRUE(ClickThePageWindow());
  // In the page window: the Import button, then the navigation bar's Back
  // and Next (the window as designed, 15 twips a pixel).
  const auto click = [&](int x, int y) {
    return std::system(("xdotool mousemove --window " + page + " " + std::to_string(x) + " " + std::to_string(y) +
                        " click 1")
                           .c_str());
  };
  const std::pair<int, int> import{294, 183}, back{306, 315}, next{382, 315};
  int dialogs = 0;
  bool active = false;
  QWidget* last = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (modal != last && dialog) ++dialogs;
    last = modal;
    if (!dialog || !dialog->isVisible()) return;
    // A later dialog is closed at once.
    if (dialogs > 1) return dialog->reject();
    if (active) return;
    const std::string own = std::to_string(dialog->winId());
    active = Output("xdotool getactivewindow") == own;
    if (!active) return;
    // The wizard to the top left corner, the dialog out of its way, and the
    // clicks on the wizard.
    ASSERT_EQ(std::system(("xdotool windowmove " + page + " 0 0 && xdotool windowmove " + own + " 600 500").c_str()), 0);
    ASSERT_EQ(click(import.first, import.second), 0);
    ASSERT_EQ(click(next.first, next.second), 0);
    // The clicks reach the other program's queue; nothing there shows it.
    QTimer::singleShot(500, dialog, [dialog] { dialog->reject(); });
  });
  poll.start(20);
  ASSERT_EQ(KeysIn("Control Wizard", "space"), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return active && !QApplication::activeModalWidget(); }, 20000));
  ASSERT_EQ(click(back.first, back.second), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && PageOf() == "Caption"; }, 20000))
      << "on " << PageOf();
  poll.stop();
  EXPECT_EQ(dialogs, 1) << "Import pressed during the dialog opened it again";
  wizard->StopWizard();
  EXPECT_EQ(Reports(), "");
}

// The Action Wizard of the program in a real runvale3, started from the Help
// menu for the design's Start.
class ActionWizardQtTest : public ProgramQtTest {
 protected:
  void TearDown() override {
    ProgramQtTest::TearDown();
    forms::TheApp().setPath(folder);
  }
  void Start() {
    forms::TheApp().setPath(PW_PROGRAM_DIR);
    StartUpServices services = Run();
    wiring->setRuntimeWatch(QtRuntimeWatch());
    wiring->setHelpWizardRuntimes([this]() -> WizardRuntimePtr {
      runtime = std::make_shared<ClientWizardRuntime>(QtRuntimeWatch());
      return runtime;
    });
    ASSERT_TRUE(Main(services, MakeDesign("actions.pwv", "actions")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    gApp->Decisions()->setSelected(gApp->Decisions()->Item(Variant("Start")));
    ClickSubmenuTool("&Help", "mnuHelp", "710", "mnuWizards", "1400");
    ASSERT_TRUE(gApp->ActionBuilder() && gApp->ActionBuilder()->Running()) << gApp->Log().Value();
    ASSERT_NE(runtime, nullptr);
  }
  std::string PageOf() {
    auto model = runtime->App()->Model();
    return model->Decisions()->Item(Variant(int32_t(model->CurrentDecision())))->strIdentifier();
  }
  // The id of the page window while the display shows it, else "".
  static std::string PageShown() { return Output("xdotool search --onlyvisible --name '^Action Wizard$' | head -1"); }
  std::shared_ptr<ClientWizardRuntime> runtime;
  std::string folder = forms::TheApp().Path();
};

// Build... pressed on the expression page: the wizard's window goes while
// the Expression Builder, in front, takes the typed expression; after OK the
// wizard comes back with the keys, painted, its page showing the expression,
// and takes the click on Next.
TEST_F(ActionWizardQtTest, TheExpressionBuilderOpensAloneInFrontAndTheWizardComesBackWithTheExpression) {
  if (!WindowManaged()) GTEST_SKIP() << "needs a display with a window manager";
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ClickThePageWindow("Action Wizard"));
  const std::string page = PageShown();
  ASSERT_FALSE(page.empty());
  // In the page window as designed (15 twips a pixel): Next.
  const auto next = [&] { return std::system(("xdotool mousemove --window " + page + " 382 315 click 1").c_str()); };
  ASSERT_EQ(PageOf(), "Start");
  ASSERT_EQ(next(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return PageOf() == "WHEN"; }, 20000)) << PageOf();
  // The list has the focus: its fourth entry, "Depends on an expression".
  ASSERT_EQ(KeysIn("Action Wizard", "Down Down Down"), 0);
  ASSERT_EQ(next(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return PageOf() == "expression"; }, 20000)) << PageOf();
  const QImage before = Shown(WId(std::stoul(page)));

  struct {
    bool shown = false, hidden = false, active = false, typed = false;
  } seen;
  QTimer poll;
  int polls = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    frmExpressionBuilder* builder = nullptr;
    for (forms::Form* f : forms::Form::LoadedForms())
      if (auto* b = dynamic_cast<frmExpressionBuilder*>(f); b && forms_qt::WidgetOf(*b) && forms_qt::WidgetOf(*b)->isVisible())
        builder = b;
    if (!builder) {
      if (++polls > 600) poll.stop();
      return;
    }
    poll.stop();
    seen.shown = true;
    QWidget* window = forms_qt::WidgetOf(*builder)->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const std::string own = std::to_string(window->winId());
    for (int i = 0; i < 100 && !seen.active; ++i, QTest::qWait(20))
      seen.active = Output("xdotool getactivewindow") == own;
    // Typed where the input goes, as a person types; the builder keeps the
    // keys and the wizard stays away meanwhile.
    if (seen.active) {
      ASSERT_EQ(std::system("xdotool type --delay 20 '2 > 1'"), 0);
      seen.typed = QTest::qWaitFor([&] { return builder->txtExpr->Text() == "2 > 1"; }, 10000);
      seen.active = Output("xdotool getactivewindow") == own;
    }
    seen.hidden = PageShown().empty();
    forms_qt_testing::SaveGrab(window, "action_wizard_expression_builder.png");
    ClickWidget(seen.typed ? *builder->cmdOK : *builder->cmdCancel);
  });
  poll.start(20);
  // Tab from the expression box to Build..., and Space.
  ASSERT_EQ(KeysIn("Action Wizard", "Tab space"), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.shown && !QApplication::activeModalWidget(); }, 30000));
  EXPECT_TRUE(seen.hidden) << "the wizard's window stays while the builder is open";
  EXPECT_TRUE(seen.active) << "the builder has the keys, not the wizard";
  EXPECT_TRUE(seen.typed);
  // The wizard back, active, painted as it was but for its box's text.
  ASSERT_TRUE(QTest::qWaitFor([&] { return PageShown() == page; }, 20000)) << "the wizard's window is back";
  EXPECT_TRUE(QTest::qWaitFor([&] { return Output("xdotool getactivewindow") == page; }, 10000));
  double alike = 0;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (alike = Alike(Shown(WId(std::stoul(page))), before)) > 0.9; }, 10000))
      << int(alike * 100) << "% as it was";
  auto shown = runtime->App()->View()->CurrentDecisions();
  ASSERT_TRUE(shown->ExistItem(Variant("expression")));
  EXPECT_EQ(automation::CStr(shown->Item(Variant("expression"))->Data()), "2 > 1");
  ASSERT_EQ(next(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return PageOf() == "preaction"; }, 20000)) << PageOf();
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// The separators of a toolbar that show as buttons: blank buttons, which
// raise under the pointer (after a menu closes over them, for one).
int BlankButtons(QToolBar* bar) {
  int blank = 0;
  for (QAction* a : bar->actions())
    if (a->isVisible() && a->isSeparator() && qobject_cast<QToolButton*>(bar->widgetForAction(a))) ++blank;
  return blank;
}

TEST_F(ProgramWizardsQtTest, RenamingASelectorKeepsItsBandAndTheStandardBar) {
  ASSERT_TRUE(Main(Run(), MakeDesign("cars.pwv", "cars", {{"cars1", "NAME,PRICE\r\nFiat,9000\r\n"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  forms::CommandBars& bars = View().ActiveBar();
  auto* mirror = forms_qt::MirrorOfBars(bars);
  SelectorParts().commands->EditList("cars1");
  QApplication::processEvents();
  CvCriteriaListManager& manager = *SelectorParts().manager;
  ASSERT_NE(manager.Item("cars1"), nullptr);
  manager.Item("cars1")->EditorForm().UserActivate();
  QApplication::processEvents();
  ASSERT_TRUE(bars.Bands("barCriteriaList").Visible());
  QToolBar* standard = mirror->ToolBarOf(bars.Bands("barStandard"));
  QToolBar* band = mirror->ToolBarOf(bars.Bands("barCriteriaList"));
  ASSERT_TRUE(standard && band);
  // From the menu, then from the selector band's own button.
  const struct {
    const char* name;
    std::function<void()> rename;
  } renames[] = {
      {"Cars", [&] { ClickMenuTool("&Solution Set Selector", "mnuCriteria", "912"); }},
      {"Autos", [&] { ClickButton("barCriteriaList", "912"); }},
  };
  for (const auto& r : renames) {
    const std::string name = r.name;
    forms::SetInputBoxHook([name](const forms::InputBoxRequest&) { return forms::InputBoxAnswer{true, name}; });
    r.rename();
    forms::SetInputBoxHook({});
    QApplication::processEvents();
    ASSERT_NE(manager.Item(name), nullptr) << name;
    EXPECT_EQ(manager.Item(name)->EditorForm().Caption(), name);
    EXPECT_TRUE(bars.Bands("barCriteriaList").Visible()) << name;
    EXPECT_TRUE(band->isVisible()) << name;
    EXPECT_EQ(BlankButtons(standard), 0) << name;
  }
  forms_qt_testing::SaveGrab(Window(), "pwqdesigner_selector_renamed.png");
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
