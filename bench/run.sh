#!/usr/bin/env bash
# Whole-process figures for the release build: cold start to the first frame, and peak memory, wall time
# and frames per second of a 600-frame headless run and of the bot playing, and the bot's ten-minute play
# of seed 3 per frame. Plain text, one figure a line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

binary=build/release/springline
# Brings the release build up to date (a no-op when it is); its output goes to stderr.
./scripts/install-deps.sh >&2
if [[ ! -f build/release/CMakeCache.txt ]]; then
    cmake --preset release >&2
fi
cmake --build --preset release --parallel "$(nproc)" >&2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

now() { date +%s.%N; }
elapsed() { python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.4f}')" "$1" "$2"; }

# Cold start: a fresh data folder each time, so every run creates its preference database anew.
starts=()
for run in 1 2 3 4 5; do
    begin=$(now)
    "$binary" --headless --frames 1 --data-dir "$scratch/cold-$run" >/dev/null
    starts+=("$(elapsed "$begin" "$(now)")")
done
median=$(printf '%s\n' "${starts[@]}" | sort -g | sed -n 3p)
echo "cold start to first frame: ${median} s (median of 5 runs: ${starts[*]})"

# GNU time gives the peak resident set; the wall time is taken around it for better than 10 ms resolution.
frames=600
begin=$(now)
/usr/bin/time -f '%M' -o "$scratch/rss" "$binary" --headless --frames "$frames" --data-dir "$scratch/run" >/dev/null
wall=$(elapsed "$begin" "$(now)")
echo "peak memory, ${frames} headless frames: $(tail -n 1 "$scratch/rss") KiB"
echo "wall time, ${frames} headless frames: ${wall} s"
python3 -c "import sys; print(f'headless frames per second: {int(sys.argv[1]) / float(sys.argv[2]):.0f}')" "$frames" "$wall"

# The bot playing from level 1: the game's own pace with lines, bounces, clears and set-ups.
frames=7200
begin=$(now)
/usr/bin/time -f '%M' -o "$scratch/rss-bot" "$binary" --headless --autoplay --frames "$frames" \
    --data-dir "$scratch/bot" --report >"$scratch/bot-report"
wall=$(elapsed "$begin" "$(now)")
echo "peak memory, ${frames} headless frames with the bot: $(tail -n 1 "$scratch/rss-bot") KiB"
python3 -c "import sys; print(f'headless frames per second with the bot: {int(sys.argv[1]) / float(sys.argv[2]):.0f}')" "$frames" "$wall"
echo "the bot's run: $(cat "$scratch/bot-report")"

# The golden play: ten minutes of the bot on seed 3, per frame (the goal is 16.7 µs, 1000× real time).
frames=36000
begin=$(now)
"$binary" --headless --autoplay --seed 3 --frames "$frames" --data-dir "$scratch/seed3" --report >"$scratch/seed3-report"
wall=$(elapsed "$begin" "$(now)")
python3 -c "import sys; print(f'autoplay of seed 3, {sys.argv[1]} frames: {float(sys.argv[2]) * 1e6 / int(sys.argv[1]):.1f} µs per frame')" "$frames" "$wall"
echo "its report: $(cat "$scratch/seed3-report")"
