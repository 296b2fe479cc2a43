// The project tree as the other areas call it (CvProject), and what the
// tree needs of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace forms {
class Node;
}

namespace designer {

// The three folders of the tree. Item names are unique within a folder,
// without regard to case; a selector and a picture may share a name.
enum class ProjectFolder { CriteriaLists, ExternalCL, Pictures };

class IProject {
 public:
  virtual ~IProject() = default;
  // A new tree: the root (an empty name gives "DecisionTree1") over "Decision
  // Tree", no folders.
  virtual void NewProj(const std::string& name) = 0;
  // The root takes the name; builds the tree first when it has no node.
  virtual void RenameFile(const std::string& name) = 0;
  // Removes every node.
  virtual void Clear() = 0;
  // Adds an item to its folder, creating the folder (headed by its Add
  // entry) when missing; an item already there or the folder's Add-entry
  // text adds nothing. expand opens the folder.
  virtual void AddPicture(const std::string& name, bool expand) = 0;
  virtual void AddCriteriaList(const std::string& name, bool expand) = 0;
  virtual void AddExternalCL(const std::string& name, bool expand) = 0;
  // Removes the folder's item of that name (any case); a folder left with
  // only its Add entry goes too. A name the folder lacks is reported.
  virtual void RemoveNode(const std::string& name, ProjectFolder folder) = 0;
  // Whether the folder holds an item of the name, without regard to case.
  virtual bool PicExists(const std::string& name) = 0;
  virtual bool CLExists(const std::string& name) = 0;
  virtual bool ExternalCLExists(const std::string& name) = 0;
  // The numbers of items, Add entries not counted.
  virtual int16_t PicturesCount() = 0;
  virtual int16_t CriteriaListCount() = 0;
  virtual int16_t ExternalCLCount() = 0;
  // The items' texts in tree order, Add entries left out.
  virtual std::vector<std::string> Names(ProjectFolder folder) = 0;
  // Empties the selector or picture folder down to its Add entry; removes the
  // external folder.
  virtual void ClearCriteriaLists() = 0;
  virtual void ClearExternalCriteriaLists() = 0;
  virtual void ClearPictures() = 0;
  // The text of the node last clicked; setting it selects the first node of
  // that exact text, and changes nothing when none has it.
  virtual std::string ActiveNode() = 0;
  virtual void setActiveNode(const std::string& text) = 0;
  // The tree's selected node, or nullptr.
  virtual std::shared_ptr<forms::Node> SelectedNode() = 0;
  // The folder nodes, created (with their Add entry) when missing.
  virtual std::shared_ptr<forms::Node> GetCriteriaListsNode() = 0;
  virtual std::shared_ptr<forms::Node> GetExternalCLNode() = 0;
  virtual std::shared_ptr<forms::Node> GetPicturesNode() = 0;
};

// What the tree's events open and run.
class IProjectHost {
 public:
  virtual ~IProjectHost() = default;
  // CvDecisionTree.EditorLoaded; CcFile.LoadPlotboard.
  virtual bool CanvasLoaded() = 0;
  virtual void LoadPlotboard() = 0;
  // CcPictures.add with no file; CcPictures.Remove.
  virtual void ImportPictures() = 0;
  virtual void RemovePicture(const std::string& name) = 0;
  // CvPicturesManager.add.
  virtual void ViewPicture(const std::string& name) = 0;
  // CcCriteriaList.NewList (kind 18 internal, 24 external, 0 ask the user),
  // EditList, DeleteList.
  virtual void NewList(int16_t kind) = 0;
  virtual void EditList(const std::string& name) = 0;
  virtual void DeleteList(const std::string& name) = 0;
  // Opens the command bars' band as a popup menu at the pointer.
  virtual void ShowPopup(const std::string& band) = 0;
  // MCommonUtil.IsBuilderRunning(True): brings a running control wizard forward.
  virtual void BringBuilderForward() = 0;
};

}  // namespace designer
