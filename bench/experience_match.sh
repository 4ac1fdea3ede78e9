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
# in which every such command also runs through the shell shows that both give the same files,
# and one turn in one pass against a query per candidate that both play it the same way.
# Prints one line per game, then the totals.
set -eu

bin=$(cd "${1:?usage: experience_match.sh BIN_DIR CORPUS_DIR [SEED] [GAMES] [MINUTES]}" && pwd)
corpus=$(mkdir -p "${2:?usage: experience_match.sh BIN_DIR CORPUS_DIR [SEED] [GAMES] [MINUTES]}" && cd "$2" && pwd)
seed=${3:-1}
games=${4:-10}
minutes=${5:-20}
PATH="$bin:$PATH"
export PATH

. "$(dirname "$0")/corpus_indexe.sh"
grep '^documents' RUN_SUMMARY
experience_match check 2024 40
experience_match compare 2024 40
experience_match match "$seed" "$games" $((minutes * 60))
