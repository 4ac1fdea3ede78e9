#!/bin/bash
# Draws what bench/experience_valeur.sh measured: a table of the experience player's results per
# corpus size and opponent, and a text chart (gnuplot's dumb terminal) of its score, for
# docs/experience.md. Reads the tournament journals, so a pairing still under way counts its finished games.
#
# Usage: bench/experience_courbe.sh OUT_DIR
#   OUT_DIR  the folder given to experience_valeur.sh.
# Needs gnuplot (Debian: gnuplot-nox) for the chart; without it, prints the table only.
set -eu

out=$(cd "${1:?usage: experience_courbe.sh OUT_DIR}" && pwd)
data=$(mktemp)
trap 'rm -f "$data"' EXIT

# One row per (size, opponent): wins, draws, losses, mean moves, mean ms per experience move.
for dir in "$out"/*/; do
    n=$(basename "$dir")
    case $n in *[!0-9]*) continue ;; esac
    for opponent in hasard glouton glouton-rangs recherche; do
        journal="$dir/$opponent.journal"
        [ -s "$journal" ] || journal="$dir/travail-$opponent/journal.txt"
        [ -s "$journal" ] || continue
        awk -v n="$n" -v b="$opponent" '
            /^partie / {
                camp0 = ($6 == "experience")
                if ($0 ~ / : nulle en /) d++
                else if ($0 ~ / : experience gagne en /) w++
                else l++
                for (i = 1; i <= NF; i++) if ($i == "en") moves += $(i + 1)
                ms += camp0 ? $(NF - 2) : $NF
                games++
            }
            END { if (games) printf "%d %s %d %d %d %.0f %.0f\n", n, b, w, d, l, moves / games, ms / games }
        ' "$journal"
    done
done | sort -k1,1n -k2,2 > "$data"

echo "| stored games | opponent | games | experience wins | draws | losses | score | moves per game | ms per experience move |"
echo "|---:|---|---:|---:|---:|---:|---:|---:|---:|"
awk '{ g = $3 + $4 + $5; printf "| %d | %s | %d | %d | %d | %d | %.0f %% | %d | %d |\n", $1, $2, g, $3, $4, $5, 100 * ($3 + $4 / 2) / g, $6, $7 }' "$data"

command -v gnuplot > /dev/null || exit 0
[ -s "$data" ] || exit 0
echo
plots=
for opponent in hasard glouton glouton-rangs recherche; do
    grep -q " $opponent " "$data" || continue
    plots="$plots${plots:+, }'< grep \" $opponent \" $data' using 1:(100*(\$3+\$4/2)/(\$3+\$4+\$5)) with linespoints title '$opponent'"
done
gnuplot <<GNUPLOT
set terminal dumb 78 22
set title "experience's score against each opponent (%), by stored games"
set logscale x
set xrange [10:30000]
set yrange [-5:105]
set xtics ("30" 30, "1000" 1000, "10000" 10000)
set key outside right
plot $plots
GNUPLOT
