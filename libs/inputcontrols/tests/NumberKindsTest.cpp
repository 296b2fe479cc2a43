// What the two number boxes read through their shared row of field, up-down
// and caption: the field's stored height under the kind's own key.
#include <gtest/gtest.h>

#include <string>

#include "automation/Conversions.h"
#include "forms/PropertyBag.h"
#include "inputcontrols/NumBox.h"
#include "inputcontrols/RealNumBox.h"

namespace {

template <class K>
void ExpectFieldHeightUnder(const std::string& key, const std::string& otherKey) {
  struct Case {
    const char* what;
    const std::string* key;
    float expected;
  } cases[] = {
      {"its own key", &key, 420},
      {"no key: the element height", nullptr, 300},
      {"the other kind's key: the element height", &otherKey, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::PropertyBag bag;
    bag.WriteProperty("ElementHeight", int16_t(300));
    if (c.key) bag.WriteProperty(*c.key, 420.0f);
    K k;
    k.Load(bag);
    EXPECT_FLOAT_EQ(k.Field().Height(), c.expected);
  }
  // What the box writes it reads back.
  K k;
  k.Field().setHeight(510);
  forms::PropertyBag bag;
  k.Save(bag);
  EXPECT_FLOAT_EQ(automation::CSng(bag.ReadProperty(key)), 510);
  K copy;
  copy.Load(bag);
  EXPECT_FLOAT_EQ(copy.Field().Height(), 510);
}

}  // namespace

TEST(NumberKinds, EachReadsTheFieldsHeightUnderItsOwnKey) {
  {
    SCOPED_TRACE("NumBox");
    ExpectFieldHeightUnder<pagewell::NumBox>("NumBoxHeight", "RealNumBoxHeight");
  }
  {
    SCOPED_TRACE("RealNumBox");
    ExpectFieldHeightUnder<pagewell::RealNumBox>("RealNumBoxHeight", "NumBoxHeight");
  }
}
