#!/usr/bin/env bash
# Fails when an #include crosses the layers of scripts/layers.txt the wrong
# way, when a source file lies in a folder that no layer names, when a folder
# that only computes and stores includes the dialog layer, or when SQL stands
# in a string literal outside the folders that hold it.
#   scripts/check-layers.sh [root [layers-file]]
exec python3 "$(dirname "$0")/check_layers.py" "$@"
