#!/usr/bin/env bash
# Makes a corpus of games in shards with GNU parallel, then gathers it into one game file:
#   corpus.sh [--sshloginfile FICHIER] [--jobs N] DOSSIER NB_LOTS PARTIES_PAR_LOT GRAINE [-- COMMANDE...]
# Runs NB_LOTS batches, shard i (0 to NB_LOTS - 1) in a fresh folder of its own, with the
# environment variables CORPUS_GRAINE=GRAINE+i and CORPUS_PARTIES=PARTIES_PAR_LOT. The default
# command is virovove with VIROVOVE_SEED=$CORPUS_GRAINE and VIROVOVE_GAMES=$CORPUS_PARTIES, its
# standard output discarded; COMMANDE (run in the shard's folder) may be any batch that stores
# its games there, such as tournoi ... --stocker. With --sshloginfile the shards run on those
# hosts (parallel's own format; ":" is this machine), with the programs of the remote PATH; each
# shard's parties.txt and stats.txt come back, and nothing is left there. Then rassembler
# appends the shards to DOSSIER (made if absent) in shard order, and the toolkit checks the whole
# game file: indexed (pindex, indexdoc), every stored line must be the document the experience-
# based play looks for at its line, document d at line 2*(d-2)+33.
# Exit status: 0 done, 1 a shard, the merge or the check failed, 2 a wrong command line.
set -euo pipefail
# The messages are Latin-1, like every text of the programs.
e=$'\xe9' a=$'\xe0'

usage() {
    echo "usage : corpus.sh [--sshloginfile FICHIER] [--jobs N] DOSSIER NB_LOTS PARTIES_PAR_LOT GRAINE [-- COMMANDE...]" >&2
    exit 2
}
erreur() {
    echo "corpus.sh : $*" >&2
    exit 1
}

hotes=()
jobs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --sshloginfile) [ $# -ge 2 ] || usage; hotes=(--sshloginfile "$2"); shift 2 ;;
        --jobs) [ $# -ge 2 ] || usage; jobs=(--jobs "$2"); shift 2 ;;
        --help) echo "usage : corpus.sh [--sshloginfile FICHIER] [--jobs N] DOSSIER NB_LOTS PARTIES_PAR_LOT GRAINE [-- COMMANDE...]"; exit 0 ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -ge 4 ] || usage
dossier=$1 nb_lots=$2 parties=$3 graine=$4
shift 4
if [ $# -gt 0 ]; then
    [ "$1" = "--" ] && [ $# -ge 2 ] || usage
    shift
    commande=$(printf '%q ' "$@")
else
    # A finished batch exits with status 1.
    commande='VIROVOVE_SEED=$CORPUS_GRAINE VIROVOVE_GAMES=$CORPUS_PARTIES virovove > /dev/null || [ $? -eq 1 ]'
fi
entier='^-?[0-9]+$'
positif='^[1-9][0-9]*$'
[[ $nb_lots =~ $positif ]] || erreur "NB_LOTS \"$nb_lots\" invalide, entier positif attendu"
[[ $parties =~ $positif ]] || erreur "PARTIES_PAR_LOT \"$parties\" invalide, entier positif attendu"
[[ $graine =~ $entier ]] || erreur "GRAINE \"$graine\" invalide, entier attendu"
[ ${#jobs[@]} -eq 0 ] || [[ ${jobs[1]} =~ $positif ]] || erreur "--jobs \"${jobs[1]}\" invalide, entier positif attendu"
command -v parallel > /dev/null || erreur "GNU parallel est introuvable (paquet Debian parallel)"
for programme in rassembler pindex indexdoc tplus syn; do
    command -v "$programme" > /dev/null || erreur "$programme est introuvable dans le PATH"
done

mkdir -p "$dossier"
dossier=$(cd "$dossier" && pwd)
lots=$(mktemp -d)
trap 'rm -rf "$lots"' EXIT

# One small job file per shard: parallel sends it to the host that runs the shard, which brings
# back the shard's two files.
cd "$lots"
for ((i = 0; i < nb_lots; i++)); do
    {
        echo "set -e"
        echo "rm -rf lot$i && mkdir lot$i && cd lot$i"
        echo "export CORPUS_GRAINE=$((graine + i)) CORPUS_PARTIES=$parties"
        echo "$commande"
    } > "lot$i.sh"
done
distant=()
if [ ${#hotes[@]} -gt 0 ]; then
    distant=("${hotes[@]}" --workdir ... --transferfile {} --return {.}/parties.txt
        --return {.}/stats.txt --cleanup)
fi
parallel "${jobs[@]}" "${distant[@]}" --halt now,fail=1 bash {} ::: $(seq -f 'lot%.0f.sh' 0 $((nb_lots - 1))) \
    || erreur "un lot a ${e}chou${e}, rien n'est rassembl${e}"

sources=()
for ((i = 0; i < nb_lots; i++)); do
    sources+=("$lots/lot$i")
done
(cd "$dossier" && rassembler "${sources[@]}") || erreur "le rassemblement dans $dossier a ${e}chou${e}"

# The whole game file checked as the experience-based play reads it: every stored line (odd
# lines from 35 on) is a document of the index, at line 2*(d-2)+33.
corpus=$dossier
source "$(dirname "$(readlink -f "$0")")/../bench/corpus_indexe.sh"
trap 'rm -rf "$lots" "$work"' EXIT
[ -s keys.dat ] || erreur "l'index de $dossier/parties.txt n'a pas pu \u00eatre construit"
awk 'NR >= 35 && NR % 2 == 1 { print NR }' parties.txt > attendues
if [ -s attendues ]; then
    record=$(sed -n 35p parties.txt | sed 's/^-\{0,1\}[0-9]*   //')
    # shellcheck disable=SC2086 # the record's words are the query's words
    tplus -S- $record | syn -S -d a -S -n 0 - > documents
    awk '{ print $2 > "trouvees.tmp"; d = $1 + 0; if ($2 != 2 * (d - 2) + 33) print }' documents > fautes
    sort -n trouvees.tmp > trouvees
    [ ! -s fautes ] || erreur "document $(awk '{ print $1 " " a " la ligne " $2; exit }' a="$a" fautes)"
    cmp -s attendues trouvees \
        || erreur "$(comm -3 attendues trouvees | wc -l) lignes de coup ne sont pas des documents de l'index"
fi
echo "corpus.sh : $nb_lots lots rassembl${e}s dans $dossier/parties.txt ($(wc -l < attendues) lignes de coup, $(wc -l < "$dossier/stats.txt") scores), index v${e}rifi${e}"
