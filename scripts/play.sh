#!/usr/bin/env bash
# Sets up, builds and starts the game from its game folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" "$root/build"
cd "$root/build/game"
exec ./orvanta3
