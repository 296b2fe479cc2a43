/*
 * Holds the controller, view and model roots together and moves the design between them and the
 * document's streams. Saving turns the object graph into text through a CKeepsack and replaces
 * DevFile, then stores the canvas layout with decision numbers in place of the tags. Loading
 * restores DevFile and then ties the canvas entities to their decisions. While the bag restores,
 * CreateClass hands it the existing roots, so the data lands in the live objects. The two
 * directions share the model's DevFileUnread flag: a failed load sets it and SaveDevData refuses
 * to write while it is set.
 */
#include "shell/CApplication.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "automation/Error.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/CmNameLookUp.h"
#include "model/ErrorReporter.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

const char kSaveSource[] = "CApplication.SaveDevData";
const char kLoadSource[] = "CApplication.LoadDevData";
const char kReadSource[] = "CApplication.IClassPersistable_ReadProperties";
const char kWriteSource[] = "CApplication.IClassPersistable_WriteProperties";

// Gives nullptr for a variant that holds no object, such as a tag that is still a number, so
// callers can test for it without an exception.
automation::ObjectPtr AsObject(const automation::Variant& v) { return v.IsObject() ? v.Object() : nullptr; }

// The root, or error 424 when there is none.
template <class T>
T& Root(const std::shared_ptr<T>& root) {
  if (!root) automation::Raise(automation::errObjectRequired);
  return *root;
}

// Swallows every exception without a report. It suits only steps whose failure must not stop what
// follows, such as those of Init.
void Ignore(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {}
}

// Closes the loaded stream of a failed step; its own failure is the step's.
void CloseQuietly(IDesignStreams& streams) {
  Ignore([&] { streams.CloseLoadedFile(); });
}

// Makes the stream the loaded one, empty and new.
void LoadEmpty(IDesignStreams& streams, const std::string& path) {
  // A true result from Load is treated as a stream that already exists. It is closed before it is
  // deleted, and the second Load makes the path the loaded stream again.
  if (streams.Load(path)) {
    streams.CloseLoadedFile();
    streams.Delete(path);
    streams.Load(path);
  }
}

// Replaces the stream by the text, then closes it.
void Rewrite(IDesignStreams& streams, const std::string& path, const std::string& text) {
  // CloseLoadedFile takes no path and acts on whatever is loaded, so an earlier stream is let go
  // before this one is opened.
  streams.CloseLoadedFile();
  LoadEmpty(streams, path);
  streams.PutText(text);
  streams.CloseLoadedFile();
}

// Tags changed to decision numbers for the stored layout, bound again to
// their decisions however the save ends.
class StoredTags {
 public:
  explicit StoredTags(CmDecisionManager* decisions) : decisions_(decisions) {}
  ~StoredTags() {
    // Each entity has its own Trap, so one that cannot be bound again does not keep the rest from
    // getting their decisions back. A tag stored as the number 7 is bound to whatever decision
    // Item gives for 7.
    for (const auto& changed : changed_)
      Trap(kSaveSource, [&] {
        std::shared_ptr<CmDecisionItem> item =
            decisions_ ? decisions_->Item(automation::Variant(changed.second)) : nullptr;
        changed.first->setTagVariant(automation::Variant(automation::ObjectPtr(item)));
      });
  }
  StoredTags(const StoredTags&) = delete;
  StoredTags& operator=(const StoredTags&) = delete;
  void Changed(const plotboard::CDrwEntityPtr& entity, int16_t number) { changed_.emplace_back(entity, number); }

 private:
  CmDecisionManager* decisions_;
  std::vector<std::pair<plotboard::CDrwEntityPtr, int16_t>> changed_;
};

// Finds the decision by the entity's own ID, not by its tag, and raises 424 when there is none, so
// the result is never null.
std::shared_ptr<CmDecisionItem> DecisionOf(CmDecisionManager& decisions, const plotboard::CDrwEntity& entity) {
  std::shared_ptr<CmDecisionItem> item = decisions.Item(automation::Variant(int32_t(entity.ID())));
  if (!item) automation::Raise(automation::errObjectRequired);
  return item;
}

