#!/usr/bin/env bash
# The strength ladder: each player against the one below it, as a Markdown table and,
# with gnuplot, a PNG plot of the ratings.
#   tools/echelle.sh TOURNOI [PARTIES [PARTIES_EXPERIENCE [PNG]]]
# TOURNOI is the tournoi program. The players, weakest first: hasard, glouton-rangs, glouton,
# recherche, experience, then the strong player's four levels. "experience" joins only when the
# current folder holds parties.txt and pindex, indexdoc, tplus and syn are on the PATH; it is
# slow by design, so its pairs play PARTIES_EXPERIENCE games (4 by default) instead of PARTIES
# (20). Games run two at a time, each pair of games from its own six random opening moves. The
# rating of hasard is 0; each player's is the one below's plus its Elo difference. A pair won or lost in every game has no finite difference: the bound
# of its 95 % interval stands in, and the table marks it with ">=" or "<=". The tournament
# reports go to standard error as they come.
set -euo pipefail

tournoi=${1:?usage : echelle.sh TOURNOI [PARTIES [PARTIES_EXPERIENCE [PNG]]]}
parties=${2:-20}
parties_experience=${3:-4}
png=${4:-}

joueurs=(hasard glouton-rangs glouton recherche)
if [ -f parties.txt ] && command -v pindex indexdoc tplus syn >/dev/null; then
  joueurs+=(experience)
fi
joueurs+=(fort-debutant fort-moyen fort fort-expert)

donnees=$(mktemp)
trap 'rm -f "$donnees"' EXIT

echo "| joueur | contre | victoires-nulles-défaites | Elo (95 %) | cote |"
echo "|---|---|---|---|---|"
cote=0
printf '%s %s %s %s\n' "${joueurs[0]}" 0 0 0 >"$donnees"
echo "| ${joueurs[0]} | | | | 0 |"
for ((i = 1; i < ${#joueurs[@]}; i++)); do
  a=${joueurs[i]} b=${joueurs[i - 1]}
  n=$parties
  if [ "$a" = experience ] || [ "$b" = experience ]; then n=$parties_experience; fi
  # Six random opening moves per pair of games: two players that ignore rand(), as the strong
  # levels do, would otherwise replay the same two games.
  rapport=$("$tournoi" --a "$a" --b "$b" --parties "$n" --jobs 2 --ouverture 6)
  printf '%s\n' "$rapport" >&2
  # "A : 3 victoires, 1 nulle, 0 défaite" and "différence Elo de A : +240 (intervalle ... : +61 à +inf)"
  vnd=$(sed -n 2p <<<"$rapport" | grep -oE '[0-9]+ (victoire|nulle|d)' | grep -oE '^[0-9]+' |
    paste -sd-)
  read -r diff bas haut < <(grep -a '^diff' <<<"$rapport" | grep -aoE '[+-]([0-9]+|inf)' |
    paste -sd' ')
  marque=""
  pas=$diff
  if [ "$diff" = "+inf" ]; then pas=$bas marque=">="; fi
  if [ "$diff" = "-inf" ]; then pas=$haut marque="<="; fi
  cote=$((cote + pas))
  echo "| $a | $b | $vnd | $marque$pas ($bas, $haut) | $cote |"
  # The error bar: the pair's interval around the rating, an infinite end cut to the rating.
  e_bas=$bas e_haut=$haut
  [[ $e_bas == *inf ]] && e_bas=$pas
  [[ $e_haut == *inf ]] && e_haut=$pas
  printf '%s %s %s %s\n' "$a" "$cote" "$((cote - pas + e_bas))" "$((cote - pas + e_haut))" \
    >>"$donnees"
done

if [ -n "$png" ]; then
  gnuplot <<GNUPLOT
set terminal pngcairo size 720,400 font ",10"
set output "$png"
set title "Echelle des joueurs (cote Elo, hasard = 0 ; >= : toutes les parties gagnées)"
set ylabel "cote Elo"
set style fill solid 0.5
set boxwidth 0.6
set xtics rotate by -30
set grid ytics
unset key
plot "$donnees" using 0:2:xtic(1) with boxes, "" using 0:2:3:4 with yerrorbars pt 7 ps 0.5
GNUPLOT
fi
