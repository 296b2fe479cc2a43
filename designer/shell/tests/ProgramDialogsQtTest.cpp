// The Decision Properties dialog, its editors and the Options dialog in the
// running designer: real clicks and keys on the real widgets, read back from
// the widgets, the decision and the saved design.
#include "ProgramFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>

#include "inputcontrols/NumberBox.h"
#include "inputcontrols/Slide.h"
#include "canvas/frmAddLink.h"
#include "decisiondialogs/frmOptionBuilder.h"
#include "shell/frmOptions.h"

namespace designer {
namespace {

class ProgramDialogsQtTest : public ProgramQtTest {
 protected:
  void ExpectNoMessagesNorLog() {
    for (const auto& m : messages) ADD_FAILURE() << m.prompt;
    EXPECT_EQ(gApp->Log().Value(), "");
  }
};

// A person's click at the middle of the control: through its window, which
// gives it to whatever widget lies on top there.
void ClickOnWindow(QWidget* w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible());
  QWidget* top = w->window();
  ASSERT_NE(top->windowHandle(), nullptr);
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
  QApplication::processEvents();
}
void ClickOnWindow(forms::Control& c) { ClickOnWindow(forms_qt::WidgetOf(c)); }

// The up or the down arrow of an up-down.
void ClickArrow(forms::UpDown& steps, bool up) {
  QWidget* w = forms_qt::WidgetOf(steps);
  ASSERT_NE(w, nullptr);
  auto buttons = w->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  QToolButton* arrow = buttons[up ? 0 : 1]->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow) ? buttons[up ? 0 : 1]
                                                                                              : buttons[up ? 1 : 0];
  ASSERT_TRUE(arrow->isVisible() && arrow->isEnabled()) << steps.Name();
  QTest::mouseClick(arrow, Qt::LeftButton);
  QApplication::processEvents();
}

