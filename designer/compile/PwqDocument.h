// The text of the web runtime file, built from the open design's decisions
// and selectors once the compiled numbering exists.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace designer {

class CmDecisionItem;

struct PwqSelector {
  std::string name;
  // The lines of its stream "\Databases\<name>": the column names, then one
  // line per item.
  std::vector<std::string> lines;
};

struct PwqInputs {
  std::string target;  // the full path, written into the second line
  bool earlyFinish = false;
  std::string title, templ, imagePath;
  bool withSelectors = false;  // the project explorer counts internal selectors
  std::vector<PwqSelector> selectors;
};

// The picture file name of a picture: its name without any folder part
// (up to its last slash or backslash), up to the first ".", and ".jpg"; so the web
// file never names a file outside its own folder.
std::string PwqPictureFile(const std::string& picture);

// The document from the XML declaration to the TreeFile end tag and its LF
// (the caller adds CR LF). Every value is escaped; numbers are compiled
// numbers (GetNewIntID). exportPicture is called once for each picture the
// decisions show; progress with the percentage after each decision. Failing
// steps are reported under "CcCompile.CompileToPWQ" and the text goes on; a
// selector line with more fields than column names is logged as an error of
// the running compile, which it fails.
std::string PwqDocumentText(const PwqInputs& in, const std::vector<std::shared_ptr<CmDecisionItem>>& decisions,
                            const std::function<void(const std::string&)>& exportPicture = {},
                            const std::function<void(int16_t)>& progress = {});

}  // namespace designer
