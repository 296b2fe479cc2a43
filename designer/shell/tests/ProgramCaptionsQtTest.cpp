// Every form the real designer makes, with every caption measured in this
// system's font against its control: a caption its control cuts fails the
// test, named by form and control.
#include "ProgramFixture.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>
#include <set>

#include "canvas/frmAddLink.h"
#include "canvas/frmThumbNail.h"
#include "decisiondialogs/frmAdvancedEdit.h"
#include "decisiondialogs/frmExpressionBuilder.h"
#include "decisiondialogs/frmOptionBuilder.h"
#include "document/frmOpening.h"
#include "forms/qt/CaptionFit.h"
#include "forms/qt/Input.h"
#include "gdi/qt/QtTextMetrics.h"
#include "inputcontrols/NumBox.h"
#include "preview/MPreviewUtil.h"
#include "richlabel/UGlowtag.h"
#include "pictures/frmPicPreview.h"
#include "preview/frmCtlPreview.h"
#include "selectors/frmCLType.h"
#include "selectors/frmCriteriaListEdit.h"
#include "shell/frmSplash.h"
#include "testmode/frmDecisionValue.h"
#include "testmode/frmDecisionValues.h"

namespace designer {
namespace {

// The form's class, the designer's without their namespace.
std::string ClassName(const forms::Form& form) {
  int status = 0;
  char* made = abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status);
  std::string name = made ? made : typeid(form).name();
  std::free(made);
  return name.rfind("designer::", 0) == 0 ? name.substr(10) : name;
}

// The rich labels of the control and all it holds that show one line (the
// page controls' captions in the previews) and that their width cuts: each
// needs its runs' widths in their own styles and its margins.
void RichLabelsThatDoNotFit(const forms::Control& c, const std::string& form, std::vector<std::string>& out) {
  if (!c.Visible() && dynamic_cast<const forms::Form*>(&c) == nullptr) return;
  if (auto* label = dynamic_cast<const glowtag::UGlowtag*>(&c); label && !label->MultiLine()) {
    QFont font = gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(label->Font()->Spec()));
    int need = label->LeftMargin() + label->RightMargin() + (label->Border() ? 2 : 0);
    for (const glowtag::TextRun& run : label->Runs()) {
      font.setBold(run.Bold), font.setItalic(run.Italic), font.setUnderline(run.Underline);
      need += QFontMetrics(font).horizontalAdvance(QString::fromStdString(run.Text));
    }
    if (need > forms_qt::Px(label->Width()))
      out.push_back(form + "." + label->Name() + ": \"" + label->Text() + "\" needs " + std::to_string(need) +
                    " pixels, has " + std::to_string(forms_qt::Px(label->Width())));
  }
  for (const auto& child : c.Controls()) RichLabelsThatDoNotFit(*child, form, out);
}

class ProgramCaptionsQtTest : public ProgramQtTest {
 protected:
  void TearDown() override {
    forms::SetModalHook({});
    ProgramQtTest::TearDown();
  }
  // Measures the form's captions once for each form name.
  void Measure(forms::Form& form) {
    const std::string name = ClassName(form);
    if (!measured.insert(name).second) return;
    for (std::string& line : forms_qt::CaptionsThatDoNotFit(form, name)) cut.push_back(std::move(line));
    RichLabelsThatDoNotFit(form, name, cut);
  }
  // Makes a form of class F as the program does, loads it, measures it and unloads it.
  template <class F, class... A>
  void MeasureMade(A&&... args) {
    auto form = std::make_shared<F>(std::forward<A>(args)...);
    form->Load();
    QApplication::processEvents();
    Measure(*form);
    form->Unload();
  }
  std::set<std::string> measured;
  std::vector<std::string> cut;
};

