#include "forms/Clipboard.h"

#include <map>

#include "automation/Error.h"

namespace forms {

namespace {

class ProcessClipboard : public ClipboardStore {
 public:
  void Clear() override {
    texts_.clear();
    picture_.reset();
  }
  void SetText(int16_t format, const std::string& text) override { texts_[format] = text; }
  std::optional<std::string> Text(int16_t format) const override {
    auto it = texts_.find(format);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }
  void SetPicture(const Picture& picture) override { picture_ = std::make_shared<Picture>(picture); }
  std::shared_ptr<Picture> GetPicture() const override { return picture_; }

 private:
  std::map<int16_t, std::string> texts_;
  std::shared_ptr<Picture> picture_;
};

std::shared_ptr<ClipboardStore>& Store() {
  thread_local std::shared_ptr<ClipboardStore> store = std::make_shared<ProcessClipboard>();
  return store;
}

bool IsTextFormat(int16_t f) { return f == vbCFText || f == vbCFRTF || f == vbCFLink; }
bool IsPictureFormat(int16_t f) { return f == vbCFBitmap || f == vbCFDIB; }

}  // namespace

void SetClipboardStore(std::shared_ptr<ClipboardStore> store) {
  Store() = store ? std::move(store) : std::make_shared<ProcessClipboard>();
}

void Clipboard::Clear() { Store()->Clear(); }

void Clipboard::SetText(const std::string& text, int16_t format) {
  if (!IsTextFormat(format)) automation::Raise(automation::errClipboardFormat);
  Store()->SetText(format, text);
}

std::string Clipboard::GetText(int16_t format) {
  if (!IsTextFormat(format)) automation::Raise(automation::errClipboardFormat);
  return Store()->Text(format).value_or(std::string());
}

void Clipboard::SetData(const std::shared_ptr<Picture>& picture, int16_t format) {
  if (!IsPictureFormat(format)) automation::Raise(automation::errClipboardFormat);
  if (!picture) automation::Raise(481);
  Store()->SetPicture(*picture);
}

std::shared_ptr<Picture> Clipboard::GetData(int16_t format) {
  if (!IsPictureFormat(format)) return nullptr;
  return Store()->GetPicture();
}

bool Clipboard::GetFormat(int16_t format) {
  if (IsTextFormat(format)) return Store()->Text(format).has_value();
  if (IsPictureFormat(format)) return Store()->GetPicture() != nullptr;
  return false;
}

}  // namespace forms
