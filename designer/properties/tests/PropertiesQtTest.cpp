// The page-header editor and the options-and-actions tree of the properties
// window on real (offscreen) widgets, with real clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>

#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmAdvancedEdit.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "properties/tests/PropertiesFakes.h"

namespace designer::test {
namespace {

using forms_qt::WidgetOf;

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A person's double click: a click, then the second press.
void DoubleClick(QWidget* viewport, QPoint at) {
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  Settle();
}

QTreeWidgetItem* ItemOf(QTreeWidget& t, const QString& text) {
  auto found = t.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// The properties window on its own (undocked) on "Age", a Radio with two
// options and a header.
class PropertiesQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    LoadKeywords();
    SetApplication(&app);
    app.propertyEdit = &edit;
    app.builder = &builder;
    app.mainWindow = &main;
    edit.decisions = &app.decisions;
    host.withBars = false;
    view = std::make_unique<CvProperties>(host);
    app.view = view.get();
    edit.view = view.get();
    decision = std::make_shared<CmDecisionItem>();
    decision->setIntID(1);
    decision->setStrID("Age");
    decision->setHeading("Tell us your age");
    decision->setOptsAndActs(Col({"^Young", "!GO Kid", "^Old", "!GO Adult"}));
    app.decisions.add(decision);
    edit.AddEntity("1", 100, 200, 75);
    view->Window().Move(0, 0, 5000, 6000);
    view->Show();
    app.decisions.setSelected(decision);
    view->LoadProperties();
    Settle();
    app.undo.clear();
  }
  void TearDown() override {
    forms::SetModalHook({});
    view.reset();
    SetApplication(nullptr);
    QtTest::TearDown();
  }
  QTabBar& Tabs() const { return *static_cast<QTabBar*>(WidgetOf(*view->Window().TabStrip1)); }
  QTextEdit& Heading() const { return *static_cast<QTextEdit*>(WidgetOf(*view->Window().rtbHeading)); }
  QTreeWidget& Tree() const { return *static_cast<QTreeWidget*>(WidgetOf(*view->Window().tvwOptions)); }
  void ClickTab(int index) {
    QTest::mouseClick(&Tabs(), Qt::LeftButton, {}, Tabs().tabRect(index).center());
    Settle();
  }
  // The advanced editor answers with the text and OK; what it showed is kept.
  void Answer(const std::string& text) {
    forms::SetModalHook([this, text](forms::Form& f) {
      auto& d = dynamic_cast<frmAdvancedEdit&>(f);
      shownOneLine = d.OneLineMode();
      shownText = d.mtxtEdit().Text();
      d.mtxtEdit().setText(text);
      d.cmdOK_Click();
    });
  }
  std::vector<std::string> Lines() const { return Texts(decision->OptsAndActs()); }

