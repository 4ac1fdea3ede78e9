#!/bin/bash
# Times turns by experience in the default way (all the candidates' queries answered in one
# in-process pass over the index) over a game file made by virovove, from several middle-game
# positions; wall-clock and processor time (all threads), with the load. The turn's target is
# 0.1 s of processor with 10 000 stored games, from the 40-ply position. EXPERIENCE_TOUR=per-query
# times the in-process way with one query per candidate instead, to compare.
#
# Usage: bench/experience_tour.sh BIN_DIR CORPUS_DIR [RUNS [PLIES...]]
#   BIN_DIR     holds virovove, pindex, indexdoc and experience_match (a build's bin).
#   CORPUS_DIR  keeps the game file between runs: when it has no parties.txt, virovove writes one
#               there first (VIROVOVE_SEED=2024 VIROVOVE_GAMES=1000 unless set otherwise).
#   RUNS        turns timed per position (default 11), in one process: the first also opens the
#               index and reads the game file's line starts, as a window's first turn does.
#   PLIES       look-ahead moves played from the start before the timed turns (default 0 40 60).
# Works on a copy of the game file in a temporary directory, removed afterwards. Prints the load,
# then per position the candidates, the first turn and the best and median of the turns.
set -eu

usage="usage: experience_tour.sh BIN_DIR CORPUS_DIR [RUNS [PLIES...]]"
bin=$(cd "${1:?$usage}" && pwd)
corpus=$(mkdir -p "${2:?$usage}" && cd "$2" && pwd)
runs=${3:-11}
shift $(($# < 3 ? $# : 3))
plies=${*:-0 40 60}
PATH="$bin:$PATH"
export PATH
unset RIZEV_LSA

. "$(dirname "$0")/corpus_indexe.sh"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for p in $plies; do
    if [ "${EXPERIENCE_TOUR:-}" = per-query ]; then
        experience_match tour --per-query 2024 "$p" "$runs" | grep -v '(ms, sorted)'
    else
        experience_match tour --in-process 2024 "$p" "$runs" | grep -v '(ms, sorted)'
    fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
