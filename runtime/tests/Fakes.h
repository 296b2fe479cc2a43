// In-memory stand-ins of the document, the history and the running
// application for the rules engine's tests, fuzzer and benchmarks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/Error.h"
#include "automation/Collection.h"
#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "runtime/HistoryM.h"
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

// An input control that records the members the page builders call. Members
// outside its table are recorded as "Name a, b" (methods) and "Name(a)=v"
// (assignments); a property keeps what was assigned to it, and answers
// give the results of members by name.
class FakeControl : public automation::Dispatch {
 public:
  using Answer = std::function<automation::Variant(FakeControl&, automation::Args&)>;
  explicit FakeControl(int16_t kind) : kind(kind) {}
  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    using C = FakeControl;
    static const automation::MemberTable t = automation::MemberBuilder<C>()
                                                 .get("Tag", 5, [](C& c, Args&) { return Variant(c.tag); })
                                                 .let("Tag", 5,
                                                      [](C& c, Args& a) {
                                                        c.tag = automation::CStr(a.at(0));
                                                        return Variant();
                                                      })
                                                 .build();
    return t;
  }
  automation::Variant Record(std::string call) {
    calls.push_back(std::move(call));
    return {};
  }
  // What was last assigned to a property (Empty when nothing was).
  automation::Variant Prop(const std::string& name) const {
    auto it = props.find(automation::UCase(name));
    return it == props.end() ? automation::Variant() : it->second;
  }
  int16_t kind;
  std::string tag;
  std::vector<std::string> calls;
  std::map<std::string, automation::Variant> props;  // by name in capitals
  std::map<std::string, Answer> answers;             // by name in capitals

 protected:
  bool InvokeDynamic(std::string_view name, automation::DispId, automation::MemberKind kind_, automation::Args& args,
                     automation::Variant& result) override {
    using automation::MemberKind;
    const std::string key = automation::UCase(std::string(name));
    auto text = [](const automation::Variant& v) {
      try {
        return automation::CStr(v);
      } catch (const automation::Error&) {
        return std::string("?");
      }
    };
    std::string list;
    const size_t n = kind_ == MemberKind::PropertyLet ? args.size() - 1 : args.size();
    for (size_t i = 0; i < n; ++i) list += (i ? ", " : "") + text(args[i]);
    if (kind_ == MemberKind::PropertyLet) {
      calls.push_back(std::string(name) + (n ? "(" + list + ")" : "") + "=" + text(args.back()));
      if (n == 0) props[key] = args.back();
      if (auto it = answers.find(key + "="); it != answers.end()) it->second(*this, args);
      return true;
    }
    if (kind_ == MemberKind::Method) calls.push_back(std::string(name) + (n ? " " + list : ""));
    if (auto it = answers.find(key); it != answers.end()) result = it->second(*this, args);
    else result = Prop(key);
    return true;
  }
};