TEST_F(ProgramCaptionsQtTest, EveryCaptionOfEveryFormFitsItsControl) {
  auto start = StartOn(1, {"^Yes", "!GO Start", "^No", "?Say no when unsure."});
  ASSERT_NE(start, nullptr);
  start->setCaption("Are you shure?");
  // Saves are made: a run starts from the saved design.
  answer = forms::vbYes;
  // Every modal dialog is measured as it shows, then closed as its close box does.
  forms::SetModalHook([this](forms::Form& f) {
    QApplication::processEvents();
    Measure(f);
    f.UserClose();
  });
  // The dialogs of the menus.
  const struct {
    const char* menu;
    const char* band;
    const char* tool;
  } commands[] = {
      {"&File", "mnuFile", "106"},        // Print: frmPrintSettings
      {"&File", "mnuFile", "114"},        // File Properties: the storage's frmProperties
      {"&File", "mnuFile", "1323"},       // Pathwise File Type: frmFileType
      {"&Edit", "mnuEdit", "212"},        // Preferences: frmPreferences
      {"&View", "mnuView", "340"},        // Options: frmOptions
      {"&Project", "mnuProject", "1309"}, // Test Options: frmTestModeOptions
      {"&Project", "mnuProject", "1303"}, // Run: frmTestMode
      {"&Edit", "mnuEdit", "213"},        // Spell Check, a word misspelt: frmSpellCheck
      {"&File", "mnuFile", "101"},        // New, the design kept: frmOpenFile
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.tool);
    ClickMenuTool(c.menu, c.band, c.tool);
    QApplication::processEvents();
  }
  // The Desktop Component Settings and the Web Server Component Settings:
  // frmRVQCompile and frmPwqCompile.
  for (const char* tool : {"1324", "1322"}) ClickSubmenuTool("&Project", "mnuProject", "140", "mnuCompile", tool);
  // The panes and windows the View menu shows.
  for (const char* pane : {"306", "307", "308", "309", "314"}) {
    SCOPED_TRACE(pane);
    ClickMenuTool("&View", "mnuView", pane);
  }
  QApplication::processEvents();
  // The forms that other forms open, made as those make them.
  bool stretched = true;
  MeasureMade<frmSplash>();
  MeasureMade<frmOpening>([] {});
  MeasureMade<frmDecisionProperties>();
  MeasureMade<frmAdvancedEdit>();
  MeasureMade<frmExpressionBuilder>();
  MeasureMade<frmOptionBuilder>();
  MeasureMade<frmCriteriaListEdit>();
  MeasureMade<frmViewer>();
  MeasureMade<frmDecisionValue>();
  MeasureMade<frmDecisionValues>(&View().ActiveBar());
  MeasureMade<frmCLValues>(View().ActiveBar());
  MeasureMade<frmList>(nullptr);
  MeasureMade<frmCLType>();
  MeasureMade<frmAddLink>(nullptr);
  MeasureMade<frmPicPreview>(stretched, [](const std::string&) {}, nullptr);
  // And every form the program holds loaded now.
  for (forms::Form* f : std::vector<forms::Form*>(forms::Form::LoadedForms())) Measure(*f);

  // Every form the program makes was measured.
  for (const char* name :
       {"frmQTD", "frmOpenFile", "frmPrintSettings", "frmFileType", "frmPreferences", "frmOptions", "frmTestModeOptions",
        "frmTestMode", "frmRVQCompile", "frmPwqCompile", "frmCLType", "frmProperties", "frmProject", "frmThumbNail",
        "frmLog", "frmPreview", "frmCtlPreview", "frmDecisionValues", "frmCLValues", "frmFind", "frmDecisionTreeEdit",
        "frmSplash", "frmOpening", "frmDecisionProperties", "frmAdvancedEdit", "frmExpressionBuilder",
        "frmOptionBuilder", "frmCriteriaListEdit", "frmViewer", "frmDecisionValue", "frmList", "frmPicPreview",
        "frmAddLink", "frmSpellCheck", "ledgro::frmProperties"})
    EXPECT_TRUE(measured.count(name)) << name << " was not measured";
  std::string all;
  for (const std::string& line : cut) all += "\n  " + line;
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions do not fit their controls:" << all;
}

// The shown form of class F, or nullptr.
template <class F>
F* ShownForm() {
  for (forms::Form* f : forms::Form::LoadedForms())
    if (auto* form = dynamic_cast<F*>(f); form && forms_qt::WidgetOf(*form) && forms_qt::WidgetOf(*form)->isVisible())
      return form;
  return nullptr;
}

