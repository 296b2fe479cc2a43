#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include "forms/CommandBars.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "shell/CView.h"
#include "shell/CcEdit.h"
#include "shell/tests/EditFakes.h"
#include "shell/tests/ViewFakes.h"

namespace designer::viewtest {
namespace {

using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

// The shown main window with the designer's bands, and edit commands whose
// undo manager switches the real tools; the decision model's application
// object records through it.
class UndoQtTest : public forms_qt_testing::QtTest, public ViewHarness {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    Make(Factories());
    Install();
    view->Init();
    view->Show();
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    LoadKeywords();
    tools = std::make_unique<BarsTools>(view->ActiveBar());
    EditServices services = model.Services();
    services.tools = tools.get();
    edit = std::make_unique<CcEdit>(services);
    model.undo = edit->Undo();
    SetApplication(&model);
    age->setIntID(3);
    age->setStrID("Age");
    model.decisions.add(age);
    edit->Undo()->Clear();
  }
  void TearDown() override {
    SetApplication(nullptr);
    edit.reset();
    tools.reset();
    view.reset();
    QtTest::TearDown();
  }
  QAction* Action(const char* key) const {
    return MirrorOfBars(view->ActiveBar())->ActionOf(view->ActiveBar().Bands("barStandard").Tools().Item(key));
  }
  QMainWindow* window = nullptr;
  edittest::UndoApp model;
  std::unique_ptr<BarsTools> tools;
  std::unique_ptr<CcEdit> edit;
  std::shared_ptr<CmDecisionItem> age = std::make_shared<CmDecisionItem>();
};

TEST_F(UndoQtTest, TheStandardToolbarFollowsAPropertyChangeAndItsUndo) {
  QAction* undo = Action("201");
  QAction* redo = Action("202");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  SetProperty(age, 8006, automation::Variant("How old are you?"));
  QApplication::processEvents();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  edit->UndoCommand();
  QApplication::processEvents();
  EXPECT_EQ(age->Caption(), "");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());

  QImage shot = window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_undo_tools.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
}

}  // namespace
}  // namespace designer::viewtest
