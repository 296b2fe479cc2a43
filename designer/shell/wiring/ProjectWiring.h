// The project explorer as the program holds it and as the pick-from-list
// dialog reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decisiondialogs/frmList.h"
#include "document/FileServices.h"
#include "model/ErrorReporter.h"
#include "project/CvProject.h"
#include "resources/StringTable.h"
#include "shell/ViewServices.h"
#include "shell/wiring/WiringAccess.h"

namespace designer::wiring {

// The project explorer as the file commands fill it.
class ProjectTreeParts : public IProjectTree {
 public:
  explicit ProjectTreeParts(CvProject& project) : project_(project) {}
  void RenameFile(const std::string& name) override { project_.RenameFile(name); }
  void AddCriteriaList(const std::string& name, bool expand) override { project_.AddCriteriaList(name, expand); }
  void AddPicture(const std::string& name, bool expand) override { project_.AddPicture(name, expand); }

 private:
  CvProject& project_;
};

// The project explorer as the view root stores it (class 11), with its part
// for the file commands.
class ProgramProject : public CvProject, public IProjectView {
 public:
  using CvProject::CvProject;
  ProjectTreeParts tree{*this};
  // Both forms of each count give the same number.
  using CvProject::CriteriaListCount;
  using CvProject::PicturesCount;
  void Clear() override { CvProject::Clear(); }
  int32_t CriteriaListCount() const override { return Self().CvProject::CriteriaListCount(); }
  int32_t PicturesCount() const override { return Self().CvProject::PicturesCount(); }

 private:
  CvProject& Self() const { return const_cast<ProgramProject&>(*this); }
};

inline ProgramProject* ProjectOrNone() {
  CView* view = ViewOrNone();
  ProgramProject* project = nullptr;
  if (view)
    PassOver("a view without a project explorer gives none",
             [&] { project = dynamic_cast<ProgramProject*>(&view->Project()); });
  return project;
}

// The project tree as the pick-from-list dialog reads it.
class ListExplorer : public IProjectExplorer {
 public:
  explicit ListExplorer(CvProject& p) : p_(p) {}
  int32_t CriteriaListCount() override { return p_.CriteriaListCount(); }
  int32_t ExternalCLCount() override { return p_.ExternalCLCount(); }
  int32_t PicturesCount() override { return p_.PicturesCount(); }
  std::shared_ptr<forms::Node> GetCriteriaListsNode() override { return p_.GetCriteriaListsNode(); }
  std::shared_ptr<forms::Node> GetExternalCLNode() override { return p_.GetExternalCLNode(); }
  std::shared_ptr<forms::Node> GetPicturesNode() override { return p_.GetPicturesNode(); }
  std::shared_ptr<forms::Node> SelectedNode() override { return p_.SelectedNode(); }
  std::string ActiveNode() override { return p_.ActiveNode(); }

 private:
  CvProject& p_;
};

// The pick-from-list dialog over the project tree's items that fill() lists,
// with the tree's selected item of the folder captioned folder chosen first;
// the names picked, or nothing when cancelled or no project is open.
template <class Fill>
std::optional<std::vector<std::string>> PickFromProject(const std::string& caption, const std::string& folder,
                                                        Fill fill) {
  ProgramProject* project = ProjectOrNone();
  if (!project) return std::nullopt;
  ListExplorer explorer(*project);
  auto list = std::make_shared<frmList>(&explorer);
  list->Load();
  fill(*list);
  if (auto node = project->SelectedNode(); node && node->Parent() && node->Parent()->Text() == folder)
    list->SelectItem(node->Text());
  // Nothing picked at open: the first entry is, so that OK acts on what the
  // list shows chosen rather than on nothing.
  if (list->Selected()->Count() == 0 && list->List1->ListCount() > 0) list->List1->setSelected(0, true);
  list->setCaption(caption);
  list->cmdOK->setCaption(caption);
  list->Show(forms::vbModal, &wiring::View().MainWindow());
  std::optional<std::vector<std::string>> chosen;
  if (!list->Cancelled) {
    chosen.emplace();
    auto picked = list->Selected();
    for (int32_t i = 1; i <= picked->Count(); ++i)
      chosen->push_back(automation::CStr(picked->Item(automation::Variant(i))));
  }
  if (list->Loaded()) list->Unload();
  return chosen;
}

}  // namespace designer::wiring