TEST_F(ProgramCaptionsQtTest, TheInputInterfacePreviewShowsItsCaptionWholeAndItsSpinButtonsOneAboveTheOther) {
  auto start = StartOn(7, {"^18-99"});  // a NumBox
  ASSERT_NE(start, nullptr);
  start->setCaption("How old are you?");
  start->setMin("18");
  start->setMax("99");
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  if (!ShownForm<frmCtlPreview>()) ClickMenuTool("&View", "mnuView", "314");
  frmCtlPreview* preview = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (preview = ShownForm<frmCtlPreview>()) != nullptr; }, 3000));
  QApplication::processEvents();
  QWidget* pane = forms_qt::WidgetOf(*preview);
  forms_qt_testing::SaveGrab(pane, "control_preview_numbox.png");
  auto* up = pane->findChild<QToolButton*>("up");
  auto* down = pane->findChild<QToolButton*>("down");
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  QWidget* spin = up->parentWidget();
  // Stacked, each as wide as the spin control and half as high.
  EXPECT_EQ(up->width(), spin->width());
  EXPECT_EQ(down->width(), spin->width());
  EXPECT_LT(up->geometry().bottom(), down->geometry().top() + 1);
  EXPECT_GE(up->height() + down->height(), spin->height() - 1);
  EXPECT_GE(up->width(), 12) << "wide enough to click";
  EXPECT_EQ(gApp->Log().Value(), "");
}

// The texts the Input Interface Preview shows fit their widgets in their
// own fonts, at each width a person gives the floating pane: a NumBox's
// caption on one line, the Info and Done status over its lines.
TEST_F(ProgramCaptionsQtTest, TheInputInterfacePreviewsTextsFitTheirWidgetsAtEveryWidthOfThePane) {
  auto start = StartOn(7, {"^18-99"});  // a NumBox
  ASSERT_NE(start, nullptr);
  start->setCaption("How old are you?");
  start->setHeading("Welcome to the loan interview.\nPress Next to begin.");
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  if (!ShownForm<frmCtlPreview>()) ClickMenuTool("&View", "mnuView", "314");
  frmCtlPreview* preview = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (preview = ShownForm<frmCtlPreview>()) != nullptr; }, 3000));
  auto* dock = forms_qt::MirrorOfBars(View().ActiveBar())->DockOf(View().ActiveBar().Bands("barCtlPreview"));
  ASSERT_NE(dock, nullptr);
  auto* floatButton = dock->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
  ASSERT_NE(floatButton, nullptr);
  QTest::mouseClick(floatButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dock->isFloating() && dock->isVisible(); }, 2000));
  const auto select = [&](int16_t type) {
    start->setIntControl(type);
    gApp->Decisions()->setSelected(nullptr);
    gApp->Decisions()->setSelected(start);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  // From the narrowest pane that holds the NumBox's row whole.
  constexpr int kWidths[] = {240, 280, 320, 400, 520};
  for (int width : kWidths) {
    SCOPED_TRACE(width);
    dock->setGeometry(QRect(dock->x(), dock->y(), width, 260));
    select(7);
    std::shared_ptr<forms::UserControl> box = ControlOfDecision(*preview->ControlPort1, start->intID());
    ASSERT_NE(box, nullptr);
    auto& caption = dynamic_cast<pagewell::NumBox&>(*box).CaptionLabel();
    QWidget* drawn = forms_qt::WidgetOf(caption);
    ASSERT_TRUE(drawn && drawn->isVisible());
    const QFontMetrics fm(gdi::QtTextMetrics::ToQFont(forms::ToGdiFont(caption.Font()->Spec())));
    EXPECT_LE(fm.horizontalAdvance("How old are you?") + caption.LeftMargin() + caption.RightMargin(), drawn->width())
        << "the caption's widget is " << drawn->width() << " px wide";
    EXPECT_LE(fm.height(), drawn->height());
  }
  for (int16_t type : {ctlInfo, ctlDone})
    for (int width : kWidths) {
      SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(width));
      dock->setGeometry(QRect(dock->x(), dock->y(), width, 260));
      select(type);
      auto* label = qobject_cast<QLabel*>(forms_qt::WidgetOf(*preview->lblStatus));
      ASSERT_TRUE(label && label->isVisible());
      const QRect room = label->contentsRect();
      const QRect needs = QFontMetrics(label->font()).boundingRect(room, int(label->alignment()) | Qt::TextWordWrap,
                                                                   label->text());
      EXPECT_LE(needs.width(), room.width()) << label->text().toStdString();
      EXPECT_LE(needs.height(), room.height()) << label->text().toStdString();
      EXPECT_TRUE(QRect(QPoint(0, 0), dock->widget()->size()).contains(label->geometry()))
          << "the status lies in the pane";
    }
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
