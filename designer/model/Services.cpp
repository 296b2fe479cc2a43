#include "model/Services.h"

namespace designer {

namespace {
IApplication* gApplication = nullptr;
}

IApplication* Application() { return gApplication; }
void SetApplication(IApplication* application) { gApplication = application; }

IView* ApplicationView() { return gApplication ? gApplication->View() : nullptr; }
CmDecisionManager* ApplicationDecisions() { return gApplication ? gApplication->Decisions() : nullptr; }

}  // namespace designer
