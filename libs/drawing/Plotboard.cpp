/*
 * Gives the drawing model its way back to the owning control, number conversions that raise an
 * error instead of wrapping, and one outlet for messages. A message enters through Notify, which
 * shows it at once or, while a DeferNotices lives, keeps it in a shared list that the outermost
 * DeferNotices shows as it ends. The installed notifier, the nesting depth and that list are
 * shared by the whole process and take no lock.
 */
#include "drawing/Plotboard.h"

#include <cmath>
#include <limits>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "drawing/CSeg.h"
#include "drawing/CStack.h"
#include "forms/Forms.h"

namespace plotboard {

using automation::Raise;

IPlotboard* OwnerRef::controlOrNull() const {
  // The owner outlives the call: the control holds the model that calls it.
  return dynamic_cast<IPlotboard*>(ref_.lock().get());
}

IPlotboard& OwnerRef::control() const {
  auto* control = controlOrNull();
  if (!control) Raise(automation::errObjectNotSet);
  return *control;
}

namespace {
// The product is formed in 64 bits and tested here: 65536 x 65536 gives 4294967296, which raises
// instead of wrapping to 0.
int32_t Narrow(int64_t r) {
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    Raise(automation::errOverflow);
  return int32_t(r);
}

Notifier& CurrentNotifier() {
  static Notifier notifier;
  return notifier;
}

struct HeldNotice {
  std::string text;
  int32_t style;
  std::string title;
};
int deferDepth = 0;
std::vector<HeldNotice>& Held() {
  static std::vector<HeldNotice> held;
  return held;
}

void Show(const std::string& text, int32_t msgBoxStyle, const std::string& title) {
  if (CurrentNotifier()) {
    CurrentNotifier()(text, msgBoxStyle);
    return;
  }
  forms::MsgBox(text, msgBoxStyle, title);
}
}  // namespace

void RaiseOverflow() { Raise(automation::errOverflow); }

int32_t MulL(int32_t a, int32_t b) { return Narrow(int64_t(a) * b); }

int32_t RoundToLong(double x) {
  double r = automation::RoundHalfEven(x);
  // Negated so that a NaN, which fails both comparisons, raises too.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(automation::errOverflow);
  return int32_t(r);
}

int16_t ToInteger(double x) {
  double r = automation::RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) Raise(automation::errOverflow);
  return int16_t(r);
}

int32_t MinLong(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t MaxLong(int32_t a, int32_t b) { return b < a ? a : b; }

std::string KeyOf(int32_t id) { return std::to_string(id); }

void RegisterClasses() {
  automation::RegisterClass("vmcPlotboard.CPt", [] { return std::make_shared<CPt>(); });
  automation::RegisterClass("vmcPlotboard.CSeg", [] { return std::make_shared<CSeg>(); });
  automation::RegisterClass("vmcPlotboard.CStack", [] { return std::make_shared<CStack>(); });
}

const automation::MemberTable& CStack::Members() const {
  static const automation::MemberTable t = lexicor::StackMembers<CStack>().build();
  return t;
}

void SetNotifier(Notifier notifier) { CurrentNotifier() = std::move(notifier); }

void Notify(const std::string& text, int32_t msgBoxStyle, const std::string& title) {
  if (deferDepth == 0) return Show(text, msgBoxStyle, title);
  // The text alone decides: a repeat with another style or title is dropped and the first one's
  // are kept.
  for (const auto& h : Held())
    if (h.text == text) return;
  Held().push_back({text, msgBoxStyle, title});
}

DeferNotices::DeferNotices() { ++deferDepth; }

DeferNotices::~DeferNotices() {
  if (--deferDepth > 0) return;
  // The list is taken out first. The depth is 0 by now, so a notice raised while these are shown
  // goes straight to Show.
  auto held = std::move(Held());
  Held().clear();
  for (const auto& h : held) {
    try {
      Show(h.text, h.style, h.title);
    } catch (...) {
      // A message that cannot be shown must not end the paint that held it.
    }
  }
}

}  // namespace plotboard
