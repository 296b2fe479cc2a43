// The clipboard of the model on the desktop's clipboard.
#pragma once

#include "forms/Clipboard.h"

namespace forms_qt {

class QtClipboardStore : public forms::ClipboardStore {
 public:
  void Clear() override;
  void SetText(int16_t format, const std::string& text) override;
  std::optional<std::string> Text(int16_t format) const override;
  void SetPicture(const forms::Picture& picture) override;
  std::shared_ptr<forms::Picture> GetPicture() const override;
};

}  // namespace forms_qt
