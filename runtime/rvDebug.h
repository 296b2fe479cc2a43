// The debug trace of an apartment: a switch and an indent level. A line is
// composed only while the trace is on and goes to the sink, when one is set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "automation/Dispatch.h"

namespace runvale {

class rvDebug : public automation::Dispatch {
 public:
  using Sink = std::function<void(const std::string& line)>;

  bool Enabled() const { return enabled_; }
  void setEnabled(bool v) { enabled_ = v; }
  // Six blanks for every indent level, then msg.
  void Trace(const std::string& msg);
  uint8_t IndentLevel() const { return indent_; }
  void setIndentLevel(uint8_t v) { indent_ = v; }

  // Where the composed lines of every trace object go; none by default.
  static void SetSink(Sink sink);

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "rvDebug"; }

 private:
  bool enabled_ = false;
  uint8_t indent_ = 0;
};

}  // namespace runvale
