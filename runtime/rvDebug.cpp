/*
 * Composes the trace's lines and passes them to one sink that all trace objects share, and offers
 * the trace's switch to automation callers as the property Enabled.
 */
#include "runtime/rvDebug.h"

#include "automation/Conversions.h"

namespace runvale {

namespace {
// Built on first use, so a sink can be set even while other statics are still being initialised.
rvDebug::Sink& CurrentSink() {
  static rvDebug::Sink sink;
  return sink;
}
}  // namespace

void rvDebug::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void rvDebug::Trace(const std::string& msg) {
  if (!enabled_) return;
  // Level 2 puts 12 blanks before msg.
  const std::string line = std::string(size_t(indent_) * 6, ' ') + msg;
  if (CurrentSink()) CurrentSink()(line);
}

const automation::MemberTable& rvDebug::Members() const {
  using automation::Args;
  using automation::Variant;
  static const automation::MemberTable t =
      automation::MemberBuilder<rvDebug>()
          .get("Enabled", 0x68030000, [](rvDebug& d, Args&) { return Variant(d.Enabled()); })
          .let("Enabled", 0x68030000,
               [](rvDebug& d, Args& a) {
                 d.setEnabled(automation::CBool(automation::Arg(a, 0)));
                 return Variant();
               })
          .build();
  return t;
}

}  // namespace runvale
