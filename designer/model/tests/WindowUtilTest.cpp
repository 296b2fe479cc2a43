/*
 * Covers the helpers that copy collections, keep a window on top, measure wrapped text and tell
 * whether the builder runs. The tests hand the fixture's fakes to the code through app.mainWindow
 * and app.builder, then read the results from the fakes or from the calls recorded in app.rec.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "automation/Collection.h"
#include "gdi/TextMetrics.h"
#include "model/MCommonUtil.h"
#include "model/Services.h"

namespace designer::test {
namespace {

// Neither fake takes part until a test assigns its address to app.
class WindowUtil : public ModelTest {
 protected:
  FakeBuilder builder{app.rec};
  FakeMainWindow main;
};

TEST_F(WindowUtil, CopyCollectionSharesItemsButNotTheCollectionOrItsKeys) {
  automation::Collection empty;
  auto copy = CopyCollection(empty);
  copy->Add(Variant("new"));
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(copy->Count(), 1);

  automation::Collection source;
  auto object = std::make_shared<automation::Collection>();
  source.Add(Variant("a"), Variant("ka"));
  source.Add(Variant(object), Variant("kb"));
  source.Add(Variant(int16_t(3)));
  auto c = CopyCollection(source);
  ASSERT_EQ(c->Count(), 3);
  EXPECT_EQ(automation::CStr(c->Item(Variant(int16_t(1)))), "a");
  // The same pointer, not an equal object: the copy is shallow, so a change to a contained object
  // shows in both collections.
  EXPECT_EQ(c->Item(Variant(int16_t(2))).Object().get(), object.get());
  EXPECT_EQ(automation::CStr(c->Item(Variant(int16_t(3)))), "3");
  EXPECT_FALSE(c->HasKey("ka"));
  c->Remove(Variant(int16_t(1)));
  EXPECT_EQ(source.Count(), 3);
}

TEST_F(WindowUtil, SetWindowPutsAFormOnTopAndBackWithoutMovingIt) {
  forms::Form form;
  form.Move(100, 200, 3000, 2000);
  SetWindow(0, true);
  EXPECT_FALSE(form.TopMost());
  SetWindow(form.hWnd(), true);
  EXPECT_TRUE(form.TopMost());
  // Changing the stacking order must leave position and size as Move set them.
  EXPECT_EQ(form.Left(), 100);
  EXPECT_EQ(form.Top(), 200);
  EXPECT_EQ(form.Width(), 3000);
  EXPECT_EQ(form.Height(), 2000);
  SetWindow(form.hWnd(), false);
  EXPECT_FALSE(form.TopMost());
  // A handle of no window changes nothing and reports nothing.
  SetWindow(-12345, true);
  EXPECT_EQ(app.log.Length(), 0);
}

TEST_F(WindowUtil, GetTextHeightWrapsAtTheWidthOnTheMainWindowsLabel) {
  app.mainWindow = &main;
  const int32_t line = gdi::FixedTextMetrics::kLineHeight * 15;
  const int32_t glyph = gdi::FixedTextMetrics::kGlyphWidth * 15;
  // The text is 9 glyphs long. A width of 6 holds "abcd" but not both words, so it wraps to two
  // lines; a width of 12 holds it all.
  EXPECT_EQ(GetTextHeight("abcd efgh", 6 * glyph), 2 * line);
  EXPECT_EQ(GetTextHeight("abcd efgh", 12 * glyph), line);
  // Measuring leaves its text behind in the label's caption.
  EXPECT_EQ(main.label.Caption(), "abcd efgh");
  // No main window: the error reaches the caller.
  app.mainWindow = nullptr;
  EXPECT_THROW(GetTextHeight("x", 100), automation::Error);
}

TEST_F(WindowUtil, IsBuilderRunningShowsTheWizardOnlyOverAShownMainWindow) {
  // Without an application the answer is false rather than an error. The pointer is set again
  // before the rest of the test, which needs app.
  SetApplication(nullptr);
  EXPECT_FALSE(IsBuilderRunning(true));
  SetApplication(&app);
  app.builder = &builder;
  app.mainWindow = &main;
  main.form.Show();

  EXPECT_FALSE(IsBuilderRunning(true));
  builder.running = true;
  // With false the function just answers; the empty call list shows that no wizard was asked for.
  EXPECT_TRUE(IsBuilderRunning(false));
  EXPECT_TRUE(app.rec.calls.empty());

  struct Case {
    bool visible;
    int16_t state;
    bool shown;
  } cases[] = {{true, forms::vbNormal, true},
               {true, forms::vbMaximized, true},
               {true, forms::vbMinimized, false},
               {false, forms::vbNormal, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.visible) + " " + std::to_string(c.state));
    app.rec.calls.clear();
    main.form.setVisible(c.visible);
    main.form.setWindowState(c.state);
    // The answer stays true in each case, because the window's state decides only whether
    // ShowWizard is called.
    EXPECT_TRUE(IsBuilderRunning(true));
    EXPECT_EQ(app.rec.calls, (c.shown ? std::vector<std::string>{"ShowWizard"} : std::vector<std::string>{}));
  }
}

}  // namespace
}  // namespace designer::test
