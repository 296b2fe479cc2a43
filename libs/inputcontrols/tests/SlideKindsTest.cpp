// What the two slides share through their base: the start of their layout
// and their stored size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/ContinuousSlide.h"
#include "inputcontrols/Slide.h"

namespace {

std::vector<std::string> Keys(const forms::PropertyBag& bag) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : bag.Contents()) keys.push_back(k);
  return keys;
}

template <class K>
void ExpectSharedStartAndSize() {
  K k;
  // 1000 twips high, the frame too, and the slider no tab stop of its own.
  EXPECT_FLOAT_EQ(k.Height(), 1000);
  EXPECT_FLOAT_EQ(k.FrameBox().Height(), 1000);
  EXPECT_FALSE(k.Slider().TabStop());

  // The size is stored first, each only where it differs from 1000 by
  // 3500, and read back with those defaults.
  k.setWidth(4200);
  forms::PropertyBag bag;
  k.Save(bag);
  const std::vector<std::string> keys = Keys(bag);
  const bool high = k.Height() != 1000;
  ASSERT_GE(keys.size(), high ? 2u : 1u);
  if (high) {
    EXPECT_EQ(keys[0], "Height");
    EXPECT_FLOAT_EQ(automation::CSng(bag.ReadProperty("Height")), k.Height());
  }
  EXPECT_EQ(keys[high ? 1 : 0], "Width");
  EXPECT_FLOAT_EQ(automation::CSng(bag.ReadProperty("Width")), 4200);
  K copy;
  copy.Load(bag);
  EXPECT_FLOAT_EQ(copy.Width(), 4200);
  EXPECT_FLOAT_EQ(copy.Height(), k.Height());
  forms::PropertyBag empty;
  K fresh;
  fresh.setWidth(5000);
  fresh.Load(empty);
  EXPECT_FLOAT_EQ(fresh.Width(), 3500);
}

}  // namespace

TEST(SlideKinds, BothStartTheirLayoutAndStoreTheirSizeAlike) {
  {
    SCOPED_TRACE("Slide");
    ExpectSharedStartAndSize<pagewell::Slide>();
  }
  {
    SCOPED_TRACE("ContinuousSlide");
    ExpectSharedStartAndSize<pagewell::ContinuousSlide>();
  }
}
