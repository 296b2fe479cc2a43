// Changing a design's target file type: what the web and the desktop runtime
// do not allow, the optional conversion of the offending decisions, and the
// report of both in the designer's log.
#pragma once

#include <cstdint>
#include <string>

namespace designer {

// What the checks reach beyond the application object.
class IFileTypeHost {
 public:
  virtual ~IFileTypeHost() = default;
  // CvProject.ExternalCLExists: the project holds an external selector of the name.
  virtual bool ExternalCLExists(const std::string& name) = 0;
};

// What a check found. compatible: no decision used a feature the target
// does not allow (before any conversion). remaining: an incompatibility is
// still in the design afterwards (every one when convert is off; the call
// and jump actions, which are never converted, when it is on).
struct CompatResult {
  bool compatible = true;
  bool remaining = false;
};

// The web check over every decision in ItemByIndex order: Slide, NumSlide
// and TextArea (with convert: Radio, RealNumBox, StringBox) and lines whose
// first five characters are "!CALL" (kept). Report lines are appended to log
// when report is on. Failing steps are reported as
// "MCompileUtil.CheckPWQCompat" and the check goes on.
CompatResult CheckPWQCompat(bool convert, bool report, std::string& log);
// The desktop check: "!JUMP" and "!JUMPN" actions (kept) and "!KILL" or
// "!SORT" over an external selector (with convert: deleted, and "The Action
// has been deleted." is appended to log even with report off). Failing steps
// are reported as "MCompileUtil.CheckRVQCompat".
CompatResult CheckRVQCompat(bool convert, bool report, std::string& log, IFileTypeHost& host);

// Checks (and with convert, converts) the design for target 0 (both: web
// then desktop), 1 (web) or 2 and 3 (desktop); any other code is not
// compatible. With report, "Converting file type...", the target's heading
// and the findings are appended to the in-memory log, to the error log file
// and to the Log pane; earlier entries of the log and the file are kept.
// Without report only a deletion line reaches the in-memory log. Returns
// whether the design was compatible before any conversion; remaining, when
// given, tells whether an incompatibility is left in the design.
bool ChangeFileType(int32_t target, bool convert, bool report, IFileTypeHost& host, bool* remaining = nullptr);

}  // namespace designer
