# shellcheck shell=bash
# Shared by the install tests, which are bash scripts run by CTest: a scratch folder of their own,
# removed on exit with every program they started; failures collected with what broke; and an
# install of the build tree into a prefix. CMAKE and CPACK name the build's own cmake and cpack.
set -euo pipefail

work=$(mktemp -d "${TMPDIR:-/tmp}/bloomscout-install-test.XXXXXX")
work=$(cd -P "$work" && pwd)
started_pids=()
failed=0

cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Records a failed check and goes on with the others.
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Ends the test: its status says whether every check held.
finish() {
  if [ "$failed" -ne 0 ]; then exit 1; fi
  echo "every check held"
}

# Ends the test unless every command named is installed.
need() {
  local command
  for command in "$@"; do
    command -v "$command" >/dev/null ||
      { echo "FAIL: $command is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
  done
}

# Installs the build tree `$1` into the prefix `$2`; a failed install ends the test.
install_into() {
  if ! "${CMAKE:-cmake}" --install "$1" --prefix "$2" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install $1 --prefix $2" >&2
    exit 1
  fi
}