// The walk by position passes over the entity that takes the place of one
// it moves to the top; an entity of a decision passed over so, and still
// marked, loses its marks here (and goes to the top too).
void UnmarkPassedOver(IDesignCanvas& canvas) {
  plotboard::CDrwEntities* entities = canvas.Entities();
  if (!entities) return;
  std::vector<plotboard::CDrwEntityPtr> marked;
  // Entities already stored carry a number as their tag by now, so an object tag picks out those
  // the walk missed. They are gathered first because unmarking moves them within the collection
  // that is being walked.
  for (const auto& n : *entities)
    if (AsObject(n.item->TagVariant()) && (n.item->Hilighted() || n.item->Selected())) marked.push_back(n.item);
  for (const auto& entity : marked) {
    canvas.HilightEntity(entity, false, false);
    canvas.SelectEntity(entity, false, false);
  }
}

// The class factory: what each class number of the design data stands for.
using Maker = automation::ObjectPtr (*)(CApplication&);
automation::ObjectPtr ViewPart(CApplication& app, automation::ObjectPtr (IViewRoot::*part)()) {
  return app.ViewRoot() ? (*app.ViewRoot().*part)() : nullptr;
}
// The position is the class number minus one: number 4 is entry 3, the decision manager. The
// numbers stand in stored designs, so entries must not be reordered or removed. Entries whose root
// is missing give nullptr.
const std::array<Maker, 12> kClasses = {
    [](CApplication& app) -> automation::ObjectPtr { return app.shared_from_this(); },
    [](CApplication& app) -> automation::ObjectPtr { return app.ModelRoot(); },
    [](CApplication& app) -> automation::ObjectPtr {
      const auto& model = app.ModelRoot();
      return model && model->Document() ? model->Document()->Object() : nullptr;
    },
    [](CApplication& app) -> automation::ObjectPtr { return app.ModelRoot() ? app.ModelRoot()->Decisions() : nullptr; },
    [](CApplication&) -> automation::ObjectPtr { return std::make_shared<CmDecisionItem>(); },
    [](CApplication&) -> automation::ObjectPtr { return std::make_shared<CmNameLookUp>(); },
    [](CApplication& app) { return ViewPart(app, &IViewRoot::Object); },
    [](CApplication& app) { return ViewPart(app, &IViewRoot::CanvasView); },
    [](CApplication& app) { return ViewPart(app, &IViewRoot::CriteriaListManager); },
    [](CApplication& app) { return ViewPart(app, &IViewRoot::NewCriteriaList); },
    [](CApplication& app) { return ViewPart(app, &IViewRoot::Project); },
    [](CApplication& app) { return ViewPart(app, &IViewRoot::Properties); },
};

}  // namespace

CApplication::CApplication(const ApplicationMakers& makers)
    : unloadSplash_(makers.UnloadSplash), host_(std::make_unique<designer::DocumentHost>(*this)) {
  // host_ is already made when this body runs. The roots are still empty until their own line is
  // reached, so accessors such as Decisions give nullptr in the meantime.
  controller_ = std::make_shared<CController>(makers.Controller);
  if (makers.View) view_ = makers.View();
  std::function<std::shared_ptr<IDesignDocument>()> document;
  if (makers.Document) document = [&] { return makers.Document(*this); };
  model_ = std::make_shared<CModel>(document);
  log_ = std::make_shared<lexicor::CString>();
}

CApplication::~CApplication() {
  // Members would otherwise be destroyed in reverse order of declaration, with host_ first.
  // Releasing the roots here lets the model's document go while the host it holds still exists.
  controller_.reset();
  view_.reset();
  model_.reset();
  log_.reset();
}

