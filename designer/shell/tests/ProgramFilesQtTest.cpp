// The designer's files in real use: a new design saved and saved again under
// another name, a new design after a rebuilt one, the New dialog's texts,
// the links the canvas draws after renames and opens, the overview pane of
// a reopened design, printing, and the web file's header.
#include "ProgramFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <thread>

#include "canvas/frmThumbNail.h"
#include "decisiondialogs/frmDecisionProperties.h"
#include "document/frmPrintSettings.h"
#include "document/frmOpenFile.h"
#include "forms/ListView.h"
#include "forms/OptionButton.h"
#include "forms/Printer.h"
#include "forms/TabStrip.h"
#include "forms/qt/testing/Pdf.h"
#include "forms/qt/testing/QtTest.h"
#include "model/DecisionLinks.h"
#include "project/CvProject.h"

namespace designer {
namespace {

class ProgramFilesQtTest : public ProgramQtTest {
 protected:
  // The texts of the File menu's recent-file entries that show.
  std::vector<std::string> RecentInFileMenu() {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    std::vector<std::string> shown;
    for (int id = 110; id <= 113; ++id) {
      QAction* action = mirror->ActionOf(bars.Bands("mnuRecent").Tools().Item(std::to_string(id)));
      if (action && action->isVisible()) shown.push_back(action->text().toStdString());
    }
    return shown;
  }
  // The title the design file's summary holds, read on a thread of its
  // own: the storage library keeps its open document per thread.
  static std::string StoredTitle(const std::string& file) {
    std::string title = "<unreadable>";
    std::thread([&] {
      ledgro::CLedgro storage;
      if (!storage.OpenFileReadOnly(file)) return;
      title = storage.GetTitle();
      storage.CloseFile();
    }).join();
    return title;
  }
  // A design with no design data and no layout: only its rules text.
  std::string MakeRulesDesign(const std::string& name, const std::vector<std::string>& records) {
    const std::string path = (dir / name).string();
    auto storage = std::make_shared<ledgro::CLedgro>();
    EXPECT_TRUE(storage->NewFile());
    storage->setDocTitle("rules");
    auto files = storage->CFilesIO();
    std::string text = "BEGIN\r\n";
    for (const std::string& r : records) text += r + "\r\n";
    files->Load("\\DecisionTreeData\\Basic\\RulesFile");
    files->PutInFile(Variant(text));
    files->CloseLoadedFile();
    storage->SaveToPath(path);
    storage->setDirty(false);
    storage->CloseFile();
    return path;
  }
  // The numbers of the entities the decision's entity links to.
  std::vector<int32_t> LinkedFrom(const std::string& name) {
    std::vector<int32_t> ids;
    auto item = gApp->Decisions()->Item(Variant(name));
    if (!item) return ids;
    plotboard::CDrwEntities& entities = *Canvas().Board().Entities();
    const std::string key = std::to_string(item->intID());
    if (!entities.HasKey(key)) return ids;
    for (int32_t id : entities.Item(Variant(key))->GetLinkChildren())
      if (id) ids.push_back(id);
    return ids;
  }
  int32_t Number(const std::string& name) { return gApp->Decisions()->Item(Variant(name))->intID(); }
  // The text of the project explorer's root as its tree shows it.
  std::string ProjectRoot() {
    auto* project = dynamic_cast<CvProject*>(gApp->ViewRoot()->Project().get());
    auto* tree = project ? qobject_cast<QTreeWidget*>(forms_qt::WidgetOf(project->Tree())) : nullptr;
    if (!tree || tree->topLevelItemCount() == 0) return "<none>";
    return tree->topLevelItem(0)->text(0).toStdString();
  }
  // What the log pane and the error log gained.
  std::string Log() { return gApp->Log().Value(); }
};

// A record of the rules text: number, name, input interface and the
// options and actions, each ended by a TAB.
std::string Record(int n, const std::string& name, const std::string& type, const std::string& lines = "") {
  return std::to_string(n) + "\t\t" + name + "\t\t0\t\"\"\t" + type + "\t" + lines;
}

TEST_F(ProgramFilesQtTest, SavingANewDesignNamesItAfterItsFileEverywhereAndListsItAtOnce) {
  // Started without a file, the designer offers the New dialog: Open on its New tab.
  bool offered = false;
  WhenFormShown<frmOpenFile>([](frmOpenFile& d) { ClickWidget(*d.cmdOpen); }, offered);
  ASSERT_TRUE(Main(Run(), ""));
  ASSERT_TRUE(offered);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_EQ(Window()->windowTitle().toStdString(), "DecisionTree1 - Pathwise Designer");
  EXPECT_TRUE(RecentInFileMenu().empty());
  Canvas().Tree()->AddNew(200, 0, 1, "Age");
  ASSERT_TRUE(Doc().Dirty());

  const std::string loan = (dir / "Loan.pwv").string();
  {
    ScriptedSaves saves({loan});
    ClickButton("barStandard", "104");
    ASSERT_EQ(saves.dialogs->asked.size(), 1u) << "a new design asks for its file";
  }
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(Doc().Name(), "Loan");
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Loan - Pathwise Designer");
  EXPECT_EQ(ProjectRoot(), "Loan");
  EXPECT_EQ(StoredTitle(loan), "Loan") << "the runtime and the web file take their title from here";
  EXPECT_EQ(RecentInFileMenu(), std::vector<std::string>{loan});

  // Save As gives the design the new file's name, and heads the list with it.
  const std::string plan = (dir / "Plan.pwv").string();
  {
    ScriptedSaves saves({plan});
    ClickMenuTool("&File", "mnuFile", "105");
  }
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Plan - Pathwise Designer");
  EXPECT_EQ(ProjectRoot(), "Plan");
  EXPECT_EQ(StoredTitle(plan), "Plan");
  EXPECT_EQ(StoredTitle(loan), "Loan");
  EXPECT_EQ(RecentInFileMenu(), (std::vector<std::string>{plan, loan}));

  // The New dialog's Recent tab lists both at once.
  std::vector<std::string> recent;
  bool shown = false;
  WhenFormShown<frmOpenFile>(
      [&](frmOpenFile& d) {
        for (int32_t k = 1; k <= d.lvwRecent->ListItems().Count(); ++k)
          recent.push_back(d.lvwRecent->ListItems().Item(Variant(k))->Text());
        ClickWidget(*d.cmdCancel);
      },
      shown);
  ClickButton("barStandard", "101");
  EXPECT_TRUE(shown);
  EXPECT_EQ(recent, (std::vector<std::string>{plan, loan}));
  EXPECT_EQ(Log(), "");
}

TEST_F(ProgramFilesQtTest, SaveAsOfADesignWithATitleOfItsOwnKeepsTheTitle) {
  const std::string path = MakeDesign("tree.pwv", "Car chooser");
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const std::string copy = (dir / "copy.pwv").string();
  {
    ScriptedSaves saves({copy});
    ClickMenuTool("&File", "mnuFile", "105");
  }
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Car chooser - Pathwise Designer");
  EXPECT_EQ(StoredTitle(copy), "Car chooser");
  EXPECT_EQ(RecentInFileMenu(), (std::vector<std::string>{copy, path}));
  EXPECT_EQ(Log(), "");
}

TEST_F(ProgramFilesQtTest, NewAfterADesignRebuiltFromItsRulesTextStartsEmptyAndSaves) {
  const std::string rules =
      MakeRulesDesign("rules.pwv", {Record(1, "Budget", "Info", "!GO Seats\t"),
                                    Record(2, "Seats", "Info", "!GO Colour\t"), Record(3, "Colour", "Done")});
  ASSERT_TRUE(Main(Run(), rules));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ASSERT_EQ(gApp->Decisions()->Count(), 3);
  ASSERT_EQ(Canvas().Board().Entities()->Count(), 3) << "the rebuild drew the tree";

  // File › New, then Open on the New tab: the design was only read, so
  // nothing is asked.
  bool shown = false;
  WhenFormShown<frmOpenFile>([](frmOpenFile& d) { ClickWidget(*d.cmdOpen); }, shown);
  ClickMenuTool("&File", "mnuFile", "101");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  messages.clear();
  EXPECT_EQ(Window()->windowTitle().toStdString(), "DecisionTree1 - Pathwise Designer");
  ASSERT_EQ(gApp->Decisions()->Count(), 1);
  ASSERT_NE(gApp->Decisions()->Item(Variant("Start")), nullptr);
  plotboard::CDrwEntities& entities = *Canvas().Board().Entities();
  ASSERT_EQ(entities.Count(), 1) << "none of the old design's squares";
  EXPECT_EQ(entities.EntityAt(1).Label(), "Start");

  Canvas().Tree()->AddNew(200, 0, 1, "Age");
  const std::string fresh = (dir / "fresh.pwv").string();
  {
    ScriptedSaves saves({fresh});
    ClickButton("barStandard", "104");
  }
  EXPECT_TRUE(messages.empty()) << messages.front().prompt;
  EXPECT_FALSE(Doc().Dirty());
  EXPECT_EQ(Log(), "");
  ASSERT_TRUE(ExitProgram());
  ASSERT_TRUE(Main(Run(), fresh));
  std::vector<std::string> names;
  for (const auto& item : gApp->Decisions()->Items()) names.push_back(item->strID());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Age", "Start"}));
}

TEST_F(ProgramFilesQtTest, TheNewDialogNamesTheDesktopAndItsChoiceIsStoredAsBefore) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  std::string description, both, web, desktop;
  bool shown = false;
  WhenFormShown<frmOpenFile>(
      [&](frmOpenFile& d) {
        auto* label = qobject_cast<QLabel*>(forms_qt::WidgetOf(*d.lblDescription));
        // The buttons wrap their captions at their width.
        auto text = [](forms::Control& c) {
          auto* b = qobject_cast<QAbstractButton*>(forms_qt::WidgetOf(c));
          return b ? b->text().replace('\n', ' ').toStdString() : std::string("<none>");
        };
        description = label ? label->text().replace('\n', ' ').toStdString() : "<none>";
        both = text(*d.optBoth);
        web = text(*d.optPWQ);
        desktop = text(*d.optRVQ);
        ClickWidget(*d.optRVQ);
        ClickWidget(*d.cmdOpen);
      },
      shown);
  ClickMenuTool("&File", "mnuFile", "101");
  ASSERT_TRUE(shown);
  EXPECT_EQ(description,
            "A Pathwise file can run on the internet through the Web Server Component or on the desktop with the Desktop "
            "Component. Each component has some features that are not available in the other. Please select the "
            "component you want this file to run on.");
  EXPECT_EQ(both, "On the Internet and the desktop (Compatible with the Web Server and Desktop Components)");
  EXPECT_EQ(web, "On the Internet (Web Server Component features enabled)");
  EXPECT_EQ(desktop, "On the desktop (Desktop Component features enabled)");
  for (const std::string& text : {description, both, desktop}) EXPECT_EQ(text.find("Windows"), std::string::npos);
  // The choice is the desktop runtime's code, as stored designs hold it.
  EXPECT_EQ(Doc().FileType(), 2);
  EXPECT_TRUE(Doc().FileTypeSet());
}

// Runs act on the first visible modal Qt dialog of the class within about
// three seconds, from the event loop.
void WhenDialogShown(const char* className, std::function<void(QDialog&)> act, bool& ran) {
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [className, act = std::move(act), &ran, weak = std::weak_ptr(poll)](int left) {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && d->isVisible() && d->inherits(className)) {
      ran = true;
      act(*d);
      return;
    }
    if (auto next = weak.lock(); next && left > 0) QTimer::singleShot(10, [next, left] { (*next)(left - 1); });
  };
  QTimer::singleShot(0, [poll] { (*poll)(300); });
}

