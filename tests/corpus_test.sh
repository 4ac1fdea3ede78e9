#!/usr/bin/env bash
# scripts/corpus.sh with local jobs: three seeded batches in shards, two at a time, gathered into
# one game file byte for byte as one writer running the same batches in turn writes it; a shard
# that fails leaves the corpus untouched. Skipped (77) without GNU parallel.
#   corpus_test.sh <corpus.sh> <folder of the programs> <working folder>
set -uo pipefail
corpus=$1
source "$(dirname "$0")/lots_preambule.sh" "$@"
mkdir seul bin
# A batch that fails in shard 1 (seed 41) only.
cat > bin/lot_ou_echec <<'FIN'
#!/bin/sh
[ "$CORPUS_GRAINE" != 41 ] || exit 3
VIROVOVE_SEED=$CORPUS_GRAINE VIROVOVE_GAMES=$CORPUS_PARTIES virovove > /dev/null
[ $? -eq 1 ]
FIN
chmod +x bin/lot_ou_echec
export PATH="$PWD/bin:$PATH"

# The games a single writer stores, after two games of its own: the merge goes after them.
(cd seul && for graine in 7 40 41 42; do
    VIROVOVE_SEED=$graine VIROVOVE_GAMES=$([ "$graine" = 7 ] && echo 2 || echo 5) virovove > /dev/null
done)
mkdir fusion
(cd fusion && VIROVOVE_SEED=7 VIROVOVE_GAMES=2 virovove > /dev/null)

# Each case: arguments, expected status, the corpus expected afterwards (a folder to compare with).
while read -r nom statut attendu arguments; do
    cp fusion/parties.txt avant.txt
    bash "$corpus" --jobs 2 fusion $arguments > "$nom.out" 2> "$nom.err"
    s=$?
    [ "$s" = "$statut" ] || echec "$nom : statut $s au lieu de $statut ($(tail -1 "$nom.err"))"
    if [ "$attendu" = avant ]; then
        cmp -s avant.txt fusion/parties.txt || echec "$nom : parties.txt a change"
    else
        cmp -s "$attendu/parties.txt" fusion/parties.txt || echec "$nom : parties.txt differe"
        cmp -s "$attendu/stats.txt" fusion/stats.txt || echec "$nom : stats.txt differe"
    fi
done <<'CAS'
trois_lots 0 seul 3 5 40
lot_en_echec 1 avant 3 5 40 -- lot_ou_echec
CAS
LC_ALL=C grep -q "index v.rifi." trois_lots.out || echec "trois_lots : pas de verification de l'index"
grep -q "lot1.sh" lot_en_echec.err || echec "lot_en_echec : le lot en echec n'est pas nomme"
exit $((echecs > 0))
