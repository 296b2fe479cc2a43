#include "model/MCommonUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "automation/Conversions.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "model/MDecisionDataUtil.h"
#include "model/ShellServices.h"
#include "resources/ActionKeywords.h"
#include "scripting/FileSystem.h"
#include "strings/CToken.h"

namespace designer {

using automation::Variant;
namespace fs = std::filesystem;
namespace kw = resources::keywords;

// ---- error reporter and log ----

std::string ErrorLogPath() {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/state";
  } else {
    base = ".";
  }
  return base + "/pwqDesigner/QTDERR.LOG";
}

void ReportError(const automation::Error& error, const std::string& handlerText) {
  // One write of the whole line, so that the log file never holds a part.
  std::string line = "Error:" + std::to_string(error.Number()) + "\tSource:" + error.Source();
  if (!handlerText.empty() && !error.Source().empty()) line += "|";
  line += handlerText + "\tDescription:" + error.Description() + "\r\n";
  WriteLog(line);
}

std::string ReasonOf(const automation::Error& error) {
  std::string why = error.Description();
  while (!why.empty() && (why.back() == '.' || why.back() == ' ' || why.back() == '\n' || why.back() == '\r'))
    why.pop_back();
  return why.empty() ? "error " + std::to_string(error.Number()) : why;
}

void WriteLog(const std::string& text) {
  AppendLogFile(text);
  if (IApplication* app = Application()) app->mcstErrLog().AppendText(text);
}

void ClearLog() {
  try {
    if (IApplication* app = Application()) app->mcstErrLog().Clear();
  } catch (...) {}
}

void AppendLogFile(const std::string& text) {
  // Open for as long as the program runs; never destroyed, so that a report
  // made while the program ends still reaches it.
  static auto& file = *new scripting::AppendedFile(true);
  // The memory log keeps the report when the file cannot be written.
  try {
    file.Append(ErrorLogPath(), text);
  } catch (...) {}
}

void SaveLog(const std::string& text) {
  try {
    std::string all = text;
    IApplication* app = Application();
    if (all.empty() && app) {
      if (app->mcstErrLog().Length() == 0) return;
      all = app->mcstErrLog().Value();
    }
    std::string path = ErrorLogPath();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    scripting::WriteTextFile(path, all + "\r\n");
  } catch (...) {}
}

void CopyLogToView() {
  IApplication* app = Application();
  if (!app || !app->View()) return;
  app->View()->AddLog(app->mcstErrLog().Value());
}

