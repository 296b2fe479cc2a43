// A bare Qt main window of the designer's first size, titled "Bare Main
// Window": the floor the designer's start is measured against.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Bare Main Window");
  window.resize(1024, 720);
  window.show();
  return app.exec();
}
