#!/bin/sh
# Fails unless the sanitized tests run with the sanitizers' options and the
# preloaded module that the asan and soak test presets set: without them a
# report ends a program with status 1, the demo's own, and passes unseen.
# Usage: environment.sh KEEP_MODULES_LIBRARY LSAN_SUPPRESSIONS
set -u
module=$1
suppressions=$2
missing=""
case ":${ASAN_OPTIONS-}:" in *:exitcode=23:*) ;; *) missing="$missing ASAN_OPTIONS(exitcode=23)" ;; esac
case ":${ASAN_OPTIONS-}:" in *:intercept_tls_get_addr=0:*) ;; *) missing="$missing ASAN_OPTIONS(intercept_tls_get_addr=0)" ;; esac
case ":${UBSAN_OPTIONS-}:" in *:exitcode=23:*) ;; *) missing="$missing UBSAN_OPTIONS(exitcode=23)" ;; esac
case ":${LSAN_OPTIONS-}:" in *:suppressions=*) ;; *) missing="$missing LSAN_OPTIONS(suppressions)" ;; esac
listed=${LSAN_OPTIONS-}
listed=${listed#*suppressions=}
listed=${listed%%:*}
[ -n "$listed" ] && [ "$listed" -ef "$suppressions" ] || missing="$missing LSAN_OPTIONS(suppressions=$suppressions)"
[ -n "${LD_PRELOAD-}" ] && [ "${LD_PRELOAD-}" -ef "$module" ] || missing="$missing LD_PRELOAD($module)"
if [ -n "$missing" ]; then
  echo "the sanitized tests run without:$missing; run them through 'ctest --preset asan' (or soak)"
  exit 1
fi
echo "the sanitizers' options and $module are set"
