// The document's name on the real (offscreen) main window's title bar; a
// grab of the window holds no title bar, so the title is read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "DocumentFakes.h"
#include "document/CmDocument.h"
#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"

namespace designer::test {
namespace {

class DocumentQtTest : public forms_qt_testing::QtTest, public DocumentFixture {};

TEST_F(DocumentQtTest, TheNameShowsInTheMainWindowsTitle) {
  FakeDocumentHost host;
  host.main.setClientSize(600 * 15, 300 * 15);
  host.main.Show();
  QWidget* window = forms_qt::WidgetOf(host.main);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

  CmDocument doc(&host);
  doc.setName("Loan");
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle().toStdString(), "Loan - Pathwise Designer");

  doc.setName("");
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle().toStdString(), " - Pathwise Designer");
  host.main.Unload();
}

}  // namespace
}  // namespace designer::test
