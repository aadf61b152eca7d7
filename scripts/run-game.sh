#!/usr/bin/env bash
# Starts the game from a build folder: the desktop window when a display is there and the
# window front end was built, the headless runner otherwise.
set -euo pipefail
build_dir=${1:-build}
shift || true
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$build_dir/app/game_window" ]; then
  exec "$build_dir/app/game_window" "$@"
fi
exec "$build_dir/app/game" --headless --frames 600 "$@"
