#!/usr/bin/env bash
# Installs what is missing (make included), then runs a target of the Makefile:
#   scripts/make.sh run    build and start Tolvane
#   scripts/make.sh test   build and run every test
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
exec make "$@"
