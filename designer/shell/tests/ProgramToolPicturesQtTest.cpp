// The pictures of the main window's toolbars in the real program: the
// desktop theme's pictures for the common commands, the designer's own
// drawings for the rest, and the own drawings everywhere without a theme.
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "ProgramFixture.h"
#include "selectors/CcCriteriaList.h"

namespace designer {
namespace {

class ProgramToolPicturesQtTest : public ProgramQtTest {
 protected:
  void SetUp() override {
    ProgramQtTest::SetUp();
    themePaths = QIcon::themeSearchPaths();
    themeName = QIcon::themeName();
    fallbackName = QIcon::fallbackThemeName();
  }
  void TearDown() override {
    ProgramQtTest::TearDown();
    QIcon::setThemeSearchPaths(themePaths);
    QIcon::setThemeName(themeName);
    QIcon::setFallbackThemeName(fallbackName);
  }

  // Starts the designer on a design with a selector open, so that the
  // Standard, Solution Set Selector and Decision Tree bars all show.
  void StartWithTheThreeBars() {
    ASSERT_TRUE(Main(Run(), MakeDesign("cars.pwv", "cars", {{"cars1", "NAME,PRICE\r\nFiat,9000\r\n"}})));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    SelectorParts().commands->EditList("cars1");
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    // The Decision Tree bar shows with the tree's window; here the View menu shows it.
    if (!bars.Bands("barDecisionTree").Visible()) ClickMenuTool("&View", "mnuView", "302");
    for (const char* name : kBars) {
      QToolBar* bar = nullptr;
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            QApplication::processEvents();
            bar = mirror->ToolBarOf(View().ActiveBar().Bands(name));
            return bar && bar->isVisible();
          },
          3000))
          << name;
    }
  }

  struct Button {
    forms::Tool* tool;
    QToolButton* widget;
  };
  // The shown picture buttons of a band's toolbar.
  std::vector<Button> Buttons(const char* band) {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    QToolBar* bar = mirror->ToolBarOf(bars.Bands(band));
    std::vector<Button> buttons;
    for (const auto& t : bars.Bands(band).Tools()) {
      if (t->ControlType() != forms::cbButton || !t->Visible()) continue;
      QAction* action = mirror->ActionOf(*t);
      if (!action || !bar) continue;
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)); button && button->isVisible())
        buttons.push_back({t.get(), button});
    }
    return buttons;
  }

  // A grab of the three toolbars one below the other, kept for a person.
  void SaveBarsGrab(const char* name) {
    forms::CommandBars& bars = View().ActiveBar();
    auto* mirror = forms_qt::MirrorOfBars(bars);
    std::vector<QImage> grabs;
    int width = 0, height = 0;
    for (const char* band : kBars) {
      grabs.push_back(mirror->ToolBarOf(bars.Bands(band))->grab().toImage());
      width = std::max(width, grabs.back().width());
      height += grabs.back().height();
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter p(&all);
    int y = 0;
    for (const QImage& g : grabs) {
      p.drawImage(0, y, g);
      y += g.height();
    }
    p.end();
    QWidget holder;
    holder.setFixedSize(all.size());
    holder.setAutoFillBackground(true);
    QPalette palette;
    palette.setBrush(QPalette::Window, QPixmap::fromImage(all));
    holder.setPalette(palette);
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    forms_qt_testing::SaveGrab(&holder, name);
  }

  static constexpr const char* kBars[] = {"barStandard", "barCriteriaList", "barDecisionTree"};
  QStringList themePaths;
  QString themeName, fallbackName;
};

// Whether the image holds the old two-letter page anywhere: a 12 x 14 frame
// of mid grey (808080) around a white page.
bool HoldsLetterBox(const QImage& grab) {
  const QImage img = grab.convertToFormat(QImage::Format_RGB32);
  const auto grey = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0x808080; };
  for (int top = 0; top + 14 <= img.height(); ++top)
    for (int left = 0; left + 12 <= img.width(); ++left) {
      bool frame = (img.pixel(left + 5, top + 12) & 0xFFFFFF) == 0xFFFFFF;
      for (int k = 0; frame && k < 12; ++k) frame = grey(left + k, top) && grey(left + k, top + 13);
      for (int k = 0; frame && k < 14; ++k) frame = grey(left, top + k) && grey(left + 11, top + k);
      if (frame) return true;
    }
  return false;
}

