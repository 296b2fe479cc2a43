/*
 * Tests the picture viewers without a real window system: the manager opens one window per name,
 * loads the picture from the store and passes its stretch setting on to new windows. Fake pictures
 * are 10 wide and as high as their bytes are many, so a height shows what was loaded.
 * StretchedBox, which works out the stretched size, is also tested by itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "model/tests/Fakes.h"
#include "pictures/CvPicturesManager.h"

namespace designer {
namespace {

// Pictures by name; each a 10 by 20 pixel picture unless none was stored.
class Store : public IPictureStore {
 public:
  std::map<std::string, std::string> bytes;
  std::shared_ptr<ledgro::PictureObject> Load(const std::string& name) override {
    auto it = bytes.find(name);
    if (it == bytes.end()) return nullptr;
    return std::make_shared<ledgro::PictureObject>(
        structured::Picture(structured::Picture::Format::Bitmap, it->second));
  }
};

class ViewersTest : public test::ModelTest {
 protected:
  ViewersTest() {
    store.bytes = {{"Logo", "BM logo"}, {"Face", "BM face"}, {"Map", "BM map"}};
    forms::SetPictureDecoder(
        [](const std::string& b) { return std::make_shared<forms::Picture>(10, int32_t(b.size())); });
  }
  ~ViewersTest() override {
    // Closes the windows while the decoder, the store and the application are still in place.
    manager.Clear();
    forms::SetPictureDecoder(nullptr);
  }
  Store store;
  // Declared after store, which it is built from, and so destroyed before it.
  CvPicturesManager manager{store};
};

TEST_F(ViewersTest, APictureOpenedTwiceHasOneWindow) {
  EXPECT_EQ(manager.ActivePicture(), nullptr);
  manager.add("Logo");
  frmPicPreview* first = manager.Find("Logo");
  ASSERT_NE(first, nullptr);
  manager.add("Face");
  // Names are matched without regard to case, so this finds the window of "Logo" instead of
  // opening a third. The window stays the same but its caption takes the new spelling.
  manager.add("LOGO");
  EXPECT_EQ(manager.Windows().size(), 2u);
  EXPECT_EQ(manager.Find("logo"), first);
  ASSERT_NE(manager.ActivePicture(), nullptr);
  EXPECT_EQ(manager.ActivePicture()->HeightPixels(), 7);  // "BM logo"
  EXPECT_EQ(first->Tag(), "3");
  EXPECT_EQ(first->Caption(), "LOGO");
  EXPECT_TRUE(first->Visible());
}

TEST_F(ViewersTest, ANewManagerStretchesIntoTheBoxAndTheCheckBoxSetsTheNextWindows) {
  EXPECT_TRUE(manager.Stretched());
  manager.add("Logo");
  manager.add("Face");
  frmPicPreview& logo = *manager.Find("Logo");
  EXPECT_EQ(logo.chkStretch->Value(), 1);
  EXPECT_EQ(logo.chkStretch->Caption(), "Stretch image to fit the Desktop Component");
  EXPECT_TRUE(logo.imgDisplay->Stretch());
  // The 10 × 7 picture fills the box's width and keeps its aspect.
  EXPECT_EQ(logo.imgDisplay->Width(), 2325);
  // The width decides: 2325 / 10 is the smaller scale, and the height of 1627.5 stays below the
  // box's 3945.
  EXPECT_FLOAT_EQ(logo.imgDisplay->Height(), 2325.0f * 7 / 10);
  // The window is as wide as the check box's caption needs.
  EXPECT_GE(logo.chkStretch->Left(), 0);
  EXPECT_LE(logo.chkStretch->Left() + logo.chkStretch->Width(), logo.Width());
  logo.chkStretch->UserClick();
  EXPECT_EQ(logo.chkStretch->Value(), 0);
  EXPECT_FALSE(manager.Stretched());
  EXPECT_FALSE(logo.imgDisplay->Stretch());
  EXPECT_EQ(logo.imgDisplay->Left(), 50);
  EXPECT_EQ(logo.imgDisplay->Top(), 50);
  manager.add("Map");
  // The click changed the manager's setting, which a window takes when it opens. Map, opened
  // afterwards, starts unstretched, while Face was already open and keeps its tick.
  EXPECT_EQ(manager.Find("Map")->chkStretch->Value(), 0);
  EXPECT_EQ(manager.Find("Face")->chkStretch->Value(), 1);
}

TEST_F(ViewersTest, ANarrowWindowIsWidenedBackAndATallPictureGrowsIt) {
  manager.add("Logo");
  frmPicPreview& w = *manager.Find("Logo");
  const float least = w.Width();
  EXPECT_GE(least, 2925);
  // 2000 is below the least width, so the window has to set itself back to it.
  w.Move(0, 0, 2000, w.Height());
  EXPECT_EQ(w.Width(), least);
  const float before = w.Height();
  // Stretching is switched off first, so that the image is no longer held to the box and Layout
  // has to make room for the 9000 set below.
  w.chkStretch->UserClick();
  w.imgDisplay->Move(50, 50, 2000, 9000);
  w.Layout();
  EXPECT_GT(w.Height(), before);
  EXPECT_GE(w.Height(), 9000 + w.cmdClose->Height() + 450);
}

// The expected sizes use the smaller of the scales 2325 / width and 3945 / height. For 100 by 400
// these are 23.25 and 9.8625, so the box is 986.25 by 3945. A size of 0 allows no division and
// gets the whole box.
TEST(StretchedBox, APictureFitsTheBoxKeepingItsAspect) {
  const struct {
    int32_t width, height;
    float boxWidth, boxHeight;
  } cases[] = {
      {160, 120, 2325, 1743.75f},  // wide: as wide as the box
      {100, 400, 986.25f, 3945},   // tall: as high as the box
      {20, 10, 2325, 1162.5f},     // small: grows
      {155, 263, 2325, 3945},      // the box's own aspect fills it
      {0, 0, 2325, 3945},          // no size: the whole box
  };
  for (const auto& c : cases) {
    const StretchedSize s = StretchedBox(c.width, c.height);
    EXPECT_FLOAT_EQ(s.width, c.boxWidth) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(s.height, c.boxHeight) << c.width << " x " << c.height;
  }
}

TEST_F(ViewersTest, ClosingAWindowForgetsItAndClearClosesAll) {
  manager.add("Logo");
  frmPicPreview* first = manager.Find("Logo");
  first->cmdClose->UserClick();
  EXPECT_EQ(manager.Find("Logo"), nullptr);
  manager.add("Logo");
  ASSERT_NE(manager.Find("Logo"), nullptr);
  // A click on the picture closes the window just as the button does.
  manager.Find("Logo")->imgDisplay->UserClick();
  EXPECT_EQ(manager.Find("Logo"), nullptr);
  manager.add("Logo");
  manager.add("Face");
  // A name the store lacks still opens a window, one without a picture.
  manager.add("Missing");
  EXPECT_EQ(manager.Find("Missing")->imgDisplay->Picture(), nullptr);
  // Taken before Clear empties the manager, so that each window can still be asked whether it was
  // unloaded.
  auto windows = manager.Windows();
  ASSERT_EQ(windows.size(), 3u);
  manager.Clear();
  EXPECT_TRUE(manager.Windows().empty());
  for (auto& w : windows) EXPECT_FALSE(w->Loaded());
  EXPECT_EQ(app.log.Value(), "");
}

}  // namespace
}  // namespace designer