// The page of the PDF as an image at 72 dots an inch.
QImage PdfPage(const std::string& pdf, int page, const std::string& prefix) {
  forms_qt_testing::Output("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " +
                           std::to_string(page) + " '" + pdf + "' '" + prefix + "'");
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

TEST_F(ProgramFilesQtTest, PrintingTheThumbnailAndSummaryGivesOneLandscapeDocumentOfTheTreeWithinMargins) {
  ASSERT_TRUE(Main(Run(), MakeDesign("tree.pwv", "tree")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  Canvas().Tree()->AddNew(200, 0, 1, "Age");
  gApp->Decisions()->Item(Variant("Start"))->setHeading("<B>Welcome</B> to the <I>test</I>");
  QApplication::processEvents();

  // Page Setup: Landscape clicked in the page setup dialog, then OK.
  bool setUp = false;
  WhenDialogShown(
      "QPageSetupDialog",
      [](QDialog& d) {
        auto* landscape = d.findChild<QRadioButton*>("landscape");
        ASSERT_NE(landscape, nullptr);
        QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(6, landscape->height() / 2));
        ASSERT_TRUE(landscape->isChecked());
        auto* buttons = d.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      },
      setUp);
  ClickMenuTool("&File", "mnuFile", "108");
  ASSERT_TRUE(setUp);
  EXPECT_EQ(forms::CurrentPrinter()->Orientation(), 2);

  // Print: the thumbnail, and the summary with the page header; then the
  // system's Print dialog printing to a PDF file.
  const std::string out = (dir / "x.pdf").string();
  bool settings = false, printed = false;
  WhenFormShown<frmPrintSettings>(
      [&](frmPrintSettings& d) {
        EXPECT_EQ(d.chkDTThumbNail->Value(), 1) << "the canvas window is the active one";
        if (d.chkDTThumbNail->Value() != 1) ClickWidget(*d.chkDTThumbNail);
        if ((*d.chkProp)(1).Value() != 1) ClickWidget((*d.chkProp)(1));
        EXPECT_EQ((*d.chkProp)(1).Value(), 1);
        WhenDialogShown(
            "QPrintDialog",
            [&](QDialog& p) {
              auto* file = p.findChild<QLineEdit*>("filename");
              ASSERT_NE(file, nullptr);
              file->setText(QString::fromStdString(out));
              p.accept();
            },
            printed);
        ClickWidget(*d.cmdOK);
      },
      settings);
  ClickMenuTool("&File", "mnuFile", "106");
  ASSERT_TRUE(settings);
  ASSERT_TRUE(printed);
  EXPECT_TRUE(messages.empty());

  ASSERT_TRUE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(dir / "x-2.pdf")) << "one print job, one document";
  ASSERT_EQ(forms_qt_testing::PageCount(out), 2);
  const QImage tree = PdfPage(out, 1, (dir / "tree").string());
  const QImage summary = PdfPage(out, 2, (dir / "summary").string());
  ASSERT_FALSE(tree.isNull());
  tree.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "printed_tree.png").string()));
  summary.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "printed_summary.png").string()));
  EXPECT_GT(tree.width(), tree.height()) << "landscape";
  EXPECT_GT(summary.width(), summary.height()) << "landscape";
  // The tree: two squares in the entity colour.
  int squares = 0;
  for (int y = 0; y < tree.height(); ++y)
    for (int x = 0; x < tree.width(); ++x) {
      const QColor c = tree.pixelColor(x, y);
      squares += c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
  EXPECT_GT(squares, 2 * 200) << "the thumbnail shows the tree";
  // The summary's text stands inside the printer's margins.
  QRect ink;
  for (int y = 0; y < summary.height(); ++y)
    for (int x = 0; x < summary.width(); ++x)
      if (qGray(summary.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  const forms::MarginRect margins = forms::CurrentPrinter()->Margins();
  EXPECT_GT(margins.left, 0);
  EXPECT_GE(ink.left(), margins.left * 72 / 1000 - 1);
  EXPECT_GE(ink.top(), margins.top * 72 / 1000 - 1);
  // The header's text, not its markup.
  const std::string text = forms_qt_testing::Output("pdftotext -f 2 -l 2 '" + out + "' - 2>/dev/null");
  EXPECT_NE(text.find("Welcome to the test"), std::string::npos) << text;
  EXPECT_EQ(text.find("<B>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<I>"), std::string::npos) << text;
  EXPECT_EQ(Log(), "");
}

TEST_F(ProgramFilesQtTest, AGoTypedBeforeItsTargetWasRenamedToItIsALinkAfterTheRenameAndAfterAReopen) {
  const std::string path = MakeDesign("links.pwv", "links");
  {
    ASSERT_TRUE(Main(Run(), path));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    Canvas().Tree()->AddNew(300, 0, 1, "Control3");
    auto start = gApp->Decisions()->Item(Variant("Start"));
    start->OptsAndActs()->Add(Variant(std::string("!GO Electric")));
    GetLinks(start, true);
    EXPECT_TRUE(LinkedFrom("Start").empty()) << "no decision is named Electric yet";

    // Control3 renamed to Electric in its Decision Properties dialog.
    gApp->Decisions()->SetSelectedDecision(Variant("Control3"));
    QApplication::processEvents();
    QWidget* control = forms_qt::WidgetOf(Canvas().Board());
    // The selected square is teal, the others blue.
    const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect teal;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) < 60 && qGreen(p) > 100 && qBlue(p) > 100) teal |= QRect(x, y, 1, 1);
      }
    ASSERT_GT(teal.width(), 10);
    const QPoint square = teal.center();
    bool shown = false;
    WhenFormShown<frmDecisionProperties>(
        [&](frmDecisionProperties& dialog) {
          EXPECT_EQ(dialog.txtName->Text(), "Control3");
          auto* name = qobject_cast<QLineEdit*>(forms_qt::WidgetOf(*dialog.txtName));
          ASSERT_NE(name, nullptr);
          name->selectAll();
          QTest::keyClicks(name, "Electric");
          ClickWidget(*dialog.cmdOK);
        },
        shown);
    DoubleClickSquare(control, square);
    ASSERT_TRUE(shown);
    ASSERT_NE(gApp->Decisions()->Item(Variant("Electric")), nullptr);
    EXPECT_EQ(LinkedFrom("Start"), std::vector<int32_t>{Number("Electric")});
    ClickButton("barStandard", "104");
    EXPECT_TRUE(messages.empty()) << messages.front().prompt;
    ASSERT_TRUE(ExitProgram());
  }
  {
    ASSERT_TRUE(Main(Run(), path));
    EXPECT_EQ(LinkedFrom("Start"), std::vector<int32_t>{Number("Electric")});
    // A decision renamed where no link is drawn (the manager alone): the
    // stored layout lacks the link, the GO names the new name.
    gApp->Decisions()->Rename("Electric", "Power", int16_t(Number("Electric")));
    auto start = gApp->Decisions()->Item(Variant("Start"));
    start->OptsAndActs()->Remove(Variant(int32_t(1)));
    start->OptsAndActs()->Add(Variant(std::string("!GO Power")));
    Canvas().Board().Entities()->Item(Variant(std::to_string(start->intID())))->ClearLinks();
    Canvas().setCanvasDirty(true);
    ClickButton("barStandard", "104");
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), path));
  EXPECT_EQ(LinkedFrom("Start"), std::vector<int32_t>{Number("Power")}) << "the open draws every GO";
  EXPECT_FALSE(Doc().Dirty()) << "links drawn from the lines are no change";
  EXPECT_EQ(Log(), "");
}

