#include "document/CcFile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "document/CRegistry.h"
#include "document/CmBreadthFirstSearch.h"
#include "document/MRegistry.h"
#include "document/MUpdateUtil.h"
#include "document/frmOpenFile.h"
#include "document/frmOpening.h"
#include "forms/CommandBars.h"
#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Printer.h"
#include "ledgro/CLedgro.h"
#include "ledgro/GCommonDialog.h"
#include "model/CmDecisionItem.h"
#include "model/CmDecisionManager.h"
#include "model/DecisionLinks.h"
#include "model/ErrorReporter.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/TextSearch.h"
#include "resources/StringTable.h"
#include "resources/ToolIds.h"

namespace designer {

namespace {

namespace tools = resources::tools;

using automation::Variant;

const char* const kLoadPlotboard = "CcFile.LoadPlotboard";
const char* const kLoadData = "CcFile.LoadData";
const char* const kLoadRulesFile = "CcFile.LoadRulesFile";

std::string Res(int32_t id) { return resources::LoadResString(id); }

// Progress as a whole percentage, halves to the even neighbour.
int16_t Percent(int64_t count, int64_t total) {
  return total <= 0 ? int16_t(0) : int16_t(automation::RoundHalfEven(double(count) * 100.0 / double(total)));
}

void Status(IFileHost& host, const std::string& text) { host.SetStatus(text); }
void Progress(IFileHost& host, int16_t percent) { host.SetProgress(percent); }

CmDecisionManager& Decisions(IFileHost& host) {
  CmDecisionManager* decisions = host.Decisions();
  if (!decisions) automation::Raise(automation::errObjectNotSet);
  return *decisions;
}

std::shared_ptr<ledgro::CFilesIO> FilesOf(IFileHost& host) {
  ledgro::CLedgro* storage = host.StorageFile();
  if (!storage || !storage->CFilesIO()) automation::Raise(automation::errObjectNotSet);
  return storage->CFilesIO();
}

void CloseQuietly(const std::shared_ptr<ledgro::CFilesIO>& files) {
  if (!files) return;
  try {
    files->CloseLoadedFile();
  } catch (...) {}
}

// The key of a decision in the layout walk: its name, or its number.
std::string NodeKey(const CmDecisionItem& item) {
  return item.strID().empty() ? std::to_string(item.intID()) : item.strID();
}

void Bind(plotboard::CDrwEntity& entity, const std::shared_ptr<CmDecisionItem>& item) {
  entity.setLabel(item->strID());
  entity.setTagVariant(Variant(automation::ObjectPtr(item)));
}

// The Control Selector grows to the widest decision name plus 300.
void WidenControlSelector(IFileHost& host) {
  for (const auto& item : Decisions(host).Items()) {
    float width = float(GetTextWidth(item->strID()) + 300);
    if (host.ToolWidth("barDecisionTree", tools::kControlSelector) < width)
      host.setToolWidth("barDecisionTree", tools::kControlSelector, width);
  }
}

// Message 6000 with what the layout's reader found wrong under it.
forms::MessageBoxRequest RestoreFailure(const std::string& prompt, const automation::Error& error) {
  return {prompt,
          forms::vbOKOnly,
          {},
          std::string("The layout of the decision tree (the stream ") + kPlotboardStream +
              ") could not be read: " + ReasonOf(error) + "."};
}

// Holds the canvas's redraws until released, on every way out.
class RedrawHold {
 public:
  RedrawHold() = default;
  ~RedrawHold() { Release(); }
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;
  void Hold(IFileCanvas* canvas) {
    canvas->HoldRedraw(true);
    canvas_ = canvas;
  }
  void Release() {
    IFileCanvas* canvas = std::exchange(canvas_, nullptr);
    if (canvas) Trap(kLoadPlotboard, [&] { canvas->HoldRedraw(false); });
  }

 private:
  IFileCanvas* canvas_ = nullptr;
};

// Cleared on every way out of the rebuild.
class LoadingFlag {
 public:
  explicit LoadingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~LoadingFlag() { flag_ = false; }
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;

