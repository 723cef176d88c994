#!/usr/bin/env bash
# Sets up a fresh machine, builds, lays out build/game with the default pack and starts the game there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" "$root/build"
cd "$root/build/game"
exec ./Zorteka "$@"
