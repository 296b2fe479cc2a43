// The application object on the real main window: restoring a design shows
// its status text, and design data that cannot be read is shown in a
// message box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "AppFakes.h"
#include "automation/Conversions.h"
#include "document/CcFile.h"
#include "document/frmOpenFile.h"
#include "forms/CommonDialogs.h"
#include "ViewFakes.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "model/ApplicationForwarding.h"
#include "model/MGlobals.h"
#include "shell/CApplication.h"
#include "shell/DesignDocument.h"
#include "shell/ViewRoot.h"

namespace designer {
namespace {

using forms_qt::MirrorOfBars;
using forms_qt::WidgetOf;

// Puts CView with the real frmQTD on Qt widgets, while the project, the properties and the command
// objects stay fakes. The View maker set here replaces the one of Parts, so parts.view stays null
// in these tests; what they need of the view they reach through view, project and window.
class ApplicationQtTest : public forms_qt_testing::QtTest {
 protected:
  // A fatal assertion in here makes GoogleTest skip the test body but still run TearDown, so the
  // clean-up must cope with a SetUp that ended early.
  void SetUp() override {
    QtTest::SetUp();
    LoadKeywords();
    // The process number and the test's name keep test programs that run side by side out of each
    // other's folder.
    state = std::filesystem::temp_directory_path() / ("pw_appqt_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(state);
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);

    ApplicationMakers makers = parts.Makers();
    // The factories hand the project and the view to the fixture as they make them. Both are the
    // very objects the application object works with, so a test can set a value on one side and
    // see it on the other.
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
    // Must be decided before the application object is built, as it takes its makers in the
    // constructor. With the real document parts.document stays null.
    if (realDocument) makers.Document = MakeDesignDocument;
    app = std::make_shared<CApplication>(makers);
    // Has to come before Init: with the real document the silent New of FakeFile finds the
    // document through Application(), and without it would renew none.
    SetApplication(app.get());
    app->Init();
    view->Show();
    // The main window's half-second timer reaches parts these views fake;
    // on a loaded machine it would fire in the middle of a test.
    view->MainWindow().Timer1->setEnabled(false);
    // The cast gives null when the form has no widget or one of another kind, which the next line
    // turns into a failure instead of a crash in the tests.
    window = qobject_cast<QMainWindow*>(WidgetOf(view->MainWindow()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override {
    // The global pointer does not own the application object, so it is cleared before the object
    // goes.
    SetApplication(nullptr);
    app.reset();
    view.reset();
    std::filesystem::remove_all(state);
    QtTest::TearDown();
  }
  // Goes from the tool of the bar to the widget that mirrors it. The result is null when that
  // widget is not a QLabel, so callers check it first.
  QLabel* StatusLabel() {
    forms::Tool& tool = view->ActiveBar().Bands("sb").Tools().Item("miStatus");
    return qobject_cast<QLabel*>(MirrorOfBars(view->ActiveBar())->WidgetOfTool(tool));
  }

  // The document object itself in place of the recording one.
  bool realDocument = false;
  std::filesystem::path state;
  // Declared before app so that it is destroyed after it: the fakes write to its recorder from
  // their destructors.
  test::Parts parts;
  viewtest::Recorder viewRec;
  std::shared_ptr<viewtest::FakeProject> project;
  std::shared_ptr<CView> view;
  std::shared_ptr<CApplication> app;
  QMainWindow* window = nullptr;
};

// Both values are emptied between the save and the load, so finding them again proves that they
// came out of the stored text. The view's identity is checked as well: a restore has to fill the
// existing view, not put another in its place.
TEST_F(ApplicationQtTest, RestoringADesignShowsItsStatusTextAndKeepsTheViewRoot) {
  project->name = "Loan project";
  parts.document->value = "Loan";
  ASSERT_TRUE(app->SaveDevData());
  project->name.clear();
  parts.document->value.clear();

  app->LoadDevData();
  // Lets pending Qt events run, so that the label is checked and grabbed in its settled state.
  QApplication::processEvents();
  EXPECT_EQ(app->ViewRoot()->Object(), view);
  EXPECT_EQ(project->name, "Loan project");
  EXPECT_EQ(parts.document->value, "Loan");
  ASSERT_NE(StatusLabel(), nullptr);
  EXPECT_EQ(StatusLabel()->text(), "Loading development data...");
  EXPECT_TRUE(StatusLabel()->isVisible());

  // The picture is for a person to look at; the test checks just that it could be written.
  QImage shot = window->grab().toImage();
  auto file = std::filesystem::path(testing::TempDir()) / "designer_loading_development_data.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
}

TEST_F(ApplicationQtTest, DesignDataThatCannotBeReadIsShownInAMessageBox) {
  ASSERT_TRUE(app->SaveDevData());
  std::string& stored = parts.document->memory.streams[kDevFilePath];
  // Half of the text is an XML document without its end, which cannot be parsed.
  stored = stored.substr(0, stored.size() / 2);

  QString shown;
  // Has to be armed before the load: the message box holds LoadDevData in its own event loop until
  // somebody presses OK.
  auto ran = forms_qt_testing::WhenShown<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  });
  app->LoadDevData();
  EXPECT_TRUE(*ran);
  EXPECT_EQ(shown.toStdString(),
            "The design data of this file could not be read. The file is left as it is and cannot be saved over.");
  // The failed load blocks the save, so the damaged text in the stream is not replaced by the
  // present model.
  EXPECT_FALSE(app->SaveDevData());
}

class ApplicationWithDocumentQtTest : public ApplicationQtTest {
 protected:
  // GoogleTest calls SetUp after the constructor, so the flag is set in time for the choice of the
  // document maker.
  ApplicationWithDocumentQtTest() { realDocument = true; }
  // The static_cast holds because this fixture always uses MakeDesignDocument; on the fake
  // document it would be undefined behaviour.
  CmDocument& Doc() { return static_cast<DesignDocument&>(*app->Model().Document()).Document(); }
};

// The document is renamed to Other between save and load, and the title is checked at that point.
// The later title Loan can therefore come only from the restored name, not from a caption left
// standing.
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

// The File commands on the real document and application object: the
// document's flows and the recent files come from them, and the views the
// commands clear only note the call. The application object shows the
// status, progress and log, as in the program.
class RealFileCommands : public IFileCommandHost,
                         public ApplicationForwarding<IFileHost>,
                         public IOpenFileHost,
                         public IDocumentFlowHost {
 public:
  // Members are built in the order of their declaration, so file exists before app_, doc_ and
  // view_ are set. It gets a reference to this object at that moment, and must not call back
  // through it into a member that uses them. The two host links follow in the body, when the
  // object is whole.
  RealFileCommands(CApplication& app, CmDocument& doc, CView& view) : file(*this), app_(app), doc_(doc), view_(view) {
    file.setCommandHost(this);
    doc_.setFlowHost(this);
  }
  // The document belongs to the application object and outlives this host, so it must not keep a
  // pointer to it.
  ~RealFileCommands() override { doc_.setFlowHost(nullptr); }
  // Has to be set before a command opens the dialog: calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(frmOpenFile&)> showDialog;
  std::vector<std::string> calls;
  CcFile file;

  // IFileCommandHost
  bool DocumentDirty() override { return doc_.Dirty(); }
  void setDocumentDirty(bool value) override { doc_.setDirty(value); }
  void setFileType(int32_t value) override { doc_.setFileType(value); }
  void setFileTypeSet(bool value) override { doc_.setFileTypeSet(value); }
  bool OpenDocument(const std::string& path) override { return doc_.OpenDocument(path); }
  bool CloseDocument() override { return doc_.CloseDocument(); }
  void NewDocument() override { doc_.NewDocument(); }
  void ShowPropertiesForm() override { doc_.ShowPropertiesForm(); }
  bool SaveFile() override { return doc_.SaveFile(); }
  bool SaveFileAs() override { return doc_.SaveFileAs(); }
  void setCanvasDirty(bool) override { calls.push_back("setCanvasDirty"); }
  void UnloadCanvas() override { calls.push_back("UnloadCanvas"); }
  void NewProject() override { calls.push_back("NewProject"); }
  void ClearModel() override { calls.push_back("ClearModel"); }
  void CloseSelectorEditors() override { calls.push_back("CloseSelectorEditors"); }
  void ClearDocumentViews() override { calls.push_back("ClearDocumentViews"); }
  void ClearUndo() override { calls.push_back("ClearUndo"); }
  void ResetCompile() override { calls.push_back("ResetCompile"); }
  void setProjectExplorerVisible(bool) override { calls.push_back("setProjectExplorerVisible"); }
  // Goes to the real window, unlike its neighbours that just note the call, because the test reads
  // the window's title.
  void setMainCaption(const std::string& caption) override { view_.MainWindow().setCaption(caption); }
  void ShowDocumentCaption() override { calls.push_back("ShowDocumentCaption"); }
  void LoadDevData() override { app_.LoadDevData(); }
  void ClearLog() override { calls.push_back("ClearLog"); }
  void UpdateAllBands() override { calls.push_back("UpdateAllBands"); }
  void ExitProgram() override { calls.push_back("ExitProgram"); }
  void ShowOpenFile(frmOpenFile& dialog) override { showDialog(dialog); }
  IOpenFileHost& OpenFileHost() override { return *this; }

  // IFileHost
  ledgro::CLedgro* StorageFile() override { return doc_.StorageFile().get(); }
  std::string DocumentName() override { return doc_.Name(); }
  std::string DocumentPath() override { return doc_.Path(); }
  std::string CurrentPath() override { return doc_.CurrentPath(); }
  void setCurrentPath(const std::string& folder) override { doc_.setCurrentPath(folder); }
  forms::CommandBars* ActiveBar() override { return &view_.ActiveBar(); }
  // FileOpen has to get along without a canvas, tree commands and a project tree, as this host
  // gives null for the three.
  IFileCanvas* Canvas() override { return nullptr; }
  ITreeCommands* TreeCommands() override { return nullptr; }
  IProjectTree* Project() override { return nullptr; }
  void HideProgressBar() override { calls.push_back("HideProgressBar"); }
  float ToolWidth(const std::string&, int32_t) override { return 0; }
  void setToolWidth(const std::string&, int32_t, float) override {}
  bool BandVisible(const std::string&) override { return false; }
  void CallToolID(int32_t tool) override { calls.push_back("CallToolID " + std::to_string(tool)); }
  void FileClose() override { file.FileClose(); }

  // IOpenFileHost
  int32_t FileType() override { return doc_.FileType(); }
  // The dialog gets its recent files from the same CcFile that adds to them.
  std::array<std::string, 20> GetMRU() override { return file.GetMRU(); }

  // IDocumentFlowHost
  void SaveSelectorEditors() override {}
  bool SaveDevData() override { return app_.SaveDevData(); }
  // Passes on the flag of file, so the document and the File commands agree on whether a compile
  // runs.
  bool CompileInProgress() override { return file.CompileInProgress; }
  void NewCompileProject(const std::string&) override {}

 private:
  CApplication& app_;
  CmDocument& doc_;
  CView& view_;
};

// Answers the Save As dialog with one path.
class SaveAsAnswer : public forms::DialogService {
 public:
  explicit SaveAsAnswer(std::string path) : path_(std::move(path)) {}
  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest& r) override {
    forms::FileDialogAnswer a;
    // Agrees to save requests only: a request to open a file gets ok = false, as if it had been
    // cancelled, though the path is filled in.
    a.ok = r.save;
    a.fileName = path_;
    return a;
  }
  forms::ColorDialogAnswer ColorDialog(const forms::ColorDialogRequest&) override { return {}; }
  forms::FontDialogAnswer FontDialog(const forms::FontDialogRequest&) override { return {}; }
  forms::PrintDialogAnswer PrintDialog(const forms::PrintDialogRequest&) override { return {}; }
  forms::PageSetupAnswer PageSetupDialog(const forms::PageSetupRequest&) override { return {}; }

