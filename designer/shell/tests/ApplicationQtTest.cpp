// The application object on the real main window: restoring a design shows
// its status text, and design data that cannot be read is shown in a
// message box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "AppFakes.h"
#include "ViewFakes.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/DesignDocument.h"
#include "shell/ViewRoot.h"

namespace designer {
namespace {

using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

class ApplicationQtTest : public forms_qt_testing::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    LoadKeywords();
    state = std::filesystem::temp_directory_path() /
            ("pw_appqt_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);

    ApplicationMakers makers = parts.Makers();
    makers.View = [this] {
      ViewFactories f;
      f.mainWindow = [] {
        auto main = std::make_shared<frmQTD>();
        main->setCaption("Pathwise Designer");
        main->setClientSize(900 * 15, 560 * 15);
        return main;
      };
      f.project = [this] { return project = std::make_shared<viewtest::FakeProject>(viewRec); };
      f.properties = [this] { return std::make_shared<viewtest::FakeProperties>(viewRec); };
      view = std::make_shared<CView>(f);
      return std::make_shared<ViewRoot>(view);
    };
    if (realDocument) makers.Document = MakeDesignDocument;
    app = std::make_shared<CApplication>(makers);
    SetApplication(app.get());
    app->Init();
    view->Show();
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    SetApplication(nullptr);
    app.reset();
    view.reset();
    std::filesystem::remove_all(state);
    QtTest::TearDown();
  }
  QLabel* StatusLabel() {
    forms::Tool& tool = view->ActiveBar().Bands("sb").Tools().Item("miStatus");
    return qobject_cast<QLabel*>(MirrorOfBars(view->ActiveBar())->WidgetOfTool(tool));
  }

  // The document object itself in place of the recording one.
  bool realDocument = false;
  std::filesystem::path state;
  test::Parts parts;
  viewtest::Recorder viewRec;
  std::shared_ptr<viewtest::FakeProject> project;
  std::shared_ptr<CView> view;
  std::shared_ptr<CApplication> app;
  QMainWindow* window = nullptr;
};

TEST_F(ApplicationQtTest, RestoringADesignShowsItsStatusTextAndKeepsTheViewRoot) {
  project->name = "Loan project";
  parts.document->value = "Loan";
  ASSERT_TRUE(app->SaveDevData());
  project->name.clear();
  parts.document->value.clear();

  app->LoadDevData();
  QApplication::processEvents();
  EXPECT_EQ(app->ViewRoot()->Object(), view);
  EXPECT_EQ(project->name, "Loan project");
  EXPECT_EQ(parts.document->value, "Loan");
  ASSERT_NE(StatusLabel(), nullptr);
  EXPECT_EQ(StatusLabel()->text(), "Loading development data...");
  EXPECT_TRUE(StatusLabel()->isVisible());

  QImage shot = window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_loading_development_data.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
}

TEST_F(ApplicationQtTest, DesignDataThatCannotBeReadIsShownInAMessageBox) {
  ASSERT_TRUE(app->SaveDevData());
  std::string& stored = parts.document->memory.streams[kDevFilePath];
  stored = stored.substr(0, stored.size() / 2);

  QString shown;
  auto ran = forms_qt_testing::WhenShown<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  });
  app->LoadDevData();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(shown.toStdString(),
            "The design data of this file could not be read. The file is left as it is and cannot be saved over.");
  EXPECT_FALSE(app->SaveDevData());
}

class ApplicationWithDocumentQtTest : public ApplicationQtTest {
 protected:
  ApplicationWithDocumentQtTest() { realDocument = true; }
  CmDocument& Doc() { return static_cast<DesignDocument&>(*app->Model().Document()).Document(); }
};

TEST_F(ApplicationWithDocumentQtTest, TheMainWindowIsCaptionedWithTheRestoredDocumentsName) {
  Doc().setName("Loan");
  ASSERT_TRUE(app->SaveDevData());
  Doc().setName("Other");
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle().toStdString(), "Other - Pathwise Designer");

  app->Model().Clear();
  app->LoadDevData();
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle().toStdString(), "Loan - Pathwise Designer");
  EXPECT_EQ(app->Log().Value(), "");
}

}  // namespace
}  // namespace designer
