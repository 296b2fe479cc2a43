// What the tests on the runtime's real (offscreen) page window share: a
// wizard started with its first page shown, aborted at the end.
#pragma once

#include <memory>
#include <string>

#include <QApplication>
#include <QWidget>

#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "runtime/Application.h"
#include "runtime/Controller.h"
#include "runtime/View.h"
#include "runtime/frmView.h"

namespace runvale::apptesting {

class PageWindowQtTest : public forms_qt_testing::QtTest {
 protected:
  // The wizard file the window runs.
  virtual std::string Wizard() = 0;
  // Runs on the new application before the wizard starts (listeners).
  virtual void BeforeStart() {}
  void SetUp() override {
    QtTest::SetUp();
    app = Application::Create();
    BeforeStart();
    app->setRulesFile(Wizard());
    app->StartWizard();
    ASSERT_TRUE(app->Started());
    app->Controller()->NextPage();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (app->Controller()) app->AbortWizard();
    QtTest::TearDown();
  }
  frmView& form() { return std::dynamic_pointer_cast<View>(app->View())->Form(); }
  QWidget* window() { return forms_qt::WidgetOf(form()); }
  std::shared_ptr<Application> app;
};

}  // namespace runvale::apptesting