// A decision turned into a NumBox gets its limit rows in one of their two
// states: ticked with the placeholder, or unticked with a box that takes
// digits and steps with its arrows; OK stores what the boxes show.
TEST_F(ProgramDialogsQtTest, TheLimitBoxesOfANewNumBoxTakeDigitsAndArrowsAndOkStoresThem) {
  auto start = StartOn(ctlCheck);
  ASSERT_NE(start, nullptr);
  WithProperties([&](frmDecisionProperties& dialog) {
    ClickWidget(*dialog.SSRibbon1[7]);
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "range");
    ASSERT_TRUE(forms_qt::WidgetOf(*dialog.txtMin)->isVisible());
    for (auto [tick, box, text] : {std::tuple{dialog.chkMin.get(), dialog.txtMin.get(), "As small as possible"},
                                   std::tuple{dialog.chkMax.get(), dialog.txtMax.get(), "As large as possible"}}) {
      EXPECT_EQ(tick->Value(), 1) << tick->Name();
      EXPECT_EQ(EditOf(*box)->text().toStdString(), text);
      EXPECT_FALSE(EditOf(*box)->isEnabled());
      ClickWidget(*tick);
      EXPECT_EQ(tick->Value(), 0);
      EXPECT_TRUE(EditOf(*box)->isEnabled()) << box->Name();
      EXPECT_EQ(EditOf(*box)->text().toStdString(), "");
    }
    TypeInto(*dialog.txtMin, "5000");
    EXPECT_EQ(EditOf(*dialog.txtMin)->text().toStdString(), "5000");
    ClickArrow(*dialog.updMin, true);
    EXPECT_EQ(EditOf(*dialog.txtMin)->text().toStdString(), "5001");
    TypeInto(*dialog.txtMax, "60000");
    ClickArrow(*dialog.updMax, false);
    EXPECT_EQ(EditOf(*dialog.txtMax)->text().toStdString(), "59999");
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(start->intControl(), ctlNumBox);
  EXPECT_EQ(start->Min(), "5001");
  EXPECT_EQ(start->Max(), "59999");
  ClickButton("barStandard", "104");
  const std::string saved = SavedDesign(designPath);
  EXPECT_NE(saved.find(R"(<PROP N="MIN" T="8"><V>5001</V>)"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"(<PROP N="MAX" T="8"><V>59999</V>)"), std::string::npos) << saved;
  ExpectNoMessagesNorLog();
}

// Range Low 18: "120" typed into Range High stays "120"; a high end below
// the low one is raised to it when the box is left, by a click or by Enter.
TEST_F(ProgramDialogsQtTest, TheRangeBoxesKeepWhatIsTypedAndCheckTheRangeWhenLeft) {
  auto start = StartOn(ctlNumBox);
  ASSERT_NE(start, nullptr);
  WithProperties([&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    TypeInto(*dialog.txtRangeLow, "18");
    TypeInto(*dialog.txtRangeHigh, "120");
    EXPECT_EQ(EditOf(*dialog.txtRangeHigh)->text().toStdString(), "120");
    EXPECT_EQ(EditOf(*dialog.txtRangeHigh)->cursorPosition(), 3);
    ClickWidget(*dialog.cmdAdd);
    TypeInto(*dialog.txtRangeHigh, "5");
    EXPECT_EQ(EditOf(*dialog.txtRangeHigh)->text().toStdString(), "5");
    QTest::keyClick(EditOf(*dialog.txtRangeHigh), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(EditOf(*dialog.txtRangeHigh)->text().toStdString(), "18");
    // A low end above the high one comes down to it when left.
    TypeInto(*dialog.txtRangeLow, "150");
    TypeInto(*dialog.txtRangeHigh, "200");
    EXPECT_EQ(EditOf(*dialog.txtRangeLow)->text().toStdString(), "18");
    TypeInto(*dialog.txtRangeLow, "150");
    ClickWidget(*dialog.cmdAdd);
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(Lines(start->OptsAndActs()), (std::vector<std::string>{"^18-120", "^18-18", "^150-200"}));
  ExpectNoMessagesNorLog();
}

// Enter in Caption or Control Name presses no button of a hidden page; on
// the Options page it adds the typed option.
TEST_F(ProgramDialogsQtTest, EnterActsOnlyOnThePageInFront) {
  auto start = StartOn(ctlRadio, {"^Red"});
  ASSERT_NE(start, nullptr);
  WithProperties([&](frmDecisionProperties& dialog) {
    // The Options page was in front once: its ">>" became the default button.
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    ClickTab(*dialog.tabProperties, "control");
    for (forms::TextBox* box : {dialog.txtCaption.get(), dialog.txtName.get()}) {
      TypeInto(*box, box == dialog.txtCaption.get() ? "Colour" : "Colour1");
      QTest::keyClick(EditOf(*box), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(Lines(MTreeViewUtil::SaveOptionsAndActions(dialog.tvwOptions.get())),
                (std::vector<std::string>{"^Red"}))
          << box->Name();
      EXPECT_TRUE(forms_qt::WidgetOf(dialog)->isVisible());
    }
    ClickTab(*dialog.tabProperties, "optsandacts");
    TypeInto(*dialog.txtParam, "Blue");
    QTest::keyClick(EditOf(*dialog.txtParam), Qt::Key_Return);
    QApplication::processEvents();
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_EQ(start->Caption(), "Colour");
  EXPECT_EQ(start->strID(), "Colour1");
  EXPECT_EQ(Lines(start->OptsAndActs()), (std::vector<std::string>{"^Red", "^Blue"}));
  ExpectNoMessagesNorLog();
}

// View > Options takes the mouse: a click puts the caret into a field, ticks
// the box, opens a colour box's popup and picks from it, and OK applies.
TEST_F(ProgramDialogsQtTest, TheOptionsDialogTakesMouseClicksAndOkPaintsTheCanvas) {
  auto start = StartOn(ctlRadio, {"^Red"});
  ASSERT_NE(start, nullptr);
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(canvas->mblnToolTipPopup);
  bool shown = false, picked = false;
  WhenFormShown<frmOptions>(
      [&](frmOptions& dialog) {
        // A dialog that the clicks did not close must not keep the test waiting.
        struct Closer {
          frmOptions& d;
          ~Closer() {
            if (d.Loaded()) ADD_FAILURE() << "still open", d.cmdCancel_Click();
          }
        } closer{dialog};
        QLineEdit* spacing = EditOf(*dialog.txtGridSpacing);
        ASSERT_NE(spacing, nullptr);
        ClickOnWindow(spacing);
        EXPECT_EQ(QApplication::focusWidget(), spacing);
        spacing->selectAll();
        QTest::keyClicks(spacing, "250");
        EXPECT_EQ(dialog.txtGridSpacing->Text(), "250");
        ClickOnWindow(*dialog.chkToolTip);
        EXPECT_EQ(dialog.chkToolTip->Value(), 0);
        // The popup of the Background box; its Red entry.
        QTimer::singleShot(0, [&] {
          ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 2000));
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          for (QAction* a : menu->actions())
            if (a->text() == "Red") {
              QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
              picked = true;
            }
        });
        ClickOnWindow((*dialog.pcbColor)(0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picked && !QApplication::activePopupWidget(); }, 2000));
        EXPECT_EQ(int32_t((*dialog.pcbColor)(0).BackColor()), 0x0000FF);
        ClickOnWindow(*dialog.cmdOK);
      },
      shown);
  ClickMenuTool("&View", "mnuView", "340");
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 3000));
  EXPECT_TRUE(picked);
  EXPECT_EQ(canvas->GridSpacing(), 250);
  EXPECT_EQ(canvas->BackColor(), 0x0000FF);
  EXPECT_FALSE(canvas->mblnToolTipPopup);
  QApplication::processEvents();
  QWidget* board = forms_qt::WidgetOf(canvas->Board());
  const QImage shot =
      forms_qt_testing::SaveGrab(board, "program_options_canvas.png").convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(CountOf(shot, shot.rect(), qRgb(255, 0, 0)), shot.width() * shot.height() / 2) << "a red canvas";
  ExpectNoMessagesNorLog();
}

// The advanced editor shows each level's TAB as an indent, and its caret
// keys move within lines: typing lands where the caret shows.
TEST_F(ProgramDialogsQtTest, TheAdvancedEditorIndentsByLevelAndItsCaretKeysMoveWithinLines) {
  auto start = StartOn(ctlRadio, {"^Red", "?Red help", "^Blue"});
  ASSERT_NE(start, nullptr);
  bool shown = false, edited = false;
  WithProperties([&](frmDecisionProperties& dialog) {
    ClickTab(*dialog.tabProperties, "optsandacts");
    ClickTab(*dialog.tabOptions, "options");
    WhenFormShown<frmAdvancedEdit>(
        [&](frmAdvancedEdit& editor) {
          struct Closer {
            frmAdvancedEdit& e;
            ~Closer() {
              if (e.Visible()) ADD_FAILURE() << "still open", e.cmdCancel_Click();
            }
          } closer{editor};
          auto* text = qobject_cast<QPlainTextEdit*>(forms_qt::WidgetOf(*editor.txtEdit));
          ASSERT_TRUE(text && text->isVisible());
          EXPECT_EQ(text->toPlainText().toStdString(), "^Red\n\t?Red help\n^Blue\n");
          // The help line's text starts a good way right of its option's.
          QTextCursor at(text->document());
          at.setPosition(0);
          const int option = text->cursorRect(at).left();
          at.setPosition(6);  // after the TAB
          const int help = text->cursorRect(at).left();
          EXPECT_GE(help - option, 2 * text->fontMetrics().averageCharWidth()) << option << " " << help;
          forms_qt_testing::SaveGrab(text, "program_advanced_editor.png");

          ClickOnWindow(text);
          const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(text, k, m); };
          key(Qt::Key_Home, Qt::ControlModifier);
          key(Qt::Key_Down);
          key(Qt::Key_End);
          QTest::keyClicks(text, "More");
          key(Qt::Key_Home);
          key(Qt::Key_Down);
          key(Qt::Key_End);
          QTest::keyClicks(text, "s");
          key(Qt::Key_End, Qt::ControlModifier);
          QTest::keyClicks(text, "^Green");
          // TAB indents the next line, shown as the tree's levels are.
          key(Qt::Key_Return);
          key(Qt::Key_Tab);
          QTest::keyClicks(text, "?Go");
          QApplication::processEvents();
          EXPECT_EQ(QApplication::focusWidget(), text);
          EXPECT_EQ(text->toPlainText().toStdString(), "^Red\n\t?Red helpMore\n^Blues\n^Green\n\t?Go");
          at.setPosition(text->document()->characterCount() - 4);  // before "?Go"
          EXPECT_GE(text->cursorRect(at).left() - option, 2 * text->fontMetrics().averageCharWidth());
          edited = true;
          ClickOnWindow(*editor.cmdOK);
        },
        shown);
    ClickWidget(*dialog.cmdAdvanced);
    ClickWidget(*dialog.cmdOK);
  });
  EXPECT_TRUE(edited);
  EXPECT_EQ(Lines(start->OptsAndActs()),
            (std::vector<std::string>{"^Red", "?Red helpMore", "^Blues", "^Green", "?Go"}));
  ExpectNoMessagesNorLog();
}

// The example of a number box whose decision holds 5000 to 60000 gets no
// range of its own: it shows no number and takes 20000 without a word.
TEST_F(ProgramDialogsQtTest, TheNumberBoxExampleShowsNoNumberAndTakesAnyNumber) {
  auto start = StartOn(ctlNumBox);
  ASSERT_NE(start, nullptr);
  start->setMin("5000");
  start->setMax("60000");
  WithProperties([&](frmDecisionProperties& dialog) {
    for (int16_t type : {ctlNumBox, ctlRealNumBox}) {
      SCOPED_TRACE(type);
      ClickWidget(*dialog.SSRibbon1[size_t(type)]);
      auto* box = dynamic_cast<pagewell::NumberBox<int32_t>*>(dialog.mExCtrl.get());
      auto* real = dynamic_cast<pagewell::NumberBox<float>*>(dialog.mExCtrl.get());
      ASSERT_TRUE(box || real);
      QLineEdit* field = EditOf(box ? box->Field() : real->Field());
      ASSERT_TRUE(field && field->isVisible());
      EXPECT_EQ(field->text().toStdString(), "");
      ClickOnWindow(field);
      QTest::keyClicks(field, "20000");
      ClickOnWindow(*dialog.txtCaption);
      EXPECT_EQ(field->text().toStdString(), "20000");
      EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().prompt);
      messages.clear();
    }
    ClickWidget(*dialog.cmdCancel);
  });
  ExpectNoMessagesNorLog();
}

