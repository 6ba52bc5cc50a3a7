#!/bin/sh
# A build tree configured with the tests and then without them, as make run
# configures the tree that make test made, lists no tests: an earlier
# configuration's list would run against programs no longer rebuilt.
# Usage: tests_off.sh SOURCE_DIR WORK_DIR
set -u
src=$1
work=$2
log="$work.log"
rm -rf "$work" "$log"
mkdir -p "$work" || exit 1
listed() {
  ctest -N --test-dir "$work" 2>&1 | sed -n 's/^Total Tests: \([0-9]*\)$/\1/p'
}
configure() {
  if ! cmake -S "$src" -B "$work" "$@" >>"$log" 2>&1; then
    echo "cmake $* failed:"
    tail -n 20 "$log"
    exit 1
  fi
}
configure -DMENU3D_TESTS=ON
with=$(listed)
configure -DMENU3D_TESTS=OFF
without=$(listed)
if [ -z "$with" ] || [ "$with" -eq 0 ]; then
  echo "configured with the tests, the tree lists none (\"$with\")"
  exit 1
fi
if [ "$without" != 0 ]; then
  echo "configured without the tests after a configuration with them ($with tests), the tree still lists \"$without\""
  exit 1
fi
rm -rf "$work" "$log"
echo "with the tests: $with listed; then without them: none"