// These accessors give nullptr when a root or part is missing. The pointers are not owned by the
// caller and last only as long as the root behind them.
CmDecisionManager* CApplication::Decisions() { return model_ ? model_->Decisions().get() : nullptr; }
IDocument* CApplication::Document() { return model_ ? model_->Document().get() : nullptr; }
IUndo* CApplication::Undo() { return controller_ && controller_->Edit() ? controller_->Edit()->Undo() : nullptr; }
IView* CApplication::View() { return view_ ? view_->AsView() : nullptr; }
IDecisionBuilder* CApplication::DecisionBuilder() {
  return controller_ && controller_->DecisionBuilder() ? controller_->DecisionBuilder()->Builder() : nullptr;
}
IWizardCommand* CApplication::ActionBuilder() {
  return controller_ ? dynamic_cast<IWizardCommand*>(controller_->ActionBuilder().get()) : nullptr;
}
IWizardCommand* CApplication::GettingStarted() {
  return controller_ ? dynamic_cast<IWizardCommand*>(controller_->GettingStarted().get()) : nullptr;
}
IMainWindow* CApplication::MainWindow() { return view_ ? view_->MainWindow() : nullptr; }

void CApplication::Init() {
  // Each step has its own Ignore, so a missing root, which Root turns into error 424, skips that
  // step alone. The splash window is therefore unloaded even when the earlier steps fail.
  Ignore([&] { Root(controller_).Init(); });
  Ignore([&] { Root(view_).Init(); });
  Ignore([&] { Root(model_).Init(); });
  Ignore([&] { Root(view_).HideProgressBar(); });
  Ignore([&] {
    if (unloadSplash_) unloadSplash_();
  });
}

// Unlike Document, this raises 424 when there is no model or document, so callers need no null
// test.
std::shared_ptr<IDesignDocument> CApplication::DesignDocument() const {
  std::shared_ptr<IDesignDocument> document = model_ ? model_->Document() : nullptr;
  if (!document) automation::Raise(automation::errObjectRequired);
  return document;
}

IDesignStreams& CApplication::Streams(bool create) {
  std::shared_ptr<IDesignDocument> document = DesignDocument();
  // Saving passes true, so a document without streams is first made into a new one. Loading passes
  // false and gets error 424 instead, since there is nothing to read.
  if (!document->Streams() && create) document->NewDocument();
  IDesignStreams* streams = document->Streams();
  if (!streams) automation::Raise(automation::errObjectRequired);
  return *streams;
}

IDesignCanvas* CApplication::Canvas() const { return view_ ? view_->Canvas() : nullptr; }

bool CApplication::SaveDevData() {
  if (model_ && model_->DevFileUnread) {
    ReportError(automation::Error(automation::errCantPerform, "",
                                  "The design data of this file could not be read; saving would overwrite it."),
                kSaveSource);
    return false;
  }
  IDesignStreams* streams = nullptr;
  if (!Trap(kSaveSource, [&] { streams = &Streams(true); })) return false;
  std::string text;
  // An empty text counts as a failure. The stream has not been touched at this point, so a graph
  // that cannot be stored leaves the old DevFile in place.
  if (!Trap(kSaveSource, [&] {
        keepsack::CKeepsack bag;
        text = bag.StoreContents(shared_from_this(), "");
        if (text.empty()) automation::Raise(automation::errCantPerform);
      }))
    return false;
  bool ok = Trap(kSaveSource, [&] { Rewrite(*streams, kDevFilePath, text); });
  if (!ok) CloseQuietly(*streams);
  // The layout is written only after DevFile has been, and a failure of either makes the whole
  // save return false.
  if (ok) ok = SaveCanvas(*streams);
  CloseQuietly(*streams);
  return ok;
}