// A list kind without options: the dialog's example and the Input
// Interface Preview both say there is nothing to show.
TEST_F(ProgramDialogsQtTest, BothPreviewsOfAListWithoutOptionsSayThereAreNoItems) {
  auto start = StartOn(ctlList);
  ASSERT_NE(start, nullptr);
  const QString none = QString::fromStdString(resources::LoadResString(13242));
  auto* preview = dynamic_cast<CvCtlPreview*>(&View().CtlPreview());
  ASSERT_NE(preview, nullptr);
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  QApplication::processEvents();
  auto* status = qobject_cast<QLabel*>(forms_qt::WidgetOf(*preview->Pane().lblStatus));
  ASSERT_TRUE(status && status->isVisible());
  EXPECT_EQ(status->text(), none);
  WithProperties([&](frmDecisionProperties& dialog) {
    for (int16_t type : {ctlList, ctlRadio, ctlMultiList, ctlCombo}) {
      SCOPED_TRACE(type);
      ClickWidget(*dialog.SSRibbon1[size_t(type)]);
      auto* info = qobject_cast<QLabel*>(forms_qt::WidgetOf(*dialog.lblInfoControl));
      ASSERT_NE(info, nullptr);
      EXPECT_TRUE(info->isVisible());
      EXPECT_EQ(info->text(), none);
      EXPECT_FALSE(forms_qt::WidgetOf(*dialog.cpExPort)->isVisible());
    }
    forms_qt_testing::SaveGrab(forms_qt::WidgetOf(dialog), "program_dialogs_no_items.png");
    ClickWidget(*dialog.cmdCancel);
  });
  ExpectNoMessagesNorLog();
}