QImage Pixels(const QIcon& icon, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The tool's own 16 x 16 picture as the bars show it: the mask colour undrawn.
QImage OwnPixels(const forms::Tool& tool) {
  if (!tool.Picture()) return {};
  const forms::Picture& p = *tool.Picture();
  QImage img(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t px = p.Pixels()[size_t(y) * 16 + size_t(x)];
      img.setPixel(x, y, (px & 0xFFFFFF) == 0xC0C0C0 ? 0 : px);
    }
  return Pixels(QIcon(QPixmap::fromImage(img)));
}

TEST_F(ProgramToolPicturesQtTest, TheBarsShowTheThemesPicturesForCommonCommandsAndDrawingsForTheRest) {
  // The machine's theme, as a fresh one set up by the install script has it.
  const bool haveTheme = QDir("/usr/share/icons/Adwaita").exists();
  StartWithTheThreeBars();
  if (haveTheme) {
    for (const char* name : {"document-new", "document-open", "document-save", "edit-cut", "edit-copy", "edit-paste",
                             "edit-undo", "edit-redo", "edit-find", "media-playback-start", "help-contents"})
      EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name;
  }
  int themed = 0;
  for (const char* band : kBars) {
    const std::vector<Button> buttons = Buttons(band);
    EXPECT_FALSE(buttons.empty()) << band;
    for (const Button& b : buttons) {
      const std::string what = std::string(band) + " " + std::to_string(b.tool->ToolID());
      ASSERT_FALSE(b.widget->icon().isNull()) << what;
      EXPECT_FALSE(HoldsLetterBox(b.widget->grab().toImage())) << what;
      EXPECT_FALSE(HoldsLetterBox(Pixels(b.widget->icon()))) << what;
      const QString name = QString::fromStdString(b.tool->IconName());
      if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
        ++themed;
        EXPECT_EQ(Pixels(b.widget->icon()), Pixels(QIcon::fromTheme(name))) << what;
        EXPECT_NE(Pixels(b.widget->icon()), OwnPixels(*b.tool)) << what;
      } else {
        ASSERT_TRUE(b.tool->Picture()) << what;
        EXPECT_EQ(Pixels(b.widget->icon()), OwnPixels(*b.tool)) << what;
      }
    }
  }
  if (haveTheme) {
    EXPECT_GT(themed, 0);
  }
  // The tool numbers and the commands the buttons carry are the same as before.
  forms::Band& standard = View().ActiveBar().Bands("barStandard");
  EXPECT_EQ(standard.Tools().Item("104").IconName(), "document-save");
  EXPECT_EQ(View().ActiveBar().Bands("barDecisionTree").Tools().Item("1030").IconName(), "");
  SaveBarsGrab("pwqdesigner_toolbars.png");
  EXPECT_EQ(gApp->Log().Value(), "");
}

TEST_F(ProgramToolPicturesQtTest, WithoutAnIconThemeEveryToolShowsTheProgramsOwnPicture) {
  const QString none = QString::fromStdString((dir / "no-icons").string());
  QDir().mkpath(none);
  QIcon::setThemeSearchPaths({none});
  QIcon::setThemeName("missing-theme");
  QIcon::setFallbackThemeName("missing-theme");
  StartWithTheThreeBars();
  ASSERT_FALSE(QIcon::hasThemeIcon("document-new"));
  bool sawDisabled = false;
  for (const char* band : kBars)
    for (const Button& b : Buttons(band)) {
      const std::string what = std::string(band) + " " + std::to_string(b.tool->ToolID());
      ASSERT_TRUE(b.tool->Picture()) << what;
      const QIcon icon = b.widget->icon();
      EXPECT_EQ(Pixels(icon), OwnPixels(*b.tool)) << what;
      EXPECT_FALSE(HoldsLetterBox(b.widget->grab().toImage())) << what;
      // Drawn for large screens too, and greyed when the command is off.
      EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << what;
      EXPECT_NE(Pixels(icon, QIcon::Disabled), Pixels(icon)) << what;
      if (!b.tool->Enabled()) {
        sawDisabled = true;
        EXPECT_FALSE(b.widget->isEnabled()) << what;
      }
    }
  EXPECT_TRUE(sawDisabled);
  SaveBarsGrab("pwqdesigner_toolbars_no_theme.png");
  EXPECT_EQ(gApp->Log().Value(), "");
}

}  // namespace
}  // namespace designer
