#!/usr/bin/env bash
# Learning by playing itself: generations of the learned player's games against itself.
#   generations.sh [--sshloginfile FICHIER] [--jobs N] [--noeuds N] DOSSIER GENERATIONS PARTIES NB_LOTS GRAINE
# DOSSIER must hold games to learn from first (a parties.txt, such as a few virovove games). Each
# generation g (1 to GENERATIONS): the model is brought up to date with DOSSIER's games
# (apprendre) and kept as modele-g<g>.txt; then PARTIES games of `tournoi --a appris --b appris`
# over that model, each from its own random opening (6 moves) and seed, in NB_LOTS shards run by
# corpus.sh (GNU parallel: local jobs, or the hosts of --sshloginfile, which need the model file
# at the same path), are stored by the ordinary store and gathered into DOSSIER's parties.txt
# under its lock. The learned player searches --noeuds nodes a move (2000 by default), so a game
# depends only on its seed and the model. Last, the model is learned from the last generation's
# games too. The programs are taken from the PATH.
# Exit status: 0 done, 1 a step failed, 2 a wrong command line.
set -euo pipefail

usage() {
    echo "usage : generations.sh [--sshloginfile FICHIER] [--jobs N] [--noeuds N] DOSSIER GENERATIONS PARTIES NB_LOTS GRAINE" >&2
    exit 2
}

options=()
noeuds=2000
while [ $# -gt 0 ]; do
    case "$1" in
        --sshloginfile | --jobs) [ $# -ge 2 ] || usage; options+=("$1" "$2"); shift 2 ;;
        --noeuds) [ $# -ge 2 ] || usage; noeuds=$2; shift 2 ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -eq 5 ] || usage
dossier=$1 generations=$2 parties=$3 lots=$4 graine=$5
positif='^[1-9][0-9]*$'
for n in "$generations" "$parties" "$lots" "$noeuds"; do
    [[ $n =~ $positif ]] || { echo "generations.sh : \"$n\" invalide, entier positif attendu" >&2; exit 2; }
done
[[ $graine =~ ^[0-9]+$ ]] || { echo "generations.sh : GRAINE \"$graine\" invalide" >&2; exit 2; }
[ "$parties" -ge "$lots" ] && [ $((parties / lots)) -lt 10000 ] || {
    echo "generations.sh : de 1 \xe0 9999 parties par lot" >&2
    exit 2
}
[ -f "$dossier/parties.txt" ] || {
    echo "generations.sh : $dossier n'a pas de parties.txt d'o$(printf '\xf9') apprendre" >&2
    exit 1
}
dossier=$(cd "$dossier" && pwd)
ici=$(cd "$(dirname "$0")" && pwd)

for g in $(seq 1 "$generations"); do
    (cd "$dossier" && apprendre) || exit 1
    cp "$dossier/modele-appris.txt" "$dossier/modele-g$g.txt"
    # Each game is a series of one: its own opening, its own seed.
    partie='for i in $(seq 1 "$CORPUS_PARTIES"); do
        tournoi --a appris --b appris --modele "$MODELE" --noeuds "$NOEUDS" --ouverture 6 \
            --parties 1 --graine $((CORPUS_GRAINE * 10000 + i)) --stocker > /dev/null || exit 1
    done'
    bash "$ici/corpus.sh" "${options[@]}" "$dossier" "$lots" $((parties / lots)) \
        $((graine + 1000 * g)) -- env MODELE="$dossier/modele-g$g.txt" NOEUDS="$noeuds" \
        bash -c "$partie" || exit 1
    echo "g$(printf '\xe9')n$(printf '\xe9')ration $g : $(wc -l < "$dossier/stats.txt") parties dans $dossier"
done
(cd "$dossier" && apprendre) || exit 1
