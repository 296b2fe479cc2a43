// What the stacked-field kinds (Combo, StringBox) share through their base:
// the fields a larger count loads and the resize layout, each raising under
// the kind's own source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "inputcontrols/Combo.h"
#include "inputcontrols/StringBox.h"
#include "Fixture.h"

using automation::Variant;
using pagewell_test::ErrorOf;

namespace {

template <class K>
void ExpectStackedFields(K& k, float labelWidth) {
  k.setElementHeight(300);
  k.setArrayCount(3);
  ASSERT_EQ(k.ArrayCount(), 3);
  for (int16_t i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    // One element height and 50 twips below the field before, shown; the
    // label level with it and hidden until a caption comes.
    EXPECT_FLOAT_EQ(k.Field(i).Top(), k.Field(i - 1).Top() + 350);
    EXPECT_TRUE(k.Field(i).Visible());
    EXPECT_FLOAT_EQ(k.CaptionLabel(i).Top(), k.Field(i).Top());
    EXPECT_FALSE(k.CaptionLabel(i).Visible());
    EXPECT_EQ(k.CaptionLabel(i).Text(), "");
    if (labelWidth > 0) {
      EXPECT_FLOAT_EQ(k.CaptionLabel(i).Width(), labelWidth);
    }
  }
}

}  // namespace

TEST(FieldKinds, ALargerCountStacksNewFieldsWithHiddenLabels) {
  {
    SCOPED_TRACE("Combo");
    pagewell::Combo c;
    c.setCaption(0, "Which?");
    // A new label of a list is a third of the control wide.
    ExpectStackedFields(c, 0.34f * c.Width());
  }
  {
    SCOPED_TRACE("StringBox");
    pagewell::StringBox s;
    s.setCaption(0, "Name");
    ExpectStackedFields(s, 0);
  }
}

TEST(FieldKinds, TheResizeLayoutRaisesUnderTheKindsSource) {
  for (const char* kind : {"Combo", "StringBox"}) {
    SCOPED_TRACE(kind);
    auto c = pagewell_test::CreateKind(kind);
    // Half of the width is the field column, beyond a 16-bit layout number.
    const automation::Error e = ErrorOf([&] { c->Let("Width", Variant(70000.0f)); });
    EXPECT_EQ(e.Number(), 6);
    EXPECT_EQ(e.Source(), std::string("Pagewell::") + kind + ".UserControl_Resize");
    // A width that fits lays the fields out again.
    c->Let("Width", Variant(4000.0f));
    automation::Args first{Variant(int16_t(0))};
    EXPECT_EQ(automation::CLng(c->Invoke("Right", automation::MemberKind::Method, first)), 4000);
  }
}
