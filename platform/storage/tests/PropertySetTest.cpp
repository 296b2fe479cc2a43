// Summary information, document summary information and user-defined properties.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "TestHelpers.h"
#include "storage/PropertySet.h"

namespace structured::testing {
namespace {

using automation::Variant;

TEST(PropertySets, SummaryInformationRoundTripsThroughTheFile) {
  ScratchDir d;
  Root r;
  std::string f = d.File("props.pwv");
  {
    auto root = r.CreateCompoundFile(f, 0x11022);
    root->ReadSummaryInfo();
    SummaryInformation& si = root->SummaryInfo();
    // The new file has no summary stream yet, so reading must give empty defaults and not fail.
    EXPECT_EQ(si.Title(), "");
    EXPECT_EQ(si.CreateTime(), 0);
    si.setTitle("Wizard \xe2\x82\xac");
    si.setSubject("Subject");
    si.setAuthor("Author");
    si.setKeywords("k1 k2");
    si.setComments("line1\r\nline2");
    si.setAppName("pwqDesigner");
    si.StatsOnCreate();
    si.setEditTime(0);
    EXPECT_EQ(si.RevisionNumber(), 1);
    si.StatsAddEditTime();
    si.StatsNextRevision();
    si.StatsOnSaved();
    // Set after StatsAddEditTime, whose result depends on the clock, so that an exact value can be
    // checked after reopening.
    si.setEditTime(125);
    // WriteSummaryInfo puts the properties into the storage and Commit brings them to disk, so the
    // order matters.
    root->WriteSummaryInfo();
    root->Commit();
  }
  auto root = r.OpenCompoundFile(f, 0x10020);
  root->ReadSummaryInfo();
  const SummaryInformation& si = root->SummaryInfo();
  EXPECT_EQ(si.Title(), "Wizard \xe2\x82\xac");
  EXPECT_EQ(si.Subject(), "Subject");
  EXPECT_EQ(si.Author(), "Author");
  EXPECT_EQ(si.Keywords(), "k1 k2");
  EXPECT_EQ(si.Comments(), "line1\r\nline2");
  EXPECT_EQ(si.AppName(), "pwqDesigner");
  // StatsOnCreate left the revision at 1 and the single StatsNextRevision made it 2.
  EXPECT_EQ(si.RevisionNumber(), 2);
  EXPECT_EQ(si.EditTime(), 125);
  EXPECT_EQ(si.LastPrinted(), 0);
  EXPECT_GT(si.CreateTime(), 0);
  // Equality is allowed because creating and saving may fall on the same clock reading.
  EXPECT_GE(si.LastSaveTime(), si.CreateTime());
}

TEST(PropertySets, EditTimeAddsTheSessionLength) {
  SummaryInformation si;
  si.StatsOnOpen();
  si.setEditTime(60);
  si.StatsAddEditTime();
  EXPECT_GE(si.SessionEnd(), si.SessionStart());
  // Adding 0.5 before the cast rounds to the nearest whole number: a difference of 0.6 gives 61,
  // one of 0.4 leaves 60.
  EXPECT_EQ(si.EditTime(), 60 + int32_t(si.SessionEnd() - si.SessionStart() + 0.5));
}

TEST(PropertySets, DocumentSummaryAndUserDefinedShareTheirStreamWithoutLosingEachOther) {
  Root r;
  auto doc = r.CreateRootStorage("DocumentRoot", 0x1012, r.NewBackingHandle());
  EXPECT_EQ(doc->ReadUserProperties(), 0);
  UserDefinedProperties& up = doc->UserProperties();
  EXPECT_EQ(up.Add("AppVersion", Variant("1.0")), 0);
  EXPECT_EQ(up.Add("Email", Variant("")), 1);
  EXPECT_EQ(up.Add("WebPage", Variant("")), 2);
  EXPECT_EQ(up.Add("PhoneNum", Variant("")), 3);
  doc->CommitUserProperties();
  // The first section is written while the second already exists, so this write has to carry the
  // user properties over.
  doc->ReadDocSummaryInfo();
  doc->DocSummaryInfo().setCompany("Velmora");
  doc->WriteDocSummaryInfo();
  // Read back from the stream: both sections are there.
  EXPECT_EQ(doc->ReadUserProperties(), 4);
  doc->UserProperties().SetValue(1, "Email", Variant("a@b.example"));
  EXPECT_EQ(doc->UserProperties().Add("appversion", Variant("2.5")), 0);  // same name, same place
  // Now the other way round: saving the user properties must keep the company name.
  doc->CommitUserProperties();
  doc->ReadDocSummaryInfo();
  EXPECT_EQ(doc->DocSummaryInfo().Company(), "Velmora");
  // Still four: the differently cased "appversion" replaced a value and added nothing.
  EXPECT_EQ(doc->ReadUserProperties(), 4);
  const UserDefinedProperties& back = doc->UserProperties();
  EXPECT_EQ(back.Name(0), "AppVersion");
  EXPECT_EQ(back.Value(0).String(), "2.5");
  EXPECT_EQ(back.Name(1), "Email");
  EXPECT_EQ(back.Value(1).String(), "a@b.example");
  EXPECT_EQ(back.Name(3), "PhoneNum");
  // Positions run from 0 to 3, so 4 is the first one refused; the next check does the same for a
  // negative position.
  EXPECT_EQ(ErrorOf([&] { back.Name(4); }), STG_E_INVALIDPARAMETER);
  EXPECT_EQ(ErrorOf([&] { doc->UserProperties().SetValue(-1, "x", Variant("")); }), STG_E_INVALIDPARAMETER);
}

TEST(PropertySets, TextsFollowTheSectionCodePage) {
  // Windows-1252, UTF-16 and UTF-8 in turn. Texts are UTF-8 in memory whatever the section uses,
  // so the same strings must come back from all three.
  for (uint16_t cp : {uint16_t(1252), uint16_t(1200), uint16_t(65001)}) {
    detail::PropertySetStream set;
    detail::Section& s = set.Get(detail::kFmtidUserDefined, 0);
    s.codePage = cp;
    s.hasDictionary = true;
    s.dictionary.emplace_back(2, "Caf\xc3\xa9");
    s.properties.push_back({2, detail::TextValue("na\xc3\xafve")});
    std::string bytes = detail::SerializePropertySet(set);
    if (cp == 1252) {
      // In 1252 the accented letter is the single byte E9; finding it shows that the name was
      // converted and not stored as UTF-8.
      EXPECT_NE(bytes.find("Caf\xe9"), std::string::npos);
    }
    detail::Section back = detail::TakeSection(bytes, detail::kFmtidUserDefined);
    EXPECT_EQ(back.codePage, cp);
    ASSERT_EQ(back.dictionary.size(), 1u);
    EXPECT_EQ(back.dictionary[0].second, "Caf\xc3\xa9") << cp;
    EXPECT_EQ(back.properties.at(0).value.text, "na\xc3\xafve") << cp;
  }
  // An 8-bit code page that cannot hold a text gives way to UTF-8.
  detail::PropertySetStream set;
  detail::Section& s = set.Get(detail::kFmtidSummary, 0);
  s.codePage = 1252;
  s.properties.push_back({2, detail::TextValue("\xe4\xb8\xad")});
  detail::Section back = detail::TakeSection(detail::SerializePropertySet(set), detail::kFmtidSummary);
  // The section must also record the new code page, or a reader would decode the UTF-8 bytes as
  // 1252.
  EXPECT_EQ(back.codePage, 65001);
  EXPECT_EQ(back.properties.at(0).value.text, "\xe4\xb8\xad");
}

TEST(PropertySets, DamagedPropertySetsGiveClearErrors) {
  SummaryInformation si;
  si.setTitle("T");
  const std::string good = si.Save();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badOrder = good, farSection = good, manyProps = good, longText = good;
  badOrder[0] = 0;
  // The offset's low byte changes from 48 to 127. 48 follows from the 28-byte header, the 16-byte
  // format id and the offset itself.
  farSection[44] = '\x7F';                          // section offset
  // The count becomes 0x0FFFFFFF, about 268 million, which must be refused by comparing it with
  // the bytes at hand.
  manyProps.replace(52, 4, "\xFF\xFF\xFF\x0F", 4);  // property count
  // The title is the last value: its four-byte size, then four bytes for "T", its end and any
  // padding. A size of 127 reaches far beyond them.
  longText[good.size() - 8] = '\x7F';               // a text size
  const std::vector<Case> cases = {{"empty", ""},
                                   {"cut short", good.substr(0, 30)},
                                   {"byte order", badOrder},
                                   {"section past the end", farSection},
                                   {"more properties than bytes", manyProps},
                                   {"text past the end", longText}};
  // A new object for each case keeps one failed load from affecting the next.
  for (const Case& c : cases)
    EXPECT_EQ(ErrorOf([&] { SummaryInformation().Load(c.bytes); }), STG_E_DOCFILECORRUPT) << c.what;
  EXPECT_NO_THROW(SummaryInformation().Load(good));
}

TEST(PropertySets, FileTimesConvertToLocalDates) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned; later old only tells whether
  // TZ was set at all.
  std::string saved = old ? old : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the changed TZ, and is therefore repeated after each change.
  tzset();
  EXPECT_EQ(Root::FileTimeToDate(0).serial, 0.0);
  // File times count 100-nanosecond steps from 1601, while serials count days from 30 December
  // 1899.
  EXPECT_DOUBLE_EQ(Root::FileTimeToDate(125911584000000000LL).serial, 36526.0);  // 1 January 2000, midnight
  // Twelve hours are 43200 seconds, or 432000000000 steps, which add half a day.
  EXPECT_DOUBLE_EQ(Root::FileTimeToDate(125911584000000000LL + 432000000000LL).serial, 36526.5);
  // A stored time with its top bit set is no time (a damaged file may hold one).
  EXPECT_EQ(Root::FileTimeToDate(INT64_MIN).serial, 0.0);
  EXPECT_EQ(Root::FileTimeToDate(-1).serial, 0.0);
  EXPECT_GT(Root::FileTimeToDate(INT64_MAX).serial, 36526.0);
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  // Berlin is one hour ahead of UTC in January, hence 1/24 of a day. That fraction is not exact in
  // binary, so a tolerance is used.
  EXPECT_NEAR(Root::FileTimeToDate(125911584000000000LL).serial, 36526.0 + 1.0 / 24, 1e-9);
  // The time zone belongs to the whole process, so it is put back for the tests that follow, or
  // removed if there was none.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace structured::testing