// The page window's host of input controls, reached by dispatch id.
class FakePageHost : public automation::Dispatch {
 public:
  const automation::MemberTable& Members() const override {
    using automation::Args;
    using automation::Variant;
    using H = FakePageHost;
    static const automation::MemberTable t =
        automation::MemberBuilder<H>()
            .method("GetNewControl", 0x60030006,
                    [](H& h, Args& a) {
                      const int16_t kind = automation::CInt(a.at(0));
                      if (h.factory)
                        if (auto real = h.factory(kind)) {
                          h.real.push_back(real);
                          return Variant(real);
                        }
                      auto control = std::make_shared<FakeControl>(kind);
                      if (h.prepare) h.prepare(*control);
                      h.made.push_back(control);
                      return Variant(control);
                    })
            .method("AddControl", 0x60030007,
                    [](H& h, Args& a) {
                      auto object = automation::ObjectAs<automation::Dispatch>(a.at(0));
                      h.added.push_back(object);
                      if (auto fake = std::dynamic_pointer_cast<FakeControl>(object)) h.page.push_back(fake);
                      return Variant();
                    })
            .method("SetAction", 0x6003000B,
                    [](H& h, Args& a) {
                      h.actions.push_back(automation::CStr(a.at(0)));
                      return Variant();
                    })
            .build();
    return t;
  }
  // The tags of the controls on the page, in order.
  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const auto& c : page) tags.push_back(c->tag);
    return tags;
  }
  std::vector<std::shared_ptr<FakeControl>> made;
  std::vector<std::shared_ptr<FakeControl>> page;
  std::vector<std::string> actions;
  // Every control put on the page, fake or real, in order.
  std::vector<automation::ObjectPtr> added;
  // Makes a real control of a kind, or nullptr for a recording fake.
  std::function<automation::ObjectPtr(int16_t)> factory;
  std::vector<automation::ObjectPtr> real;
  // Gives a new fake its answers.
  std::function<void(FakeControl&)> prepare;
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
  automation::ObjectPtr PageHost() override { return realPageHost ? realPageHost : automation::ObjectPtr(pageHost); }
  void setHelpContextID(const automation::Variant& help) override { helpContext = help; }
  void setPictureName(const std::string& name) override { pictureName = name; }
  void setHeadingText(const std::string& text) override { headingText = text; }
  void DoneState() override { pageStates.push_back("Done"); }
  void InfoState() override { pageStates.push_back("Info"); }
  void AddHeadingText(const std::string& text) override { heading.push_back({text, nullptr}); }
  void AddHeadingList(std::shared_ptr<automation::Collection> items) override { heading.push_back({"", items}); }
  // As the page view: the previous state goes into the top history entry.
  void EarlyFinish(bool on) override {
    if (failEarlyFinish) automation::Raise(automation::errPermissionDenied, "View");
    if (model && model->History() && !model->History()->IsEmpty())
      model->History()->Top()->RecordValue(automation::Variant(model->CurrentDecision()), "EARLYFINISH", 3,
                                           earlyFinish ? "True" : "False", 0);
    earlyFinish = on;
  }
  bool EarlyFinishOn() const override { return earlyFinish; }
  void setNavDefault(int16_t index, bool isDefault) override { navDefaults.emplace_back(index, isDefault); }
  // As the runtime's handler: a listener that answers True to Error retries;
  // otherwise the next of the dialog's answers (5, Ignore, when none is left).
  int32_t HandleError(const automation::Error& error, bool) override {
    handled.push_back(error);
    std::string text = error.Description();
    if (EHRaiseEvent(rvEventID::Error, std::to_string(error.Number()), text)) return 4;
    if (dialogAnswers.empty()) return 5;
    const int32_t answer = dialogAnswers.front();
    dialogAnswers.erase(dialogAnswers.begin());
    return answer;
  }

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
  std::shared_ptr<FakePageHost> pageHost = std::make_shared<FakePageHost>();
  // A real page host in place of the recording one, when set.
  automation::ObjectPtr realPageHost;
  automation::Variant helpContext;
  std::string pictureName;
  std::string headingText;
  std::vector<std::string> pageStates;
  // A heading line (no items) or a heading list.
  struct HeadingPiece {
    std::string text;
    std::shared_ptr<automation::Collection> items;
  };
  std::vector<HeadingPiece> heading;
  bool earlyFinish = false;
  bool failEarlyFinish = false;
  std::vector<std::pair<int16_t, bool>> navDefaults;
  std::vector<automation::Error> handled;
  std::vector<int32_t> dialogAnswers;
};

// A running application with its model and the model's empty history.
struct Running {
  Running() : history((services->model = std::make_shared<Model>(services))->History()) {}
  Model& model() { return *services->model; }
  MemoryDocument& document() { return *services->document; }
  // Pushes a history entry and gives it.
  std::shared_ptr<HistoryItemM> Push() {
    history->Push();
    return history->Top();
  }

  std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
  std::shared_ptr<HistoryM> history;
};

}  // namespace runvale::testing
