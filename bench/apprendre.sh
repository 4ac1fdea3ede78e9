#!/bin/bash
# What learning costs: apprendre's full fit of a virovove corpus, then its refresh after one more
# stored game, wall and processor time and peak memory (GNU time), with the machine's load.
#
# Usage: bench/apprendre.sh BIN_DIR OUT_DIR [GAMES...]
#   BIN_DIR  holds virovove and apprendre (a build's bin).
#   OUT_DIR  keeps, per corpus size N, the game file N/parties.txt (written once by virovove with
#            VIROVOVE_SEED=1 VIROVOVE_GAMES=N) and its model; a second run reuses the corpora.
#   GAMES    corpus sizes (default 1000 10000).
# Prints one line a size: games, stored lines, then "complet" and "rafraichi" each with wall
# seconds, processor seconds and peak resident memory in kB.
set -eu

usage="usage: apprendre.sh BIN_DIR OUT_DIR [GAMES...]"
bin=$(cd "${1:?$usage}" && pwd)
out=$(mkdir -p "${2:?$usage}" && cd "$2" && pwd)
shift 2
sizes=${*:-1000 10000}
PATH="$bin:$PATH"
export PATH

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
for n in $sizes; do
    d="$out/$n"
    mkdir -p "$d"
    cd "$d"
    if [ ! -s parties.txt ] || [ "$(wc -l < stats.txt)" -lt "$n" ]; then
        rm -f parties.txt stats.txt parties.txt.*
        VIROVOVE_SEED=1 VIROVOVE_GAMES=$n virovove > /dev/null || [ $? -eq 1 ]
    fi
    # A refresh of the corpus as it is, then one game more: that game's is the refresh timed.
    cp parties.txt base.txt
    cp stats.txt base-stats.txt
    lignes=$(grep -c '^-\?[0-9]' parties.txt)
    complet=$( { /usr/bin/time -f '%e %U %M' apprendre --complet > /dev/null; } 2>&1 | tail -1)
    VIROVOVE_SEED=$((n + 1)) VIROVOVE_GAMES=1 virovove > /dev/null || [ $? -eq 1 ]
    rafraichi=$( { /usr/bin/time -f '%e %U %M' apprendre > /dev/null; } 2>&1 | tail -1)
    mv base.txt parties.txt
    mv base-stats.txt stats.txt
    echo "$n games, $lignes lines: complet $complet; rafraichi $rafraichi"
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
