#!/bin/bash
# What play by experience is worth: the tournament tool's experience player against random play,
# the two greedy players and the look-ahead, over virovove corpora of several sizes.
#
# Usage: bench/experience_valeur.sh BIN_DIR OUT_DIR [GAMES [SIZE...]]
#   BIN_DIR  holds virovove, tournoi, pindex and indexdoc (a build's bin).
#   OUT_DIR  keeps, per corpus size N, the game file N/parties.txt (written once by virovove with
#            VIROVOVE_SEED=2024 VIROVOVE_GAMES=N) and one tournament report per opponent,
#            N/<opponent>.txt; a report already there is not played again, so an interrupted run
#            picks up where it stopped.
#   GAMES    games per pairing (default 10), sides alternated, game i seeded 1+i.
#   SIZE     corpus sizes in games (default 30 1000 10000), played in that order.
# ADVERSAIRES (environment) names the opponents (default "hasard glouton glouton-rangs
# recherche"), so that two runs can share the pairings of one corpus between them.
# The experience player answers its queries in-process (the default way). Its games often run to
# the 1000-move draw, so this takes long: run it under nice. bench/experience_courbe.sh draws the
# reports.
set -eu

usage="usage: experience_valeur.sh BIN_DIR OUT_DIR [GAMES [SIZE...]]"
bin=$(cd "${1:?$usage}" && pwd)
out=$(mkdir -p "${2:?$usage}" && cd "$2" && pwd)
games=${3:-10}
shift $(($# < 3 ? $# : 3))
sizes=${*:-30 1000 10000}
PATH="$bin:$PATH"
export PATH
unset RIZEV_LSA

for n in $sizes; do
    mkdir -p "$out/$n"
    if [ ! -s "$out/$n/parties.txt" ]; then
        (cd "$out/$n" && VIROVOVE_SEED=2024 VIROVOVE_GAMES=$n virovove > /dev/null) \
            || [ $? -eq 1 ] # a finished batch exits with 1
    fi
    for opponent in ${ADVERSAIRES:-hasard glouton glouton-rangs recherche}; do
        report="$out/$n/$opponent.txt"
        [ -s "$report" ] && continue
        # Its own folder: tournoi rebuilds the index there, beside a link to the game file.
        work="$out/$n/travail-$opponent"
        rm -rf "$work"
        mkdir "$work"
        ln "$out/$n/parties.txt" "$work/parties.txt"
        start=$(date +%s)
        (cd "$work" && tournoi --a experience --b "$opponent" --parties "$games" --graine 1 \
            --journal journal.txt 2> /dev/null) > "$report.partiel"
        echo "corpus $n games, experience against $opponent: $(($(date +%s) - start)) s," \
            "load $(cut -d' ' -f1-3 /proc/loadavg)" >> "$report.partiel"
        mv "$report.partiel" "$report"
        mv "$work/journal.txt" "$out/$n/$opponent.journal"
        rm -rf "$work"
        cat "$report"
    done
done
