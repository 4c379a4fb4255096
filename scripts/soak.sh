#!/usr/bin/env bash
# Random play under the sanitizers, run by hand (not in CI): starts a new game and plays sessions of random pointer, touch,
# wheel and key input through the control protocol until FRAMES frames have run, then reports any NaN
# (written as null) in a position, any error-level log line and any sanitizer report.
# Usage: scripts/soak.sh [FRAMES] [SEED]   (defaults: 100000 frames, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
seed=${2:-1}
game=build/debug/app/quillmoor
[ -x "$game" ] || { echo "build the debug preset first: cmake --build --preset debug" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# The screen point of the start menu's new-game button, read from the game's own layout.
new_game_point() {
    printf 'step 30\nstate\nquit\n' | "$game" --headless --content content --save-dir "$work/probe" 2>/dev/null |
        grep -o '"name":"New Game Button","rect":\[[^]]*\]' | head -1 | sed 's/.*\[//; s/\]//' |
        awk -F, '{ print $1 + $3 / 2, $2 + $4 / 2 }'
}
read -r start_x start_y < <(new_game_point)
[ -n "${start_y:-}" ] || { echo "the start menu shows no new-game button" >&2; exit 2; }

# One session's input: a new game started from the menu, then random presses, drags and releases over the table and the screen, touches,
# pinches, the wheel and a few keys, with a state every 200 frames or so; then quit.
session_input() {
    awk -v seed="$1" -v frames="$2" -v sx="$start_x" -v sy="$start_y" 'BEGIN {
        srand(seed);
        print "step 30"; print "pointer-screen down " sx " " sy; print "step 1";
        print "pointer-screen up " sx " " sy; print "step 1";
        split("Space Escape 1 2 3 Return Tab", keys, " ");
        ran = 0; sinceState = 0;
        while (ran < frames) {
            r = rand();
            x = -14 + rand() * 28; y = -9 + rand() * 18;
            if (r < 0.30) {
                print "pointer down " x " " y; print "step 1";
                n = 1 + int(rand() * 20);
                for (i = 0; i < n; i++) { x += rand() * 2 - 1; y += rand() * 2 - 1; print "pointer move " x " " y; print "step 1"; }
                print "pointer up " x " " y; steps = n + 2;
            } else if (r < 0.45) {
                print "pointer-screen " (rand() < 0.5 ? "down" : "up") " " int(rand() * 1280) " " int(rand() * 720); steps = 0;
            } else if (r < 0.55) {
                print "touch 1 began " x " " y; print "touch 2 began " (x + 1) " " y; print "step 1";
                print "touch 2 moved " (x + rand() * 6 - 3) " " y; print "step 1";
                print "touch 1 ended " x " " y; print "touch 2 ended " x " " y; steps = 2;
            } else if (r < 0.65) {
                print "wheel " (rand() * 20 - 10); steps = 0;
            } else if (r < 0.70) {
                k = keys[1 + int(rand() * 7)]; print "key " k " down"; print "step 1"; print "key " k " up"; steps = 1;
            } else {
                steps = 1 + int(rand() * 120);
            }
            if (steps > 0 && ran + steps > frames) steps = frames - ran;
            if (steps > 0) { print "step " steps; ran += steps; sinceState += steps; }
            if (sinceState >= 200) { print "state"; sinceState = 0; }
        }
        print "state"; print "quit";
    }'
}

total=0
session=0
nans=0
errors=0
reports=0
while [ "$total" -lt "$frames" ]; do
    session=$((session + 1))
    want=$((frames - total < 20000 ? frames - total : 20000))
    session_input "$((seed * 1000 + session))" "$want" >"$work/in"
    status=0
    "$game" --headless --content content --seed "$((seed * 1000 + session))" --save-dir "$work/save" \
        <"$work/in" >"$work/out" 2>"$work/err" || status=$?
    # The frames this session really ran (the game may have ended itself, say through its exit button).
    ran=$(grep -o '"frame":[0-9]*' "$work/out" | tail -1 | cut -d: -f2)
    first=$(grep -o '"frame":[0-9]*' "$work/out" | head -1 | cut -d: -f2)
    ran=$(( ${ran:-0} - ${first:-0} ))
    [ "$ran" -gt 0 ] || ran=$want
    s_nans=$(grep -c '"position":\[[^]]*null' "$work/out" || true)
    s_errors=$({ grep -o '"level":"error"' "$work/out" || true; } | wc -l)
    s_playing=$(grep -c '"phase":"playing"' "$work/out" || true)
    s_reports=$(grep -cE 'runtime error|AddressSanitizer|LeakSanitizer' "$work/err" || true)
    echo "session $session: $ran frames, exit $status, $s_playing states in play, $s_nans states with a NaN position, $s_errors error lines, $s_reports sanitizer reports"
    if [ "$s_errors" -gt 0 ]; then grep -o '"level":"error","message":"[^"]*"' "$work/out" | sort | uniq -c | head -5; fi
    if [ "$s_reports" -gt 0 ]; then grep -E -m5 'runtime error|AddressSanitizer|LeakSanitizer' "$work/err"; fi
    total=$((total + ran))
    nans=$((nans + s_nans)); errors=$((errors + s_errors)); reports=$((reports + s_reports))
    [ "$status" -eq 0 ] || reports=$((reports + 1))
done
echo "soak: $total frames in $session sessions: $nans NaN states, $errors error lines, $reports sanitizer reports or failed exits"
[ "$nans" -eq 0 ] && [ "$errors" -eq 0 ] && [ "$reports" -eq 0 ]