 private:
  bool& flag_;
};

// The line number of the exact marker line "BEGIN", 0 when there is none.
int32_t FindBegin(IFileHost& host, ledgro::CFilesIO& files, int32_t lines) {
  for (int32_t i = 1; i <= lines; ++i) {
    if (files.GetLineByNum(i) == "BEGIN") return i;
    Progress(host, Percent(i, lines));
  }
  return 0;
}

// Whether the manager holds the decision under its number, as Item gives
// it. One the manager did not take is not held; one it took is held when
// the number index names it, and is looked up (reporting as Item does)
// when the index could not keep its number.
bool Holds(CmDecisionManager& decisions, bool taken, const std::shared_ptr<CmDecisionItem>& item) {
  if (!taken) return false;
  const std::string* key = decisions.NameIndex().Find(item->intID());
  if (key && !key->empty()) return true;
  return decisions.Item(Variant(item->intID())) == item;
}

// The decision the manager gives for the node key of one it took, when
// that is surely this one: a name that reads as no number is looked up as
// its key, and a number it holds by the number; nullptr otherwise.
std::shared_ptr<CmDecisionItem> HeldUnderItsKey(CmDecisionManager& decisions, bool taken,
                                                const std::shared_ptr<CmDecisionItem>& item) {
  if (!taken) return nullptr;
  const std::string& name = item->strID();
  if (name.empty()) return item->intID() >= 0 && Holds(decisions, taken, item) ? item : nullptr;
  return automation::IsNumeric(Variant(name)) ? nullptr : item;
}

// Where the rebuild puts an entity: levels 3 s apart downward, each level
// centred on the first decision's corner (1.5 s). The first decision sits
// on level 0 uncounted, so an odd count there is laid out as for one more,
// leaving its spot free.
int32_t RowX(int16_t depth, int32_t counted, int32_t placed, int32_t s) {
  if (depth == 0 && counted % 2 == 1) ++counted;
  return int32_t(automation::RoundHalfEven(double(counted) * 3.0 * s / 2.0 - double(placed) * 3.0 * s));
}

// The right edge of the drawing, for entities added beside it.
int32_t RightEdge(plotboard::CDrwEntities& entities) {
  int32_t right = 0;
  bool any = false;
  for (int32_t k = 1; k <= entities.Count(); ++k) {
    plotboard::CDrwEntity& entity = entities.EntityAt(k);
    const auto& pts = entity.ptsHeld();
    if (!pts) continue;
    for (int32_t p = 1; p <= pts->Count(); ++p) {
      int32_t x = pts->PointAt(p).x();
      right = any ? std::max(right, x) : x;
      any = true;
    }
  }
  return right;
}

// Gives each decision an entity on the top level, right of the drawing,
// says so in the log, and marks the document changed when there was one.
void PlaceOnTopLevel(IFileHost& host, IFileCanvas& canvas, const std::vector<std::shared_ptr<CmDecisionItem>>& items) {
  int32_t left = RightEdge(canvas.Entities()) + 75;
  for (const auto& item : items) {
    auto entity = canvas.AddEntity(left, 0, 1, item->intID());
    if (!entity) continue;
    Bind(*entity, item);
    left += entity->Width() + 75;
    host.AddLog("Decision \"" + NodeKey(*item) + "\" had no place on the canvas; it was added on the top level.");
  }
  if (!items.empty()) host.MarkDocumentDirty();
}

const char* const kOpening = "CcFile.Opening";

forms::Form* MainForm(IFileHost& host) {
  return dynamic_cast<forms::Form*>(forms::FindControl(host.MainWindowHandle()));
}

}  // namespace

class CcFile::OpeningScope {
 public:
  OpeningScope(CcFile& file, const std::string& name) : file_(file) { file_.BeginOpening(name); }
  ~OpeningScope() { file_.EndOpening(); }
  OpeningScope(const OpeningScope&) = delete;
  OpeningScope& operator=(const OpeningScope&) = delete;

