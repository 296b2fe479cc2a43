/*
 * Keeps a tree view and a small index per folder in step, and turns clicks and keys on the tree
 * into calls on a host. Names come in through AddItem, which makes a missing folder with
 * MakeFolder and records each new node under its upper-cased name. The node pointers held here are
 * shared with the tree, so clearing the tree has to go together with ForgetNodes. NewProj must
 * have built the root and the Decision Tree node before a folder can be made, since folders are
 * placed next to that node. Work is cut into small trapped steps, so one failure does not stop the
 * steps after it.
 */
#include "project/CvProject.h"

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "forms/CommandBars.h"
#include "forms/Forms.h"
#include "model/ErrorReporter.h"
#include "persist/CKeepsack.h"
#include "resources/StringTable.h"

namespace designer {

using automation::Variant;
using NodePtr = std::shared_ptr<forms::Node>;

namespace {

const char kSource[] = "CvProject.";
// String numbers of the fixed texts.
constexpr int32_t kDecisionTree = 13, kPictures = 15, kAddPicture = 16, kCriteriaLists = 17, kAddCriteriaList = 18,
                  kExternalCL = 23, kAddExternalCL = 24;
// The old Add entry of the selector list in stored trees.
const char kOldAddCriteriaList[] = "Add Criteria List";

std::string Res(int32_t id) { return resources::LoadResString(id); }
Variant Image(int32_t bitmap) { return Variant(frmProject::ImageKey(bitmap)); }

// Puts the class prefix before the operation, so Step("Show", ...) runs under "CvProject.Show".
// Each call is a trap of its own: code after it still runs when the body fails, so results set
// inside the body need a usable starting value.
template <class F>
void Step(const char* operation, F&& f) {
  Trap(std::string(kSource) + operation, std::forward<F>(f));
}

}  // namespace

// One folder: its node while it exists, its texts and pictures, and its
// items by upper-cased name.
struct CvProject::Folder {
  // text and addText are string numbers, icon and addIcon bitmap numbers. The items show addIcon
  // too, the same picture as the Add entry.
  int32_t text, addText, icon, addIcon;
  // Null means the folder is not in the tree; MakeFolder and DropFolder rely on this.
  NodePtr node;
  // The Add entry is not kept here, so a folder's node has one child more than this map has items.
  std::map<std::string, NodePtr> items;
};

CvProject::CvProject(forms::CommandBars* bars)
    : criteria_(new Folder{kCriteriaLists, kAddCriteriaList, 17, 18, nullptr, {}}),
      external_(new Folder{kExternalCL, kAddExternalCL, 17, 18, nullptr, {}}),
      pictures_(new Folder{kPictures, kAddPicture, 15, 16, nullptr, {}}),
      bars_(bars) {
  mfrmProject = std::make_shared<frmProject>(bars);
  mfrmProject->Load();
  mtvwTreeView = mfrmProject->TreeView1;
  mtvwTreeView->setImageList(mfrmProject->ImageList1);
  // Leaves an empty tree; NewProj or RenameFile has to build the root before items can be added.
  mtvwTreeView->Nodes().Clear();
  mtvwTreeView->setVisible(true);
  auto& t = *mtvwTreeView;
  t.NodeClick.connect([this](forms::Node& node) { mstrActiveNode = node.Text(); });
  // Losing the focus forgets the clicked text, and OnDblClick then ignores items until a node is
  // clicked again.
  t.LostFocus.connect([this] { mstrActiveNode.clear(); });
  // No node text is changed by typing in the tree.
  t.BeforeLabelEdit.connect([](int16_t& cancel) { cancel = -1; });
  t.KeyUp.connect([this](int16_t& keyCode, int16_t) { OnKeyUp(keyCode); });
  t.MouseDown.connect([this](int16_t, int16_t, float, float) {
    if (host_) host_->BringBuilderForward();
  });
  t.MouseUp.connect([this](int16_t button, int16_t, float x, float y) { OnMouseUp(button, x, y); });
  t.DblClick.connect([this] { OnDblClick(); });
  t.Collapse.connect([this](forms::Node& node) { OnCollapse(node); });
}

// Drops the node pointers first, then empties the tree, and unloads the window last. The two last
// steps may meet a window that is already unloaded, so their failures are passed over.
CvProject::~CvProject() {
  ForgetNodes();
  PassOver("a tree unloaded with its window holds no nodes", [&] { mtvwTreeView->Nodes().Clear(); });
  auto window = mfrmProject;
  mtvwTreeView.reset();
  PassOver("a window unloaded already needs no unloading", [&] { window->Unload(); });
}

void CvProject::ForgetNodes() {
  // Only lets go of the pointers; the nodes themselves stay in the tree until the caller clears
  // it.
  mnodDecisionTree.reset();
  for (Folder* f : {criteria_.get(), external_.get(), pictures_.get()}) {
    f->node.reset();
    f->items.clear();
  }
}

CvProject::Folder& CvProject::FolderOf(ProjectFolder which) {
  switch (which) {
    case ProjectFolder::CriteriaLists: return *criteria_;
    case ProjectFolder::ExternalCL: return *external_;
    case ProjectFolder::Pictures: break;
  }
  // Pictures leaves the switch and ends here, so the function has a folder to return for each
  // value.
  return *pictures_;
}

void CvProject::Show() {
  // The window and the band are separate steps, so the band is still shown when showing the window
  // fails.
  Step("Show", [&] { mfrmProject->Show(); });
  Step("Show", [&] {
    if (bars_) bars_->Bands("barProject").setVisible(true);
  });
}

void CvProject::Hide() {
  Step("Hide", [&] { mfrmProject->Hide(); });
  Step("Hide", [&] {
    if (bars_) bars_->Bands("barProject").setVisible(false);
  });
}

bool CvProject::Visible() {
  bool visible = false;
  PassOver("a window never made is not visible", [&] { visible = mfrmProject->Visible(); });
  return visible;
}

void CvProject::Refresh() {
  PassOver("a window never made has nothing to repaint", [&] { mfrmProject->Refresh(); });
}

// ---- building ----

void CvProject::NewProj(const std::string& name) {
  mstrName = name.empty() ? "DecisionTree1" : name;
  Step("NewProj", [&] { mtvwTreeView->Nodes().Clear(); });
  // Without this MakeFolder would find the old folder nodes and hang new items under nodes that
  // the cleared tree no longer holds.
  ForgetNodes();
  NodePtr root;
  Step("NewProj", [&] { root = mtvwTreeView->Nodes().Add(nullptr, std::nullopt, "", mstrName, Image(1)); });
  // If the root could not be added, mnodDecisionTree stays null and later additions are reported
  // by MakeFolder.
  if (!root) return;
  Step("NewProj",
       [&] { mnodDecisionTree = mtvwTreeView->Nodes().Add(root, forms::tvwChild, "", Res(kDecisionTree), Image(13)); });
  Step("NewProj", [&] { root->setExpanded(true); });
}

void CvProject::RenameFile(const std::string& name) {
  if (mtvwTreeView->Nodes().Count() == 0) NewProj(name);
  Step("RenameFile", [&] {
    const auto& top = mtvwTreeView->TopNodes();
    // Reached when NewProj could not add a root either.
    if (top.empty()) automation::Raise(automation::errObjectNotSet);
    top.front()->setText(name);
  });
  // An existing name is kept: after NewProj("A"), RenameFile("B") shows "B" at the root while
  // Name() still gives "A". Only an empty name, as a stored one may be, is filled in.
  if (mstrName.empty()) mstrName = name;
}

// Name and active text survive. Until NewProj or RenameFile builds a root again, adding an item
// ends in a reported error.
void CvProject::Clear() {
  PassOver("a tree unloaded with its window holds no nodes", [&] { mtvwTreeView->Nodes().Clear(); });
  ForgetNodes();
}

// Returns the existing node or makes the folder, so callers may call it freely. It raises when
// there is no Decision Tree node, hence the callers wrap it in a Step.
NodePtr CvProject::MakeFolder(Folder& folder) {
  if (folder.node) return folder.node;
  if (!mnodDecisionTree) automation::Raise(automation::errObjectNotSet);
  // Pictures go behind the selector folder if there is one; other folders go directly behind
  // Decision Tree. Made in the order selectors, pictures, external, they stand as external,
  // selectors, pictures.
  NodePtr after = &folder == pictures_.get() && criteria_->node ? criteria_->node : mnodDecisionTree;
  auto& nodes = mtvwTreeView->Nodes();
  NodePtr made = nodes.Add(after, forms::tvwNext, "", Res(folder.text), Image(folder.icon));
  folder.node = made;
  folder.items.clear();
  // The Add entry must be the first child: the events know it by its missing previous sibling, and
  // Names and GetCount leave out one child for it.
  nodes.Add(made, forms::tvwChild, "", Res(folder.addText), Image(folder.addIcon));
  return made;
}

void CvProject::AddItem(Folder& folder, const std::string& name, bool expand) {
  // Stored lists contain the Add entry, so reading one back passes its text through here. The test
  // comes before MakeFolder, so a stored folder with nothing but its Add entry is not made again.
  if (name == Res(folder.addText)) return;
  MakeFolder(folder);
  // "Logo" and "LOGO" share the key "LOGO"; the second adds nothing and the node keeps the first
  // spelling.
  const std::string key = automation::UCase(name);
  if (!folder.items.count(key))
    folder.items[key] = mtvwTreeView->Nodes().Add(folder.node, forms::tvwChild, "", name, Image(folder.addIcon));
  if (expand) folder.node->setExpanded(true);
}

void CvProject::AddPicture(const std::string& name, bool expand) {
  Step("AddPicture", [&] { AddItem(*pictures_, name, expand); });
}
void CvProject::AddCriteriaList(const std::string& name, bool expand) {
  Step("AddCriteriaList", [&] { AddItem(*criteria_, name, expand); });
}
void CvProject::AddExternalCL(const std::string& name, bool expand) {
  Step("AddExternalCL", [&] { AddItem(*external_, name, expand); });
}

// Clears the record before touching the tree, so it names no folder even if the removal fails. A
// node that belongs to no tree is not removed again.
void CvProject::DropFolder(Folder& folder) {
  NodePtr node = std::move(folder.node);
  folder.node.reset();
  folder.items.clear();
  if (node && node->Tree()) mtvwTreeView->Nodes().Remove(node);
}

void CvProject::RemoveNode(const std::string& name, ProjectFolder which) {
  Step("RemoveNode", [&] {
    Folder& folder = FolderOf(which);
    // A folder that is not there gives the same end iterator as an unknown name, so both raise the
    // same error below.
    auto it = folder.node ? folder.items.find(automation::UCase(name)) : folder.items.end();
    if (it == folder.items.end()) automation::Raise(automation::errCtlElementNotFound);
    // Holds the node itself, because erasing the entry invalidates the iterator.
    NodePtr node = it->second;
    folder.items.erase(it);
    mtvwTreeView->Nodes().Remove(node);
    // One child left is the Add entry alone, so the whole folder goes. EmptyFolder, by contrast,
    // keeps the folder.
    if (folder.node->Children() == 1) DropFolder(folder);
  });
}

void CvProject::EmptyFolder(Folder& folder) {
  if (!folder.node) return;
  // The removal loop takes out the Add entry with the items, each time asking for the first child
  // that is left.
  folder.items.clear();
  auto& nodes = mtvwTreeView->Nodes();
  while (folder.node->Children() > 0) nodes.Remove(folder.node->Child());
  // Puts the Add entry back as first child; without it GetCount would give 0 - 1 = -1.
  nodes.Add(folder.node, forms::tvwChild, "", Res(folder.addText), Image(folder.addIcon));
}

void CvProject::ClearCriteriaLists() {
  Step("ClearCriteriaLists", [&] { EmptyFolder(*criteria_); });
}
void CvProject::ClearExternalCriteriaLists() {
  Step("ClearExternalCriteriaLists", [&] { DropFolder(*external_); });
}
void CvProject::ClearPictures() {
  Step("ClearPictures", [&] { EmptyFolder(*pictures_); });
}

NodePtr CvProject::GetCriteriaListsNode() {
  // Stays null, and is returned so, when the folder cannot be made, for instance before NewProj.
  // The two getters below work the same way.
  NodePtr node;
  Step("GetCriteriaListsNode", [&] { node = MakeFolder(*criteria_); });
  return node;
}
NodePtr CvProject::GetExternalCLNode() {
  NodePtr node;
  Step("GetExternalCLNode", [&] { node = MakeFolder(*external_); });
  return node;
}
NodePtr CvProject::GetPicturesNode() {
  NodePtr node;
  Step("GetPicturesNode", [&] { node = MakeFolder(*pictures_); });
  return node;
}

// ---- questions ----

bool CvProject::NodeExists(Folder& folder, const std::string& name) {
  // The index is asked, not the tree, so the Add entry's text is not found as an item.
  return folder.node && !name.empty() && folder.items.count(automation::UCase(name)) > 0;
}
bool CvProject::PicExists(const std::string& name) { return NodeExists(*pictures_, name); }
bool CvProject::CLExists(const std::string& name) { return NodeExists(*criteria_, name); }
bool CvProject::ExternalCLExists(const std::string& name) { return NodeExists(*external_, name); }

int16_t CvProject::GetCount(const Folder& folder) const {
  if (mtvwTreeView->Nodes().Count() == 0 || !folder.node) return 0;
  // Takes off the Add entry: four children are three items.
  return int16_t(folder.node->Children() - 1);
}
int16_t CvProject::PicturesCount() { return GetCount(*pictures_); }
int16_t CvProject::CriteriaListCount() { return GetCount(*criteria_); }
int16_t CvProject::ExternalCLCount() { return GetCount(*external_); }

std::vector<std::string> CvProject::Names(ProjectFolder which) {
  std::vector<std::string> names;
  const Folder& folder = FolderOf(which);
  if (!folder.node) return names;
  const auto& children = folder.node->ChildNodes();
  // Starts at 1 to skip the Add entry at index 0.
  for (size_t i = 1; i < children.size(); ++i) names.push_back(children[i]->Text());
  return names;
}

bool CvProject::FolderExpanded(ProjectFolder which) {
  const Folder& folder = FolderOf(which);
  return folder.node && folder.node->Expanded();
}

void CvProject::ExpandFolder(ProjectFolder which) {
  Folder& folder = FolderOf(which);
  if (folder.node) Step("ExpandFolder", [&] { folder.node->setExpanded(true); });
}

void CvProject::setActiveNode(const std::string& text) {
  Step("ActiveNode(Let)", [&] {
    for (const NodePtr& node : mtvwTreeView->Nodes().All())
      if (node->Text() == text) {
        mtvwTreeView->setSelectedItem(node);
        // Set after the selection, so a selection that fails leaves the old text in place.
        mstrActiveNode = text;
        return;
      }
  });
}

NodePtr CvProject::SelectedNode() { return mtvwTreeView->SelectedItem(); }

// ---- stored form ----

void CvProject::WriteList(keepsack::CKeepsack& bag, const Folder& folder, const std::string& entry,
                          const std::string& count) {
  // Counts from 1 and includes the Add entry: a folder with two pictures writes Picture1 (the Add
  // entry), Picture2, Picture3 and a count of 3. A folder that is not there writes just the count
  // 0.
  int16_t n = 0;
  if (folder.node)
    for (NodePtr child = folder.node->Child(); child; child = child->Next()) {
      ++n;
      const std::string text = child->Text();
      // A step per entry, so one that cannot be written costs only itself; the numbering goes on
      // and the reader passes over the gap.
      Step("IClassPersistable_WriteProperties", [&] { bag.WriteProperty(entry + std::to_string(n), Variant(text)); });
    }
  Step("IClassPersistable_WriteProperties", [&] { bag.WriteProperty(count, Variant(n)); });
}

void CvProject::WriteProperties(keepsack::CKeepsack& bag) {
  Step("IClassPersistable_WriteProperties", [&] { bag.WriteProperty("ActiveNode", Variant(mstrActiveNode)); });
  Step("IClassPersistable_WriteProperties", [&] { bag.WriteProperty("Name", Variant(mstrName)); });
  WriteList(bag, *pictures_, "Picture", "PictureCount");
  WriteList(bag, *criteria_, "CL", "CLCount");
  WriteList(bag, *external_, "ExternalCL", "ExternalCLCount");
}

// Adds to the tree as it stands and builds no root, so NewProj must have run before. "Name" fills
// the field only, not the root's text.
void CvProject::ReadProperties(keepsack::CKeepsack& bag) {
  const std::string source = std::string(kSource) + "IClassPersistable_ReadProperties";
  // A missing entry (17) is passed over; the field keeps its state.
  auto read = [&](const std::string& key, auto&& take) {
    try {
      take(bag.ReadProperty(key));
    } catch (const automation::Error& e) {
      // errCantPerform is the number of a missing entry; other errors are reported, and reading
      // goes on with the next key.
      if (e.Number() != automation::errCantPerform) ReportError(e, source);
    } catch (const std::exception& e) {
      ReportError(automation::Error(51, "", e.what()), source);
    }
  };
  read("Name", [&](const Variant& v) { mstrName = automation::CStr(v); });
  read("ActiveNode", [&](const Variant& v) { mstrActiveNode = automation::CStr(v); });
  auto list = [&](const std::string& entry, const std::string& count, auto&& add) {
    int32_t n = 0;
    // A missing count reads as 0 through the default, and an unreadable one leaves n at 0, so in
    // both cases no entry is read.
    Trap(source, [&] { n = automation::CInt(bag.ReadProperty(count, Variant(int16_t(0)))); });
    for (int32_t i = 1; i <= n; ++i)
      read(entry + std::to_string(i), [&](const Variant& v) { add(automation::CStr(v)); });
  };
  // Pictures come first, so their folder lands right behind Decision Tree; the selectors and then
  // the external ones are inserted before it. With all three the order is external, selectors,
  // pictures.
  list("Picture", "PictureCount", [&](const std::string& text) { AddPicture(text, false); });
  list("CL", "CLCount", [&](const std::string& text) {
    // AddItem skips only the present Add text, so without this test the old one would show up as a
    // selector.
    if (text != kOldAddCriteriaList) AddCriteriaList(text, false);
  });
  list("ExternalCL", "ExternalCLCount", [&](const std::string& text) { AddExternalCL(text, false); });
}

// ---- events ----

void CvProject::OnCollapse(forms::Node& node) {
  PassOver("a node removed meanwhile needs no expanding", [&] {
    // The root, which has no parent, and the Decision Tree node are opened again at once. The
    // folders hang under the root, so closing it would hide them all; the folders themselves may
    // be closed.
    if (!node.Parent() || mnodDecisionTree.get() == &node) node.setExpanded(true);
  });
}

void CvProject::OnMouseUp(int16_t button, float x, float y) {
  // Kept for every button, before the test below, because the double click brings no position and
  // OnDblClick uses this one.
  msngMouseX = x;
  msngMouseY = y;
  if (button != forms::vbRightButton) return;
  Step("mtvwTreeView_MouseUp", [&] {
    NodePtr node = mtvwTreeView->HitTest(x, y);
    // Only a childless node with an earlier sibling and a parent goes on, which rules out the
    // root, the folders and the Add entries.
    if (!node || node->Children() > 0 || !node->Previous() || !node->Parent()) return;
    // The parent is not null here, so a folder that is not there, whose node is null, cannot match
    // it. Items of the external folder match neither test and open no popup.
    NodePtr parent = node->Parent();
    if (!host_) return;
    // The popup's tools act on the tree's selected node: the one clicked.
    if (parent == pictures_->node || parent == criteria_->node) mtvwTreeView->setSelectedItem(node);
    if (parent == pictures_->node) host_->ShowPopup("mnuProjPicPopup");
    else if (parent == criteria_->node) host_->ShowPopup("mnuProjCLPopup");
  });
}

void CvProject::OnDblClick() {
  Step("mtvwTreeView_DblClick", [&] {
    // The position is that of the last button release, stored by OnMouseUp.
    NodePtr node = mtvwTreeView->HitTest(msngMouseX, msngMouseY);
    if (!node || !host_) return;
    if (node == mnodDecisionTree) {
      // A canvas that is already loaded is left as it is.
      if (!host_->CanvasLoaded()) host_->LoadPlotboard();
      return;
    }
    if (node == pictures_->node || node == criteria_->node || node == external_->node) return;
    NodePtr parent = node->Parent();
    // The node under the pointer must carry the text last clicked. After the tree loses the focus
    // that text is empty, so a named item does nothing here.
    if (node->Text() != mstrActiveNode || !parent) return;
    // The first child of a folder is its Add entry.
    const bool add = !node->Previous();
    if (parent == pictures_->node) {
      if (add) host_->ImportPictures();
      else host_->ViewPicture(node->Text());
    } else if (parent == criteria_->node || parent == external_->node) {
      // The Add texts' string numbers serve as the kind: 18 for the selector folder, 24 for the
      // external one.
      if (add) host_->NewList(parent == criteria_->node ? int16_t(kAddCriteriaList) : int16_t(kAddExternalCL));
      else host_->EditList(node->Text());
    }
  });
}

void CvProject::OnKeyUp(int16_t keyCode) {
  if (keyCode != forms::vbKeyDelete && keyCode != forms::vbKeyInsert) return;
  // Keys act on the selected node, whatever the pointer is over.
  NodePtr node = mtvwTreeView->SelectedItem();
  if (!node || !host_) return;
  NodePtr parent = node->Parent();
  // The Add entry is each folder's first child.
  if (!parent || !node->Previous()) return;
  const bool del = keyCode == forms::vbKeyDelete;
  if (parent == pictures_->node) {
    // The host gets the name alone; nothing is taken out of the tree here.
    if (del) host_->RemovePicture(node->Text());
    else host_->ImportPictures();
  } else if (parent == criteria_->node || parent == external_->node) {
    if (del) host_->DeleteList(node->Text());
    else host_->NewList(0);
  }
}

// ---- late binding ----

const automation::MemberTable& CvProject::Members() const {
  using T = CvProject;
  using automation::Arg;
  using automation::Args;
  using automation::CBool;
  using automation::CStr;
  // Built on the first call and shared by all objects, which is why each handler gets its object
  // as s and captures nothing.
  static const automation::MemberTable table =
      automation::MemberBuilder<T>()
          .method("Show", 1,
                  [](T& s, Args&) {
                    s.Show();
                    return Variant();
                  })
          .method("Hide", 2,
                  [](T& s, Args&) {
                    s.Hide();
                    return Variant();
                  })
          .method("AddPicture", 3,
                  [](T& s, Args& a) {
                    s.AddPicture(CStr(Arg(a, 0)), CBool(Arg(a, 1)));
                    return Variant();
                  })
          .method("AddCriteriaList", 4,
                  [](T& s, Args& a) {
                    s.AddCriteriaList(CStr(Arg(a, 0)), CBool(Arg(a, 1)));
                    return Variant();
                  })
          .method("AddExternalCL", 5,
                  [](T& s, Args& a) {
                    s.AddExternalCL(CStr(Arg(a, 0)), CBool(Arg(a, 1)));
                    return Variant();
                  })
          .method("Refresh", 6,
                  [](T& s, Args&) {
                    s.Refresh();
                    return Variant();
                  })
          .method("Clear", 7,
                  [](T& s, Args&) {
                    s.Clear();
                    return Variant();
                  })
          .method("NewProj", 8,
                  [](T& s, Args& a) {
                    s.NewProj(CStr(Arg(a, 0)));
                    return Variant();
                  })
          .method("RenameFile", 9,
                  [](T& s, Args& a) {
                    s.RenameFile(CStr(Arg(a, 0)));
                    return Variant();
                  })
          .method("PicExists", 10, [](T& s, Args& a) { return Variant(s.PicExists(CStr(Arg(a, 0)))); })
          .method("CLExists", 11, [](T& s, Args& a) { return Variant(s.CLExists(CStr(Arg(a, 0)))); })
          .method("ExternalCLExists", 12, [](T& s, Args& a) { return Variant(s.ExternalCLExists(CStr(Arg(a, 0)))); })
          .get("PicturesCount", 13, [](T& s, Args&) { return Variant(s.PicturesCount()); })
          .get("CriteriaListCount", 14, [](T& s, Args&) { return Variant(s.CriteriaListCount()); })
          .get("ExternalCLCount", 15, [](T& s, Args&) { return Variant(s.ExternalCLCount()); })
          .get("ActiveNode", 16, [](T& s, Args&) { return Variant(s.ActiveNode()); })
          .let("ActiveNode", 16,
               [](T& s, Args& a) {
                 // The assigned value is the last argument.
                 s.setActiveNode(CStr(a.back()));
                 return Variant();
               })
          .get("Visible", 17, [](T& s, Args&) { return Variant(s.Visible()); })
          .build();
  return table;
}

}  // namespace designer
