#!/usr/bin/env bash
# Builds the release configuration when needed and runs the game, passing every flag through.
# Build output goes to stderr so the game's own output (--report) is all that reaches stdout.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

./scripts/install-deps.sh >&2
cmake --preset release >&2
cmake --build --preset release --parallel "${SPRINGLINE_JOBS:-$(nproc)}" >&2
exec build/release/springline "$@"