TEST_F(ProgramFilesQtTest, TheOverviewShowsADesignReopenedFromTheRecentList) {
  const std::string first = MakeDesign("first.pwv", "first"), second = MakeDesign("second.pwv", "second");
  for (const std::string& path : {first, second}) {
    ASSERT_TRUE(Main(Run(), path));
    Canvas().Tree()->AddNew(300, -200, 1, "Other");
    ClickButton("barStandard", "104");
    ASSERT_TRUE(ExitProgram());
  }
  ASSERT_TRUE(Main(Run(), second));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ClickMenuTool("&View", "mnuView", "miVThumbNail");
  ASSERT_TRUE(Canvas().ThumbNail().PaneShown());
  ASSERT_EQ(RecentInFileMenu(), (std::vector<std::string>{second, first}));
  ClickSubmenuTool("&File", "mnuFile", "miRecent", "mnuRecent", "111");
  ASSERT_EQ(Doc().Path(), first);
  QApplication::processEvents();
  EXPECT_EQ(Log(), "");
  // The open design itself, reopened.
  ClickSubmenuTool("&File", "mnuFile", "miRecent", "mnuRecent", "110");
  ASSERT_EQ(Doc().Path(), first);
  QApplication::processEvents();
  EXPECT_EQ(Log(), "");
  ASSERT_TRUE(ExitProgram());
  // Shown at the start of the next run, however little room the pane has:
  // nothing is drawn into a pane without a height, and nothing fails.
  ASSERT_TRUE(Main(Run(), second));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_TRUE(View().ActiveBar().Bands("barThumbNail").Visible());
  EXPECT_TRUE(Canvas().ThumbNail().PaneShown());
  ClickSubmenuTool("&File", "mnuFile", "miRecent", "mnuRecent", "111");
  ASSERT_EQ(Doc().Path(), first);
  QApplication::processEvents();
  EXPECT_EQ(Log(), "");
  // The author gives the pane room: it shows the reopened design.
  QDockWidget* dock = forms_qt::MirrorOfBars(View().ActiveBar())->DockOf(View().ActiveBar().Bands("barThumbNail"));
  ASSERT_NE(dock, nullptr);
  Window()->resizeDocks({dock}, {250}, Qt::Vertical);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return forms_qt::WidgetOf(*Canvas().ThumbNail().Picture1)->height() > 100; }, 3000));
  QApplication::processEvents();
  QWidget* picture = forms_qt::WidgetOf(*Canvas().ThumbNail().Picture1);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  const QImage shot = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
  shot.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "reopened_overview.png").string()));
  int blue = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) blue += qBlue(shot.pixel(x, y)) > 200 && qRed(shot.pixel(x, y)) < 60;
  EXPECT_GT(blue, 20) << "the two squares of the reopened design";
  EXPECT_EQ(Log(), "");
}

