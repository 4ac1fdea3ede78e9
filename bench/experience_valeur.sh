#!/bin/bash
# What play by experience is worth: the tournament tool's experience player against random play,
# the two greedy players and the look-ahead, over virovove corpora of several sizes.
#
# Usage: bench/experience_valeur.sh BIN_DIR OUT_DIR [GAMES [SIZE...]]
#   BIN_DIR  holds virovove, tournoi, pindex and indexdoc (a build's bin).
#   OUT_DIR  keeps, per corpus size N, the game file N/parties.txt (written once by virovove with
#            VIROVOVE_SEED=2024 VIROVOVE_GAMES=N) and one tournament journal per opponent,
#            N/<opponent>.journal. Games are played one at a time and appended to the journal, so an
#            interrupted run picks up at the first game the journal lacks.
#   GAMES    games per pairing (default 10), sides alternated, game i (from 1) seeded i: the same
#            games as one `tournoi --parties GAMES --graine 1` run.
#   SIZE     corpus sizes in games (default 30 1000 10000), played in that order.
# ADVERSAIRES (environment) names the opponents (default "hasard glouton glouton-rangs
# recherche"), so that two runs can share the pairings of one corpus between them.
# The experience player answers its queries in-process (the default way). Its games often run to
# the 1000-move draw, so this takes long: run it under nice. bench/experience_courbe.sh draws the
# journals.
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
        journal="$out/$n/$opponent.journal"
        touch "$journal"
        # Its own folder: tournoi rebuilds the index there, beside a link to the game file.
        work="$out/$n/travail-$opponent"
        mkdir -p "$work"
        ln -f "$out/$n/parties.txt" "$work/parties.txt"
        while :; do
            played=$(grep -c '^partie ' "$journal" || true)
            [ "$played" -lt "$games" ] || break
            # Game i of a whole run: experience moves first when i is odd.
            i=$((played + 1))
            if [ $((i % 2)) -eq 1 ]; then a=experience b=$opponent; else a=$opponent b=experience; fi
            rm -f "$work/journal.txt"
            start=$(date +%s)
            (cd "$work" && tournoi --a "$a" --b "$b" --parties 1 --graine "$i" \
                --journal journal.txt > /dev/null 2>&1)
            sed "1s/^partie 1,/partie $i,/" "$work/journal.txt" >> "$journal"
            echo "corpus $n games, experience against $opponent, game $i: $(($(date +%s) - start)) s," \
                "load $(cut -d' ' -f1-3 /proc/loadavg)"
        done
        rm -rf "$work"
    done
done
