#include <gtest/gtest.h>

#include "TestClasses.h"
#include "automation/Conversions.h"
#include "persist/Persist.h"

namespace keepsack {
namespace {

using automation::Error;
using namespace test;

Variant Back(const Variant& value, std::string* text = nullptr) {
  auto h = std::make_shared<Holder>();
  h->Value = value;
  CKeepsack out;
  out.Store(h);
  if (text) *text = out.Contents();
  CKeepsack in;
  in.setClassLookup(std::make_shared<Lookup>());
  in.setContents(out.Contents());
  return As<Holder>(in.Restore())->Value;
}

// The value read back from a V text stored with type number t.
Variant Read(const std::string& v, int t) {
  CKeepsack in;
  in.setClassLookup(std::make_shared<Lookup>());
  in.setContents("<PERSIST><PROP N='' T='9'><CLASS ID='8'><RC>0</RC><ADDR>1</ADDR><PROP N='VALUE' T='" +
                 std::to_string(t) + "'><V>" + v + "</V></PROP></CLASS></PROP></PERSIST>");
  return As<Holder>(in.Restore())->Value;
}

TEST(KeepsackValues, EveryKindComesBackWithItsType) {
  struct Case {
    Variant value;
    std::string text;
  };
  const Case cases[] = {
      {Variant(), ""},
      {Variant(int16_t(-32768)), "-32768"},
      {Variant(int32_t(2147483647)), "2147483647"},
      {Variant(1.5f), "1.5"},
      {Variant(-0.1), "-0.1"},
      {Variant(1e300), "1E+300"},
      {Variant(automation::Currency{-12345}), "-1.2345"},
      {Variant(automation::Date{36525.5}), "1999-12-31 12:00:00"},
      {Variant(automation::Date{36525}), "1999-12-31"},
      {Variant(automation::Date{0.75}), "18:00:00"},
      {Variant(automation::Date{-1.25}), "1899-12-29 06:00:00"},
      {Variant("  spaced  "), "  spaced  "},
      {Variant(true), "True"},
      {Variant(automation::Decimal{2.25}), "2.25"},
      {Variant(uint8_t(255)), "255"},
  };
  for (const Case& c : cases) {
    std::string text;
    Variant back = Back(c.value, &text);
    const std::string prop = "<PROP N=\"VALUE\" T=\"" + std::to_string(c.value.VarType()) + "\">";
    EXPECT_NE(text.find(prop + (c.text.empty() ? "<V></V>" : "<V>" + c.text + "</V>")), std::string::npos) << text;
    EXPECT_EQ(back.VarType(), c.value.VarType()) << c.text;
    EXPECT_TRUE(back.storage() == c.value.storage()) << c.text << " came back as " << automation::CStr(back);
  }
}

TEST(KeepsackValues, ReadingByTypeNumber) {
  EXPECT_TRUE(Read("ignored", 0).IsEmpty());
  EXPECT_TRUE(Read("x", 1).IsNull());
  EXPECT_EQ(Read("x", 10).String(), "x");  // a type the format does not know
  EXPECT_EQ(Read("1", 8204).String(), "1");
  // Numbers from a writer whose decimal sign was a comma.
  EXPECT_EQ(*Read("1,5", 5).If<double>(), 1.5);
  EXPECT_EQ(*Read("-0,25", 4).If<float>(), -0.25f);
  EXPECT_EQ(Read("12,5", 6).If<automation::Currency>()->scaled, 125000);
  EXPECT_EQ(*Read("2,5", 2).If<int16_t>(), 2);
  EXPECT_EQ(*Read("0", 11).If<bool>(), false);
  // Dates of a writer with month/day/year dates.
  EXPECT_EQ(Read("12/31/1999 3:04:05 PM", 7).If<automation::Date>()->serial,
            Read("1999-12-31 15:04:05", 7).If<automation::Date>()->serial);
  EXPECT_EQ(Read("12:00:00 AM", 7).If<automation::Date>()->serial, 0.0);

  struct Bad {
    std::string text;
    int type;
    int32_t number;
  };
  const Bad bad[] = {{"abc", 3, 13},   {"1.2.3", 5, 13},  {"", 2, 13},           {"40000", 2, 6},    {"256", 17, 6},
                     {"1,5,0", 5, 13}, {"maybe", 11, 13}, {"1999-02-30", 7, 13}, {"25:00:00", 7, 13}};
  for (const Bad& b : bad) {
    Error e = Raised([&] { Read(b.text, b.type); });
    EXPECT_EQ(e.Number(), b.number) << b.text;
    EXPECT_EQ(e.Source(), "CKeepsack.ReadProperty|CKeepsack.RestoreClass|CKeepsack.Restore") << b.text;
  }
}

TEST(KeepsackValues, ArraysAreRefused) {
  auto h = std::make_shared<Holder>();
  h->Value = Variant(automation::SafeArray::FromVector({Variant(1), Variant(2)}));
  CKeepsack out;
  EXPECT_EQ(Raised([&] { out.Store(h); }).Number(), 13);
}

}  // namespace
}  // namespace keepsack
