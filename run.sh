#!/usr/bin/env bash
# Installs what is missing, builds Driftlog and starts it. Arguments go to the app, e.g.
#   ./run.sh --data-dir ~/sheets
#   ./run.sh -platform offscreen --script tests/scripts/first_run.drift
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/scripts/setup.sh"
exec "$root/build/src/ui/driftlog" "$@"
