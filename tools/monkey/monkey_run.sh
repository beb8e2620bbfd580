#!/bin/bash
# The long monkey run: the whole game under random input, 20 seeds of 5,000 frames (100,000
# frames) by default, on the sanitizer build of vertiloom-headless. A run fails when it does
# not end with status 0, prints a sanitizer report, or is still going after its time limit.
#   tools/monkey/monkey_run.sh [BUILD_DIR] [SEEDS] [FRAMES]
set -u
build=${1:-build-tests}
seeds=${2:-20}
frames=${3:-5000}
tool="$build/vertiloom-headless"
[ -x "$tool" ] || { echo "monkey_run: no $tool (build the tests first)"; exit 2; }
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
    local seed=$1 title=()
    # Every fourth run starts on the title screen, the others on the first floor.
    (( seed % 4 == 0 )) || title=(--skip-title)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 900 "$tool" --monkey "$seed" --seed "$seed" \
        --frames "$frames" "${title[@]}" > "$logs/$seed.log" 2>&1
    local status=$?
    if [ $status -ne 0 ] || grep -q -e "runtime error" -e "Sanitizer" "$logs/$seed.log"; then
        echo "seed $seed: FAILED (status $status)"
        grep -m 20 -e "runtime error" -e "Sanitizer" -e "#[0-9] " "$logs/$seed.log"
        return 1
    fi
    echo "seed $seed: ok"
}
export -f run_one
export tool frames logs

seq 1 "$seeds" | xargs -P "$(nproc)" -I{} bash -c 'run_one {}'
failed=$?
[ $failed -eq 0 ] && echo "monkey_run: $seeds seeds x $frames frames, all clean" || echo "monkey_run: failures above"
exit $failed
