#!/usr/bin/env bash
# Can the bot finish every level? Runs the release build headless with the bot, from a fresh data folder,
# once per seed (in parallel), and prints the level each run reached. Fails when a run stops short of the
# target level within the frame budget: a stage that cannot be cleared, or a bot that cannot clear it.
#
#   bench/bot-levels.sh [--level N] [--to L] [--frames N] [--seeds "1 2 3"] [--no-build]
#
# By default it plays levels 1 to 300 (reaching 301) with seeds 1 to 3 in at most 600,000 frames each
# (about 2.8 hours of play; the bot needs about a third of that). --level starts at a hard level to
# iterate quickly, e.g. --level 281 --to 291 --frames 40000.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

start=1
target=301
frames=600000
seeds="1 2 3"
build=1
while [[ $# -gt 0 ]]; do
    case "$1" in
        --level) start="$2"; shift 2 ;;
        --to) target="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --seeds) seeds="$2"; shift 2 ;;
        --no-build) build=0; shift ;;
        *) echo "usage: $0 [--level N] [--to L] [--frames N] [--seeds \"1 2 3\"] [--no-build]" >&2; exit 2 ;;
    esac
done

binary=build/release/springline
if [[ $build == 1 ]]; then
    # Brings the release build up to date (a no-op when it is); its output goes to stderr.
    ./scripts/install-deps.sh >&2
    if [[ ! -f build/release/CMakeCache.txt ]]; then
        cmake --preset release >&2
    fi
    cmake --build --preset release --parallel 6 --target springline >&2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

levelArgument=()
if [[ $start != 1 ]]; then levelArgument=(--level "$start"); fi
for seed in $seeds; do
    "$binary" --headless --autoplay --seed "$seed" --frames "$frames" "${levelArgument[@]}" --report \
        --data-dir "$scratch/data-$seed" >"$scratch/report-$seed" 2>"$scratch/err-$seed" &
done
wait

status=0
for seed in $seeds; do
    if ! python3 - "$seed" "$target" "$start" "$scratch/report-$seed" <<'EOF'; then
import json, sys
seed, target, start, path = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
try:
    with open(path) as f:
        report = json.loads(f.read())
except (OSError, ValueError):
    print(f"seed {seed}: no report")
    sys.exit(1)
level = report["level"]
verdict = "ok" if level >= target else f"FAILED: short of level {target}"
print(f"seed {seed}: levels {start} to {level - 1} cleared, level {level} reached "
      f"({report['state']}, {report['deaths']} deaths, {report['frames']} frames, "
      f"{report['wallSeconds']:.0f} s): {verdict}")
sys.exit(0 if level >= target else 1)
EOF
        status=1
        if [[ -s "$scratch/err-$seed" ]]; then sed "s/^/seed $seed stderr: /" "$scratch/err-$seed" | tail -n 5; fi
    fi
done
exit $status
