#!/usr/bin/env bash
# Every script answers --help with its usage and changes nothing; an option
# it does not take is refused with exit 2 before it does anything.
#   arguments_test.sh REPOSITORY
set -uo pipefail
cd "$1"
fail=0
content_before="$(find content -type f -print0 | sort -z | xargs -0 sha1sum)"

for script in setup build test play fuzz level-table make-levels bench web web-deps check-includes check-format; do
  out="$(scripts/$script --help 2>&1)"; rc=$?
  if [ $rc -ne 0 ] || [ -z "$out" ]; then
    echo "FAIL: scripts/$script --help: exit $rc, output: $out"; fail=1
  fi
done
# build and play hand their arguments on (to CMake, to the game), which refuse them.
for script in setup test fuzz level-table make-levels bench web web-deps check-includes check-format; do
  scripts/$script --no-such-option >/dev/null 2>&1; rc=$?
  if [ $rc -ne 2 ]; then echo "FAIL: scripts/$script --no-such-option: exit $rc, not 2"; fail=1; fi
done
scripts/fuzz 1 2 >/dev/null 2>&1; rc=$?
if [ $rc -ne 2 ]; then echo "FAIL: scripts/fuzz 1 2: exit $rc, not 2"; fail=1; fi

if [ "$(find content -type f -print0 | sort -z | xargs -0 sha1sum)" != "$content_before" ]; then
  echo "FAIL: the content changed"; fail=1
fi
[ $fail -eq 0 ] && echo "script arguments: ok"
exit $fail
