/*
 * Builds the controller's parts from optional makers, releases them in a set order, and starts the
 * design with a New that runs under the file part's silent flag.
 */
#include "shell/CController.h"

#include "automation/Error.h"

namespace designer {

namespace {
template <class T>
std::shared_ptr<T> Make(const std::function<std::shared_ptr<T>()>& maker) {
  // A missing maker gives an empty part, so users of a part must test it first.
  return maker ? maker() : nullptr;
}

// Clears the silent flag however New ends.
class SilentNew {
 public:
  explicit SilentNew(IControllerFile& file) : file_(file) { file_.setSilent(true); }
  ~SilentNew() { file_.setSilent(false); }
  SilentNew(const SilentNew&) = delete;
  SilentNew& operator=(const SilentNew&) = delete;

 private:
  IControllerFile& file_;
};
}  // namespace

CController::CController(const ControllerMakers& makers)
    : File_(Make(makers.File)),
      Edit_(Make(makers.Edit)),
      DecisionTree_(Make(makers.DecisionTree)),
      CriteriaList_(Make(makers.CriteriaList)),
      Pictures_(Make(makers.Pictures)),
      ActionBuilder_(Make(makers.ActionBuilder)),
      DecisionBuilder_(Make(makers.DecisionBuilder)),
      GettingStarted_(Make(makers.GettingStarted)) {}

CController::~CController() {
  // Spelled out so that the order of release does not depend on how the members are declared.
  File_.reset();
  Edit_.reset();
  DecisionTree_.reset();
  CriteriaList_.reset();
  Pictures_.reset();
  ActionBuilder_.reset();
  DecisionBuilder_.reset();
  GettingStarted_.reset();
}

void CController::Init() {
  if (!File_) automation::Raise(automation::errObjectRequired);
  // Lives until Init returns, so the flag is cleared even when FileNew raises.
  SilentNew silent(*File_);
  File_->FileNew();
}

}  // namespace designer
