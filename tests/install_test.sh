#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the tree elsewhere, hides the build's own asset
# folder and starts the installed program headless from another folder: it must find its assets
# beside itself. Then a missing asset folder must stop it with a clear error.
# Usage: install_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
assets="$build/share/cubrix"
hidden="$build/share/cubrix.hidden-by-install-test"
restore() {
  if [ -d "$hidden" ]; then mv "$hidden" "$assets"; fi
  rm -rf "$work"
}
trap restore EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
mv "$work/prefix" "$work/moved"
mv "$assets" "$hidden"

cd "$work"
if ! "$work/moved/bin/cubrix" --headless --frames 20 --data "$work/data" > "$work/run.log" 2>&1; then
  cat "$work/run.log"
  echo "the installed program did not run" >&2
  exit 1
fi
grep -q "Assets from $work/moved/share/cubrix" "$work/run.log" || { cat "$work/run.log"; echo "assets not taken from the installed tree" >&2; exit 1; }
if grep -q "error" "$work/run.log"; then cat "$work/run.log"; echo "the installed program reported an error" >&2; exit 1; fi

if "$work/moved/bin/cubrix" --headless --frames 1 --assets "$work/nowhere" > "$work/missing.log" 2>&1; then
  echo "the program ran without its assets" >&2
  exit 1
fi
grep -q "The game's assets are missing" "$work/missing.log" || { cat "$work/missing.log"; exit 1; }
echo "installed program ran from $work/moved"
