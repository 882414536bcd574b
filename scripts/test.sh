#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

bloomscout_configure
cmake --build "$BLOOMSCOUT_BUILD"
export QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1
ctest --test-dir "$BLOOMSCOUT_BUILD" --output-on-failure --timeout 300 -j "$(nproc)"
