#include "forms/TextMetrics.h"

#include "forms/FixedTextMetrics.h"

namespace forms {

namespace {
std::shared_ptr<const TextMetrics>& Current() {
  static std::shared_ptr<const TextMetrics> metrics = std::make_shared<FixedTextMetrics>();
  return metrics;
}
}  // namespace

int32_t TextMetrics::Width(const FontSpec& font, std::string_view text) const {
  auto e = Extents(font, text);
  return e.empty() ? 0 : e.back();
}

const TextMetrics& Metrics() { return *Current(); }

void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
  Current() = metrics ? std::move(metrics) : std::make_shared<FixedTextMetrics>();
}

}  // namespace forms