bool CApplication::SaveCanvas(IDesignStreams& streams) {
  IDesignCanvas* canvas = Canvas();
  // Nothing to store counts as success, so a save without a loaded or changed canvas does not
  // fail.
  if (!canvas || !canvas->Loaded() || !canvas->CanvasDirty()) return true;
  CmDecisionManager* decisions = Decisions();
  bool ok = Trap(kSaveSource, [&] {
    if (decisions) decisions->setSelected(nullptr);
  });
  {
    // The inner block sets how long the tags stay numbers: through the walk, the building of the
    // layout and the writing. At its closing brace the destructor binds them to their decisions
    // again, also after a failure.
    StoredTags tags(decisions);
    // Each entity bound to a decision stores the decision's number and loses
    // its marks; one whose decision is missing is reported and keeps them.
    const bool walked = Trap(kSaveSource, [&] {
      canvas->UnmarkEntities([&](const plotboard::CDrwEntityPtr& entity) {
        bool stored = false;
        // The result is gathered with &=, which still runs the Trap when ok is already false. One
        // bad entity thus fails the save, yet the walk goes on and every other bad entity is
        // reported too.
        ok &= Trap(kSaveSource, [&] {
          if (!AsObject(entity->TagVariant())) return;
          if (!decisions) automation::Raise(automation::errObjectRequired);
          // The number is fetched before the tag is changed, so an entity without a decision keeps
          // its old tag and is not recorded for rebinding.
          int16_t number = DecisionOf(*decisions, *entity)->intID();
          entity->setTagVariant(automation::Variant(number));
          tags.Changed(entity, number);
          stored = true;
        });
        return stored;
      });
    });
    ok = ok && walked && Trap(kSaveSource, [&] { UnmarkPassedOver(*canvas); });
    std::string layout;
    // After any earlier failure no layout is built, and the Plotboard stream is opened only once
    // the text is complete.
    bool built = ok && Trap(kSaveSource, [&] { layout = canvas->SaveToXML(); });
    ok = built && Trap(kSaveSource, [&] { Rewrite(streams, kPlotboardPath, layout); });
  }
  if (!ok) return false;
  // The result is dropped on purpose: the layout is already stored, so a failing progress bar or
  // status text does not fail the save.
  Trap(kSaveSource, [&] {
    Root(view_).SetProgress(-1);
    view_->SetStatus("");
  });
  // Reached only after the layout is written. After a failed save the canvas stays dirty, so the
  // next save tries it again.
  canvas->setCanvasDirty(false);
  return true;
}

void CApplication::LoadDevData() {
  IDesignStreams* streams = nullptr;
  if (!Trap(kLoadSource, [&] { streams = &Streams(false); })) return;
  // Reading the decisions sets their lines, which would record the load as steps.
  std::shared_ptr<IEditCommands> edit = controller_ ? controller_->Edit() : nullptr;
  // Switches the loading state on and, however the function is left, off again. It lives to the
  // end of LoadDevData, so the labels that BindCanvas sets fall under it as well.
  struct HeldUndo {
    IEditCommands* edit;
    explicit HeldUndo(IEditCommands* e) : edit(e) {
      if (edit) edit->DesignLoading(true);
    }
    ~HeldUndo() {
      if (edit) PassOver("the load's own failure is the one reported", [&] { edit->DesignLoading(false); });
    }
  } held(edit.get());
  const std::optional<automation::Error> failure = Failure([&] {
    auto bag = std::make_shared<keepsack::CKeepsack>();
    // The aliasing constructor shares ownership of this object while pointing at its IClassLookup
    // part, so the bag's pointer keeps the application alive.
    bag->setClassLookup(std::shared_ptr<keepsack::IClassLookup>(shared_from_this(), this));
    streams->CloseLoadedFile();
    streams->setFilterQuotes(false);
    streams->Load(kDevFilePath);
    std::string text = streams->GetText();
    // The status text has a Trap of its own, so a failure to show it does not count as unreadable
    // design data.
    Trap(kLoadSource, [&] {
      if (view_) view_->SetStatus(resources::LoadResString(14005));
    });
    bag->setContents(text);
    bag->Restore("");
  });
  if (failure) ReportError(*failure, kLoadSource);
  CloseQuietly(*streams);
  // Set on failure and cleared on success, so a later load that works allows saving again. It is
  // set before the message box, by which time the stream is closed too.
  if (model_) model_->DevFileUnread = failure.has_value();
  if (failure)
    forms::MsgBox(
        {"The design data of this file could not be read. The file is left as it is and cannot be saved over.",
         forms::vbExclamation,
         {},
         std::string("The design data (the stream ") + kDevFilePath + ") could not be read: " + ReasonOf(*failure) +
             "."});
  BindCanvas();
}