 private:
  std::string path_;
};

// Saves a design named a, replaces it with a new document, then opens it again through the real
// dialog with mouse clicks. The caption goes from "DecisionTree1" to "a", which shows that the
// name came from the file.
TEST_F(ApplicationWithDocumentQtTest, PickingADesignInTheOpenDialogOpensItAndCaptionsTheMainWindow) {
  const std::filesystem::path folder = state / "designs";
  std::filesystem::create_directories(folder);
  const std::string design = (folder / "a.pwv").string();
  // Created before the save, because its constructor gives the document the flow host that
  // supplies SaveDevData.
  RealFileCommands commands(*app, Doc(), *view);
  // a.pwv saved with the document name "a"; b.txt beside it.
  forms::SetDialogService(std::make_shared<SaveAsAnswer>(design));
  Doc().setName("a");
  ASSERT_TRUE(Doc().SaveFileAs()) << app->Log().Value();
  forms::SetDialogService(nullptr);
  ASSERT_TRUE(Doc().CloseDocument());
  Doc().NewDocument();
  // Lies in the same folder to show that the dialog filters: its list must hold one file, not two.
  std::ofstream(folder / "b.txt") << "notes";
  Doc().setCurrentPath(folder.string());
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle().toStdString(), "DecisionTree1 - Pathwise Designer");

