#include "storage/DocumentSummaryInformation.h"

namespace structured {

namespace {
constexpr uint32_t kCompany = 15;

}  // namespace

DocumentSummaryInformation::DocumentSummaryInformation() { Clear(); }

void DocumentSummaryInformation::Clear() {
  section_ = detail::Section();
  section_.fmtid = detail::kFmtidDocSummary;
}

std::string DocumentSummaryInformation::Company() const {
  const detail::Property* p = section_.Find(kCompany);
  return p && (p->value.type == detail::PT_LPSTR || p->value.type == detail::PT_LPWSTR) ? p->value.text : std::string();
}

void DocumentSummaryInformation::setCompany(const std::string& v) { section_.Set(kCompany, detail::TextValue(v)); }

void DocumentSummaryInformation::Load(const std::string& bytes) {
  section_ = detail::TakeSection(bytes, detail::kFmtidDocSummary);
}

std::string DocumentSummaryInformation::SaveOver(const std::string& existing) const {
  return detail::PutSection(existing, section_, 0);
}

}  // namespace structured