// The text of a stream of the design file, read on a thread of its own.
std::string StreamText(const std::string& file, const std::string& stream) {
  std::string text;
  std::thread([&] {
    ledgro::CLedgro storage;
    if (!storage.OpenFileReadOnly(file)) return;
    auto files = storage.CFilesIO();
    if (files->Exists(stream) && files->Load(stream)) {
      for (int32_t n = 1; n <= files->GetNumLines(); ++n) text += files->GetLineByNum(n) + "\n";
      files->CloseLoadedFile();
    }
    storage.CloseFile();
  }).join();
  return text;
}

TEST_F(ProgramFilesQtTest, TheGridShownIsTheGridStoredWithTheLayout) {
  const std::string path = MakeDesign("grid.pwv", "grid");
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  ClickMenuTool("&View", "mnuView", "miVThumbNail");
  Canvas().setGridSpacing(200);
  if (!Canvas().ShowGridLines()) ClickButton("barDecisionTree", "1101");
  ASSERT_TRUE(Canvas().ShowGridLines());
  Canvas().Tree()->AddNew(300, 0, 1, "Other");
  QApplication::processEvents();
  EXPECT_TRUE(Canvas().Board().GridDraw());
  EXPECT_EQ(Canvas().Board().GridX(), 200);
  ClickButton("barStandard", "104");
  EXPECT_EQ(Log(), "");
  ASSERT_TRUE(ExitProgram());
  auto stored = [&] {
    const std::string layout = StreamText(path, "\\DecisionTreeData\\Basic\\Plotboard");
    EXPECT_NE(layout.find("<PROP N=\"GRIDX\" T=\"2\"><V>200</V></PROP>"), std::string::npos) << layout.substr(0, 1500);
    // Drawing the grid is the stored default: a False would be written.
    EXPECT_EQ(layout.find("<PROP N=\"GRIDDRAW\""), std::string::npos) << layout.substr(0, 1500);
  };
  stored();
  // The next run shows the grid as it was, with the overview, and stores it so.
  ASSERT_TRUE(Main(Run(), path));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  EXPECT_TRUE(Canvas().Board().GridDraw());
  EXPECT_EQ(Canvas().Board().GridX(), 200);
  Canvas().Tree()->AddNew(600, 0, 1, "Third");
  ClickButton("barStandard", "104");
  EXPECT_EQ(Log(), "");
  ASSERT_TRUE(ExitProgram());
  stored();
}

// The processing instruction names the target as chosen, in a folder of
// its own, not the design.
TEST_F(ProgramFilesQtTest, TheWebFileNamesTheTargetChosenForIt) {
  const std::string design = MakeDesign("tree.pwv", "tree");
  ASSERT_TRUE(Main(Run(), design));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  Doc().setFileType(1);
  Doc().setDirty(false);
  std::filesystem::create_directories(dir / "web");
  const std::string target = (dir / "web" / "out.pwq").string();
  {
    ScriptedSaves saves({target});
    ClickSubmenuTool("&File", "mnuFile", "140", "mnuCompile", "1321");
  }
  ASSERT_TRUE(std::filesystem::exists(target));
  std::ifstream in(target, std::ios::binary);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(second, "<?vmDoc version='1.0' script=Velmora_Pathwise tree='" + target + "'?>");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find(design), std::string::npos) << "the design's own path is not written";
}

}  // namespace
}  // namespace designer
