// The total editing time in the summary information: a new document starts
// at 0 and grows by the time between saves, as this library and an
// independent reader of compound files (python3-olefile) read it back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "TestSupport.h"
#include "ledgro/CLedgro.h"
#include "ledgro/Ledgro.h"
#include "storage/Root.h"

namespace ledgro::testing {
namespace {

// The editing time of a saved file as this library reads it.
int32_t StoredEditTime(const std::string& path) {
  structured::Root root;
  auto file = root.OpenCompoundFile(path, kModeOpenReadOnly);
  file->ReadSummaryInfo();
  return file->SummaryInfo().EditTime();
}

// The output of a command, or nullopt when it could not run or failed.
std::optional<std::string> Output(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  return pclose(p) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// The editing time of a saved file as olefile reads it. The Python that has
// it may be the system's rather than the first on the path.
std::string OlefileEditTime(const std::string& path) {
  const std::string script = std::string(PW_TEST_DATA) + "/edit_time.py";
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (auto out = Output(std::string(python) + " '" + script + "' '" + path + "' 2>/dev/null"))
      return out->substr(0, out->find('\n'));
  return "no python3 with olefile (python3-olefile)";
}

// Whole seconds since start, rounded up.
int32_t SecondsSince(std::chrono::steady_clock::time_point start) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  return int32_t((ms.count() + 999) / 1000);
}

TEST(EditTime, ANewDocumentSavedTwiceTwoSecondsApartWasEditedForTwoSeconds) {
  ScratchDir d;
  const std::string f = d.File("timed.rvq");
  const auto start = std::chrono::steady_clock::now();
  int32_t longest = 0;
  {
    auto doc = std::make_shared<CLedgro>();
    ASSERT_TRUE(doc->NewFile());
    doc->SaveToPath(f);
    EXPECT_LE(doc->DocumentStorage()->SummaryInfo().EditTime(), SecondsSince(start))
        << "the first save of a new document";
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    doc->SaveFile();
    longest = SecondsSince(start);
  }
  const int32_t seconds = StoredEditTime(f);
  EXPECT_GE(seconds, 2);
  EXPECT_LE(seconds, longest);
  EXPECT_EQ(OlefileEditTime(f), std::to_string(seconds));
}

TEST(EditTime, AStoredTotalLongerThanTheDocumentsLifeIsNotCarriedOn) {
  struct Case {
    int32_t stored;
    int32_t carried;  // what of it is carried on
  } cases[] = {
      {1800000000, 0},  // the clock time once written by a first save
      {2000000000, 0},
      {3600, 3600},  // an hour fits in a day's slack
      {0, 0},
  };
  for (const Case& c : cases) {
    ScratchDir d;
    const std::string f = d.File("stored.rvq");
    const auto start = std::chrono::steady_clock::now();
    {
      auto doc = std::make_shared<CLedgro>();
      ASSERT_TRUE(doc->NewFile());
      structured::Storage& storage = *doc->DocumentStorage();
      storage.SummaryInfo().setEditTime(c.stored);
      storage.WriteSummaryInfo();
      doc->SaveToPath(f);
    }
    const int32_t seconds = StoredEditTime(f);
    EXPECT_GE(seconds, c.carried) << c.stored;
    EXPECT_LE(seconds, c.carried + SecondsSince(start)) << c.stored;
    EXPECT_EQ(OlefileEditTime(f), std::to_string(seconds)) << c.stored;
  }
}

}  // namespace
}  // namespace ledgro::testing
