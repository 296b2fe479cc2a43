#include "forms/qt/testing/QtTest.h"

#include <QApplication>

#include "forms/qt/QtWindowSystem.h"

// Fontconfig and the printing system keep caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libcups\n"; }

namespace forms_qt_testing {

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "pw_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

void QtTest::SetUp() { forms_qt::Install(); }

void QtTest::TearDown() {
  QApplication::processEvents();
  forms_qt::Uninstall();
}

}  // namespace forms_qt_testing
