#!/usr/bin/env bash
# The include-direction check passes on the tree and fails, naming the file
# and line, on a back-edge planted in a copy of the engine's folders.
set -euo pipefail
root="$1"
"$root/scripts/check-includes" "$root" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/engine" "$work/engine"
printf '#pragma once\n#include "engine/world/Collider.h"\n' >"$work/engine/physics/Planted.h"
if "$root/scripts/check-includes" "$work" 2>"$work/out"; then
  echo "a back-edge from engine/physics to engine/world passed the check" >&2
  exit 1
fi
grep -q "engine/physics/Planted.h:2: engine/physics may not include engine/world/" "$work/out" || {
  cat "$work/out" >&2
  echo "the failure does not name the planted include" >&2
  exit 1
}
