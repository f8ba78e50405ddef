#!/usr/bin/env bash
# Plays the game in a real window under Xvfb: a mouse drag moves the
# character by the amount it asks for, a screenshot shows the path, the
# character and its balloons, and hiding and showing the window pause and
# resume the game.
#   window_test.sh SKYLING_BINARY PIXEL_CHECKER
set -euo pipefail
skyling="$1"
checker="$2"
work="$(mktemp -d)"
trap 'kill "${game:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }

# The script keeps the game alive while xdotool plays, then dumps the state.
cat > "$work/script.txt" <<'SCRIPT'
wait 4
dump DUMP1
wait 1.5
SCRIPT
sed -i "s#DUMP1#$work/after-drag.json#" "$work/script.txt"

"$skyling" --scene Level1Scene --play --seed 1 --data-dir "$work/data" --script "$work/script.txt" \
  --dump-state "$work/end.json" >"$work/out.txt" 2>&1 &
game=$!

win=""
for _ in $(seq 1 100); do
  win="$(xdotool search --name '^Skyling$' 2>/dev/null | head -n 1 || true)"
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$win")"
# A drag of one seventh of the width asks for 14 / 7 = 2 units to the right.
y=$((HEIGHT / 2))
x0=$((WIDTH / 2))
dx=$((WIDTH / 7))
# A slow start (sanitizers, a loaded machine) must not eat the drag: wait
# until the level is playing.
for _ in $(seq 1 300); do
  grep -qs "Start Level!" "$work/data/skyling.log" && break
  sleep 0.1
done
grep -qs "Start Level!" "$work/data/skyling.log" || fail "the level never started"
sleep 0.3
xdotool mousemove --window "$win" "$x0" "$y" mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove --window "$win" $((x0 + dx * i / 10)) "$y"
  sleep 0.03
done
xdotool mouseup 1
expected="$(python3 -c "print($dx * 14.0 / $WIDTH)")"

sleep 0.5
xdotool windowunmap --sync "$win"
sleep 0.5
xdotool windowmap --sync "$win"
xdotool windowfocus --sync "$win" || true

wait "$game" || fail "the game exited with $? ($(tail -n 3 "$work/out.txt"))"
python3 - "$work/after-drag.json" "$work/end.json" "$expected" <<'PY'
import json, sys
after, end, expected = json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), float(sys.argv[3])
x = after["player"]["position"][0]
assert abs(x - expected) < 0.06, f"the character is at x={x}, the drag asked for {expected}"
log = end["log"]
pauses = [l for l in log if l in ("Application paused", "Application resumed", "Pause")]
# The runtime's pause and resume, each reaching the level scene manager, which
# hands the flag to the ads manager (it logs "Pause" for both).
assert pauses[:4] == ["Application paused", "Pause", "Application resumed", "Pause"], f"pause lines: {pauses}"
print(f"drag ok: x={x:.3f} (asked {expected:.3f}); pause and resume reached the game")
PY

# A screenshot of the start shows sky, path, character and balloons.
"$skyling" --scene Level1Scene --play --seed 1 --data-dir "$work/data2" --screenshot "$work/start.png" --at 1 \
  >"$work/shot.txt" 2>&1 || fail "screenshot run failed: $(tail -n 3 "$work/shot.txt")"
"$checker" "$work/start.png" || fail "the screenshot does not show the level"
echo "window test passed"
