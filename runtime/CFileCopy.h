// Copies one file about 100 ms after it is asked to, on the apartment's own
// thread, then reports it. A second request while one waits replaces the
// paths: one copy is made, of the last pair. A failed copy is reported too.
#pragma once

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "automation/Event.h"
#include "forms/Timer.h"

namespace runvale {

class CFileCopy : public automation::Dispatch {
 public:
  CFileCopy();
  ~CFileCopy() override;

  void Copy(const std::string& strPathSource, const std::string& strPathDest);
  bool IsRunning() const { return running_; }

  automation::Event<> CopyDone;
  // The copy failed; CopyDone follows.
  automation::Event<const automation::Error&> CopyFailed;

  // The timer that makes the copy (a test fires it).
  forms::Timer& Timer() { return *timer_; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CFileCopy"; }

 private:
  void Tick();

  std::unique_ptr<forms::Timer> timer_;
  std::string source_, dest_;
  bool running_ = false;
};

}  // namespace runvale
