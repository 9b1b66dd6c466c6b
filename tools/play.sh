#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the game. Extra arguments go to harrow.
# With no display to open a window on (no DISPLAY or WAYLAND_DISPLAY, and SDL_VIDEODRIVER is not
# "offscreen"), the game plays itself headless instead and prints its report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target harrow
case " $* " in
  *" --help "*|*" --version "*|*" --headless "*) exec build/release/app/harrow "$@" ;;
esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "offscreen" ]; then
  echo "play.sh: no display; the game plays itself headless (harrow --headless --autoplay)" >&2
  case " $* " in
    *" --frames "*) exec build/release/app/harrow --headless --autoplay --report json "$@" ;;
    *) exec build/release/app/harrow --headless --autoplay --report json --frames 36000 "$@" ;;
  esac
fi
exec build/release/app/harrow "$@"