// The captions shown under a slide, left to right.
std::vector<std::string> ShownCaptions(const pagewell::Slide& slide) {
  std::vector<std::pair<int, std::string>> shown;
  std::vector<const glowtag::UGlowtag*> labels{&slide.MinLabel(), &slide.MaxLabel(), &slide.TickCaptionLabel()};
  for (int16_t i = 2; i < slide.NumTicks(); ++i) labels.push_back(slide.InnerTickLabel(i));
  for (const glowtag::UGlowtag* label : labels) {
    QWidget* w = label ? forms_qt::WidgetOf(*label) : nullptr;
    if (w && w->isVisible()) shown.emplace_back(w->mapToGlobal(w->rect().center()).x(), label->Text());
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> texts;
  for (const auto& s : shown) texts.push_back(s.second);
  return texts;
}

// A slide of Low, Medium and High captions its ticks so, in the dialog's
// example and in the Input Interface Preview alike.
TEST_F(ProgramDialogsQtTest, ASlideCaptionsEachTickWithItsOptionInBothPreviews) {
  auto start = StartOn(ctlSlide, {"^Low", "^Medium", "^High"});
  ASSERT_NE(start, nullptr);
  const std::vector<std::string> ticks{"Low", "Medium", "High"};
  auto* preview = dynamic_cast<CvCtlPreview*>(&View().CtlPreview());
  ASSERT_NE(preview, nullptr);
  gApp->Decisions()->setSelected(nullptr);
  gApp->Decisions()->setSelected(start);
  QApplication::processEvents();
  auto shown = ControlOfDecision(*preview->Pane().ControlPort1, start->intID());
  auto* slide = dynamic_cast<pagewell::Slide*>(shown.get());
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(ShownCaptions(*slide), ticks);
  WithProperties([&](frmDecisionProperties& dialog) {
    auto* example = dynamic_cast<pagewell::Slide*>(dialog.mExCtrl.get());
    ASSERT_NE(example, nullptr);
    EXPECT_EQ(ShownCaptions(*example), ticks);
    forms_qt_testing::SaveGrab(forms_qt::WidgetOf(dialog), "program_dialogs_slide.png");
    ClickWidget(*dialog.cmdCancel);
  });
  ExpectNoMessagesNorLog();
}

// Add Link's Option Builder opens the real builder on the link's source: an
// option added there shows in the dialog's list, and the link taken under it
// goes to the new option's lines.
TEST_F(ProgramDialogsQtTest, AddLinksOptionBuilderAddsAnOptionThatTheLinkThenTakes) {
  auto start = StartOn(ctlRadio, {"^Red"});
  ASSERT_NE(start, nullptr);
  auto* canvas = dynamic_cast<CvDecisionTree*>(&View().DecisionTree());
  ASSERT_TRUE(canvas && canvas->Tree());
  canvas->Tree()->AddNew(200, 0, 1, "B");
  QApplication::processEvents();
  auto entity = [&](const char* name) {
    return canvas->Board().Entities()->Item(Variant(std::to_string(gApp->Decisions()->Item(Variant(name))->intID())));
  };
  bool linkShown = false, builderShown = false;
  std::vector<std::string> listed;
  WhenFormShown<frmAddLink>(
      [&](frmAddLink& link) {
        ClickWidget(*link.optLinkOnlyWhen);
        ClickWidget(*link.chkLinkOption);
        ASSERT_TRUE(forms_qt::WidgetOf(*link.cmdOptionBuilder)->isEnabled()) << "the builder is there";
        WhenFormShown<frmOptionBuilder>(
            [&](frmOptionBuilder& b) {
              TypeInto(*b.txtNewOption, "Green");
              ClickWidget(*b.cmdAdd);
              ClickWidget(*b.cmdOK);
            },
            builderShown);
        ClickWidget(*link.cmdOptionBuilder);
        for (int i = 0; i < link.lstLinkOptions->ListCount(); ++i) listed.push_back(link.lstLinkOptions->List(i));
        for (int i = 0; i < link.lstLinkOptions->ListCount(); ++i)
          if (link.lstLinkOptions->List(i) == "Green") link.lstLinkOptions->setListIndex(int16_t(i));
        ClickWidget(*link.cmdOK);
      },
      linkShown);
  canvas->mPlotboard_LinkComplete(entity("Start"), entity("B"));
  QApplication::processEvents();
  EXPECT_TRUE(linkShown);
  EXPECT_TRUE(builderShown);
  EXPECT_EQ(listed, (std::vector<std::string>{"Red", "Green"}));
  std::vector<std::string> lines;
  for (const auto& e : *start->OptsAndActs()) lines.push_back(automation::CStr(e.item));
  EXPECT_EQ(lines, (std::vector<std::string>{"^Red", "^Green", "!GO B"}));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace designer
