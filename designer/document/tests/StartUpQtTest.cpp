// The settings between runs on the real (offscreen) main window: the panes a
// first start shows, and the window state that an exit keeps for the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QTest>

#include "SettingsFakes.h"
#include "forms/qt/CommandBarsMirror.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

class StartUpQtTest : public SettingsFixture<forms_qt_testing::QtTest> {
 protected:
  // The windows go while the window system is still there.
  void TearDown() override {
    host.UnloadAll();
    SettingsFixture::TearDown();
  }
};

QMainWindow* ShowMainWindow(FakeHost& host) {
  host.frmQTD.Show();
  auto* window = qobject_cast<QMainWindow*>(forms_qt::WidgetOf(host.frmQTD));
  EXPECT_NE(window, nullptr);
  if (window) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  return window;
}

TEST_F(StartUpQtTest, AFirstStartShowsTheProjectAndControlPreviewPanesAndHidesTheOthers) {
  QMainWindow* window = ShowMainWindow(host);
  ASSERT_NE(window, nullptr);
  QApplication::processEvents();
  auto& mirror = *forms_qt::MirrorOfBars(*host.bars);
  auto dock = [&](const char* band) { return mirror.DockOf(host.bars->Bands(band)); };
  ASSERT_NE(dock("barProperties"), nullptr);
  ASSERT_TRUE(dock("barProperties")->isVisible());
  ASSERT_TRUE(dock("barLog")->isVisible());
  host.bars->Bands("barCtlPreview").setVisible(false);
  QApplication::processEvents();
  ASSERT_FALSE(dock("barCtlPreview")->isVisible());

  LoadFromRegistry(host);
  QApplication::processEvents();

  for (const char* band : {"barProject", "barCtlPreview"}) EXPECT_TRUE(dock(band)->isVisible()) << band;
  for (const char* band : {"barProperties", "barThumbNail", "barLog"}) EXPECT_FALSE(dock(band)->isVisible()) << band;
  const auto file = std::filesystem::path(testing::TempDir()) / "designer_first_start.png";
  EXPECT_TRUE(window->grab().save(QString::fromStdString(file.string()), "PNG"));
}

TEST_F(StartUpQtTest, AWindowMaximisedAtExitStartsMaximisedAndKeepsTheNormalPlacement) {
  QMainWindow* window = ShowMainWindow(host);
  ASSERT_NE(window, nullptr);
  SaveWindowSettings(host);  // a normal close first
  const std::string left = Stored("View", "Left"), width = Stored("View", "Width");
  ASSERT_NE(left, "<absent>");

  window->showMaximized();  // as a person maximises it
  QApplication::processEvents();
  ASSERT_EQ(host.frmQTD.WindowState(), forms::vbMaximized);
  SaveToRegistry(host);
  EXPECT_EQ(Stored("View", "WindowState"), "2");
  EXPECT_EQ(Stored("View", "Left"), left);
  EXPECT_EQ(Stored("View", "Width"), width);

  // The next run: the main window is normal until the settings are applied.
  host.Restart();
  QApplication::processEvents();
  Store("", "RegistryDataSet", "1");
  ASSERT_FALSE(window->isMaximized());
  LoadFromRegistry(host);
  QApplication::processEvents();
  EXPECT_TRUE(window->isMaximized());
  EXPECT_EQ(Reports(), std::vector<std::string>());
}

}  // namespace
}  // namespace designer::test
