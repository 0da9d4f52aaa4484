#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts the packaged program
# headless from there: it must find its assets inside the package. The desktop entry and the
# AppStream metadata in the package must pass their validators where Debian ships them.
# Usage: package_test.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libcurl libopenal; do
  grep -q "$library" <<< "$depends" || { echo "the package does not depend on $library: $depends" >&2; exit 1; }
done

usr="$work/root/usr"
[ -x "$usr/bin/cubrix" ] || { echo "no program in the package" >&2; exit 1; }
if file "$usr/bin/cubrix" | grep -q "not stripped"; then echo "the packaged program is not stripped" >&2; exit 1; fi
[ ! -e "$usr/share/cubrix/icons_contact_sheet.png" ] || { echo "the developer sheet is in the package" >&2; exit 1; }
[ -s "$usr/share/cubrix/fonts/DejaVuSans.LICENSE" ] || { echo "the font's licence is missing" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
  [ -s "$usr/share/icons/hicolor/${size}x${size}/apps/org.cubrix.Quarrydale.png" ] || { echo "no ${size} px icon" >&2; exit 1; }
done
[ -s "$usr/share/man/man6/cubrix.6" ] || { echo "no man page" >&2; exit 1; }
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$usr/share/applications/org.cubrix.Quarrydale.desktop"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net --explain "$usr/share/metainfo/org.cubrix.Quarrydale.metainfo.xml"
fi

cd "$work"
if ! "$usr/bin/cubrix" --headless --frames 20 --data "$work/data" > "$work/run.log" 2>&1; then
  cat "$work/run.log"; echo "the packaged program did not run" >&2; exit 1
fi
grep -q "Assets from $usr/share/cubrix" "$work/run.log" || { cat "$work/run.log"; echo "assets not taken from the package" >&2; exit 1; }
if grep -q "error" "$work/run.log"; then cat "$work/run.log"; echo "the packaged program reported an error" >&2; exit 1; fi
[ "$("$usr/bin/cubrix" --version)" = "cubrix $(dpkg-deb -f "$deb" Version)" ] || { echo "package and program versions differ" >&2; exit 1; }
echo "packaged program ran from $usr"
