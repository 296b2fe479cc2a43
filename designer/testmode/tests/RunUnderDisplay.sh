#!/bin/sh
# Runs the end-to-end test of test mode under a virtual display, so that the
# runtime's page window is really shown.
#   RunUnderDisplay.sh <test program>
unset QT_QPA_PLATFORM
exec "$(dirname "$0")/../../../scripts/with-display.sh" "$@"
