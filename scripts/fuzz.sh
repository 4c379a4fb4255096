#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with the sanitizers) and runs each for the given minutes
# (default 10), starting from the seed corpus in fuzz/corpus. New finds go to build/fuzz/findings;
# a crash is written there as crash-* and should become a corpus file and a fix.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
scripts/setup.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_SaveReader fuzz_ContentAssets
for target in SaveReader ContentAssets; do
    corpus="fuzz/corpus/$( [ "$target" = SaveReader ] && echo save || echo content )"
    findings="build/fuzz/findings/$target"
    mkdir -p "$findings/new"
    echo "Fuzzing $target for $minutes minutes"
    build/fuzz/fuzz/fuzz_$target -max_total_time=$((minutes * 60)) -max_len=65536 -timeout=10 \
        -artifact_prefix="$findings/" "$findings/new" "$corpus"
done
