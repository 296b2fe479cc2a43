#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake g++ ninja-build ccache pkg-config clang libclang-rt-14-dev
  qt6-base-dev libxml2-dev libjpeg62-turbo-dev libhunspell-dev hunspell-en-us
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libboost-dev xauth xvfb python3-olefile
  x11-utils xdotool openbox wmctrl imagemagick poppler-utils
  libsecret-1-dev libsodium-dev gnome-keyring dbus adwaita-icon-theme)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q || true
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
