#!/usr/bin/env bash
# scripts/generations.sh with local jobs: two generations of the learned player's games against
# itself, in two shards each, stored and learned from; the same seeds give the same games, and
# bad command lines are refused before anything is played. Skipped (77) without GNU parallel.
#   generations_test.sh <generations.sh> <folder of the programs> <working folder>
set -uo pipefail
generations=$1
source "$(dirname "$0")/lots_preambule.sh" "$@"

for d in a b; do
    mkdir "$d"
    (cd "$d" && VIROVOVE_SEED=3 VIROVOVE_GAMES=3 virovove > /dev/null)
    bash "$generations" --jobs 2 --noeuds 300 "$d" 2 4 2 5 > "$d.out" 2> "$d.err" \
        || echec "$d : statut $? ($(tail -1 "$d.err"))"
done
for f in modele-g1.txt modele-g2.txt modele-appris.txt; do
    [ -f "a/$f" ] || echec "pas de $f"
done
cmp -s a/parties.txt b/parties.txt || echec "les memes graines ont donne d'autres parties"
cmp -s a/modele-appris.txt b/modele-appris.txt || echec "le meme fichier a donne un autre modele"
avant=$(wc -l < a/stats.txt)
[ "$avant" -gt 3 ] && [ "$avant" -le 11 ] || echec "$avant parties stockees au lieu de 4 a 11"
# Each generation learned from the games before it.
cmp -s a/modele-g1.txt a/modele-g2.txt && echec "la deuxieme generation n'a rien appris de la premiere"

while read -r nom arguments; do
    bash "$generations" $arguments > /dev/null 2> "$nom.err"
    s=$?
    [ "$s" != 0 ] || echec "$nom : accepte"
    cmp -s a/parties.txt b/parties.txt || echec "$nom : parties.txt a change"
done <<'CAS'
sans_parties vide 1 2 1 5
zero_generation a 0 2 1 5
plus_de_lots_que_de_parties a 1 2 3 5
noeuds_illisibles --noeuds 2x a 1 2 1 5
CAS
exit $((echecs > 0))
