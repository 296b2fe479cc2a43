// Persister text read as the stored project tree into a fresh tree: it
// never fails the program, keeps the root and the Decision Tree node, and
// its counts match the folders' items; written again and read into another
// tree it gives the same names.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/Error.h"
#include "persist/CKeepsack.h"
#include "project/CvProject.h"

namespace {

class OneProject : public keepsack::IClassLookup {
 public:
  explicit OneProject(std::shared_ptr<designer::CvProject> p) : p_(std::move(p)) {}
  automation::ObjectPtr CreateClass(int32_t& id) override { return id == 11 ? p_ : nullptr; }

 private:
  std::shared_ptr<designer::CvProject> p_;
};

std::shared_ptr<designer::CvProject> Fresh() {
  auto p = std::make_shared<designer::CvProject>();
  p->NewProj("Plan");
  return p;
}

void Check(designer::CvProject& p) {
  using designer::ProjectFolder;
  if (p.Tree().TopNodes().size() != 1 || p.Tree().TopNodes()[0]->Children() < 1) std::abort();
  if (size_t(p.PicturesCount()) != p.Names(ProjectFolder::Pictures).size()) std::abort();
  if (size_t(p.CriteriaListCount()) != p.Names(ProjectFolder::CriteriaLists).size()) std::abort();
  if (size_t(p.ExternalCLCount()) != p.Names(ProjectFolder::ExternalCL).size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_STATE_HOME", "/tmp/pw_fuzz_state", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto tree = Fresh();
  try {
    keepsack::CKeepsack bag;
    bag.setClassLookup(std::make_shared<OneProject>(tree));
    bag.setContents(std::string(reinterpret_cast<const char*>(data), size));
    bag.Restore("Project");
  } catch (const automation::Error&) {
    // Text the persister refuses: the tree keeps what it had.
  }
  Check(*tree);
  keepsack::CKeepsack out;
  out.setClassLookup(std::make_shared<OneProject>(tree));
  out.Store(tree, "Project");
  auto again = Fresh();
  keepsack::CKeepsack in;
  in.setClassLookup(std::make_shared<OneProject>(again));
  in.setContents(out.Contents());
  in.Restore("Project");
  Check(*again);
  for (auto folder :
       {designer::ProjectFolder::Pictures, designer::ProjectFolder::CriteriaLists, designer::ProjectFolder::ExternalCL})
    if (again->Names(folder) != tree->Names(folder)) std::abort();
  return 0;
}
