#!/usr/bin/env bash
# Fails when an #include crosses the layers of scripts/layers.txt the wrong
# way, or when a source file lies in a folder that no layer names.
#   scripts/check-layers.sh [root [layers-file]]
set -euo pipefail
root="$(realpath "${1:-$(dirname "$0")/..}")"
layers="$(realpath "${2:-$root/scripts/layers.txt}")"
cd "$root"

# The sources: every .h and .cpp outside the build, bench and cmake trees and
# the test fixtures.
mapfile -t files < <(find . \( -path ./build -o -path './build-*' -o -path ./tests/fixtures -o -path ./bench \
    -o -path ./cmake -o -path ./.git \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
    sed 's|^\./||' | sort)

for f in "${files[@]}"; do
    printf 'F %s\n' "$f"
    sed -n 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*|I \1|p' "$f"
done | awk -v layers="$layers" -v root="$root" '
    BEGIN {
        n = 0
        while ((getline line < layers) > 0) {
            sub(/#.*/, "", line)
            if (line ~ /^[[:space:]]*$/) continue
            n++
            split(line, names, /[[:space:]]+/)
            for (i in names) if (names[i] != "") level[names[i]] = n
        }
        bad = 0
    }
    # The layer of a path: that of the longest listed folder that holds it.
    function layer_of(path,    dir) {
        dir = path
        while (dir ~ /\//) {
            sub(/\/[^\/]*$/, "", dir)
            if (dir in level) return level[dir]
        }
        return 0
    }
    $1 == "F" {
        file = $2
        mine = layer_of(file)
        if (mine == 0) { printf "%s: its folder is in no layer of %s\n", file, layers; bad = 1 }
        next
    }
    $1 == "I" {
        target = $2
        if (system("test -f \"" root "/" target "\"") != 0) next
        theirs = layer_of(target)
        if (mine != 0 && theirs > mine) {
            printf "%s includes %s, a higher layer\n", file, target
            bad = 1
        }
    }
    END { exit bad }
'