void CApplication::BindCanvas() {
  IDesignCanvas* canvas = Canvas();
  if (!canvas || !canvas->Loaded()) return;
  CmDecisionManager* decisions = Decisions();
  if (plotboard::CDrwEntities* entities = canvas->Entities()) {
    // The collection counts from 1. Each entity has its own Trap, so one without a decision is
    // passed over and the others are still bound.
    for (int32_t i = 1; i <= entities->Count(); ++i) {
      Trap(kLoadSource, [&] {
        const plotboard::CDrwEntityPtr& entity = entities->At(i);
        // A tag that is no object, such as the number kept in a stored layout, is replaced by the
        // decision found from the entity's ID. An entity already bound skips the lookup and only
        // has its label set again.
        if (!AsObject(entity->TagVariant())) {
          if (!decisions) automation::Raise(automation::errObjectRequired);
          entity->setTagVariant(automation::Variant(automation::ObjectPtr(DecisionOf(*decisions, *entity))));
        }
        auto item = std::dynamic_pointer_cast<CmDecisionItem>(AsObject(entity->TagVariant()));
        if (!item) automation::Raise(automation::errTypeMismatch);
        entity->setLabel(item->strID());
      });
    }
  }
  Trap(kLoadSource, [&] {
    std::shared_ptr<IControllerFile> file = Root(controller_).File();
    // The canvas stays as it is only while a file part exists and is compiling. With no file part
    // it is hidden, and with no controller Root raises 424.
    if (!(file && file->Compiling())) canvas->Hide();
  });
}

automation::ObjectPtr CApplication::CreateClass(int32_t& lUCID) {
  // Numbers run from 1 to 12; 0 or 13 gives nullptr before the table is indexed.
  if (lUCID < 1 || lUCID > int32_t(kClasses.size())) return nullptr;
  return kClasses[size_t(lUCID - 1)](*this);
}

void CApplication::WriteProperties(keepsack::CKeepsack& bag) {
  // Model and View are written under separate Traps, so a failure with one does not keep the other
  // out of the bag.
  Trap(kWriteSource, [&] { bag.WriteProperty("Model", automation::Variant(automation::ObjectPtr(model_))); });
  Trap(kWriteSource, [&] { bag.WriteProperty("View", automation::Variant(view_ ? view_->Object() : nullptr)); });
}

void CApplication::ReadProperties(keepsack::CKeepsack& bag) {
  // The class factory hands out the existing roots, so anything else under
  // these keys is a damaged text.
  Trap(kReadSource, [&] {
    // The model is checked by type and then assigned; for class 2 the factory gives model_ itself,
    // so the same object goes back in. The view is compared by identity and not assigned.
    auto model = std::dynamic_pointer_cast<CModel>(AsObject(bag.ReadProperty("Model")));
    if (!model) automation::Raise(automation::errTypeMismatch);
    model_ = std::move(model);
  });
  Trap(kReadSource, [&] {
    automation::ObjectPtr read = AsObject(bag.ReadProperty("View"));
    if (!read || !view_ || read != view_->Object()) automation::Raise(automation::errTypeMismatch);
  });
}

}  // namespace designer
