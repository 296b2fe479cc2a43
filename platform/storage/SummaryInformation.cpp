/*
 * Keeps a document's summary properties in a property set and reads or writes them by number, as
 * text or as file times. The revision number and editing time are converted to and from those two
 * forms. The session start and end live only in the object: opening or creating starts a session,
 * adding edit time closes it, and saving starts the next.
 */
#include "storage/SummaryInformation.h"

#include <chrono>
#include <cmath>

#include "automation/Conversions.h"
#include "storage/Model.h"

namespace structured {

namespace {
constexpr int64_t kTicksPerSecond = 10000000;
double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

SummaryInformation::SummaryInformation() { Clear(); }

void SummaryInformation::Clear() {
  set_ = detail::PropertySetStream();
  set_.Get(detail::kFmtidSummary, 0);
}

detail::Section& SummaryInformation::Own() { return set_.Get(detail::kFmtidSummary, 0); }
// Can be null, unlike the overload above, so the readers below test it.
const detail::Section* SummaryInformation::Own() const { return set_.Find(detail::kFmtidSummary); }

std::string SummaryInformation::Text(uint32_t id) const {
  const detail::Section* s = Own();
  const detail::Property* p = s ? s->Find(id) : nullptr;
  // A property that is missing or of another type reads as empty text, with no error.
  if (!p || (p->value.type != detail::PT_LPSTR && p->value.type != detail::PT_LPWSTR)) return {};
  return p->value.text;
}

void SummaryInformation::setText(uint32_t id, const std::string& v) { Own().Set(id, detail::TextValue(v)); }

int64_t SummaryInformation::Time(uint32_t id) const {
  const detail::Section* s = Own();
  const detail::Property* p = s ? s->Find(id) : nullptr;
  return p && p->value.type == detail::PT_FILETIME ? p->value.integer : 0;
}

void SummaryInformation::setTime(uint32_t id, int64_t fileTime) {
  detail::PropertyValue v;
  v.type = detail::PT_FILETIME;
  v.integer = fileTime;
  Own().Set(id, v);
}

int32_t SummaryInformation::RevisionNumber() const {
  // The revision is stored as text. Negative or too large numbers count as 0, so "12" gives 12 and
  // "3000000000" gives 0.
  double n = automation::Val(Text(9));
  return n >= 0 && n <= 2147483647.0 ? int32_t(n) : 0;
}

void SummaryInformation::setRevisionNumber(int32_t n) { setText(9, std::to_string(n)); }

int32_t SummaryInformation::EditTime() const {
  // The editing time is a duration kept in a file time property, in 100 ns ticks: 900000000 is 90
  // seconds. The result is held between 0 and the int32_t maximum.
  int64_t seconds = Time(10) / kTicksPerSecond;
  return seconds > 2147483647 ? 2147483647 : int32_t(seconds < 0 ? 0 : seconds);
}

void SummaryInformation::setEditTime(int32_t seconds) {
  setTime(10, int64_t(seconds < 0 ? 0 : seconds) * kTicksPerSecond);
}

void SummaryInformation::StatsOnCreate() {
  int64_t now = detail::FileTimeNow();
  setTime(12, now);
  setTime(13, now);
  setRevisionNumber(1);
  sessionStart_ = sessionEnd_ = NowSeconds();
}

void SummaryInformation::StatsOnOpen() { sessionStart_ = sessionEnd_ = NowSeconds(); }

void SummaryInformation::StatsAddEditTime() {
  sessionEnd_ = NowSeconds();
  // With 100 seconds stored, a session of 59.6 seconds gives 160. The session start stays put, so
  // a second call before StatsOnSaved or StatsOnOpen would count the same time again.
  double total = double(EditTime()) + std::round(sessionEnd_ - sessionStart_);
  setEditTime(total > 2147483647.0 ? 2147483647 : int32_t(total));
}

void SummaryInformation::StatsNextRevision() {
  int32_t r = RevisionNumber();
  setRevisionNumber(r < 2147483647 ? r + 1 : r);
}

void SummaryInformation::StatsOnSaved() {
  setTime(13, detail::FileTimeNow());
  sessionStart_ = sessionEnd_ = NowSeconds();
}

void SummaryInformation::Load(const std::string& bytes) {
  // Replaces the whole set, unsaved changes included; if parsing throws, the old set stays. The
  // Get after it makes sure the summary section is there.
  set_ = detail::ParsePropertySet(bytes);
  set_.Get(detail::kFmtidSummary, 0);
}

std::string SummaryInformation::Save() const { return detail::SerializePropertySet(set_); }

}  // namespace structured
