#!/usr/bin/env bash
# Protects a password through a real keyring daemon and gets it back in a
# second process; without a bus the same probe must refuse. Exit 77 skips.
set -u
probe=$1
command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null ||
  { echo "skipped: dbus-run-session or gnome-keyring-daemon missing"; exit 77; }

# No session bus: nothing can be protected, so nothing is stored in the clear.
if [ "$(env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=/nonexistent "$probe" available)" != 0 ]; then
  echo "FAILED: available without a session bus"; exit 1
fi
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=/nonexistent "$probe" protect secret >/dev/null &&
  { echo "FAILED: protected without a session bus"; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home XDG_DATA_HOME=$home/share XDG_RUNTIME_DIR=$home dbus-run-session -- bash -c '
  probe=$1
  echo -n "a test password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 ||
    { echo "skipped: the keyring daemon did not start"; exit 77; }
  sleep 0.5
  [ "$("$probe" available)" = 1 ] || { echo "skipped: the keyring daemon takes no secrets"; exit 77; }
  sealed=$("$probe" protect "hunter2 with blanks") || { echo "FAILED: protect"; exit 1; }
  printf %s "$sealed" | base64 -d | grep -aq hunter2 && { echo "FAILED: the password shows in the clear"; exit 1; }
  back=$("$probe" unprotect "$sealed") || { echo "FAILED: unprotect in a second process"; exit 1; }
  [ "$back" = "hunter2 with blanks" ] || { echo "FAILED: got \"$back\""; exit 1; }
  again=$("$probe" protect "hunter2 with blanks")
  [ "$again" != "$sealed" ] || { echo "FAILED: two seals of one text are alike"; exit 1; }
  grep -rq "hunter2" "$HOME" && { echo "FAILED: the password lies in the keyring folder"; exit 1; }
  echo "the password comes back from the real keyring in a second process and is never in the clear"
' _ "$probe" 2>&1 | grep -v "Failed to set fd limit"
exit "${PIPESTATUS[0]}"
