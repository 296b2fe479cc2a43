/*
 * Turns the text of the band catalogue into BandSpec records and then into live command bars.
 * ParseBandCatalogue goes through the text line by line: a line starting with the word band opens
 * a band, and later tool lines add to the band opened last, so the order of lines carries meaning.
 * Unknown words and malformed numbers go to BadLine, which raises with the line number and ends
 * the parse without a partial result. DesignBands keeps the parsed embedded catalogue for the life
 * of the program, and BuildCommandBars copies such records into the forms objects.
 */
#include "shell/BandCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>

#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Picture.h"
#include "resources/Bitmaps.h"

namespace designer {

namespace {

constexpr const char* kSource = "BandCatalogue";

[[noreturn]] void BadLine(size_t line, const std::string& what) {
  automation::Raise(automation::errInvalidCall, kSource, "Band catalogue line " + std::to_string(line) + ": " + what);
}

// The words of a line; a value in double quotes may hold blanks.
std::vector<std::string> Words(std::string_view line, size_t lineNumber) {
  std::vector<std::string> words;
  size_t k = 0;
  while (k < line.size()) {
    if (line[k] == ' ' || line[k] == '\t') {
      ++k;
      continue;
    }
    std::string word;
    while (k < line.size() && line[k] != ' ' && line[k] != '\t') {
      // Quoted and plain stretches join into one word and the quotes are dropped, so caption="Save
      // all" gives the single word caption=Save all. A blank inside the quotes does not end the
      // word because the whole stretch is taken at once.
      if (line[k] == '"') {
        const size_t close = line.find('"', k + 1);
        if (close == std::string_view::npos) BadLine(lineNumber, "a quote is not closed");
        word.append(line.substr(k + 1, close - k - 1));
        k = close + 1;
      } else {
        word += line[k++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

// True only when the whole of s is a decimal number from 0 to the int32_t maximum. Trailing
// characters, a negative value, overflow and an empty string all fail. n may have been written
// even when the result is false, as with 12a, so callers must go by the result.
bool Number(std::string_view s, int32_t& n) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && ptr == s.data() + s.size() && n >= 0;
}

int32_t Whole(const std::string& s, size_t line, const char* what) {
  int32_t n = 0;
  if (!Number(s, n)) BadLine(line, "\"" + s + "\" is not " + what);
  return n;
}

float Twips(const std::string& s, size_t line) { return float(Whole(s, line, "a size in twips")); }

// These lookup tables match exactly, so the words in the catalogue must be in lower case. Each is
// built on first use and shared from then on.
const std::map<std::string, int16_t>& Kinds() {
  static const std::map<std::string, int16_t> kinds = {
      {"menubar", forms::cbMenuBar}, {"menu", forms::cbMenu}, {"popup", forms::cbPopup},
      {"toolbar", forms::cbToolbar}, {"pane", forms::cbPane}, {"statusbar", forms::cbStatusBar}};
  return kinds;
}

const std::map<std::string, int16_t>& ToolTypes() {
  static const std::map<std::string, int16_t> types = {{"button", forms::cbButton},
                                                       {"separator", forms::cbSeparator},
                                                       {"label", forms::cbLabel},
                                                       {"combo", forms::cbComboBox},
                                                       {"windowlist", forms::cbWindowList},
                                                       {"custom", forms::cbCustom}};
  return types;
}

const std::map<std::string, int16_t>& Docks() {
  static const std::map<std::string, int16_t> docks = {{"top", forms::cbDockTop},
                                                       {"bottom", forms::cbDockBottom},
                                                       {"left", forms::cbDockLeft},
                                                       {"right", forms::cbDockRight},
                                                       {"floating", forms::cbFloating}};
  return docks;
}

const std::map<std::string, int16_t>& Keys() {
  static const std::map<std::string, int16_t> keys = {{"new", forms::skNew},
                                                      {"open", forms::skOpen},
                                                      {"save", forms::skSave},
                                                      {"print", forms::skPrint},
                                                      {"close", forms::skClose},
                                                      {"undo", forms::skUndo},
                                                      {"redo", forms::skRedo},
                                                      {"cut", forms::skCut},
                                                      {"copy", forms::skCopy},
                                                      {"paste", forms::skPaste},
                                                      {"selectall", forms::skSelectAll},
                                                      {"find", forms::skFind},
                                                      {"findnext", forms::skFindNext},
                                                      {"replace", forms::skReplace}};
  return keys;
}

// key=value, or ("", word) for a bare word.
std::pair<std::string, std::string> Split(const std::string& word) {
  // Only the first equals sign separates, so caption=a=b gives the key caption and the value a=b.
  const size_t eq = word.find('=');
  if (eq == std::string::npos) return {"", word};
  return {word.substr(0, eq), word.substr(eq + 1)};
}

BandSpec ParseBand(const std::vector<std::string>& w, size_t line) {
  if (w.size() < 3) BadLine(line, "a band needs a name and a kind");
  BandSpec band;
  band.name = w[1];
  auto kind = Kinds().find(w[2]);
  if (kind == Kinds().end()) BadLine(line, "\"" + w[2] + "\" is not a kind of band");
  band.kind = kind->second;
  // Words after the kind may come in any order, and a repeated key overwrites the earlier value.
  // An unknown dock name fails the count test and ends in the last branch as a bad word.
  for (size_t k = 3; k < w.size(); ++k) {
    auto [key, value] = Split(w[k]);
    if (key.empty() && value == "hidden") {
      band.visible = false;
    } else if (key == "dock" && Docks().count(value)) {
      band.dock = Docks().at(value);
    } else if (key == "line") {
      // The row is capped before it is narrowed, because band.line holds 16 bits: 40000 becomes
      // 32767 instead of wrapping to a negative row.
      band.line = int16_t(std::min(Whole(value, line, "a row"), int32_t(INT16_MAX)));
    } else if (key == "width") {
      band.width = Twips(value, line);
    } else if (key == "height") {
      band.height = Twips(value, line);
    } else if (key == "caption") {
      band.caption = value;
    } else {
      BadLine(line, "\"" + w[k] + "\" is not a value of a band");
    }
  }
  return band;
}

// Applies one word after the head to the tool. Bare words set the type or a state, the others are
// key=value. An empty caption, category or description is accepted and differs from leaving the
// key out: the optional then holds an empty text, which BuildCommandBars still sets. An empty
// name, opens or picture is refused.
void ApplyToolWord(ToolSpec& tool, const std::string& word, size_t line) {
  auto [key, value] = Split(word);
  if (key.empty()) {
    if (auto type = ToolTypes().find(value); type != ToolTypes().end()) tool.type = type->second;
    else if (value == "hidden") tool.visible = false;
    else if (value == "disabled") tool.enabled = false;
    else if (value == "checked") tool.checked = true;
    else BadLine(line, "\"" + word + "\" is not a value of a tool");
  } else if (key == "name" && !value.empty()) {
    tool.name = value;
  } else if (key == "caption") {
    tool.caption = value;
  } else if (key == "category") {
    tool.category = value;
  } else if (key == "description") {
    tool.description = value;
  } else if (key == "opens" && !value.empty()) {
    tool.opens = value;
  } else if (key == "width") {
    tool.width = Twips(value, line);
  } else if (key == "picture" && !value.empty()) {
    tool.picture = value;
  } else if (key == "key" && Keys().count(value)) {
    tool.key = Keys().at(value);
  } else {
    BadLine(line, "\"" + word + "\" is not a value of a tool");
  }
}

// The tools of one line: a number, a range, a name or a separator.
std::vector<ToolSpec> ParseTools(const std::vector<std::string>& w, size_t line, int32_t& nextNamed) {
  ToolSpec tool;
  int32_t first = 0, last = 0;
  const std::string& head = w[0];
  // For the head 5-9 the test of the whole word fails at the dash, and the two halves then give
  // first 5 and last 9.
  const size_t dash = head.find('-');
  if (head == "/" || head == "//") {
    tool.name = head == "/" ? "miSep" : "miSEP";
    tool.type = forms::cbSeparator;
  } else if (Number(head, first)) {
    last = first;
  } else if (dash != std::string::npos && Number(head.substr(0, dash), first) && Number(head.substr(dash + 1), last)) {
    if (last < first) BadLine(line, "the range " + head + " runs backwards");
  } else if (head.find('=') == std::string::npos && head.find('"') == std::string::npos) {
    tool.name = head;
  } else {
    BadLine(line, "a tool begins with a number, a range, a name or a separator");
  }
  // The words are applied before the tool is copied, so all tools of a range share the same
  // caption, type and states and differ only in id. They also come after the head has set its
  // defaults, so a word can override the name or type of a separator.
  for (size_t k = 1; k < w.size(); ++k) ApplyToolWord(tool, w[k], line);
  std::vector<ToolSpec> tools;
  // A separator leaves both numbers at 0 and takes its id from the counter. The caller keeps that
  // counter across all bands, so these ids go on rising and do not start again with each band.
  if (first == 0 && last == 0) {
    tool.id = nextNamed++;
    tools.push_back(tool);
    return tools;
  }
  // Both ends are included: 10-12 gives three tools, with the ids 10, 11 and 12, and a single
  // number gives one.
  for (int32_t n = first; n <= last; ++n) {
    tool.id = n;
    tools.push_back(tool);
  }
  return tools;
}

}  // namespace

std::vector<BandSpec> ParseBandCatalogue(std::string_view text) {
  std::vector<BandSpec> bands;
  std::set<std::string> names;
  int32_t nextNamed = kFirstNamedTool;
  size_t lineNumber = 0;
  while (!text.empty()) {
    // Blank lines and lines starting with # are counted too, so the number in an error matches the
    // line in the text.
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Words splits only at blanks and tabs, so without this the carriage return of a CRLF line
    // would stick to its last word and make it unknown.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> words = Words(line, lineNumber);
    if (words.empty() || words[0].front() == '#') continue;
    if (words[0] == "band") {
      bands.push_back(ParseBand(words, lineNumber));
      if (!names.insert(bands.back().name).second)
        BadLine(lineNumber, "the band \"" + bands.back().name + "\" is given twice");
      continue;
    }
    if (bands.empty()) BadLine(lineNumber, "a tool before the first band");
    for (ToolSpec& t : ParseTools(words, lineNumber, nextNamed)) bands.back().tools.push_back(std::move(t));
  }
  return bands;
}

const std::vector<BandSpec>& DesignBands() {
  // If the parse raises, the static stays uninitialised and the next call parses again.
  static const std::vector<BandSpec> bands = ParseBandCatalogue(resources::EmbeddedBandCatalogue());
  return bands;
}

void BuildCommandBars(forms::CommandBars& bars, const std::vector<BandSpec>& bands) {
  for (const BandSpec& design : bands) {
    forms::Band& band = bars.AddBand(design.name, design.kind);
    band.setDockingArea(design.dock);
    band.setDockLine(design.line);
    // Values held as optionals are set only when the catalogue gives them; otherwise the band or
    // tool keeps what AddBand or AddTool gave it.
    if (design.width) band.setWidth(*design.width);
    if (design.height) band.setHeight(*design.height);
    if (design.caption) band.setCaption(*design.caption);
    for (const ToolSpec& t : design.tools) {
      forms::Tool& tool = band.AddTool(t.id, t.name, t.type);
      if (t.caption) tool.setCaption(*t.caption);
      if (t.category) tool.setCategory(*t.category);
      if (t.description) tool.setDescription(*t.description);
      if (t.width) tool.setWidth(*t.width);
      // The name is passed on as written. The parser does not look it up, so the opened band may
      // stand further down in the catalogue.
      if (!t.opens.empty()) tool.setSubBand(t.opens);
      tool.setEnabled(t.enabled);
      tool.setChecked(t.checked);
      tool.setVisible(t.visible);
      if (t.key) tool.setShortcut(t.key);
      // The name is looked up before the picture is fetched, and only a picture of exactly 16 by
      // 16 pixels is used. In any other case the tool is built without one.
      if (!t.picture.empty() && resources::EmbeddedBitmaps().count(t.picture))
        if (auto p = forms::DecodePictureWhenRead(resources::EmbeddedPicture(t.picture)))
          if (p->WidthPixels() == 16 && p->HeightPixels() == 16) tool.setPicture(p);
    }
    // Visibility comes last, once the band has its tools and sizes.
    band.setVisible(design.visible);
  }
}

}  // namespace designer
