// Printing and spelling on real windows: the print settings dialog clicked
// offscreen, a whole print run written by the PDF printer and read back with
// the poppler tools, and a caption corrected in the real spelling dialog.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sstream>

#include "PrintFakes.h"
#include "document/CcSpellCheck.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/Pdf.h"
#include "forms/qt/testing/QtTest.h"
#include "spell/qt/SpellingDialog.h"

namespace designer::test {
namespace {

using Strings = std::vector<std::string>;

using forms_qt_testing::Output;
using forms_qt_testing::PageCount;

// The printed lines of the file, blanks at their ends dropped, empty lines kept out.
Strings TextLines(const std::string& pdf) {
  // The layout option keeps a table row's cells on one line in their columns, which the checks on
  // whole rows rely on. The path goes into the shell command in single quotes. If the tool prints
  // nothing, the result is an empty list.
  std::istringstream text(Output("pdftotext -layout '" + pdf + "' - 2>/dev/null"));
  Strings lines;
  for (std::string line; std::getline(text, line);) {
    // pdftotext ends a page with a form feed, which getline leaves at the start of the next page's
    // first line. Left in, the heading "Empty" on a second page would read "\fEmpty" and fail its
    // comparison; a line holding nothing else becomes empty and is dropped below.
    for (size_t ff; (ff = line.find('\f')) != std::string::npos;) line.erase(ff, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Clicks the real widget behind a model control. A failed ASSERT returns from this helper only, so
// the calling test goes on without the click.
void ClickOn(const forms::Control& control) {
  QWidget* w = forms_qt::WidgetOf(control);
  ASSERT_NE(w, nullptr) << control.Name();
  // Near the left edge: a check box takes clicks on its box and its text only.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
  // Runs the events the click has posted, so that the caller's next check sees the dialog after
  // its handlers have worked.
  QApplication::processEvents();
}

// Reads the captions from the real tab bar, not from the model, so a test sees what the window
// shows. The widget of the strip may be the bar itself or may contain it; with neither, the list
// is empty.
QStringList Tabs(const frmPrintSettings& f) {
  QStringList tabs;
  if (auto* bar = qobject_cast<QTabBar*>(forms_qt::WidgetOf(*f.TabStrip1)))
    for (int i = 0; i < bar->count(); ++i) tabs << bar->tabText(i);
  else if (QWidget* w = forms_qt::WidgetOf(*f.TabStrip1))
    if (auto* inner = w->findChild<QTabBar*>())
      for (int i = 0; i < inner->count(); ++i) tabs << inner->tabText(i);
  return tabs;
}

// Clicks the tab of the position on the real tab bar.
void ClickTab(const frmPrintSettings& f, int index) {
  QWidget* w = forms_qt::WidgetOf(*f.TabStrip1);
  auto* bar = qobject_cast<QTabBar*>(w);
  if (!bar && w) bar = w->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // The tab rectangle is in the bar's own coordinates, which mouseClick expects. The index counts
  // from 0 in the order shown, so 0 is General.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  QApplication::processEvents();
}

// Fixture for runs through real windows. Unlike PrintTest it puts no recording target in place, so
// a run that gets past the Print dialog goes to the device that dialog answers with. A test sets
// the view, calls ShowRealSettings, installs a modal hook that acts as the user, and then calls
// PrintFile.
class PrintQt : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    SetApplication(&app);
    EXPECT_TRUE(host.document.NewFile());
    forms::SetDialogService(dialogs);
  }
  // Undoes SetUp in reverse. The hook goes first because the tests' hooks capture locals of the
  // test body by reference, and those are gone by the time this runs.
  void TearDown() override {
    forms::SetModalHook({});
    forms::SetDialogService(nullptr);
    SetApplication(nullptr);
    QtTest::TearDown();
  }
  // Paths lie in the test's temporary directory, which is deleted together with the fixture.
  std::string Pdf(const std::string& name) { return dir.filePath(QString::fromStdString(name)).toStdString(); }
  void Put(const std::string& path, const std::string& text) {
    auto files = host.document.CFilesIO();
    files->Load(path);
    files->PutInFile(automation::Variant(text), 0);
    files->CloseLoadedFile();
  }
  // The settings dialog shown modally, as the shell shows it.
  void ShowRealSettings() {
    // The step runs inside PrintFile, when it asks the host for the settings. The shared pointer
    // keeps the form alive until the modal Show returns, so a hook can still read the form after
    // closing its window.
    host.settings = [this](CcFilePrint& p) {
      auto form = std::make_shared<frmPrintSettings>(p, view);
      form->Show(forms::vbModal);
    };
  }

  // The order of these members matters: the host takes references into app, and print takes the
  // host, so each must be built after what it refers to and destroyed before it.
  QTemporaryDir dir;
  FakeApp app;
  FakePrintHost host{app.rec, app.decisions};
  CcFilePrint print{host};
  FakeSettingsView view;
  std::shared_ptr<FakePrintDialogs> dialogs = std::make_shared<FakePrintDialogs>();
};

TEST_F(PrintQt, TheSettingsDialogFollowsClicksAndItsCloseBoxCancelsTheRun) {
  view.tag = 1;
  ShowRealSettings();
  // Tells a hook that ran from one that was never called; without it the checks inside the hook
  // could be skipped unnoticed.
  bool shown = false;
  forms::SetModalHook([&](forms::Form& f) {
    auto* s = dynamic_cast<frmPrintSettings*>(&f);
    ASSERT_NE(s, nullptr);
    shown = true;
    QWidget* window = forms_qt::WidgetOf(*s);
    ASSERT_NE(window, nullptr);
    // Visibility and sizes are read below, and they mean something only once the window has been
    // laid out and shown.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(Tabs(*s), (QStringList{"General", "Decision Tree Summary"}));
    auto* summary = qobject_cast<QCheckBox*>(forms_qt::WidgetOf(*s->chkDTSummary));
    ASSERT_NE(summary, nullptr);
    // The summary page is in front: on screen, General's page not.
    EXPECT_TRUE(forms_qt::WidgetOf(*s->frameDTSummary)->isVisible());
    // The summary box sits on the General page, and Qt reports a widget as not visible while a
    // parent is hidden, so the box stands for its page here.
    EXPECT_FALSE(summary->isVisible());
    EXPECT_EQ(s->FrontPage(), s->frameDTSummary.get());
    // Every property box shows its caption whole, inside its frame.
    QWidget* frame = forms_qt::WidgetOf(*s->frameProperties);
    ASSERT_NE(frame, nullptr);
    // The array's indexes have gaps (0, 1, 8001, 8006 and 8008 are among them), so the loop goes
    // over its elements and not over a range of numbers.
    for (const auto& [index, element] : *s->chkProp) {
      auto* box = qobject_cast<QCheckBox*>(forms_qt::WidgetOf(*element));
      ASSERT_TRUE(box && box->isVisible()) << index;
      // The size hint is the width the box needs for its whole caption. The next check maps the
      // box's right edge into the frame's coordinates, so a box that is wide enough but runs out
      // of the frame fails too.
      EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
      EXPECT_LE(box->mapTo(frame, QPoint(box->width(), 0)).x(), frame->width()) << box->text().toStdString();
    }
    if (qEnvironmentVariableIsSet("PW_PRINT_GRAB"))  // a picture to look at, when asked for
      window->grab().save(qEnvironmentVariable("PW_PRINT_GRAB"));
    // General in front, then the summary box unchecked and checked again.
    ClickTab(*s, 0);
    EXPECT_EQ(s->FrontPage(), s->frameGeneral.get());
    EXPECT_TRUE(summary->isVisible());
    ClickOn(*s->chkDTSummary);
    EXPECT_EQ(Tabs(*s), QStringList{"General"});
    // Selectors are checked before the summary returns, yet the summary's tab is expected ahead of
    // theirs: tab order does not simply follow the order of the clicks.
    ClickOn(*s->chkCL);
    ClickOn(*s->chkDTSummary);
    EXPECT_EQ(Tabs(*s), (QStringList{"General", "Decision Tree Summary", "Solution Set Selectors"}));
    // The close box counts as Cancel.
    window->close();
    QApplication::processEvents();
    EXPECT_FALSE(s->Loaded());
  });
  print.PrintFile();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(print.mblnCancelled);
  // Leaving the settings dialog ends the run before the Print dialog and before the first status
  // text. The summary choice stays false although its box was checked when the window closed.
  EXPECT_EQ(dialogs->shown, 0);
  EXPECT_TRUE(host.statuses.empty());
  EXPECT_FALSE(print.mblnPrint_DTSummary);
}

TEST_F(PrintQt, EscapeOnTheOkButtonCancelsTheRun) {
  view.tag = 1;
  ShowRealSettings();
  bool shown = false;
  forms::SetModalHook([&](forms::Form& f) {
    auto* s = dynamic_cast<frmPrintSettings*>(&f);
    ASSERT_NE(s, nullptr);
    shown = true;
    QWidget* window = forms_qt::WidgetOf(*s);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* ok = qobject_cast<QPushButton*>(forms_qt::WidgetOf(*s->cmdOK));
    ASSERT_NE(ok, nullptr);
    ok->setFocus();
    // keyClick sends both the press and the release. The release matters: the model test closes
    // the same dialog through UserKeyUp with key 27.
    QTest::keyClick(ok, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(s->Loaded());
  });
  print.PrintFile();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(print.mblnCancelled);
  EXPECT_EQ(dialogs->shown, 0);
}

TEST_F(PrintQt, TheActiveWindowDecidesWhatTheDialogShows) {
  view.lists = {"Sizes"};
  view.externals = {"Remote"};
  view.pictures = {"Logo"};
  view.selectedParent = "Solution Set Selectors";
  view.active = "Remote";
  // One row for each kind of active window. In the last row, tag 0, the summary box starts checked
  // although its tab is absent and General is in front, so boxes and tabs have to be checked
  // separately.
  struct Case {
    int16_t tag;
    std::vector<bool> boxes;  // thumbnail, summary, selectors, pictures
    QStringList tabs;
    int front;  // the page on screen: 0 General, 1 summary, 2 selectors, 3 pictures
  } cases[] = {
      {1, {true, true, false, false}, {"General", "Decision Tree Summary"}, 1},
      {2, {false, false, true, false}, {"General", "Solution Set Selectors"}, 2},
      {3, {false, false, false, true}, {"General", "Pictures"}, 3},
      {0, {false, true, false, false}, {"General"}, 0},
  };
  ShowRealSettings();
  for (const Case& c : cases) {
    view.tag = c.tag;
    bool shown = false;
    // Installed anew in each pass, because it captures that pass's case and its shown flag by
    // reference.
    forms::SetModalHook([&](forms::Form& f) {
      auto* s = dynamic_cast<frmPrintSettings*>(&f);
      ASSERT_NE(s, nullptr);
      shown = true;
      std::vector<bool> boxes;
      // The order here must match the order of boxes in Case, just as the pages below must match
      // the numbers used for front.
      for (auto* box : {s->chkDTThumbNail.get(), s->chkDTSummary.get(), s->chkCL.get(), s->chkPictures.get()})
        boxes.push_back(qobject_cast<QCheckBox*>(forms_qt::WidgetOf(*box))->isChecked());
      EXPECT_EQ(boxes, c.boxes) << c.tag;
      EXPECT_EQ(Tabs(*s), c.tabs) << c.tag;
      const forms::Frame* pages[] = {s->frameGeneral.get(), s->frameDTSummary.get(), s->frameCL.get(),
                                     s->framePictures.get()};
      // Checks all four pages, so that a second page left visible behind the right one is caught
      // as well.
      for (int k = 0; k < 4; ++k) EXPECT_EQ(forms_qt::WidgetOf(*pages[k])->isVisible(), k == c.front) << c.tag << k;
      // Internal selectors first, then external ones; the explorer's one chosen.
      auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(*s->lstCL));
      ASSERT_NE(list, nullptr);
      // One internal and one external selector make two rows for every tag, also when the list's
      // page is hidden. "Remote" is row 1 and is selected because the explorer's node has the
      // selectors' heading as its parent.
      ASSERT_EQ(list->count(), 2);
      EXPECT_EQ(list->item(0)->text(), "Sizes");
      EXPECT_EQ(list->item(1)->text(), "Remote");
      EXPECT_TRUE(list->item(1)->isSelected());
      ClickOn(*s->cmdCancel);
    });
    print.PrintFile();
    EXPECT_TRUE(shown) << c.tag;
    EXPECT_TRUE(print.mblnCancelled) << c.tag;
  }
  EXPECT_EQ(dialogs->shown, 0);
}

TEST_F(PrintQt, OkWithTheSelectorsUncheckedHandsOverNoSelectors) {
  view.tag = 2;
  view.lists = {"Sizes", "Colours"};
  // A leftover from an earlier choice: OK has to replace it with an empty list, not merely leave
  // it alone.
  print.mcolPrintCL = {"Old"};
  ShowRealSettings();
  // The Print dialog answers Cancel, so the run stops after the settings are written and nothing
  // is printed. That Cancel does not set mblnCancelled, which is expected false below.
  dialogs->ok = false;
  forms::SetModalHook([&](forms::Form& f) {
    auto* s = dynamic_cast<frmPrintSettings*>(&f);
    ASSERT_NE(s, nullptr);
    auto* list = qobject_cast<QListWidget*>(forms_qt::WidgetOf(*s->lstCL));
    ASSERT_NE(list, nullptr);
    // Item rectangles are in the coordinates of the list's viewport, so the click goes there and
    // not to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    EXPECT_TRUE(s->lstCL->Selected(1));
    // The section boxes are on the General page, so it is brought to the front before the
    // selectors box is clicked. Row 1 stays selected, which shows that the box decides and not the
    // selection.
    ClickTab(*s, 0);
    ClickOn(*s->chkCL);
    ClickOn(*s->cmdOK);
  });
  print.PrintFile();
  EXPECT_FALSE(print.mblnCancelled);
  EXPECT_TRUE(print.mcolPrintCL.empty());
  EXPECT_TRUE(print.mblnPrint_intID);
  EXPECT_EQ(dialogs->shown, 1);
  // The host fake records an empty text as "Ready", so this one entry means the status was cleared
  // once and no printing text came before it.
  EXPECT_EQ(host.statuses, Strings{"Ready"});
}

TEST_F(PrintQt, OkInBothDialogsPrintsEverySectionIntoOnePdfWithinThePrintersMargins) {
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(1);
  d->setStrID("Start");
  d->setCaption("Pick one");
  app.decisions.add(d);
  // The three selectors differ on purpose: Sizes has a data row with a quoted comma, Empty has a
  // heading row only, and Remote, named in the view below, gets no stream here.
  Put("\\Databases\\Sizes", "Size,Price\r\nSmall,\"1,50\"\r\n");
  Put("\\Databases\\Empty", "Name\r\n");
  // A plain colour is easy to find again in the rendered page, and sides of 2 to 1 show whether
  // the proportions are kept.
  QImage red(40, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  structured::Picture picture(structured::Picture::Format::Png, png.toStdString(), 40, 20);
  host.document.CImagesIO()->Store(ledgro::PictureObject(picture), "One");
  host.document.CImagesIO()->Store(ledgro::PictureObject(picture), "Two");

  // Every choice through the real dialog: OK with the canvas active and the
  // selectors and pictures chosen by clicks.
  view.tag = 1;
  view.lists = {"Sizes", "Empty", "Remote"};
  view.pictures = {"One", "Two"};
  ShowRealSettings();
  forms::SetModalHook([&](forms::Form& f) {
    auto* s = dynamic_cast<frmPrintSettings*>(&f);
    ASSERT_NE(s, nullptr);
    (*s->chkProp)(8006).setValue(1);  // Control Caption
    ClickOn(*s->chkCL);
    ClickOn(*s->chkPictures);
    EXPECT_EQ(s->chkCL->Value(), 1);
    EXPECT_EQ(s->chkPictures->Value(), 1);
    EXPECT_EQ(Tabs(*s), (QStringList{"General", "Decision Tree Summary", "Solution Set Selectors", "Pictures"}));
    // Selects every row through the model. The row order is that of the view's lists, and the
    // pages and pictures are expected in the same order further down.
    for (int32_t i = 0; i < 3; ++i) s->lstCL->setSelected(i, true);
    for (int32_t i = 0; i < 2; ++i) s->lstPictures->setSelected(i, true);
    ClickOn(*s->cmdOK);
  });
  const std::string out = Pdf("design.pdf");
  // The second member of the device is the output file, which the poppler tools read back below.
  dialogs->device = {"", out};
  print.PrintFile();
  ASSERT_EQ(dialogs->shown, 1);
  // The decision tree text comes twice because both of its sections, thumbnail and summary, are
  // switched on for tag 1.
  EXPECT_EQ(host.statuses, (Strings{"Printing...", "Printing Decision Tree...", "Printing Decision Tree...",
                                    "Printing Solution Set Selectors...", "Printing Pictures...", "Ready"}));
  // One file: the thumbnail's page, the summary's, a page a selector, a page a picture.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Pdf("design-2.pdf"))));
  ASSERT_EQ(PageCount(out), 1 + 1 + 3 + 2);
  // Cuts a range of pages into a file of its own: pages(3, 5) writes page-3.pdf to page-5.pdf and
  // joins them as part-3.pdf. pdfseparate fills in the %d. The result is named after the first
  // page only, so two ranges must not start at the same page.
  auto pages = [&](int first, int last) {
    const std::string part = Pdf("part-" + std::to_string(first) + ".pdf");
    Output("pdfseparate -f " + std::to_string(first) + " -l " + std::to_string(last) + " '" + out + "' '" +
           Pdf("page-%d.pdf") + "'");
    std::string files;
    for (int page = first; page <= last; ++page) files += " '" + Pdf("page-" + std::to_string(page) + ".pdf") + "'";
    Output("pdfunite" + files + " '" + part + "'");
    return part;
  };
  const std::string thumb = pages(1, 1), summary = pages(2, 2), selectors = pages(3, 5), pictures = pages(6, 7);
  // The fake canvas draws one rectangle and no text, so a text line here would have come from
  // another section.
  EXPECT_TRUE(TextLines(thumb).empty());
  const Strings block = TextLines(summary);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[0], "1");  // the name box was left unchecked
  EXPECT_NE(block[1].find("Control Caption = Pick one"), std::string::npos) << block[1];
  // One selector a page; the quoted comma stays in its cell.
  EXPECT_EQ(PageCount(selectors), 3);
  const Strings cells = TextLines(selectors);
  // Stops the test before the fixed indexes below could run past the end. Expected are Sizes, its
  // heading row, its data row, Empty, Name and Remote, which makes six.
  ASSERT_GE(cells.size(), 6u);
  EXPECT_EQ(cells[0], "Sizes");
  EXPECT_NE(cells[2].find("1,50"), std::string::npos) << cells[2];
  EXPECT_EQ(cells[2].rfind("Small", 0), 0u);
  EXPECT_EQ(cells[3], "Empty");
  EXPECT_EQ(cells[4], "Name");
  EXPECT_EQ(cells[5], "Remote");
  // Two pictures, two pages, each under its name as large as its proportions
  // let it be in 2325 by 3945 twips (1.61 by 2.74 inches).
  EXPECT_EQ(PageCount(pictures), 2);
  std::istringstream list(Output("pdfimages -list '" + pictures + "' 2>/dev/null"));
  int images = 0;
  // Counts the rows of type image. Lines with the word page, as in the table's heading, are left
  // out, and a transparency mask has another type and would not count.
  for (std::string line; std::getline(list, line);)
    if (line.find("image") != std::string::npos && line.find("page") == std::string::npos) ++images;
  EXPECT_EQ(images, 2);
  // At 72 dots an inch the 40 by 20 picture covers 116 by 58 dots from the
  // left edge of the printable area, which the PDF printer's own margins put
  // in from the paper's edge, under its name.
  const forms::MarginRect margins = forms::CurrentPrinter()->Margins();
  // With margins of zero the position checks below would pass even if the printer's margins were
  // ignored.
  EXPECT_GT(margins.left, 0);
  EXPECT_GT(margins.top, 0);
  for (int page : {1, 2}) {
    const std::string prefix = Pdf("picture-" + std::to_string(page));
    // With singlefile, pdftoppm adds no page number to the name, so the picture is found at the
    // prefix plus ".png".
    Output("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
           pictures + "' '" + prefix + "'");
    const QImage image(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(image.isNull()) << page;
    // Grows from a null rectangle to the box around all red pixels; if there are none its width
    // stays 0 and the size checks fail. The colour limits leave room for blended pixels at the
    // edges.
    QRect red;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) red |= QRect(x, y, 1, 1);
      }
    // Margins are in thousandths of an inch, so a margin of 250 would be 250 * 72 / 1000 = 18
    // dots.
    EXPECT_NEAR(red.left(), margins.left * 72 / 1000, 1) << page;
    EXPECT_GT(red.top(), margins.top * 72 / 1000 + 8) << page;
    // 2325 twips at 1440 an inch are 116.25 dots. Half of that is 58 dots high, well below the 197
    // dots that 3945 twips allow, so the width is what limits the picture.
    EXPECT_NEAR(red.width(), 116, 2) << page;
    EXPECT_NEAR(red.height(), 58, 2) << page;
  }
}

TEST_F(PrintQt, ACaptionCorrectedInTheSpellingDialogIsStoredAndMarksTheDocumentChanged) {
  if (!spell::Available()) GTEST_SKIP() << "no dictionary";
  spell_qt::Install();
  // Offers decisions only: no selector names and no grids, so the caption below is the one
  // misspelt text the checker can meet. The decisions pointer has no initial value and must be set
  // before the checker uses the host.
  struct Host : ISpellHost {
    CmDecisionManager* decisions;
    bool dirty = false;
    CmDecisionManager* Decisions() override { return decisions; }
    void SetStatus(const std::string&) override {}
    void SetProgress(int16_t) override {}
    void AddLog(const std::string&) override {}
    void setDocumentDirty() override { dirty = true; }
    Strings GetCLNames() override { return {}; }
    bool IsExternal(const std::string&) override { return false; }
    ISpellGrid* OpenGrid(const std::string&) override { return nullptr; }
    ISpellGrid* EditList(const std::string&) override { return nullptr; }
    void CloseList() override {}
  } spellHost;
  spellHost.decisions = &app.decisions;
  auto d = std::make_shared<CmDecisionItem>();
  d->setIntID(1);
  d->setStrID("Start");
  d->setCaption("Teh");
  app.decisions.add(d);
  CcSpellCheck checker(spellHost);
  ASSERT_TRUE(checker.Enabled());
  // Has to be registered before the check starts, because the dialog opens and is answered inside
  // SpellCheckAllDecisions.
  auto shown = forms_qt_testing::WhenShown<spell_qt::SpellingDialog>([](spell_qt::SpellingDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("suggestions");
    auto* change = dialog.findChild<QPushButton*>("change");
    ASSERT_TRUE(list && change);
    // value(0) gives a null pointer when the list has no exact match, so a missing suggestion
    // fails the next line instead of crashing.
    QListWidgetItem* the = list->findItems("The", Qt::MatchExactly).value(0);
    ASSERT_NE(the, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(the).center());
    QTest::mouseClick(change, Qt::LeftButton);
  });
  checker.SpellCheckAllDecisions();
  spell_qt::Uninstall();
  EXPECT_TRUE(*shown);
  EXPECT_EQ(d->Caption(), "The");
  EXPECT_TRUE(spellHost.dirty);
  // The correction is written to the decision directly and leaves no undo entry.
  EXPECT_TRUE(app.undo.empty());
  EXPECT_FALSE(checker.Cancelled());
}

}  // namespace
}  // namespace designer::test