  bool shown = false;
  commands.showDialog = [&](frmOpenFile& dialog) {
    // Queued before Show, which does not return while the modal dialog is open; the timer then
    // fires inside the dialog's own event loop and does the user's part.
    QTimer::singleShot(0, [&] {
      QWidget* box = WidgetOf(dialog);
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
      shown = true;
      auto* files = qobject_cast<QListWidget*>(WidgetOf(*dialog.File1));
      ASSERT_NE(files, nullptr);
      ASSERT_EQ(files->count(), 1);
      EXPECT_EQ(files->item(0)->text().toStdString(), "a.pwv");
      const auto shot = std::filesystem::path(testing::TempDir()) / "designer_open_dialog.png";
      EXPECT_TRUE(box->grab().save(QString::fromStdString(shot.string()), "PNG"));
      // List items are no widgets of their own, so the click goes to the viewport, at the centre
      // of the item's rectangle.
      QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
      QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(*dialog.cmdOpen)), Qt::LeftButton);
      // If the click on Open did not close the dialog, this ends the modal loop, so the test fails
      // on its checks instead of hanging.
      if (dialog.Visible()) dialog.Hide();
    });
    dialog.Show(forms::vbModal, &view->MainWindow());
  };
  EXPECT_TRUE(commands.file.FileOpen());
  EXPECT_TRUE(shown);
  QApplication::processEvents();
  EXPECT_EQ(Doc().Path(), design);
  EXPECT_EQ(Doc().Name(), "a");
  EXPECT_EQ(window->windowTitle().toStdString(), "a - Pathwise Designer");
  // Opening leaves a file a.tmp beside the design.
  EXPECT_TRUE(std::filesystem::exists(folder / "a.tmp"));
  // Recent files count from 1, and the design just opened stands there.
  EXPECT_EQ(automation::CStr(commands.file.MRUFile(1)), design);
  EXPECT_EQ(app->Log().Value(), "");
  const auto shot = std::filesystem::path(testing::TempDir()) / "designer_opened_a.png";
  EXPECT_TRUE(window->grab().save(QString::fromStdString(shot.string()), "PNG"));
}

}  // namespace
}  // namespace designer