  PropertiesApp app;
  ViewPropertyEdit edit{app.rec};
  FakePropertiesHost host{app.rec};
  FakeBuilder builder{app.rec};
  FakeMainWindow main;
  std::unique_ptr<CvProperties> view;
  std::shared_ptr<CmDecisionItem> decision;
  std::optional<bool> shownOneLine;
  std::string shownText;
};

TEST_F(PropertiesQtTest, EnteringPageHeaderShowsTheFormatBandAndTheToolsFollowAWordSelectedInTheEditor) {
  decision->setHeading("Tell us <B>your</B> age");
  view->LoadProperties();
  app.rec.calls.clear();
  ClickTab(1);
  EXPECT_EQ(view->Window().TabStrip1->Tab(), 1);
  EXPECT_NE(std::find(app.rec.calls.begin(), app.rec.calls.end(), "ShowToolBar barFormat"), app.rec.calls.end());
  ASSERT_TRUE(Heading().isVisible());
  EXPECT_EQ(Heading().toPlainText(), "Tell us your age");

  // Shift+Right over "your" and on into " age": bold, then mixed (checked).
  QTest::keyClick(&Heading(), Qt::Key_Home);
  for (int i = 0; i < 8; ++i) QTest::keyClick(&Heading(), Qt::Key_Right);
  for (int i = 0; i < 4; ++i) QTest::keyClick(&Heading(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(view->RTFObject().SelText(), "your");
  EXPECT_TRUE(app.format[0]);
  QTest::keyClick(&Heading(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_TRUE(view->RTFObject().SelBoldMixed());
  EXPECT_TRUE(app.format[0]);
  QTest::keyClick(&Heading(), Qt::Key_Home);
  QTest::keyClick(&Heading(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_FALSE(app.format[0]);
  EXPECT_TRUE(view->HeadingChanged());  // keys mark the header changed

  // A word made bold in the editor is stored tagged when the tab is left.
  QTest::keyClick(&Heading(), Qt::Key_Home);
  for (int i = 0; i < 5; ++i) QTest::keyClick(&Heading(), Qt::Key_Right);
  for (int i = 0; i < 2; ++i) QTest::keyClick(&Heading(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(view->RTFObject().SelText(), "us");
  view->setHeadingBold(true);
  Settle();
  QTextCursor inUs(Heading().document());
  inUs.setPosition(6);
  EXPECT_EQ(inUs.charFormat().fontWeight(), QFont::Bold);
  forms_qt_testing::SaveGrab(WidgetOf(view->Window()), "properties_header.png");
  ClickTab(0);
  EXPECT_EQ(decision->Heading(), "Tell <B>us</B> <B>your</B> age");
}

TEST_F(PropertiesQtTest, DoubleClicksAndLabelEditsInTheTreeEditTheDecisionsLines) {
  ClickTab(2);
  ASSERT_TRUE(Tree().isVisible());
  MTreeViewUtil::ExpandActions(view->Window().tvwOptions.get());
  Settle();

  // A double click on an action opens the one-line editor on it.
  Answer("!GO Teen");
  QTreeWidgetItem* kid = ItemOf(Tree(), "!GO Kid");
  ASSERT_NE(kid, nullptr);
  DoubleClick(Tree().viewport(), Tree().visualItemRect(kid).center());
  ASSERT_TRUE(shownOneLine);
  EXPECT_TRUE(*shownOneLine);
  EXPECT_EQ(shownText, "!GO Kid");
  EXPECT_NE(ItemOf(Tree(), "!GO Teen"), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Young", "!GO Teen", "^Old", "!GO Adult"}));

  // A label edit typed into the widget renames the node.
  ASSERT_TRUE(view->Find("Adult", false, false, false, "", false));
  Settle();
  auto* editor = Tree().findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "!GO Grown");
  QTest::keyClick(editor, Qt::Key_Return);
  Settle();
  EXPECT_NE(ItemOf(Tree(), "!GO Grown"), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Young", "!GO Teen", "^Old", "!GO Grown"}));

  // Replace on a hit found in the tree closes its label edit.
  view->Window().tvwOptions->setSelectedItem(view->Window().tvwOptions->TopNodes().front());
  ASSERT_TRUE(view->Find("Teen", false, false, false, "", false));
  Settle();
  ASSERT_NE(Tree().findChild<QLineEdit*>(), nullptr);
  view->Replace("Youth");
  Settle();
  EXPECT_NE(ItemOf(Tree(), "!GO Youth"), nullptr);
  for (auto* line : Tree().findChildren<QLineEdit*>()) EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Young", "!GO Youth", "^Old", "!GO Grown"}));

  // A double click below the nodes opens the whole set in full text.
  shownOneLine.reset();
  Answer("^Young\r\n^Old\r\n^Middle\r\n");
  const QRect last = Tree().visualItemRect(ItemOf(Tree(), "!GO Grown"));
  DoubleClick(Tree().viewport(), QPoint(last.left() + 5, last.bottom() + 40));
  ASSERT_TRUE(shownOneLine);
  EXPECT_FALSE(*shownOneLine);
  EXPECT_EQ(shownText, "^Young\r\n\t!GO Youth\r\n^Old\r\n\t!GO Grown\r\n");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"^Young", "^Old", "^Middle"}));
  EXPECT_NE(ItemOf(Tree(), "^Middle"), nullptr);
  forms_qt_testing::SaveGrab(WidgetOf(view->Window()), "properties_options.png");
}

}  // namespace
}  // namespace designer::test
