#!/usr/bin/env bash
# Builds Varnelo, installs it into its program folder (default ~/Varnelo) and starts it.
# Installing never overwrites a user's archives, settings or password store.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
folder=${1:-$HOME/Varnelo}
"$root/scripts/install-deps.sh"
# Only what is installed below: the tests and tools are left to ./test.sh.
"$root/scripts/build.sh" varnelo varnelo_sound guide
build=${VARNELO_BUILD_DIR:-$root/build}
mkdir -p "$folder"
install -m 755 "$build/src/app/varnelo" "$folder/varnelo"
install -m 644 "$build/src/app/varnelo_sound.so" "$folder/varnelo_sound.so"
# Files of a new installation, placed only when missing.
for f in "$root"/resources/install/* "$build"/resources/Guida.pdf; do
  [ -e "$f" ] || continue
  name=$(basename "$f")
  [ -e "$folder/$name" ] || cp "$f" "$folder/$name"
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  printf "No display found: start Varnelo on a desktop, or without one as: xvfb-run -s '-screen 0 1280x1024x24' %q\n" "$folder/varnelo"
  exit 1
fi
exec "$folder/varnelo"
