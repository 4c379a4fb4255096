#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# A window needs a display; without one the game would run where nobody can see it.
if [[ "$(uname -s)" == Linux* && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && " $* " != *" --headless "* ]]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set): the game's window cannot be shown." >&2
    echo "Run it on a desktop, under xvfb-run for screenshots, or with --headless for the control protocol." >&2
    exit 1
fi
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quillmoor
exec build/release/app/quillmoor --content content "$@"
