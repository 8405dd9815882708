#!/usr/bin/env bash
# Starts Tolvane, or, when there is no display to show it on, says how to.
set -euo pipefail
program="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Tolvane is built: $program"
    echo "No display was found. Start it on a desktop session, or on a virtual display"
    echo "(xvfb-run is installed with the other packages) to drive it and take screenshots:"
    echo "  xvfb-run -a $program"
    exit 0
fi
exec "$program"