// ---- names and paths ----

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && automation::UCase(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::string GetFileName(const std::string& path) {
  std::string result = path;
  Trap("MCommonUtil.GetFileName", [&] {
    size_t p = LastSeparator(path);
    if (p != std::string::npos && p > 0) result = path.substr(p + 1);
  });
  return result;
}

std::string GetName(const std::string& path) {
  std::string name = GetFileName(path);
  std::string result = name;
  Trap("MCommonUtil.GetName", [&] {
    size_t dot = name.find('.');
    if (dot != std::string::npos && dot > 0) result = name.substr(0, dot);
  });
  return result;
}

std::string GetPath(const std::string& path) {
  std::string result;
  Trap("MCommonUtil.GetPath", [&] {
    size_t p = LastSeparator(path);
    if (p != std::string::npos) result = path.substr(0, p + 1);
  });
  return result;
}

Variant GetTempFile(const std::string& path) {
  const char* reason = nullptr;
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

std::string GetNextID(const std::string& name) {
  std::string stem = name;
  int32_t number = 0;
  Trap("MCommonUtil.GetNextID", [&] {
    for (size_t start = 0; start < name.size(); ++start) {
      std::string tail = name.substr(start);
      if (!automation::IsNumeric(Variant(tail))) continue;
      stem = name.substr(0, start);
      number = automation::CInt(Variant(tail));
      break;
    }
  });
  return stem + std::to_string(number + 1);
}

std::string GetKey(const std::string& text) {
  if (text.size() > 4 && text.compare(0, 2, "[[") == 0 && text.compare(text.size() - 2, 2, "]]") == 0)
    return text.substr(2, text.size() - 4);
  return text;
}

// ---- text ----

bool IsAlphaNumeric(uint8_t byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

int32_t Find(const std::string& text, const std::string& word, bool wholeWord, bool matchCase, int32_t start) {
  int32_t result = 0;
  Trap("MCommonUtil.Find", [&] {
    std::string t = matchCase ? text : automation::UCase(text);
    std::string w = matchCase ? word : automation::UCase(word);
    if (start < 1) automation::Raise(automation::errInvalidCall);
    size_t p = size_t(start) - 1 <= t.size() ? t.find(w, size_t(start) - 1) : std::string::npos;
    if (p == std::string::npos || w.empty()) return;
    // With whole word, an occurrence inside a word gives way to a later one;
    // -1 when every occurrence is inside a word.
    for (result = -1; p != std::string::npos; p = t.find(w, p + 1)) {
      bool inWord = wholeWord && ((p > 0 && IsAlphaNumeric(uint8_t(t[p - 1]))) ||
                                  (p + w.size() < t.size() && IsAlphaNumeric(uint8_t(t[p + w.size()]))));
      if (!inWord) {
        result = int32_t(p) + 1;
        return;
      }
    }
  });
  return result;
}

std::string Replace(const std::string& text, const std::string& find, const std::string& replaceWith) {
  if (find.empty()) return text;
  std::string out;
  size_t from = 0;
  for (size_t p; (p = text.find(find, from)) != std::string::npos; from = p + find.size())
    out.append(text, from, p - from).append(replaceWith);
  return out.append(text, from, std::string::npos);
}

int32_t GetTextWidth(const std::string& text) {
  try {
    IApplication* app = Application();
    if (!app || !app->View()) return 0;
    return int32_t(automation::RoundHalfEven(app->View()->TextWidth(text)));
  } catch (...) {
    return 0;
  }
}

// ---- canvas geometry ----

namespace {

int32_t MinX(const IPts* pts) {
  int32_t r = 0;
  for (int32_t k = 1; k <= pts->Count(); ++k) r = k == 1 ? pts->x(k) : std::min(r, pts->x(k));
  return r;
}
int32_t MaxX(const IPts* pts) {
  int32_t r = 0;
  for (int32_t k = 1; k <= pts->Count(); ++k) r = k == 1 ? pts->x(k) : std::max(r, pts->x(k));
  return r;
}
int32_t MaxY(const IPts* pts) {
  int32_t r = 0;
  for (int32_t k = 1; k <= pts->Count(); ++k) r = k == 1 ? pts->y(k) : std::max(r, pts->y(k));
  return r;
}

int32_t Measure(const IPts* pts, const char* source, int32_t (*f)(const IPts*)) {
  int32_t result = 0;
  if (pts) Trap(source, [&] { result = f(pts); });
  return result;
}

}  // namespace

int32_t GetLeftCoordinate(const IPts* pts) { return Measure(pts, "MCommonUtil.GetLeftCoordinate", MinX); }
int32_t GetTopCoordinate(const IPts* pts) { return Measure(pts, "MCommonUtil.GetTopCoordinate", MaxY); }
int32_t GetEntitySize(const IPts* pts) {
  return Measure(pts, "MCommonUtil.GetEntitySize", [](const IPts* p) { return MaxX(p) - MinX(p); });
}

std::string GetPtsData(const IPts* pts) {
  std::string result;
  Trap("MCommonUtil.GetPtsData", [&] {
    result = std::to_string(GetLeftCoordinate(pts)) + "," + std::to_string(GetTopCoordinate(pts)) + "," +
             std::to_string(GetEntitySize(pts));
  });
  return result;
}

void SetEntityPts(IPts* pts, int32_t left, int32_t top, int16_t size) {
  if (!pts) return;
  Trap("MCommonUtil.SetEntityPts", [&] {
    auto put = [&](int32_t k, int32_t x, int32_t y) {
      pts->setX(k, x);
      pts->setY(k, y);
    };
    if (pts->Count() == 2) {
      put(1, left, top);
      put(2, left + size, top - size);
    } else if (pts->Count() == 3) {
      put(1, left, top);
      put(2, left + size, top);
      put(3, left + int32_t(automation::RoundHalfEven(size / 2.0)), top - size);
    }
  });
}

// ---- links and copies ----

std::shared_ptr<automation::Collection> GetLinks(const std::shared_ptr<CmDecisionItem>& item, bool draw) {
  if (!item) return nullptr;
  auto result = std::make_shared<automation::Collection>();
  ForEachLink(item, draw, [&](std::string&& name) { result->Append(Variant(std::move(name))); });
  return result;
}

void DrawLinks(const std::shared_ptr<CmDecisionItem>& item) {
  ForEachLink(item, true, [](std::string&&) {});
}

bool ForEachLink(const std::shared_ptr<CmDecisionItem>& item, bool draw,
                 const std::function<void(std::string&& name)>& link) {
  if (!item) return false;
  const char* source = "MCommonUtil.GetLinks";
  IApplication* app = Application();
  ICanvasView* canvas = app && app->View() ? app->View()->DecisionTree() : nullptr;
  if (canvas) Trap(source, [&] { canvas->ClearLinks(Variant(item->intID())); });
  if (item->intControl() == 14) return true;

  bool fallThrough = true, stop = false, inOption = false, optionHasGo = false, optionWithoutActions = false,
       branchHasGo = false;
  int32_t depth = 0;
  bool numeric = IsNumericControl(item->intControl());
  Trap(source, [&] {
    auto lines = item->OptsAndActs();
    std::string converted;
    for (int32_t i = 1; i <= lines->Count(); ++i) {
      // A text line is read where it is.
      const Variant& entry = (lines->begin() + (i - 1))->item;
      const std::string& line = entry.IsString() ? entry.String() : (converted = automation::CStr(entry));
      if (StartsWithNoCase(line, kw::Bang(kw::Word::kGo))) {
        const size_t from = kw::BangBlank(kw::Word::kGo).size();
        std::string target = line.size() > from ? line.substr(from) : std::string();
        if (draw && canvas) Trap(source, [&] { canvas->DrawLink(Variant(item->intID()), Variant(target)); });
        link(std::move(target));
        if (!inOption && depth == 0) {
          fallThrough = false;
          stop = true;
        } else {
          optionHasGo = true;
        }
        if (depth != 0) branchHasGo = true;
        continue;
      }
      if (stop) continue;
      if (!line.empty() && line[0] == '^' && !(i == 1 && numeric)) {
        if (inOption && !optionHasGo && !optionWithoutActions) fallThrough = stop = true;
        optionHasGo = false;
        optionWithoutActions = inOption = true;
        depth = 0;
      } else if (StartsWithNoCase(line, kw::Bang(kw::Word::kIf))) {
        ++depth;
        branchHasGo = false;
      } else if (StartsWithNoCase(line, kw::Bang(kw::Word::kElse))) {
        if (inOption && !branchHasGo) fallThrough = true;
        branchHasGo = false;
      } else if (StartsWithNoCase(line, kw::Bang(kw::Word::kEndIf))) {
        --depth;
        if (inOption) {
          if (branchHasGo) optionHasGo = true;
        } else if (branchHasGo) {
          fallThrough = false;
          stop = true;
        }
      }
      if (!line.empty() && line[0] == '!') optionWithoutActions = false;
    }
    if ((inOption && optionHasGo) || (!inOption && branchHasGo)) fallThrough = false;
    CmDecisionManager* decisions = app ? app->Decisions() : nullptr;
    if (fallThrough && decisions) {
      if (auto next = decisions->Item(Variant(int16_t(item->intID() + 1))))
        link(next->strID().empty() ? std::to_string(next->intID()) : std::string(next->strID()));
    }
  });
  if (draw && canvas && canvas->PlotboardControl()) Trap(source, [&] { canvas->PlotboardControl()->UpdateCanvas(); });
  return true;
}

bool ShellCopy(const std::string& source, const std::string& target) {
  std::error_code ec;
  // A copy in place, for a folder that takes no new file; never through a
  // link planted at the target.
  if (!fs::is_symlink(target, ec) && fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec)
    return true;
  return FsoCopy(source, target);
}

bool FsoCopy(const std::string& source, const std::string& target) {
  try {
    scripting::CopyFile(source, target, true);
    return true;
  } catch (...) {
    return false;
  }
}

// ---- page-control kinds ----

int16_t GetControlID(int16_t code) {
  static const int16_t kinds[16] = {7, 0, 4, 5, 4, 1, 1, 6, 8, 9, 3, 10, 2, 0, 0, 11};
  return code >= 0 && code < 16 ? kinds[code] : 0;
}

int16_t GetControlType(int16_t controlID) {
  static const int16_t codes[12] = {1, 5, 12, 10, 2, 3, 7, 0, 8, 9, 11, 15};
  return controlID >= 0 && controlID < 12 ? codes[controlID] : 0;
}

// ---- collections and windows ----

std::shared_ptr<automation::Collection> CopyCollection(const automation::Collection& source) {
  auto copy = std::make_shared<automation::Collection>();
  copy->Reserve(size_t(source.Count()));
  for (const auto& entry : source) copy->Append(entry.item);
  return copy;
}

void SetWindow(int32_t hWnd, bool onTop) {
  if (hWnd == 0) return;
  Trap("MCommonUtil.SetWindow", [&] {
    // A handle of no window is passed over, as the window system does.
    if (auto* form = dynamic_cast<forms::Form*>(forms::FindControl(hWnd))) form->setTopMost(onTop);
  });
}

int32_t GetTextHeight(const std::string& text, int32_t width) {
  IApplication* app = Application();
  IMainWindow* main = app ? app->MainWindow() : nullptr;
  if (!main) automation::Raise(automation::errObjectRequired);
  forms::Label& label = main->lblTextHeight();
  label.setAutoSize(true);
  label.setWordWrap(true);
  label.setCaption(text);
  label.setWidth(float(width));
  return int32_t(automation::RoundHalfEven(label.Height()));
}

bool IsBuilderRunning(bool show) {
  IApplication* app = Application();
  if (!app) return false;
  IDecisionBuilder* builder = app->DecisionBuilder();
  if (!builder) automation::Raise(automation::errObjectRequired);
  if (!builder->Running()) return false;
  if (show) {
    IMainWindow* main = app->MainWindow();
    if (main && main->Window().Visible() && main->Window().WindowState() != forms::vbMinimized) builder->ShowWizard();
  }
  return true;
}

std::shared_ptr<automation::Collection> MergeActions(const automation::Collection& lines, const std::string& text) {
  auto merged = CopyCollection(lines);
  lexicor::CToken fields;
  fields.setFS(Variant("\t"));
  fields.setValue(text);
  bool preAction = false;
  int32_t position = 0;
  for (int32_t i = 1; i <= fields.NF(); ++i) {
    std::string field = fields.FieldValue(i);
    if (field == "_PREACTION") {
      if (!preAction) {
        position = 0;
        preAction = true;
      }
    } else if (!field.empty() && field[0] == '!') {
      if (preAction) {
        if (position < 1 && merged->Count() == 0) merged->Add(Variant(field));
        else if (position < 1) merged->Add(Variant(field), Variant::Missing(), Variant(int32_t(1)));
        else merged->Add(Variant(field), Variant::Missing(), Variant::Missing(), Variant(position));
        ++position;
      } else if (position != 0) {
        merged->Add(Variant(field), Variant::Missing(), Variant::Missing(), Variant(position));
        ++position;
      }
    } else {
      std::string option = !field.empty() && field[0] == '^' ? field : "^" + field;
      for (int32_t k = 1; k <= merged->Count(); ++k)
        if (EntryText(merged->Item(Variant(k))) == option) {
          position = k;
          break;
        }
    }
  }
  return merged;
}

void SaveActions(const std::shared_ptr<CmDecisionItem>& item, const std::string& text) {
  if (!item) return;
  const std::string source = "MCommonUtil.SaveActions";
  std::shared_ptr<automation::Collection> merged;
  Trap(source, [&] { merged = MergeActions(*item->OptsAndActs(), text); });
  Trap(source, [&] {
    if (merged) item->setOptsAndActs(merged);
  });
  IView* view = ApplicationView();
  Trap(source, [&] {
    if (view && view->Properties()) view->Properties()->LoadOptionsAndActions();
  });
  Trap(source, [&] { GetLinks(item, true); });
  Trap(source, [&] {
    if (view && view->DecisionTree()) view->DecisionTree()->RefreshThumbNail();
  });
}

}  // namespace designer
