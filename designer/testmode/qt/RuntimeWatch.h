// The Qt event loop's side of a test runtime: a socket notifier on its
// connection serves the listener calls as they come.
#pragma once

#include "testmode/ClientRuntime.h"

namespace designer {

// A RuntimeWatch on a QSocketNotifier.
RuntimeWatch QtRuntimeWatch();

}  // namespace designer
