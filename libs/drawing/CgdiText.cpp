/*
 * Writes wrapped text into a stored rectangle and passes the alignment on to the context. Without
 * a connection the alignment methods raise, while WriteText returns silently.
 */
#include "drawing/CgdiText.h"

#include <utility>

#include "automation/Error.h"
#include "drawing/Plotboard.h"

namespace plotboard {

void CgdiText::CheckConnected() const {
  if (!Connected()) automation::Raise(automation::errPermissionDenied, "", "Must initialize first.");
}

int32_t CgdiText::TextAlign() const {
  CheckConnected();
  return int32_t(wrapper_->hdc()->GetTextAlign());
}

void CgdiText::setTextAlign(int32_t align) {
  CheckConnected();
  wrapper_->hdc()->SetTextAlign(uint32_t(align));
}

void CgdiText::WriteText(const std::string& strText) {
  if (strText.empty() || !Connected()) return;
  RECT r = textRect_;
  // From here top is the larger y, so the margin is taken off it and added to bottom: 0 and 100
  // with margin 5 become top 95 and bottom 5.
  std::swap(r.top, r.bottom);
  if (margin_ != 0) {
    r.top = SubL(r.top, margin_);
    r.bottom = AddL(r.bottom, margin_);
    r.left = AddL(r.left, margin_);
    r.right = SubL(r.right, margin_);
  }
  r.top = Scaled(r.top);
  r.bottom = Scaled(r.bottom);
  r.left = Scaled(r.left);
  r.right = Scaled(r.right);
  textRect_ = r;
  wrapper_->hdc()->DrawText(strText, r, gdi::DT_WORDBREAK | gdi::DT_TOP | gdi::DT_LEFT);
}

}  // namespace plotboard
