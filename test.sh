#!/usr/bin/env bash
# Installs what is missing, builds Driftlog and runs every test: the unit tests, the view
# tests and the script tests on the offscreen platform, and the source format check.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"
