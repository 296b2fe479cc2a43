// The project tree: the open design as a root node named after the
// document over a fixed "Decision Tree" node and up to three folders (the
// Solution Set Selectors, the external ones and the pictures), each headed by
// its Add entry. The tree holds names only. Items are found by name within
// their folder without regard to case. Every operation traps and reports its
// own failures under "CvProject.<operation>" and goes on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"
#include "persist/IClassPersistable.h"
#include "project/ProjectServices.h"
#include "project/frmProject.h"

namespace forms {
class CommandBars;
}

namespace designer {

class CvProject : public automation::Dispatch, public keepsack::IClassPersistable, public IProject {
 public:
  // Loads the explorer window (docked into the bars' "barProject" when given)
  // and binds to its tree, emptied.
  explicit CvProject(forms::CommandBars* bars = nullptr);
  ~CvProject() override;
  CvProject(const CvProject&) = delete;
  CvProject& operator=(const CvProject&) = delete;

  // Docks the window into the bars' "barProject" (when not given at creation).
  void Dock(forms::CommandBars& bars) {
    bars_ = &bars;
    mfrmProject->Dock(&bars);
  }
  // What the tree's double clicks, keys and popups reach; nothing without.
  void setHost(IProjectHost* host) { host_ = host; }
  frmProject& Window() { return *mfrmProject; }
  forms::TreeView& Tree() { return *mtvwTreeView; }

  // The window and the band "barProject".
  void Show();
  void Hide();
  bool Visible();
  void Refresh();

  void NewProj(const std::string& name) override;
  void RenameFile(const std::string& name) override;
  void Clear() override;
  void AddPicture(const std::string& name, bool expand) override;
  void AddCriteriaList(const std::string& name, bool expand) override;
  void AddExternalCL(const std::string& name, bool expand) override;
  void RemoveNode(const std::string& name, ProjectFolder folder) override;
  bool PicExists(const std::string& name) override;
  bool CLExists(const std::string& name) override;
  bool ExternalCLExists(const std::string& name) override;
  int16_t PicturesCount() override;
  int16_t CriteriaListCount() override;
  int16_t ExternalCLCount() override;
  std::vector<std::string> Names(ProjectFolder folder) override;
  // Whether the folder shows its items (a folder that is not there does
  // not), and showing them in a folder that is there.
  bool FolderExpanded(ProjectFolder folder);
  void ExpandFolder(ProjectFolder folder);
  void ClearCriteriaLists() override;
  void ClearExternalCriteriaLists() override;
  void ClearPictures() override;
  std::string ActiveNode() override { return mstrActiveNode; }
  void setActiveNode(const std::string& text) override;
  std::shared_ptr<forms::Node> SelectedNode() override;
  std::shared_ptr<forms::Node> GetCriteriaListsNode() override;
  std::shared_ptr<forms::Node> GetExternalCLNode() override;
  std::shared_ptr<forms::Node> GetPicturesNode() override;

  // The stored tree (class 11): "ActiveNode", "Name", then each folder's
  // children, its Add entry first, as "Picture"/"CL"/"ExternalCL" and a
  // number, each list followed by its count.
  void WriteProperties(keepsack::CKeepsack& bag) override;
  void ReadProperties(keepsack::CKeepsack& bag) override;
  int32_t UCID() const override { return 11; }

  // The name given to the latest NewProj; the pointer of the last button
  // release over the tree (twips).
  const std::string& Name() const { return mstrName; }
  float MouseX() const { return msngMouseX; }
  float MouseY() const { return msngMouseY; }

  const automation::MemberTable& Members() const override;
  std::string ClassName() const override { return "CvProject"; }

 private:
  struct Folder;
  Folder& FolderOf(ProjectFolder which);
  std::shared_ptr<forms::Node> MakeFolder(Folder& folder);
  void AddItem(Folder& folder, const std::string& name, bool expand);
  void DropFolder(Folder& folder);
  void EmptyFolder(Folder& folder);
  bool NodeExists(Folder& folder, const std::string& name);
  int16_t GetCount(const Folder& folder) const;
  void ForgetNodes();
  void WriteList(keepsack::CKeepsack& bag, const Folder& folder, const std::string& entry, const std::string& count);

  // The tree's events.
  void OnDblClick();
  void OnKeyUp(int16_t keyCode);
  void OnMouseUp(int16_t button, float x, float y);
  void OnCollapse(forms::Node& node);

  std::shared_ptr<frmProject> mfrmProject;
  std::shared_ptr<forms::TreeView> mtvwTreeView;
  std::string mstrActiveNode;
  std::string mstrName;
  float msngMouseX = 0, msngMouseY = 0;
  std::shared_ptr<forms::Node> mnodDecisionTree;
  std::unique_ptr<Folder> criteria_, external_, pictures_;
  IProjectHost* host_ = nullptr;
  forms::CommandBars* bars_;
};

}  // namespace designer
