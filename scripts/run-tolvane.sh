#!/usr/bin/env bash
# Starts Tolvane, or says how to when there is no display to show it on.
set -euo pipefail
program="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Tolvane is built: $program"
    echo "No display was found. Start it on a desktop session, or without one under a virtual display:"
    echo "  xvfb-run -a $program"
    echo "  QT_QPA_PLATFORM=offscreen $program"
    exit 0
fi
exec "$program"
