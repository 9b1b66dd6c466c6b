#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the game. Extra arguments go to harrow.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target harrow
# Until the game's own scenes are in, the window opens on the test range.
case " $* " in
  *" --scene "*|*" --help "*|*" --version "*) exec build/release/app/harrow "$@" ;;
  *) exec build/release/app/harrow --scene test_range "$@" ;;
esac
