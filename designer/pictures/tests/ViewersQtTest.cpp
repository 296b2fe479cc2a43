// The picture viewer on a real (offscreen) window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "forms/qt/Mirror.h"
#include "forms/qt/testing/QtTest.h"
#include "pictures/CvPicturesManager.h"

namespace designer {
namespace {

using forms_qt::WidgetOf;

// Knows the single name "Logo" and builds a new picture object from png at each load, so png has
// to be filled before a viewer is opened.
class OnePicture : public IPictureStore {
 public:
  std::string png;
  std::shared_ptr<ledgro::PictureObject> Load(const std::string& name) override {
    if (name != "Logo") return nullptr;
    return std::make_shared<ledgro::PictureObject>(structured::Picture(structured::Picture::Format::Png, png));
  }
};

// Handling an event can post further ones, so the queue is run several times before the window is
// looked at.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

using ViewersQtTest = forms_qt_testing::QtTest;

TEST_F(ViewersQtTest, AViewerShowsItsPictureStretchedAndItsCloseButtonClosesIt) {
  QImage red(40, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encoded into memory, so the viewer gets real PNG bytes without a file on disk.
  red.save(&buffer, "PNG");
  OnePicture store;
  store.png = bytes.toStdString();
  CvPicturesManager manager(store);
  manager.add("Logo");
  frmPicPreview* w = manager.Find("Logo");
  ASSERT_NE(w, nullptr);
  QWidget* window = WidgetOf(*w);
  ASSERT_NE(window, nullptr);
  // Sizes and pixels are read from a window that is really on the screen, so the test waits for it
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
  Settle();
  auto* box = static_cast<QCheckBox*>(WidgetOf(*w->chkStretch));
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->text(), "Stretch image to fit the Desktop Component");
  QImage shot = forms_qt_testing::SaveGrab(window->window(), "picture_viewer.png");
  // The stretched box (155 × 263 pixels from 2325 × 3945 twips) is red inside.
  QWidget* image = WidgetOf(*w->imgDisplay);
  // The grab covers the whole window, so the image's centre is converted from its own coordinates
  // to the window's.
  const QPoint centre = image->mapTo(window->window(), image->rect().center());
  EXPECT_EQ(QColor(shot.pixel(centre)).red(), 255);
  EXPECT_EQ(image->width(), 155);
  auto* close = static_cast<QPushButton*>(WidgetOf(*w->cmdClose));
  QTest::mouseClick(close, Qt::LeftButton);
  // Gives the events that follow the click time to run before the manager is asked again.
  Settle();
  EXPECT_EQ(manager.Find("Logo"), nullptr);
}

}  // namespace
}  // namespace designer
