/*
 * Copy only stores the two paths and arms a 100 ms timer; Tick does the work on the timer's event
 * and raises CopyDone, preceded by CopyFailed when the copy throws. Both share running_, which
 * turns False before either event goes out, so listeners already see IsRunning as False.
 */
#include "runtime/CFileCopy.h"

#include "automation/Conversions.h"
#include "scripting/FileSystem.h"

namespace runvale {

using automation::Args;
using automation::Variant;

CFileCopy::CFileCopy() : timer_(std::make_unique<forms::Timer>()) {
  timer_->setEnabled(false);
  timer_->setInterval(100);
  timer_->TimerEvent.connect([this] { Tick(); });
}

// The timer's handler captures this object, so the timer is stopped before it is destroyed.
CFileCopy::~CFileCopy() {
  timer_->setEnabled(false);
  timer_.reset();
}

void CFileCopy::Copy(const std::string& strPathSource, const std::string& strPathDest) {
  running_ = true;
  source_ = strPathSource;
  dest_ = strPathDest;
  timer_->setEnabled(true);
}

void CFileCopy::Tick() {
  // The timer would fire again at each interval, so it is switched off first.
  timer_->setEnabled(false);
  if (!running_) return;
  // The copy lands by rename, so the destination is never half written.
  try {
    scripting::CopyFile(source_, dest_, true);
    running_ = false;
  } catch (automation::Error& e) {
    running_ = false;
    e.AppendSource("Runvale.CFileCopy::Copy");
    CopyFailed(e);
  } catch (const std::exception& e) {
    running_ = false;
    CopyFailed(automation::Error(51, "Runvale.CFileCopy::Copy", e.what()));
  }
  CopyDone();
}

const automation::MemberTable& CFileCopy::Members() const {
  static const automation::MemberTable t =
      automation::MemberBuilder<CFileCopy>()
          .method("Copy", 0x60030000,
                  [](CFileCopy& c, Args& a) {
                    c.Copy(automation::CStr(automation::Arg(a, 0)), automation::CStr(automation::Arg(a, 1)));
                    return Variant();
                  })
          .get("IsRunning", 0x68030001, [](CFileCopy& c, Args&) { return Variant(c.IsRunning()); })
          .build();
  return t;
}

}  // namespace runvale
