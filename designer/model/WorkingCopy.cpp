/*
 * Derives the working copy's path from a design's path, "a.dsn" giving "a.tmp", and raises an
 * error that names the reason when the ending does not allow it.
 */
#include "model/WorkingCopy.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Error.h"

namespace designer {

using automation::Variant;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

Variant GetTempFile(const std::string& path) {
  const char* reason = nullptr;
  // The length test comes first because the index would wrap on a shorter path. A separator among
  // the last three characters means the dot belongs to a folder name.
  if (path.size() < 4 || path[path.size() - 4] != '.' ||
      std::any_of(path.end() - 3, path.end(), [](char c) { return IsSeparator(c) || c == '.'; }))
    reason = "it has no three-letter extension";
  else if (automation::UCase(path.substr(path.size() - 3)) == "TMP")
    reason = "its extension is \"tmp\", the extension of the working copy";
  if (reason)
    automation::Raise(automation::errBadFileName, "MCommonUtil.GetTempFile",
                      "The design \"" + path + "\" cannot be opened for editing: " + reason + ".");
  return Variant(path.substr(0, path.size() - 3) + "tmp");
}

}  // namespace designer
