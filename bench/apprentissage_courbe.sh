#!/bin/bash
# The learning curve: the learned player against fixed references, as a function of the stored
# games it learned from (virovove corpora of several sizes) and of generations of self-play.
#
# Usage: bench/apprentissage_courbe.sh BIN_DIR OUT_DIR [GAMES [SIZE...]]
#   BIN_DIR  holds virovove, apprendre and tournoi (a build's bin).
#   OUT_DIR  keeps, per corpus size N, N/parties.txt (virovove, VIROVOVE_SEED=1 VIROVOVE_GAMES=N),
#            its model and one tournament report per pairing, N/<A>-<B>.txt; a second run
#            reuses them.
#   GAMES    games per pairing (default 200), colours alternated, random openings of 6 moves.
#   SIZE     corpus sizes in games (default 30 300 3000 30000).
# GENERATIONS (environment), a folder of scripts/generations.sh: its models modele-g<k>.txt are
# measured the same way, as rows "g<k>".
# PAIRES (environment) lists the pairings as A:B (default "appris-debutant:fort-debutant
# appris:recherche"); "appris:fort" plays both at the default 40 ms a move.
# Prints a Markdown table: one row per corpus or generation, one column per pairing, the Elo of A
# with its 95 % interval, then the load.
set -eu

usage="usage: apprentissage_courbe.sh BIN_DIR OUT_DIR [GAMES [SIZE...]]"
bin=$(cd "${1:?$usage}" && pwd)
out=$(mkdir -p "${2:?$usage}" && cd "$2" && pwd)
games=${3:-200}
shift $(($# < 3 ? $# : 3))
sizes=${*:-30 300 3000 30000}
paires=${PAIRES:-appris-debutant:fort-debutant appris:recherche}
PATH="$bin:$PATH"
export PATH

# The Elo of A in a tournament report, with its interval.
elo() {
    iconv -f latin1 -t utf-8 "$1" | sed -n 's/^diff.*rence Elo de [^:]* : \(.*\) (intervalle de confiance .* : \(.*\) .* \(.*\))$/\1 (\2, \3)/p'
}

# Plays every pairing in folder $1 (with model file $2, or the folder's own when empty).
jouer() {
    local d=$1 modele=$2 ligne="" p a b rapport
    for p in $paires; do
        a=${p%%:*} b=${p#*:}
        rapport="$d/$a-$b.txt"
        if [ ! -s "$rapport" ]; then
            (cd "$d" && tournoi --a "$a" --b "$b" --parties "$games" --ouverture 6 --jobs 2 \
                ${modele:+--modele "$modele"} > "$rapport.tmp" 2> /dev/null) && mv "$rapport.tmp" "$rapport"
        fi
        ligne="$ligne | $(elo "$rapport")"
    done
    echo "$ligne |"
}

entete="| stored games"
for p in $paires; do entete="$entete | ${p%%:*} against ${p#*:}"; done
echo "$entete |"
echo "$entete |" | sed 's/[^|]\+/---/g'
for n in $sizes; do
    d="$out/$n"
    mkdir -p "$d"
    if [ ! -s "$d/parties.txt" ]; then
        (cd "$d" && VIROVOVE_SEED=1 VIROVOVE_GAMES=$n virovove > /dev/null) || true
    fi
    echo "| $n$(jouer "$d" "")"
done
if [ -n "${GENERATIONS:-}" ]; then
    g=1
    while [ -f "$GENERATIONS/modele-g$g.txt" ]; do
        d="$out/g$g"
        mkdir -p "$d"
        echo "| generation $g ($(sed -n 's/^positions \([0-9]*\) .*/\1/p' "$GENERATIONS/modele-g$g.txt") positions)$(jouer "$d" "$GENERATIONS/modele-g$g.txt")"
        g=$((g + 1))
    done
fi
echo
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
