// Recording stand-ins for what the application object's roots hold of the
// other areas: streams in memory, a document and a view root that persist a
// value each, a canvas on a real entity collection, and command objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Dispatch.h"
#include "automation/Error.h"
#include "drawing/CDrwEntities.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "model/ShellServices.h"
#include "persist/CKeepsack.h"
#include "persist/IClassPersistable.h"
#include "shell/AppServices.h"
#include "shell/CApplication.h"

namespace designer::test {

struct Recorder {
  std::vector<std::string> calls;
  void note(std::string s) { calls.push_back(std::move(s)); }
};

// Streams by path in memory; each holds one text.
class MemoryStreams : public IDesignStreams {
 public:
  explicit MemoryStreams(Recorder& r) : r_(r) {}
  std::map<std::string, std::string> streams;
  std::string loaded;
  // A path whose writes or reads fail with error 70.
  std::string failWrite, failRead;

  void CloseLoadedFile() override { loaded.clear(); }
  bool Load(const std::string& path) override {
    loaded = path;
    return !streams.emplace(path, std::string()).second;
  }
  void Delete(const std::string& path) override {
    r_.note("Delete " + path);
    streams.erase(path);
  }
  void setFilterQuotes(bool) override {}
  std::string GetText() override {
    if (loaded.empty()) automation::Raise(automation::errObjectRequired);
    if (loaded == failRead) automation::Raise(70);
    return streams[loaded];
  }
  void PutText(const std::string& text) override {
    if (loaded.empty()) automation::Raise(automation::errObjectRequired);
    if (loaded == failWrite) automation::Raise(70);
    // Written from the start over what the stream holds.
    std::string& s = streams[loaded];
    s.replace(0, std::min(s.size(), text.size()), text);
  }

 private:
  Recorder& r_;
};

// A persisted object of the given class number holding one text under Key.
class FakePersisted : public automation::Dispatch, public keepsack::IClassPersistable {
 public:
  FakePersisted(int32_t ucid, std::string key) : ucid_(ucid), key_(std::move(key)) {}
  std::string value;
  void WriteProperties(keepsack::CKeepsack& bag) override { bag.WriteProperty(key_, automation::Variant(value)); }
  void ReadProperties(keepsack::CKeepsack& bag) override {
    value = automation::CStr(bag.ReadProperty(key_, automation::Variant("")));
  }
  int32_t UCID() const override { return ucid_; }

 private:
  int32_t ucid_;
  std::string key_;
};

class FakeDocument : public FakePersisted, public IDesignDocument {
 public:
  explicit FakeDocument(Recorder& r) : FakePersisted(3, "DocumentName"), memory(r), r_(r) {}
  ~FakeDocument() override { r_.note("~Document"); }
  MemoryStreams memory;
  // The streams of the storage object; none until NewDocument.
  IDesignStreams* streams = nullptr;
  bool dirty = false;
  automation::ObjectPtr Object() override { return shared_from_this(); }
  IDesignStreams* Streams() override { return streams; }
  void NewDocument() override {
    r_.note("NewDocument");
    value = "DecisionTree1";
    streams = &memory;
  }
  void setDirty(bool v) override { dirty = v; }

 private:
  Recorder& r_;
};

class FakeCanvas : public IDesignCanvas {
 public:
  explicit FakeCanvas(Recorder& r) : r_(r) {}
  bool loaded = false, dirty = false;
  plotboard::CDrwEntities entities;
  // Which entities are highlighted and selected, by ID.
  std::map<int32_t, bool> hilighted, selected;

  bool Loaded() const override { return loaded; }
  bool CanvasDirty() const override { return dirty; }
  void setCanvasDirty(bool v) override { dirty = v; }
  void Hide() override { r_.note("Canvas.Hide"); }
  plotboard::CDrwEntities* Entities() override { return &entities; }
  // As the grid control does: toggle flips the flag, otherwise it takes value.
  void HilightEntity(const plotboard::CDrwEntityPtr& e, bool toggle, bool value) override {
    bool& flag = hilighted[e->ID()];
    flag = toggle ? !flag : value;
  }
  void SelectEntity(const plotboard::CDrwEntityPtr& e, bool toggle, bool value) override {
    bool& flag = selected[e->ID()];
    flag = toggle ? !flag : value;
  }
  // Each entity's ID and what its tag holds as the layout is stored.
  std::string SaveToXML() override {
    std::string xml;
    for (const auto& n : entities) {
      const automation::Variant& tag = n.item->TagVariant();
      xml += "<E ID=\"" + std::to_string(n.item->ID()) + "\" TAG=\"" +
             (tag.IsObject() ? std::string("object") : automation::CStr(tag)) + "\"/>";
    }
    return xml;
  }

