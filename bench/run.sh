#!/usr/bin/env bash
# Whole-process figures for the release build: cold start to the first frame, and peak memory, wall time
# and frames per second of a 600-frame headless run, of the bot playing, and of the bot's long run
# (36,000 frames, seed 3: the figure the memory target is set on). Plain text, one figure a line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

binary=build/release/springline
# Brings the release build up to date (a no-op when it is); its output goes to stderr.
./scripts/install-deps.sh >&2
if [[ ! -f build/release/CMakeCache.txt ]]; then
    cmake --preset release >&2
fi
cmake --build --preset release --parallel "$(( $(nproc) < 6 ? $(nproc) : 6 ))" >&2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

now() { date +%s.%N; }
elapsed() { python3 -c "import sys; print(f'{float(sys.argv[2]) - float(sys.argv[1]):.4f}')" "$1" "$2"; }

# Cold start: a fresh data folder each time, so every run creates its preference database anew.
starts=()
for run in 1 2 3 4 5 6 7 8 9 10 11; do
    begin=$(now)
    "$binary" --headless --frames 1 --data-dir "$scratch/cold-$run" >/dev/null
    starts+=("$(elapsed "$begin" "$(now)")")
done
median=$(printf '%s\n' "${starts[@]}" | sort -g | sed -n 6p)
echo "cold start to first frame: ${median} s (median of 11 runs: ${starts[*]})"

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

# The bot's long run: 10 minutes of play, as the golden reports run it.
frames=36000
begin=$(now)
/usr/bin/time -f '%M' -o "$scratch/rss-long" "$binary" --headless --autoplay --seed 3 --frames "$frames" \
    --data-dir "$scratch/long" --report >"$scratch/long-report"
wall=$(elapsed "$begin" "$(now)")
echo "peak memory, ${frames} autoplay frames (seed 3): $(tail -n 1 "$scratch/rss-long") KiB"
python3 -c "import sys; print(f'autoplay, {int(sys.argv[1])} frames: {float(sys.argv[2]) * 1e6 / int(sys.argv[1]):.1f} us per frame')" "$frames" "$wall"
echo "the bot's long run: $(cat "$scratch/long-report")"
