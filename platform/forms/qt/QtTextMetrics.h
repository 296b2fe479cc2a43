// Text measured with the window system's font metrics.
#pragma once

#include <QFont>

#include "forms/TextMetrics.h"

namespace forms_qt {

// The Qt font of a font of the model.
QFont ToQFont(const forms::FontSpec& spec);

class QtTextMetrics : public forms::TextMetrics {
 public:
  std::vector<int32_t> Extents(const forms::FontSpec& font, std::string_view text) const override;
  int32_t Height(const forms::FontSpec& font) const override;
};

}  // namespace forms_qt
