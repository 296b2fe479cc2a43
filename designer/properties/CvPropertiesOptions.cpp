// The options-and-actions tab: the selected decision's lines as the tree
// tvwOptions, its keys, label edits and double clicks, and the Add, Remove
// and Apply buttons. An edit that changes lines assigns the whole tree to
// the decision's OptsAndActs (one undoOptsAndActs undo step).
#include "decisiondialogs/MTreeViewUtil.h"
#include "decisiondialogs/frmAdvancedEdit.h"
#include "forms/Forms.h"
#include "model/CmDecisionItem.h"
#include "model/DecisionLinks.h"
#include "model/ErrorReporter.h"
#include "model/MCommonUtil.h"
#include "model/MDecisionDataUtil.h"
#include "model/Services.h"
#include "model/ShellServices.h"
#include "properties/CvProperties.h"
#include "properties/PropertyRows.h"
#include "resources/StringTable.h"

namespace designer {

namespace {

// Edits a decision's lines through a tree and writes the whole tree back after a change. Keys,
// buttons, label edits and double clicks change the tree first; AssignTree then rebuilds
// OptsAndActs from it, Relink refreshes the links and thumbnail, and EndTreeEdit updates the
// preview and marks the change. mstrShownLines holds the text form of the lines last loaded or
// assigned, and SaveOptsAndActs compares against it so as not to overwrite lines replaced from
// elsewhere.
const char kKeyDown[] = "CvProperties.mtvwOptions_KeyDown";
const char kDblClick[] = "CvProperties.mtvwOptions_DblClick";

bool IsRoot(const forms::Node& node) { return !node.Parent(); }

// Done and Info decisions have no options to edit.
bool TakesNoLines(const std::shared_ptr<CmDecisionItem>& d) {
  // No decision gives false, so the callers go on and must test the pointer themselves before
  // assigning.
  return d && (d->intControl() == ctlDone || d->intControl() == ctlInfo);
}

// A missing wizard object counts as not running.
bool BuilderRunning() {
  // Stays false if the call throws, which keeps the Add and Remove buttons working.
  bool running = false;
  PassOver("without the control wizard none is running", [&] { running = IsBuilderRunning(true); });
  return running;
}

}  // namespace

void CvProperties::setOptsActsChanged(bool v) {
  mblnOptsActsChanged = v;
  if (!v) return;
  MarkDocumentDirty();
}

void CvProperties::LoadOptionsAndActions() {
  Trap("CvProperties.LoadOptionsAndActions", [&] {
    std::shared_ptr<CmDecisionItem> d = SelectedDecision();
    if (!d) return;
    MTreeViewUtil::LoadOptionsAndActions(mtvwOptions.get(), d->OptsAndActs());
    // Taken from the decision and not from the tree, so that the comparison in SaveOptsAndActs
    // sets like against like.
    mstrShownLines = OptsAndActsToString(d->OptsAndActs());
    if (!mtvwOptions->TopNodes().empty()) mtvwOptions->TopNodes().front()->setExpanded(true);
  });
  // Reset after the tree is filled, so that loading does not count as an edit; it is also reset
  // when no decision is selected.
  mblnOptsActsChanged = false;
}

void CvProperties::AssignTree(const std::shared_ptr<CmDecisionItem>& d) {
  d->setOptsAndActs(MTreeViewUtil::SaveOptionsAndActions(mtvwOptions.get()));
  // Without this refresh the next SaveOptsAndActs would take the lines just assigned for a foreign
  // change and skip its save.
  mstrShownLines = OptsAndActsToString(d->OptsAndActs());
}

void CvProperties::SaveOptsAndActs() {
  if (!mblnOptsActsChanged) return;
  Trap("CvProperties.SaveOptsAndActs", [&] {
    std::shared_ptr<CmDecisionItem> d = SelectedDecision();
    // Lines replaced meanwhile (an undo step) stay.
    if (d && OptsAndActsToString(d->OptsAndActs()) == mstrShownLines) AssignTree(d);
  });
  // Cleared also when the decision's lines differed from mstrShownLines and the tree was not
  // assigned, so the stale tree is not tried again.
  mblnOptsActsChanged = false;
}

std::string CvProperties::EditNode(bool oneLine, std::string& text, int32_t selStart, int32_t selLength) {
  // An empty result stands for a cancelled edit, a form already unloaded and a text left empty
  // alike. Callers treat all three as "change nothing".
  std::string result;
  Trap("CvProperties.EditNode", [&] {
    auto editor = std::make_shared<frmAdvancedEdit>();
    editor->Load();
    editor->setOneLineMode(oneLine);
    editor->mtxtEdit().setText(text);
    // selStart counts from 1 and the text box from 0, so 1 selects from the first character. 0
    // asks for no selection.
    if (selStart > 0) {
      editor->mtxtEdit().setSelStart(selStart - 1);
      editor->mtxtEdit().setSelLength(selLength);
    }
    IMainWindow* main = ApplicationMainWindow();
    editor->Show(forms::vbModal, main ? &main->Window() : nullptr);
    // The modal Show returns once the form is dismissed. If it was unloaded by then, its text box
    // must not be read.
    if (editor->Loaded()) {
      if (!editor->Cancelled) result = editor->mtxtEdit().Text();
      editor->Unload();
    }
  });
  return result;
}

void CvProperties::ClearTreeView() {
  Trap("CvProperties.ClearTreeView", [&] {
    if (!mblnShown) return;
    mtvwOptions->Nodes().Clear();
    // The tree is left with one root node, because the lines hang below a root and the handlers
    // here treat roots as fixed.
    mtvwOptions->Nodes().Add(nullptr, std::nullopt, "", resources::LoadResString(21));
  });
}

void CvProperties::RenameNode(const std::shared_ptr<forms::Node>& node, const std::string& newText) {
  Trap("CvProperties.RenameNode", [&] {
    if (newText.empty() || !node) return;
    // The node changes first, since AssignTree reads the tree. With no decision selected only the
    // tree changes.
    node->setText(newText);
    if (std::shared_ptr<CmDecisionItem> d = SelectedDecision()) AssignTree(d);
  });
}

// Callers run this once the decision holds its new lines. The two steps are separate so that the
// thumbnail is refreshed on its own.
void CvProperties::Relink(const std::shared_ptr<CmDecisionItem>& d, const char* source) {
  Trap(source, [&] { GetLinks(d, true); });
  Trap(source, [&] {
    if (ICanvasView* canvas = ApplicationCanvas()) canvas->RefreshThumbNail();
  });
}

void CvProperties::EndTreeEdit(const char* source) {
  Trap(source, [&] { UpdateShownPagePreview(); });
  Trap(source, [&] { setOptsActsChanged(true); });
}

void CvProperties::mtvwOptions_KeyDown(int16_t& keyCode, int16_t) {
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  if (TakesNoLines(d)) return;
  if (keyCode == forms::vbKeyDelete || keyCode == forms::vbKeyBack) {
    std::shared_ptr<forms::Node> node = mtvwOptions->SelectedItem();
    // Nothing selected ends the handler without marking a change. A selected root is never
    // removed.
    if (!node) return;
    if (!IsRoot(*node)) {
      // The node leaves the tree and the tree is the decision's lines again,
      // so duplicate and nested lines are handled as they stand.
      Trap(kKeyDown, [&] { mtvwOptions->Nodes().Remove(node); });
      if (d) {
        Trap(kKeyDown, [&] { AssignTree(d); });
        Relink(d, kKeyDown);
      }
    }
  } else if (keyCode == forms::vbKeyInsert) {
    std::string empty;
    const std::string line = EditNode(true, empty, 0, 0);
    Trap(kKeyDown, [&] {
      std::shared_ptr<forms::Node> selected = mtvwOptions->SelectedItem();
      // 0 stands for "nothing selected". AddAction and AddOption receive it as it is, while
      // AddHelp receives an empty optional instead.
      const int32_t index = selected ? selected->Index() : 0;
      if (line.empty()) return;
      // The first character picks the kind of line: "!..." is added as an action, "?..." as help
      // and anything else as an option. The empty test above must come first, as line[0] would
      // hold no real character.
      if (line[0] == '!') MTreeViewUtil::AddAction(mtvwOptions.get(), line, index);
      else if (line[0] == '?')
        MTreeViewUtil::AddHelp(mtvwOptions.get(), line, index ? std::optional<int32_t>(index) : std::nullopt);
      else MTreeViewUtil::AddOption(mtvwOptions.get(), line, index);
      if (d) {
        AssignTree(d);
        Relink(d, kKeyDown);
      }
    });
  }
  EndTreeEdit(kKeyDown);
}

void CvProperties::mcmdAdd_Click() {
  // The button acts as the Insert key, so both ways share the same checks and the same write-back.
  // A local variable is needed because the handler takes the key by reference.
  int16_t key = forms::vbKeyInsert;
  if (!BuilderRunning()) mtvwOptions_KeyDown(key, 0);
}

void CvProperties::mcmdRemove_Click() {
  int16_t key = forms::vbKeyDelete;
  if (!BuilderRunning()) mtvwOptions_KeyDown(key, 0);
}

void CvProperties::mcmdApply_Click() {
  PassOver("the heading's save reports its own failures", [&] {
    if (IsBuilderRunning(true)) return;
    // Tab() counts from 0, so this is the second tab, the heading. On the others Apply does
    // nothing.
    if (mTab->Tab() + 1 == 2) SaveHeading();
  });
}

void CvProperties::mtvwOptions_AfterLabelEdit(int16_t& cancel, std::string& newText) {
  PassOver("the rename reports its own failures", [&] {
    // An empty label keeps the node's text.
    if (newText.empty()) cancel = 1;
    // Called for an empty label too, which RenameNode ignores by itself.
    RenameNode(mtvwOptions->SelectedItem(), newText);
  });
  PassOver("a decision gone meanwhile has no options to mark", [&] { setOptsActsChanged(true); });
}

void CvProperties::mtvwOptions_Collapse(forms::Node& node) {
  PassOver("a tree being emptied has no root to keep open", [&] {
    // Opens a root again as soon as it is collapsed, so the lines under it stay in view.
    if (IsRoot(node)) node.setExpanded(true);
  });
}

void CvProperties::mtvwOptions_MouseDown() {
  PassOver("without the control wizard there is no window to bring up", [] { IsBuilderRunning(true); });
}

void CvProperties::mtvwOptions_MouseUp(float x, float y) {
  msngMouseX = x;
  msngMouseY = y;
}

void CvProperties::mtvwOptions_DblClick() {
  std::shared_ptr<CmDecisionItem> d = SelectedDecision();
  std::shared_ptr<forms::Node> node;
  Trap(kDblClick, [&] { node = mtvwOptions->HitTest(msngMouseX, msngMouseY); });
  // The place clicked decides: a line opens the one-line editor on its text, empty space opens the
  // whole tree as text, and a root opens neither.
  if (node && !IsRoot(*node)) {
    std::string text = node->Text();
    // The options of a check box cannot be edited here.
    if (d && d->intControl() == ctlCheck && text.compare(0, 1, "^") == 0) return;
    // Starts with the whole text selected, from character 1. The length is counted in characters
    // and not bytes, which differ for text outside ASCII.
    const std::string result = EditNode(true, text, 1, int32_t(forms::CharCount(text)));
    if (!result.empty()) {
      RenameNode(node, result);
      if (d) Relink(d, kDblClick);
    }
  } else if (!node) {
    std::string text;
    Trap(kDblClick, [&] { text = MTreeViewUtil::TreeViewToAdvanced(mtvwOptions.get()); });
    const std::string result = EditNode(false, text, 0, 0);
    if (!result.empty()) {
      // The tree is rebuilt from the edited text before AssignTree, which reads the tree and not
      // the text.
      Trap(kDblClick, [&] { MTreeViewUtil::AdvancedToTreeView(result, mtvwOptions.get()); });
      if (d) {
        Trap(kDblClick, [&] { AssignTree(d); });
        Relink(d, kDblClick);
      }
    }
  }
  EndTreeEdit(kDblClick);
}

}  // namespace designer
