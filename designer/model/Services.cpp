#include "model/Services.h"

namespace designer {

namespace {
IApplication* gApplication = nullptr;
}

IApplication* Application() { return gApplication; }
void SetApplication(IApplication* application) { gApplication = application; }

}  // namespace designer
