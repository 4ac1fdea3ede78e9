#!/bin/bash
# Experience (side 0) against the look-ahead (side 5) over a game file made by virovove.
#
# Usage: bench/experience_match.sh BIN_DIR CORPUS_DIR [SEED] [GAMES] [MINUTES]
#   BIN_DIR     holds virovove, pindex, indexdoc, tplus, syn and experience_match (a build's bin).
#   CORPUS_DIR  keeps the game file between runs: when it has no parties.txt, virovove writes one
#               there first (VIROVOVE_SEED=2024 VIROVOVE_GAMES=1000 unless set otherwise).
#   SEED        seeds game g with SEED + g (default 1); side 0 starts the even games.
#   GAMES       games played at least (default 10); more start while MINUTES (default 20) have
#               not passed. A game is drawn after 1000 moves.
# Works on a copy of the game file in a temporary directory, removed afterwards, and rebuilds the
# semantic space there as rizev does at a new game. The match answers the toolkit's two
# per-candidate commands in-process (through the shell a game would take hours); first, one turn
# in which every such command also runs through the shell shows that both give the same files.
# Prints one line per game, then the totals.
set -eu

bin=$(cd "${1:?usage: experience_match.sh BIN_DIR CORPUS_DIR [SEED] [GAMES] [MINUTES]}" && pwd)
corpus=$(mkdir -p "${2:?usage: experience_match.sh BIN_DIR CORPUS_DIR [SEED] [GAMES] [MINUTES]}" && cd "$2" && pwd)
seed=${3:-1}
games=${4:-10}
minutes=${5:-20}
PATH="$bin:$PATH"
export PATH

if [ ! -s "$corpus/parties.txt" ]; then
    echo "writing the game file with virovove in $corpus"
    (cd "$corpus" && VIROVOVE_SEED=${VIROVOVE_SEED:-2024} VIROVOVE_GAMES=${VIROVOVE_GAMES:-1000} \
        virovove > /dev/null) || [ $? -eq 1 ] # a finished batch exits with 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus/parties.txt" "$work/"
cd "$work"
echo "game file: $(($(grep -c '^-\{0,1\}[0-9]' parties.txt))) stored moves, $(wc -c < parties.txt) bytes"
sh -c 'rm RUN_SUMMARY; rm keys.*; rm out; pindex -P -w log entropy parties.txt; indexdoc parties.txt' \
    2> /dev/null
grep '^documents' RUN_SUMMARY
experience_match check 2024 40
experience_match match "$seed" "$games" $((minutes * 60))
