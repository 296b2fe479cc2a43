#include "richlabel/Glowtag.h"

#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "richlabel/UGlowtag.h"

namespace glowtag {

void RegisterClasses() {
  automation::RegisterClass(std::string(kLibraryName) + ".UGlowtag", [] { return std::make_shared<UGlowtag>(); });
}

}  // namespace glowtag
