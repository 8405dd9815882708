#!/usr/bin/env bash
# Fails when the program needs one of the named shared libraries at its start
# (a NEEDED entry of its dynamic section): those are loaded with their first
# use instead.
#   scripts/check-program-libraries.sh program library-name...
set -euo pipefail
program=$1
shift
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no NEEDED entries read from $program"; exit 2; }
status=0
for name in "$@"; do
    if grep -q "^$name\." <<<"$needed"; then
        echo "$program needs $name at its start"
        status=1
    fi
done
exit $status
