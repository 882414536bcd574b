#!/usr/bin/env bash
# Installs what is missing, builds, and starts Bloomscout on the shipped data base.
#
# The program reads and appends fixedbsk.txt in its working directory, so it is started in a
# per-user folder that holds a copy of the shipped data base, made on first run and never
# overwritten, so the user's own additions are kept.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

bloomscout_configure
cmake --build "$BLOOMSCOUT_BUILD" --target bloomscout

data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/bloomscout
mkdir -p "$data_dir"
if [ ! -e "$data_dir/fixedbsk.txt" ]; then
  cp "$BLOOMSCOUT_ROOT/data/fixedbsk.txt" "$data_dir/fixedbsk.txt"
fi
cd "$data_dir"
exec "$BLOOMSCOUT_BUILD/ui/bloomscout" "$@"