 private:
  Recorder& r_;
};

class FakeMainWindow : public IMainWindow {
 public:
  forms::Form form;
  forms::Label label;
  forms::Form& Window() override { return form; }
  forms::Label& lblTextHeight() override { return label; }
};

class FakeView : public IViewRoot {
 public:
  explicit FakeView(Recorder& r) : canvas(r), r_(r) {}
  ~FakeView() override { r_.note("~View"); }
  std::shared_ptr<FakePersisted> object = std::make_shared<FakePersisted>(7, "ActiveForm");
  std::shared_ptr<FakePersisted> project = std::make_shared<FakePersisted>(11, "Expanded");
  std::shared_ptr<FakePersisted> properties = std::make_shared<FakePersisted>(12, "Width");
  FakeCanvas canvas;
  // When set, Init raises.
  bool failInit = false;

  automation::ObjectPtr Object() override { return object; }
  IView* AsView() override { return nullptr; }
  FakeMainWindow main;
  IMainWindow* MainWindow() override { return &main; }
  void Init() override {
    r_.note("View.Init");
    if (failInit) automation::Raise(5);
  }
  void HideProgressBar() override { r_.note("HideProgressBar"); }
  void SetStatus(const std::string& text) override { r_.note("SetStatus " + text); }
  void SetProgress(int16_t p) override { r_.note("SetProgress " + std::to_string(p)); }
  IDesignCanvas* Canvas() override { return &canvas; }
  automation::ObjectPtr CanvasView() override { return nullptr; }
  automation::ObjectPtr CriteriaListManager() override { return nullptr; }
  automation::ObjectPtr Project() override { return project; }
  automation::ObjectPtr Properties() override { return properties; }
  automation::ObjectPtr NewCriteriaList() override { return nullptr; }

 private:
  Recorder& r_;
};

// A command object that records its release.
class FakeCommands : public ICommands {
 public:
  FakeCommands(Recorder& r, std::string name) : r_(r), name_(std::move(name)) {}
  ~FakeCommands() override { r_.note("~" + name_); }

 private:
  Recorder& r_;
  std::string name_;
};

// New with the silent flag makes a new document; without it the new-file
// dialog is shown.
class FakeFile : public IControllerFile {
 public:
  // document gives the document that a silent New renews.
  FakeFile(Recorder& r, std::function<IDesignDocument*()> document) : r_(r), document_(std::move(document)) {}
  ~FakeFile() override { r_.note("~File"); }
  bool silent = false, compiling = false;
  // When set, New raises error 5 after it has noted itself.
  bool failNew = false;
  bool Silent() const override { return silent; }
  void setSilent(bool v) override { silent = v; }
  void FileNew() override {
    if (!silent) {
      r_.note("New dialog");
      return;
    }
    r_.note("FileNew");
    if (failNew) automation::Raise(5);
    if (IDesignDocument* d = document_()) d->NewDocument();
  }
  bool Compiling() const override { return compiling; }

 private:
  Recorder& r_;
  std::function<IDesignDocument*()> document_;
};

// Makers that note what they made; the application object owns it.
struct Parts {
  Recorder rec;
  FakeDocument* document = nullptr;
  FakeView* view = nullptr;
  FakeFile* file = nullptr;

  ApplicationMakers Makers() {
    ApplicationMakers m;
    auto commands = [this](const char* name) {
      return [this, name] { return std::make_shared<FakeCommands>(rec, name); };
    };
    m.Controller.File = [this] {
      return Keep(file, std::make_shared<FakeFile>(rec, [this]() -> IDesignDocument* {
                    if (document) return document;
                    CApplication* app = dynamic_cast<CApplication*>(Application());
                    return app && app->ModelRoot() ? app->Model().Document().get() : nullptr;
                  }));
    };
    m.Controller.DecisionTree = commands("DecisionTree");
    m.Controller.CriteriaList = commands("CriteriaList");
    m.Controller.Pictures = commands("Pictures");
    m.Controller.ActionBuilder = commands("ActionBuilder");
    m.Controller.GettingStarted = commands("GettingStarted");
    m.View = [this] { return Keep(view, std::make_shared<FakeView>(rec)); };
    m.Document = [this](CApplication&) { return Keep(document, std::make_shared<FakeDocument>(rec)); };
    m.UnloadSplash = [this] { rec.note("Unload frmSplash"); };
    return m;
  }
  template <class T>
  static std::shared_ptr<T> Keep(T*& raw, std::shared_ptr<T> made) {
    raw = made.get();
    return made;
  }
};

}  // namespace designer::test
