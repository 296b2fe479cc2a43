// In-memory stand-ins of the document, the history and the running
// application for the rules engine's tests, fuzzer and benchmarks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/Error.h"
#include "runtime/IHistory.h"
#include "runtime/IRuntimeServices.h"
#include "runtime/IWizardDocument.h"
#include "runtime/Model.h"

namespace runvale::testing {

class MemoryDocument : public IWizardDocument {
 public:
  struct Stream {
    std::string path;
    std::vector<std::string> lines;
    bool broken = false;  // reading a line fails
  };

  // Lines of text split at line ends (CR LF or LF); a line end at the end
  // starts no further line.
  static std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      start = end + 1;
    }
    return lines;
  }

  void AddStream(const std::string& path, const std::string& text, bool broken = false) {
    streams.push_back({path, SplitLines(text), broken});
  }

  bool Load(const std::string& name) override {
    loaded = nullptr;
    for (auto& s : streams)
      if (s.path == name) loaded = &s;
    loads.push_back(name);
    return loaded != nullptr;
  }
  int32_t GetNumLines() override { return loaded ? int32_t(loaded->lines.size()) : 0; }
  std::string GetLineByNum(int32_t n) override {
    if (!loaded || n < 1 || size_t(n) > loaded->lines.size()) automation::Raise(automation::errSubscript, "Ledgro");
    if (loaded->broken) automation::Raise(automation::errPermissionDenied, "Ledgro");
    return loaded->lines[size_t(n) - 1];
  }
  std::vector<std::string> EnumStreams(const std::string& storage) override {
    std::vector<std::string> names;
    const std::string prefix = storage + "\\";
    for (auto& s : streams)
      if (s.path.compare(0, prefix.size(), prefix) == 0 && s.path.find('\\', prefix.size()) == std::string::npos)
        names.push_back(s.path.substr(prefix.size()));
    return names;
  }
  void setFilterQuotes(bool f) override { filterQuotes = f; }
  void CloseLoadedFile() override {
    loaded = nullptr;
    ++closes;
  }

  std::vector<Stream> streams;
  Stream* loaded = nullptr;
  std::vector<std::string> loads;
  bool filterQuotes = false;
  int closes = 0;
};

struct HistoryRecord {
  automation::Variant identifier;
  std::string whatChanged;
  int32_t byWhom = 0;
  std::string oldData;
  int32_t oldSetAs = 0;
  std::shared_ptr<automation::Collection> killItems;
  std::shared_ptr<automation::Collection> sortItems;
};

class MemoryHistoryEntry : public IHistoryEntry {
 public:
  void RecordValue(const automation::Variant& id, const std::string& what, int32_t by, const std::string& old,
                   int32_t setAs) override {
    records.push_back({id, what, by, old, setAs, nullptr, nullptr});
  }
  void RecordKill(const automation::Variant& id, const std::string& what, int32_t by,
                  std::shared_ptr<automation::Collection> items, int32_t setAs) override {
    records.push_back({id, what, by, {}, setAs, std::move(items), nullptr});
  }
  void RecordSort(const automation::Variant& id, const std::string& what, int32_t by,
                  std::shared_ptr<automation::Collection> items, int32_t setAs) override {
    records.push_back({id, what, by, {}, setAs, nullptr, std::move(items)});
  }
  std::vector<HistoryRecord> records;
};

class MemoryHistory : public IHistory {
 public:
  bool IsEmpty() const override { return entries.empty(); }
  std::shared_ptr<IHistoryEntry> Top() override { return entries.empty() ? nullptr : entries.back(); }
  std::shared_ptr<MemoryHistoryEntry> Push() {
    entries.push_back(std::make_shared<MemoryHistoryEntry>());
    return entries.back();
  }
  std::vector<std::shared_ptr<MemoryHistoryEntry>> entries;
};

class FakeServices : public IRuntimeServices {
 public:
  struct Raised {
    int32_t event;
    std::string data;
    std::string text;
  };
  using Listener = std::function<bool(int32_t event, const std::string& data, std::string& text)>;

  bool TestMode() const override { return testMode; }
  bool EHRaiseEvent(int32_t event, const std::string& data, std::string& text) override {
    events.push_back({event, data, text});
    return listener ? listener(event, data, text) : false;
  }
  void Status(const std::string& s) override { statuses.push_back(s); }
  void Trace(const std::string& msg) override { traces.push_back(std::string(size_t(indent) * 6, ' ') + msg); }
  uint8_t IndentLevel() const override { return indent; }
  void setIndentLevel(uint8_t level) override { indent = level; }
  std::shared_ptr<Model> RunningModel() override { return model; }
  IWizardDocument* Document() override { return document.get(); }
  int32_t BeginLine() override { return beginLine; }
  std::vector<int16_t> GroupList() override { return groupList; }
  void ChangeControlValue(int16_t id, const automation::Variant& value) override { changes.emplace_back(id, value); }

  bool testMode = false;
  Listener listener;
  std::vector<Raised> events;
  std::vector<std::string> statuses;
  std::vector<std::string> traces;
  uint8_t indent = 0;
  std::shared_ptr<Model> model;
  std::shared_ptr<MemoryDocument> document = std::make_shared<MemoryDocument>();
  int32_t beginLine = 1;
  std::vector<int16_t> groupList;
  std::vector<std::pair<int16_t, automation::Variant>> changes;
};

// A running application with its model and an empty history.
struct Running {
  Running() {
    services->model = std::make_shared<Model>(services);
    services->model->setHistory(history);
  }
  Model& model() { return *services->model; }
  MemoryDocument& document() { return *services->document; }

  std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
  std::shared_ptr<MemoryHistory> history = std::make_shared<MemoryHistory>();
};

}  // namespace runvale::testing
