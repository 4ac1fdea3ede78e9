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
# with its 95 % interval, then the load. With gnuplot (Debian gnuplot-nox), also draws the first
# pairing against the positions learned from, corpora and generations as two lines, into
# OUT_DIR/apprentissage.png.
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

# The positions a model file was learned from.
positions() { sed -n 's/^positions \([0-9]*\) .*/\1/p' "$1"; }

# Plays every pairing in folder $1 (with model file $2, or the folder's own when empty); the first
# pairing's Elo, with the model's positions, goes to the data file $3 for the chart.
jouer() {
    local d=$1 modele=$2 donnees=$3 ligne="" p a b rapport premier=1
    for p in $paires; do
        a=${p%%:*} b=${p#*:}
        rapport="$d/$a-$b.txt"
        if [ ! -s "$rapport" ]; then
            (cd "$d" && tournoi --a "$a" --b "$b" --parties "$games" --ouverture 6 --jobs 2 \
                ${modele:+--modele "$modele"} > "$rapport.tmp" 2> /dev/null) && mv "$rapport.tmp" "$rapport"
        fi
        ligne="$ligne | $(elo "$rapport")"
        if [ $premier = 1 ]; then
            premier=0
            echo "$(positions "${modele:-$d/modele-appris.txt}") $(elo "$rapport" | tr -d '(),+')" \
                | grep -v inf >> "$donnees" || true
        fi
    done
    echo "$ligne |"
}

entete="| stored games"
for p in $paires; do entete="$entete | ${p%%:*} against ${p#*:}"; done
echo "$entete |"
echo "$entete |" | sed 's/[^|]\+/---/g'
: > "$out/corpus.dat"
: > "$out/generations.dat"
for n in $sizes; do
    d="$out/$n"
    mkdir -p "$d"
    if [ ! -s "$d/parties.txt" ]; then
        (cd "$d" && VIROVOVE_SEED=1 VIROVOVE_GAMES=$n virovove > /dev/null) || true
    fi
    echo "| $n$(jouer "$d" "" "$out/corpus.dat")"
done
if [ -n "${GENERATIONS:-}" ]; then
    g=1
    while [ -f "$GENERATIONS/modele-g$g.txt" ]; do
        d="$out/g$g"
        mkdir -p "$d"
        echo "| generation $g ($(positions "$GENERATIONS/modele-g$g.txt") positions)$(jouer "$d" "$GENERATIONS/modele-g$g.txt" "$out/generations.dat")"
        g=$((g + 1))
    done
fi
echo
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
command -v gnuplot > /dev/null || exit 0
premiere=${paires%% *}
gnuplot <<FIN
set terminal pngcairo size 760,420 font "DejaVu Sans,10"
set output "$out/apprentissage.png"
set logscale x
set xlabel "stored positions learned from"
set ylabel "Elo against ${premiere#*:}"
set key bottom left
set grid ytics
set title "${premiere%%:*} against ${premiere#*:}, $games games a point, 95 % intervals"
plot 0 with lines lc rgb "#888888" dt 2 notitle, \
     "$out/corpus.dat" using 1:2:3:4 with yerrorlines lc rgb "#b3202a" pt 7 title "virovove's look-ahead games", \
     "$out/generations.dat" using 1:2:3:4 with yerrorlines lc rgb "#1f6fa8" pt 5 title "generations of self-play"
FIN
