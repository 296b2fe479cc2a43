#include "shell/wiring/PaneWiring.h"

#include <functional>

#include "model/ToolSteps.h"

namespace designer::wiring {}  // namespace designer::wiring
