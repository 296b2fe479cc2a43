// Pictures of odd proportions in the real designer: the picture viewer and
// the printed pictures keep each picture's proportions, and the print names
// each picture.
#include "ProgramFixture.h"
#include "ProgramPrint.h"

#include <QBuffer>
#include <QCheckBox>

#include <algorithm>
#include <set>
#include "pictures/frmPicPreview.h"

namespace designer {
namespace {

class ProgramPicturesQtTest : public ProgramQtTest {
 protected:
  // A design holding these pictures, each a red picture of its size stored
  // in its file format.
  struct Stored {
    std::string name;
    int width, height;
    const char* format;  // "JPG", "BMP" or "PNG"
  };
  std::string MakeDesign(const std::vector<Stored>& pictures) {
    const std::string path = (dir / "odd.pwv").string();
    auto storage = std::make_shared<ledgro::CLedgro>();
    EXPECT_TRUE(storage->NewFile());
    storage->setDocTitle("odd");
    for (const Stored& p : pictures) {
      QImage image(p.width, p.height, QImage::Format_RGB32);
      image.fill(Qt::red);
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      EXPECT_TRUE(image.save(&buffer, p.format));
      const auto format = std::string(p.format) == "JPG"   ? structured::Picture::Format::Jpeg
                          : std::string(p.format) == "BMP" ? structured::Picture::Format::Bitmap
                                                           : structured::Picture::Format::Png;
      storage->CImagesIO()->Store(ledgro::PictureObject(structured::Picture(format, bytes.toStdString())), p.name);
    }
    storage->SaveToPath(path);
    storage->setDirty(false);
    storage->CloseFile();
    return path;
  }
  // Opens the picture's viewer through Project › View Picture…, its entry
  // chosen in the list.
  frmPicPreview* OpenViewer(const std::string& name) {
    bool ran = false;
    WhenFormShown<frmList>(
        [&](frmList& list) {
          list.SelectItem(name);
          ClickWidget(*list.cmdOK);
        },
        ran);
    ClickMenuTool("&Project", "mnuProject", "1305");
    EXPECT_TRUE(ran);
    frmPicPreview* viewer = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          for (forms::Form* f : forms::Form::LoadedForms())
            if (auto* v = dynamic_cast<frmPicPreview*>(f); v && v->Caption() == name) viewer = v;
          return viewer && forms_qt::WidgetOf(*viewer) && forms_qt::WidgetOf(*viewer)->isVisible();
        },
        3000));
    QApplication::processEvents();
    return viewer;
  }
};

// Where the red picture shows in a grab of the window: the rectangle of its red pixels.
QRect RedIn(const QImage& shot) {
  QRect red;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) red |= QRect(x, y, 1, 1);
    }
  return red;
}

