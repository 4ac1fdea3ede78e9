#!/bin/bash
# The rebuild after one more game, the case pindex's cache is for: the game file less its last
# game is indexed, then the whole file is, RUNS times; prints the CPU time (user + system) of
# pindex and of indexdoc and the wall-clock time of the five commands, each run's and the best,
# with the load average before and after.
#
# Usage: bench/lsa_cache_bench.sh BIN_DIR GAME_FILE [RUNS]
# Works on a copy in a temporary directory, removed afterwards.
set -eu

bin=$(cd "${1:?usage: lsa_cache_bench.sh BIN_DIR GAME_FILE [RUNS]}" && pwd)
file=$(cd "$(dirname "${2:?usage: lsa_cache_bench.sh BIN_DIR GAME_FILE [RUNS]}")" && pwd)/$(basename "$2")
runs=${3:-5}
PATH="$bin:$PATH"
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

now_us() { date +%s%6N; }

# The lines after the last game's first move (a change of score starts a game).
cp "$file" whole.txt
last_game=$(awk 'NR >= 35 && NR % 2 == 1 { split($0, w, " "); if (w[1] != s) start = NR; s = w[1] }
    END { print start }' whole.txt)
head -n $((last_game - 1)) whole.txt > less.txt

rebuild() {
    sh -c 'rm RUN_SUMMARY; rm keys.*; rm out
        /usr/bin/time -o cpu.pindex -f "%U %S" pindex -P -w log entropy parties.txt
        /usr/bin/time -o cpu.indexdoc -f "%U %S" indexdoc parties.txt' 2> /dev/null
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$(wc -c < whole.txt) bytes; the last game: $(((($(wc -l < whole.txt) - last_game + 1)) / 2)) stored lines"
: > results
for _ in $(seq "$runs"); do
    cp less.txt parties.txt
    rebuild
    cp whole.txt parties.txt
    t0=$(now_us)
    rebuild
    t1=$(now_us)
    p=$(tail -1 cpu.pindex | awk '{ printf "%.2f", $1 + $2 }')
    i=$(tail -1 cpu.indexdoc | awk '{ printf "%.2f", $1 + $2 }')
    echo "$p $i $(((t1 - t0) / 1000))" | tee -a results
done
sort -n -k1,1 results | head -1 | awk '{ print "best CPU pindex " $1 " s" }'
sort -n -k2,2 results | head -1 | awk '{ print "best CPU indexdoc " $2 " s" }'
sort -n -k3,3 results | head -1 | awk '{ print "best wall " $3 " ms" }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
