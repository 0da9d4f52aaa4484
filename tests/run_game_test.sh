#!/usr/bin/env bash
# make run's wrapper: the game gets a live content server on 127.0.0.1, the flags it was given
# after it, its exit status passes through, and the server is gone when the game has ended.
# Usage: run_game_test.sh <source folder>
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/game" <<'GAME'
#!/usr/bin/env bash
[ "$1" = "--content-server" ] || exit 10
printf '%s\n' "$@" > "$(dirname "$0")/args"
python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1] + "/Tarnwell/AndroidVersion").read().decode())' "$2" \
  > "$(dirname "$0")/version"
exit 7
GAME
chmod +x "$work/game"
status=0
"$source/scripts/run-game" "$work/game" --world "Two words" > "$work/out" 2>&1 || status=$?
[ "$status" = 7 ] || { cat "$work/out"; echo "the game's status was $status, not 7" >&2; exit 1; }
address=$(sed -n 2p "$work/args")
[[ "$address" == http://127.0.0.1:* ]] || { echo "no local server address: $address" >&2; exit 1; }
[ "$(sed -n 3,4p "$work/args")" = $'--world\nTwo words' ] || { cat "$work/args"; echo "flags not passed on" >&2; exit 1; }
[ -s "$work/version" ] || { echo "the server did not answer the version" >&2; exit 1; }
sleep 0.2
if python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' "$address/Tarnwell/AndroidVersion" 2> /dev/null; then
  echo "the server still runs after the game ended" >&2; exit 1
fi
echo "the game ran against $address"
