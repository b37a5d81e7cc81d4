#!/usr/bin/env bash
# The one list of Debian packages the program, its tests and its tools need.
# Installs only what is missing, so a ready machine pays nothing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build
  qt6-base-dev qt6-charts-dev qt6-multimedia-dev qt6-pdf-dev qt6-svg-dev qt6-translations-l10n
  libgl-dev gstreamer1.0-plugins-good fonts-liberation2 fonts-dejavu-core
  poppler-utils qpdf xvfb xauth xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