 private:
  CcFile& file_;
};

void CcFile::LoadRulesFile() {
  std::shared_ptr<ledgro::CFilesIO> files;
  rulesFailure_.clear();
  try {
    files = FilesOf(host_);
    Status(host_, Res(14006));
    IFileCanvas* canvas = host_.Canvas();
    if (files->Load(kRulesFileStream)) {
      const int32_t lines = files->GetNumLines();
      const int32_t begin = lines > 0 ? FindBegin(host_, *files, lines) : 0;
      if (begin == 0) {
        forms::MsgBox({Res(12007),
                       forms::vbOKOnly,
                       {},
                       std::string("The rules text (the stream ") + kRulesFileStream +
                           (lines > 0 ? ") has no line \"BEGIN\"." : ") is empty.")});
        CloseQuietly(files);
        return;
      }
      CmDecisionManager& decisions = Decisions(host_);
      decisions.Clear();
      if (canvas) canvas->Cls();
      Status(host_, Res(14012));
      LoadingFlag loading(loading_);
      CmBreadthFirstSearch search(&decisions);
      search.Clear();
      ledgro::CLedgro* storage = host_.StorageFile();
      const bool upgrade = automation::Val(storage->AppVersion()) < 1.1;
      // Each decision read, whether the manager took it, and its own node
      // (nullptr when its key was taken).
      struct Loaded {
        std::shared_ptr<CmDecisionItem> item;
        bool taken;
        CmBFSItem* node;
      };
      std::vector<Loaded> loaded;
      loaded.reserve(size_t(lines - begin));
      decisions.Reserve(size_t(lines - begin));
      search.Reserve(size_t(lines - begin));
      // A cancelled open stops at the next step; the caller drops what was read.
      auto stopped = [&] {
        if (!cancelled_) return false;
        Progress(host_, -1);
        CloseQuietly(files);
        return true;
      };
      // Decisions whose numbers a design cannot hold are left out, and told once.
      int32_t leftOut = 0;
      for (int32_t j = begin + 1; j <= lines; ++j) {
        Progress(host_, Percent(j, lines));
        if (stopped()) return;
        const std::string_view record = files->GetLineViewByNum(j);
        // An empty line is no decision (a compiled rules text ends with one).
        if (record.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (!RecordNumberFits(record)) {
          ++leftOut;
          continue;
        }
        auto item = std::make_shared<CmDecisionItem>();
        if (upgrade) item->Load(UpdateQE(std::string(record)));
        else item->Load(record);
        // The manager stores a decision whole or not at all, and a number
        // it holds is never given to another.
        const int32_t before = decisions.Count();
        decisions.add(item);
        const bool taken = decisions.Count() > before;
        CmBFSItem* node = search.add(NodeKey(*item), HeldUnderItsKey(decisions, taken, item));
        loaded.push_back({std::move(item), taken, node});
      }
      CmDecisionManager::ReportLeftOut(leftOut);
      search.Search();
      const int32_t s = decisions.Count() < 50 ? 75 : 50;
      Status(host_, Res(14013));
      std::vector<int32_t> placed(size_t(search.MaxDepth()) + 1, 0);
      // Each decision is placed by its own node and counted on the row it
      // goes on; one the manager refused (a number or name taken) has no
      // entity of its own.
      for (size_t j = 0; j < loaded.size(); ++j) {
        const auto& item = loaded[j].item;
        if (!Holds(decisions, loaded[j].taken, item)) continue;
        if (!canvas) continue;
        if (j == 0) {
          auto entity = canvas->AddEntity(int32_t(automation::RoundHalfEven(1.5 * s)), 0, 1, item->intID());
          if (entity) Bind(*entity, item);
          continue;
        }
        Progress(host_, Percent(int64_t(j) + 1, int64_t(loaded.size())));
        if (stopped()) return;
        CmBFSItem* node = loaded[j].node ? loaded[j].node : search.Item(NodeKey(*item));
        int16_t depth = node ? node->Depth : 0;
        if (depth < 0 || size_t(depth) >= placed.size()) depth = 0;
        int32_t x = RowX(depth, search.ItemsAtDepth(depth), placed[size_t(depth)], s);
        int32_t y = -(int32_t(depth) * 3 * s);
        auto entity = canvas->AddEntity(x, y, 1, item->intID());
        if (entity) Bind(*entity, item);
        ++placed[size_t(depth)];
      }
    }
    Status(host_, Res(14015));
    const auto all = Decisions(host_).Items();
    for (size_t k = 0; k < all.size(); ++k) {
      Progress(host_, Percent(int64_t(k) + 1, int64_t(all.size())));
      if (cancelled_) {
        Progress(host_, -1);
        CloseQuietly(files);
        return;
      }
      DrawLinks(all[k]);
    }
    if (ITreeCommands* tree = host_.TreeCommands()) tree->ZoomExtents();
    Progress(host_, -1);
    host_.HideProgressBar();
    files->CloseLoadedFile();
  } catch (const std::exception& e) {
    Trap(kLoadRulesFile, [this] { Progress(host_, -1); });
    CloseQuietly(files);
    const auto* error = dynamic_cast<const automation::Error*>(&e);
    rulesFailure_ = error ? error->Description() : e.what();
    ReportError(error ? *error : automation::Error(51, "", e.what()), kLoadRulesFile);
  }
}

void CcFile::LoadPlotboard() {
  OpeningScope inProgress(*this, host_.DocumentName());
  bool dirtyBefore = false;
  if (commands_) Trap(kLoadPlotboard, [&] { dirtyBefore = commands_->DocumentDirty(); });
  std::shared_ptr<ledgro::CFilesIO> files;
  // Each step reports its own failure, closes the loaded stream and the
  // next step runs.
  auto step = [&](auto&& f) {
    if (!Trap(kLoadPlotboard, f)) CloseQuietly(files);
  };
  // Why the layout or the rules text could not be read, for the author.
  std::string unread;
  auto read = [&](auto&& f) {
    const std::optional<automation::Error> failure = Failure(f);
    if (!failure) return;
    if (unread.empty()) unread = failure->Description();
    ReportError(*failure, kLoadPlotboard);
    CloseQuietly(files);
  };
  IFileCanvas* canvas = nullptr;
  // The rebuild draws without the window; a drawing it made is shown, as a
  // restored or new tree is, so that every command that opens the tree
  // shows it.
  bool rebuilt = false;
  auto rebuild = [&] {
    rebuilt = true;
    step([&] { LoadRulesFile(); });
    if (cancelled_) return;
    // Reading the tree (its links drawn on the canvas) changes nothing of the
    // design, whether shown on request or within the open; the next save
    // stores the drawing, so that the design's own decisions are not read
    // again from its rules text.
    if (commands_)
      step([&] {
        commands_->setCanvasDirty(false);
        commands_->setDocumentDirty(dirtyBefore);
      });
    step([&] {
      if (canvas) canvas->setLayoutUnstored(true);
    });
    if (unread.empty()) unread = rulesFailure_;
    if (rulesFailure_.empty())
      step([&] {
        if (canvas && !canvas->EditorLoaded() && canvas->Entities().Count() > 0) canvas->Show();
      });
  };
  bool existed = false, newTree = false;
  step([&] {
    files = FilesOf(host_);
    Status(host_, Res(14002));
  });
  if (!files) return;
  read([&] { existed = files->Load(kPlotboardStream); });
  canvas = host_.Canvas();
  step([&] {
    if (canvas) canvas->setLayoutUnstored(false);
  });
  if (existed) {
    std::string text;
    read([&] {
      Variant value(std::string(size_t(files->LoadedSize()), '\0'));
      files->GetFromFile(value, -1);
      text = value.IsString() ? std::move(value.String()) : automation::CStr(value);
    });
    if (text.empty() || text[0] == '\0') {
      rebuild();
    } else {
      // The restored drawing is drawn once, bound, linked and set.
      RedrawHold held;
      try {
        if (!canvas) automation::Raise(automation::errObjectNotSet);
        if (!canvas->EditorLoaded()) canvas->Show();
        held.Hold(canvas);
        canvas->RestoreFromXML(text);
      } catch (const std::exception& e) {
        held.Release();
        // The author is told which part failed and why, and the log keeps it.
        const auto* raised = dynamic_cast<const automation::Error*>(&e);
        const automation::Error error = raised ? *raised : automation::Error(51, "", e.what());
        ReportError(error, kLoadPlotboard);
        Trap(kLoadPlotboard, [&] { forms::MsgBox(RestoreFailure(Res(6000), error)); });
        CloseQuietly(files);
        Trap(kLoadPlotboard, [&] { host_.FileClose(); });
        return;
      }
      step([&] {
        plotboard::CDrwEntities& entities = canvas->Entities();
        CmDecisionManager& decisions = Decisions(host_);
        for (int32_t n = 1; n <= entities.Count(); ++n) {
          Progress(host_, Percent(n, entities.Count()));
          plotboard::CDrwEntity& entity = entities.EntityAt(n);
          // An entity already bound keeps its decision.
          if (entity.TagVariant().IsObject()) continue;
          if (entity.ID() < INT16_MIN || entity.ID() > INT16_MAX) continue;
          if (auto item = decisions.Item(Variant(int16_t(entity.ID())))) Bind(entity, item);
        }
      });
      try {
        Status(host_, Res(14017));
        Progress(host_, -1);
        plotboard::CDrwEntities& entities = canvas->Entities();
        std::vector<std::shared_ptr<CmDecisionItem>> missing;
        const auto all = Decisions(host_).Items();
        for (size_t n = 0; n < all.size(); ++n) {
          Progress(host_, Percent(int64_t(n) + 1, int64_t(all.size())));
          if (!entities.HasKey(std::to_string(all[n]->intID()))) missing.push_back(all[n]);
        }
        // A decision the layout lost keeps its record and gets an entity.
        PlaceOnTopLevel(host_, *canvas, missing);
      } catch (...) {}
      // The links the layout stored may lag behind the decisions' GO actions
      // (a target renamed after its GO was typed): they are drawn anew.
      step([&] { canvas->Relink(); });
      // The stored design lists no decision in the selector: the refresh
      // that follows a load does.
      step([&] { canvas->ListDecisions(); });
      step([&] { canvas->SquareGridByX(canvas->MinX(), canvas->MaxX()); });
      step([&] {
        Status(host_, Res(14028));
        canvas->LoadSettings();
        Progress(host_, -1);
      });
      held.Release();
    }
  } else {
    bool rules = false;
    read([&] { rules = files->Load(kRulesFileStream); });
    if (rules) {
      rebuild();
    } else {
      step([&] {
        if (!canvas) automation::Raise(automation::errObjectNotSet);
        canvas->Init();
        canvas->Show();
        // Design data that lost both its layout and its rules text is drawn
        // as it is: a new tree would hide its decisions behind a square bound
        // to none of them.
        if (const auto held = Decisions(host_).Items(); !held.empty()) {
          PlaceOnTopLevel(host_, *canvas, held);
          canvas->Relink();
          canvas->ListDecisions();
          canvas->ZoomExtents();
          canvas->LoadSettings();
          return;
        }
        if (ITreeCommands* tree = host_.TreeCommands()) tree->AddNew(0, 0, 1, "Start");
        canvas->ZoomExtents();
        canvas->LoadSettings();
        newTree = true;
      });
    }
  }
  if (cancelled_ && rebuilt) {
    // What the rebuild made goes; the design is as it was before it.
    step([&] { Decisions(host_).Clear(); });
    step([&] {
      if (canvas) canvas->Cls();
    });
    if (commands_)
      step([&] {
        commands_->setCanvasDirty(false);
        commands_->setDocumentDirty(dirtyBefore);
      });
    CloseQuietly(files);
    step([&] {
      Status(host_, "");
      host_.HideProgressBar();
    });
    return;
  }
  step([&] {
    if (canvas) canvas->UpdateScrollBars();
  });
  step([&] {
    host_.setToolEnabled("mnuProject", tools::kRunTest, true);
    host_.setToolEnabled("mnuProject", tools::kStopTest, false);
  });
  step([&] { WidenControlSelector(host_); });
  step([&] {
    Progress(host_, -1);
    files->CloseLoadedFile();
  });
  if (newTree) {
    step([&] {
      CmDecisionManager& decisions = Decisions(host_);
      if (decisions.Count() == 1 && canvas) {
        canvas->ZoomOut();
        canvas->ZoomOut();
      }
      decisions.SetSelectedDecision(Variant(int16_t(1)));
      if (StartDecisionBuilderOnNew) host_.CallToolID(tools::kControlWizard);
    });
  }
  step([&] {
    if (canvas && host_.BandVisible("barThumbNail")) {
      canvas->setCanvasChanged(true);
      canvas->RefreshThumbNail();
    }
  });
  step([&] {
    Status(host_, "");
    host_.HideProgressBar();
  });
  if (!unread.empty())
    Trap(kLoadPlotboard, [&] {
      forms::MsgBox(
          "The decision tree of this design could not be read: " + unread + ". The design is open without its canvas.",
          forms::vbExclamation | forms::vbOKOnly);
    });
}

void CcFile::LoadData() {
  std::shared_ptr<ledgro::CFilesIO> files;
  auto step = [&](auto&& f) {
    if (!Trap(kLoadData, f)) CloseQuietly(files);
  };
  step([&] { Status(host_, Res(14001)); });
  step([&] {
    files = FilesOf(host_);
    if (IProjectTree* project = host_.Project()) project->RenameFile(host_.DocumentName());
    files->CloseLoadedFile();
  });
  if (!files) return;
  // A compiled wizard holds its rules but none of the designer's data, so
  // no stored name captions the main window: the name the tree shows does.
  step([&] {
    if (commands_ && files->Exists(kRulesFileStream)) commands_->ShowDocumentCaption();
  });
  auto list = [&](const char* storage, int32_t status, void (IProjectTree::*add)(const std::string&, bool)) {
    step([&] {
      std::string path = storage;
      Variant names = files->EnumStreams(path);
      if (!names.IsArray()) return;
      Status(host_, Res(status));
      const automation::SafeArray& array = names.Array();
      const int32_t n = int32_t(array.Size());
      for (int32_t k = 1; k <= n; ++k) {
        Progress(host_, Percent(k, n));
        if (IProjectTree* project = host_.Project())
          (project->*add)(automation::CStr(array.At({array.LBound() + k - 1})), false);
      }
    });
  };
  list("\\Databases", 14011, &IProjectTree::AddCriteriaList);
  step([&] { files->CloseLoadedFile(); });
  list("\\Images", 14014, &IProjectTree::AddPicture);
  step([&] { files->CloseLoadedFile(); });
}

// ---- Recent-files list ----

namespace {

const char* const kLoadMRUFromReg = "CcFile.LoadMRUFromReg";
const char* const kLoadMRU = "CcFile.LoadMRU";
const char* const kAddToMRU = "CcFile.AddToMRU";
constexpr int16_t kRecentTools = 4;

forms::CommandBars& Bars(IFileHost& host) {
  forms::CommandBars* bars = host.ActiveBar();
  if (!bars) automation::Raise(automation::errObjectNotSet);
  return *bars;
}

forms::Tool& BandTool(IFileHost& host, const std::string& band, const std::string& tool) {
  return Bars(host).Bands(band).Tools().Item(tool);
}

}  // namespace

void CcFile::LoadMRUFromReg() {
  CRegistry reg;
  Trap(kLoadMRUFromReg, [&] { reg.setSection(std::string(kRegistryRoot) + "MRU"); });
  for (int16_t i = 1; i <= kMRUSlots; ++i) {
    Trap(kLoadMRUFromReg, [&] {
      reg.setKey(Variant("File" + std::to_string(i)));
      Variant value = reg.Value();
      mru_[size_t(i - 1)] = value.IsEmpty() ? std::string() : automation::CStr(value);
    });
  }
  Trap(kLoadMRUFromReg, [&] {
    reg.setKey(Variant(std::string("Path")));
    Variant value = reg.Value();
    host_.setCurrentPath(value.IsEmpty() ? std::string() : automation::CStr(value));
  });
}

void CcFile::LoadMRU() {
  int16_t shown = 0;
  for (int16_t i = 1; i <= kRecentTools && !mru_[size_t(i - 1)].empty(); ++i) {
    Trap(kLoadMRU, [&] {
      forms::Tool& tool = BandTool(host_, "mnuRecent", std::to_string(tools::kRecentFile1 - 1 + i));
      tool.setCaption(mru_[size_t(i - 1)]);
      tool.setVisible(true);
    });
    shown = i;
  }
  for (int16_t i = kRecentTools; i > shown; --i)
    Trap(kLoadMRU,
         [&] { BandTool(host_, "mnuRecent", std::to_string(tools::kRecentFile1 - 1 + i)).setVisible(false); });
  for (const char* name : {"miFMRUSep", "miRecent"})
    Trap(kLoadMRU, [&] { BandTool(host_, "mnuFile", name).setVisible(shown > 0); });
}

void CcFile::AddToMRU(const std::string& path) {
  std::string entry = path;
  Trap(kAddToMRU, [&] {
    if (entry.empty()) entry = host_.DocumentPath();
  });
  // Without a path the shift below would blank the list.
  if (entry.empty()) return;
  size_t stop = kMRUSlots - 1;
  for (size_t i = 0; i < mru_.size(); ++i) {
    if (mru_[i] == entry) {
      std::rotate(mru_.begin(), mru_.begin() + std::ptrdiff_t(i), mru_.begin() + std::ptrdiff_t(i) + 1);
      LoadMRU();
      return;
    }
    if (mru_[i].empty()) {
      stop = i;
      break;
    }
  }
  for (size_t i = stop; i > 0; --i) mru_[i] = mru_[i - 1];
  mru_[0] = entry;
  Trap(kAddToMRU, [&] { BandTool(host_, "mnuFile", "miFMRUSep").setVisible(true); });
  // The File menu shows the list as it is now.
  LoadMRU();
}

Variant CcFile::MRUFile(int16_t i) const {
  if (i < 1 || i > kMRUSlots) return Variant();
  return Variant(mru_[size_t(i - 1)]);
}

// ---- Commands ----

namespace {

const char* const kFileSaveDlg = "CcFile.FileSaveDlg";
const char* const kFileSave = "CcFile.FileSave";
const char* const kFileSaveAs = "CcFile.FileSaveAs";
const char* const kFileNew = "CcFile.FileNew";
const char* const kFileOpen = "CcFile.FileOpen";
const char* const kFileClose = "CcFile.FileClose";
const char* const kFileExit = "CcFile.FileExit";
const char* const kFilePageSetup = "CcFile.FilePageSetup";
const char* const kDevFileStream = "\\DecisionTreeData\\Basic\\DevFile";
const char* const kLeftoverSelector = "\\Databases\\Add Solution Set Selector";
constexpr int32_t kInUse = 12005;
constexpr int32_t kCannotOpen = 12006;
constexpr int32_t kLoadingStatus = 14001;
constexpr int32_t kClosingStatus = 14007;
constexpr int32_t kSaveTitle = 12000;
constexpr int32_t kSaveQuestion = 12001;
constexpr int32_t kSavingStatus = 14008;

// The Project menu's Run tool on or off, and its Stop tool off.
void RunTools(IFileHost& host, bool run) {
  host.setToolEnabled("mnuProject", tools::kRunTest, run);
  host.setToolEnabled("mnuProject", tools::kStopTest, false);
}

IFileCommandHost& Need(IFileCommandHost* host) {
  if (!host) automation::Raise(automation::errObjectNotSet);
  return *host;
}

}  // namespace

int16_t CcFile::FileSaveDlg() {
  int16_t answer = forms::vbCancel;
  Trap(kFileSaveDlg, [&] {
    answer = forms::MsgBox(Res(kSaveQuestion), forms::vbYesNoCancel, Res(kSaveTitle));
    if (answer == forms::vbNo) {
      Need(commands_).setDocumentDirty(false);
      commands_->setCanvasDirty(false);
    }
  });
  return answer;
}

void CcFile::FileSave() { Save(); }

bool CcFile::Save() {
  Trap(kFileSave, [&] { Status(host_, Res(kSavingStatus)); });
  std::string before;
  Trap(kFileSave, [&] { before = host_.DocumentPath(); });
  bool saved = false;
  Trap(kFileSave, [&] { saved = Need(commands_).SaveFile(); });
  // A cancelled or failed save keeps the changes marked.
  if (saved) Trap(kFileSave, [&] { commands_->setDocumentDirty(false); });
  // A design saved for the first time asked for its file: it is a recent file now.
  std::string after;
  if (saved) Trap(kFileSave, [&] { after = host_.DocumentPath(); });
  if (saved && !after.empty() && after != before) AddToMRU(after);
  Trap(kFileSave, [this] { Progress(host_, -1); });
  Trap(kFileSave, [&] { host_.HideProgressBar(); });
  Trap(kFileSave, [this] { Status(host_, ""); });
  return saved;
}

void CcFile::FileNew() {
  const char* const source = kFileNew;
  IFileCommandHost* commands = commands_;
  if (!commands) {
    Trap(source, [] { automation::Raise(automation::errObjectNotSet); });
    return;
  }
  bool dirty = false;
  Trap(source, [&] { dirty = commands->DocumentDirty(); });
  if (dirty && FileSaveDlg() == forms::vbCancel) return;
  int32_t chosen = -1;
  if (!SilentNew) {
    // A dialog that could not be shown answered nothing: the document stays.
    bool stop = true;
    std::string file;
    Trap(source, [&] {
      frmOpenFile dialog(commands->OpenFileHost());
      dialog.Load();
      dialog.setNewFileMode(true);
      Trap(source, [&] { dialog.Position(); });
      commands->ShowOpenFile(dialog);
      stop = dialog.Cancelled;
      file = dialog.FileName;
      chosen = dialog.ChosenFileType;
      dialog.Unload();
    });
    if (stop) return;
    if (!file.empty()) {
      FileOpen(file);
      return;
    }
  }
  bool closed = false;
  Trap(source, [&] { closed = commands->CloseDocument(); });
  if (!closed) return;
  Trap(source, [&] { commands->UnloadCanvas(); });
  Trap(source, [&] { commands->NewProject(); });
  Trap(source, [&] { commands->NewDocument(); });
  // A new document starts as "both runtimes": the New page's choice is its own.
  if (chosen >= 0) {
    Trap(source, [&] {
      commands->setFileType(chosen);
      commands->setFileTypeSet(true);
    });
  }
  Trap(source, [&] { commands->ClearModel(); });
  Trap(source, [&] { commands->setDocumentDirty(false); });
  Trap(source, [this] { Progress(host_, -1); });
  Trap(source, [&] { host_.HideProgressBar(); });
  Trap(source, [this] { RunTools(host_, true); });
  Trap(source, [&] { commands->ClearLog(); });
  Trap(source, [&] { LoadMRU(); });
  Trap(source, [&] { commands->UpdateAllBands(); });
  if (StartDTEditorOnOpen) LoadPlotboard();
}

bool CcFile::FileOpen(const std::string& file) {
  const char* const source = kFileOpen;
  LoadingFlag loading(loading_);
  IFileCommandHost* commands = commands_;
  if (!commands) {
    Trap(source, [] { automation::Raise(automation::errObjectNotSet); });
    return false;
  }
  Trap(source, [&] { commands->CloseSelectorEditors(); });
  bool dirty = false;
  Trap(source, [&] { dirty = commands->DocumentDirty(); });
  if (dirty) {
    const int16_t answer = FileSaveDlg();
    if (answer == forms::vbCancel) return false;
    if (answer == forms::vbYes) Save();
  }
  std::string path = file;
  if (path.empty()) {
    bool stop = true;
    Trap(source, [&] {
      frmOpenFile dialog(commands->OpenFileHost());
      dialog.Load();
      dialog.setOpenFileMode(true);
      commands->ShowOpenFile(dialog);
      stop = dialog.Cancelled || dialog.FileName.empty();
      path = dialog.FileName;
      dialog.Unload();
    });
    if (stop) return false;
  }
  const size_t slash = path.rfind('/');
  OpeningScope inProgress(*this, slash == std::string::npos ? path : path.substr(slash + 1));
  bool opened = false;
  bool inUse = false;
  auto open = [&](const std::string& what, bool again) {
    opened = false;
    try {
      opened = again ? commands->OpenDocumentAgain(what) : commands->OpenDocument(what);
    } catch (const automation::Error& e) {
      if (e.Number() != automation::errPermissionDenied) throw;
      inUse = true;
    }
  };
  auto tellInUse = [&] { Trap(source, [] { forms::MsgBox(Res(kInUse), forms::vbOKOnly, Res(kCannotOpen)); }); };
  Trap(source, [&] { open(path, false); });
  if (inUse) {
    tellInUse();
    FileClose();
    return false;
  }
  // The tools follow the document left open, if any.
  if (!opened) {
    Trap(source, [&] { commands->UpdateAllBands(); });
    return false;
  }
  // Clears the views of the design shown before, then opens the new one again.
  std::string opening;
  Trap(source, [&] { opening = host_.DocumentPath(); });
  FileClose();
  Trap(source, [&] { open(opening, true); });
  if (inUse || !opened) {
    if (inUse) tellInUse();
    return false;
  }
  Trap(source, [this] { Status(host_, Res(kLoadingStatus)); });
  AddToMRU(opening);
  Trap(source, [&] {
    const std::string at = host_.DocumentPath();
    const size_t slash = at.rfind('/');
    host_.setCurrentPath(slash == std::string::npos ? std::string() : at.substr(0, slash == 0 ? 1 : slash));
  });
  Trap(source, [&] {
    auto files = FilesOf(host_);
    const bool present = files->Load(kDevFileStream);
    files->CloseLoadedFile();
    if (present) {
      commands->LoadDevData();
      files->Load(kLeftoverSelector);
      files->CloseLoadedFile();
      files->Delete(kLeftoverSelector);
      files->CloseLoadedFile();
    } else {
      files->Delete(kDevFileStream);
      LoadData();
    }
  });
  if (cancelled_) {
    CloseCancelledOpen();
    return false;
  }
  Trap(source, [&] { WidenControlSelector(host_); });
  Trap(source, [this] { Status(host_, ""); });
  Trap(source, [this] { Progress(host_, -1); });
  Trap(source, [this] { RunTools(host_, true); });
  Trap(source, [&] { host_.HideProgressBar(); });
  Trap(source, [&] { commands->UpdateAllBands(); });
  if (StartDTEditorOnOpen) LoadPlotboard();
  if (cancelled_) {
    CloseCancelledOpen();
    return false;
  }
  return true;
}

// ---- An open in progress ----

void CcFile::BeginOpening(const std::string& name) {
  if (opening_++ > 0) return;
  cancelled_ = false;
  Trap(kOpening, [&] {
    openingWindow_ = std::make_shared<frmOpening>([this] { CancelOpen(); });
    openingWindow_->setDesign(name, MainForm(host_));
    openingWindow_->Load();
  });
}

void CcFile::EndOpening() {
  if (--opening_ > 0) return;
  if (std::shared_ptr<frmOpening> window = std::move(openingWindow_)) Trap(kOpening, [&] { window->Unload(); });
  cancelled_ = false;
}

void CcFile::CancelOpen() {
  if (opening_ > 0) cancelled_ = true;
}

void CcFile::CloseCancelledOpen() {
  Trap(kFileOpen, [&] {
    Need(commands_).setDocumentDirty(false);
    commands_->setCanvasDirty(false);
  });
  FileClose();
}

bool CcFile::FileClose() {
  const char* const source = kFileClose;
  IFileCommandHost* commands = commands_;
  if (!commands) {
    Trap(source, [] { automation::Raise(automation::errObjectNotSet); });
    return false;
  }
  Trap(source, [&] { commands->setMainCaption(Res(2)); });
  Trap(source, [this] { Status(host_, Res(kClosingStatus)); });
  bool dirty = false;
  Trap(source, [&] { dirty = commands->DocumentDirty(); });
  bool save = false;
  if (dirty) {
    const int16_t answer = FileSaveDlg();
    if (answer == forms::vbCancel) {
      Trap(source, [&] { commands->setProjectExplorerVisible(true); });
      return false;
    }
    save = answer == forms::vbYes;
  }
  Trap(source, [&] { commands->setDocumentDirty(false); });
  if (!save) Trap(source, [&] { commands->setCanvasDirty(false); });
  if (!CompileInProgress) {
    Trap(source, [&] { commands->UnloadCanvas(); });
    // The working copy is the only copy of the changes a failed save kept.
    if (save && !Save()) {
      Trap(source, [&] { commands->setDocumentDirty(true); });
      Trap(source, [&] { commands->setProjectExplorerVisible(true); });
      return false;
    }
  }
  Trap(source, [&] { commands->CloseSelectorEditors(); });
  Trap(source, [&] { commands->setDocumentDirty(false); });
  Trap(source, [&] { commands->setProjectExplorerVisible(false); });
  Trap(source, [&] { commands->CloseDocument(); });
  Trap(source, [&] { commands->ClearDocumentViews(); });
  Trap(source, [this] { RunTools(host_, false); });
  Trap(source, [&] { commands->setProjectExplorerVisible(true); });
  Trap(source, [&] { commands->ClearUndo(); });
  Trap(source, [&] { commands->ResetCompile(); });
  Trap(source, [&] { LoadMRU(); });
  Trap(source, [this] { Status(host_, ""); });
  Trap(source, [this] { Progress(host_, -1); });
  Trap(source, [&] { host_.HideProgressBar(); });
  Trap(source, [&] { commands->UpdateAllBands(); });
  return true;
}

void CcFile::FilePageSetup() {
  Trap(kFilePageSetup, [this] {
    std::shared_ptr<forms::Printer> printer = forms::CurrentPrinter();
    ledgro::PageSetupArgs a;
    a.Owner = host_.MainWindowHandle();
    a.DisablePaper = true;
    a.PaperSize = printer->PaperSize();
    a.Orientation = printer->Orientation();
    a.PrintQuality = printer->PrintQuality();
    // The printer's margins, in whole millimetres: whole inches would lose them.
    const forms::MarginRect margins = printer->Margins();
    auto mm = [](int32_t thousandths) { return int32_t(std::lround(thousandths * 0.0254)); };
    a.LeftMargin = mm(margins.left);
    a.TopMargin = mm(margins.top);
    a.RightMargin = mm(margins.right);
    a.BottomMargin = mm(margins.bottom);
    a.Units = ledgro::epsuMillimeters;
    a.Printer = printer;
    if (!ledgro::GCommonDialog::Instance()->VBPageSetupDlg(a)) return;
    auto thousandths = [](int32_t millimetres) { return int32_t(std::lround(millimetres / 0.0254)); };
    printer->setMargins(
        {thousandths(a.LeftMargin), thousandths(a.TopMargin), thousandths(a.RightMargin), thousandths(a.BottomMargin)});
  });
}

void CcFile::FileExit() {
  FileClose();
  Trap(kFileExit, [&] { Need(commands_).ExitProgram(); });
}

void CcFile::ShowPropertiesForm() {
  Trap("CcFile.ShowPropertiesForm", [&] { Need(commands_).ShowPropertiesForm(); });
}

void CcFile::FileSaveAs() {
  Trap(kFileSaveAs, [&] { Status(host_, Res(kSavingStatus)); });
  bool saved = false;
  Trap(kFileSaveAs, [&] { saved = Need(commands_).SaveFileAs(); });
  if (saved) {
    Trap(kFileSaveAs, [&] { commands_->setDocumentDirty(false); });
    AddToMRU(host_.DocumentPath());
  }
  Trap(kFileSaveAs, [this] { Progress(host_, -1); });
  Trap(kFileSaveAs, [&] { host_.HideProgressBar(); });
  Trap(kFileSaveAs, [this] { Status(host_, ""); });
}

}  // namespace designer