TEST_F(ProgramPicturesQtTest, TheViewerShowsATallAndAWidePictureWholeAboveItsTickBoxStretchedOrNot) {
  ASSERT_TRUE(Main(Run(), MakeDesign({{"Tall", 37, 251, "JPG"}, {"Strip", 999, 3, "BMP"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& c : {Case{"Tall", 37, 251}, Case{"Strip", 999, 3}}) {
    frmPicPreview* viewer = OpenViewer(c.name);
    ASSERT_NE(viewer, nullptr) << c.name;
    QWidget* window = forms_qt::WidgetOf(*viewer);
    auto* box = qobject_cast<QCheckBox*>(forms_qt::WidgetOf(*viewer->chkStretch));
    ASSERT_NE(box, nullptr);
    for (bool stretched : {true, false}) {
      if (box->isChecked() != stretched) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
      QApplication::processEvents();
      ASSERT_EQ(box->isChecked(), stretched) << c.name;
      const QImage shot = forms_qt_testing::SaveGrab(
          window, (std::string("viewer_") + c.name + (stretched ? "_stretched" : "_own") + ".png").c_str());
      const QRect red = RedIn(shot);
      ASSERT_FALSE(red.isEmpty()) << c.name << (stretched ? " stretched" : " at its own size") << " shows nothing";
      // The picture stands above the tick box's caption, and whole.
      const QRect caption(box->mapTo(window, QPoint(0, 0)), box->size());
      EXPECT_LT(red.bottom(), caption.top()) << c.name << (stretched ? " stretched" : "") << " runs over the caption";
      if (stretched) {
        // Its proportions within a pixel either way (a line keeps one pixel).
        EXPECT_LE(std::abs(red.width() * c.height - red.height() * c.width), std::max(c.width, c.height))
            << c.name << ": " << red.width() << " x " << red.height();
      } else {
        // At its own size, as wide as the main window's area lets the
        // window grow (less the window's frame and margins).
        const int area = int(View().MainWindow().MDIClientWidth()) / forms::kTwipsPerPixel - 24;
        EXPECT_GE(red.width(), std::min(c.width, area)) << c.name;
        EXPECT_LE(red.width(), c.width) << c.name;
        EXPECT_EQ(red.height(), c.height) << c.name;
      }
    }
    viewer->UserClose();
    QApplication::processEvents();
  }
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramPicturesQtTest, PrintedPicturesKeepTheirProportionsUnderTheirNames) {
  ASSERT_TRUE(Main(Run(), MakeDesign({{"Tall", 37, 251, "JPG"}, {"Strip", 999, 3, "BMP"}, {"Wide", 40, 20, "PNG"}})));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
  const std::string out = (dir / "pictures.pdf").string();
  ASSERT_TRUE(PrintToPdf([&] { ClickMenuTool("&File", "mnuFile", "106"); },
                         [](frmPrintSettings& d) {
                           d.chkDTThumbNail->setValue(0);
                           d.chkDTSummary->setValue(0);
                           d.chkPictures->setValue(1);
                           for (int32_t i = 0; i < d.lstPictures->ListCount(); ++i) d.lstPictures->setSelected(i, true);
                         },
                         out));
  ASSERT_EQ(forms_qt_testing::PageCount(out), 3);
  const forms::MarginRect margins = forms::CurrentPrinter()->Margins();
  struct Page {
    const char* name;
    int width, height;
  };
  const Page pages[] = {{"Strip", 999, 3}, {"Tall", 37, 251}, {"Wide", 40, 20}};
  // A page a picture, each as large as its proportions let it be in 2325 x
  // 3945 twips (116 x 197 dots at 72 an inch), under its name.
  std::set<std::string> printed;
  for (int page = 1; page <= 3; ++page) {
    const std::vector<std::string> lines = PdfPageLines(out, page);
    ASSERT_FALSE(lines.empty()) << page;
    const auto* it = std::find_if(std::begin(pages), std::end(pages), [&](const Page& p) { return lines.front() == p.name; });
    ASSERT_NE(it, std::end(pages)) << "page " << page << " begins with " << lines.front();
    const Page& p = *it;
    printed.insert(p.name);
    const QImage image = PdfPageImage(out, page, (dir / p.name).string());
    image.save(QString::fromStdString((std::filesystem::path(testing::TempDir()) / "printed_").string() + p.name +
                                      ".png"));
    QRect ink, red;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
          red |= QRect(x, y, 1, 1);
        else if (qGray(image.pixel(x, y)) < 128)
          ink |= QRect(x, y, 1, 1);
      }
    ASSERT_FALSE(red.isEmpty()) << p.name;
    ASSERT_FALSE(ink.isEmpty()) << p.name << ": no name printed";
    EXPECT_LT(ink.bottom(), red.top()) << p.name << ": the name stands above the picture";
    EXPECT_NEAR(red.left(), margins.left * 72 / 1000, 1) << p.name;
    const double scale = std::min(116.25 / p.width, 197.25 / p.height);
    EXPECT_NEAR(red.width(), std::max(1.0, p.width * scale), 2) << p.name;
    EXPECT_NEAR(red.height(), std::max(1.0, p.height * scale), 2) << p.name;
  }
  EXPECT_EQ(printed.size(), 3u);
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
