#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: first as the program ships,
# then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer (any finding
# fails its test), then each fuzz target for a short time from its seeds (scripts/fuzz.sh runs
# them long). The sanitizer and fuzz builds have folders of their own, by default build-asan and
# build-fuzz beside the sources (BLOOMSCOUT_ASAN_BUILD, BLOOMSCOUT_FUZZ_BUILD).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

asan_build=${BLOOMSCOUT_ASAN_BUILD:-$BLOOMSCOUT_ROOT/build-asan}

bloomscout_configure
cmake --build "$BLOOMSCOUT_BUILD"
export QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1
ctest --test-dir "$BLOOMSCOUT_BUILD" --output-on-failure --timeout 300 -j "$(nproc)"

bloomscout_configure_folder "$asan_build" -DBLOOMSCOUT_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake --build "$asan_build"
ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$asan_build" --output-on-failure --timeout 600 -j "$(nproc)"

bloomscout_configure_fuzz
cmake --build "$BLOOMSCOUT_FUZZ_BUILD" --target fuzzers
ctest --test-dir "$BLOOMSCOUT_FUZZ_BUILD" -L fuzz --output-on-failure -j "$(nproc)"
