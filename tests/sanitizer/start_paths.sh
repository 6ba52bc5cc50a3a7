#!/bin/sh
# Runs one sanitized GL case from start paths 1 to 24 characters longer,
# with Mesa's shader cache on and off. Both move where the heap's blocks
# land, and a sanitizer fault that depends on that (as LeakSanitizer's
# tracer crash at exit did, in every GL case or in none, by the path of the
# checkout) shows up here on any machine, not only on one with an unlucky
# path.
# Usage: start_paths.sh UNIT_BINARY GTEST_FILTER
set -u
binary=$1
filter=$2
work=$(mktemp -d /tmp/menu3d-paths.XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=""
first_log=""
name=""
for n in $(seq 1 24); do
  name="${name}p"
  mkdir "$work/$name"
  ln "$binary" "$work/$name/menu3d-unit" 2>/dev/null || cp "$binary" "$work/$name/menu3d-unit"
  for cache in false true; do
    if ! (cd "$work/$name" && MESA_SHADER_CACHE_DISABLE=$cache \
          ./menu3d-unit --gtest_filter="$filter" >"$work/log" 2>&1); then
      failed="$failed $n/cache-disabled=$cache"
      [ -n "$first_log" ] || first_log=$(tail -n 5 "$work/log")
    fi
  done
  rm -f "$work/$name/menu3d-unit"
done
if [ -n "$failed" ]; then
  echo "failed from start paths longer by:$failed"
  echo "$first_log"
  exit 1
fi
echo "passed from 24 start paths, with the shader cache on and off"
