#!/bin/bash
# Times the LSA toolkit as the game runs it, on a synthetic game file of GAMES games (default
# 1000, about 10^5 stored lines): the five rebuild commands, the query pipeline (process starts
# included) and the peak memory of the two query processes.
#
# Usage: bench/lsa_bench.sh BIN_DIR [GAMES] [QUERIES]
#   BIN_DIR holds pindex, indexdoc, tplus, syn and lsa_corpus (e.g. build-lsa/bin).
# Runs in a fresh temporary directory, removed afterwards. Prints the best and the median of the
# repeated runs: the best shows the toolkit's own cost, the median what a busy machine adds.
set -eu

bin=$(cd "${1:?usage: lsa_bench.sh BIN_DIR [GAMES] [QUERIES]}" && pwd)
games=${2:-1000}
queries=${3:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
PATH="$bin:$PATH"
export PATH

now_us() { date +%s%6N; }

# Prints "best median" of the numbers on standard input.
best_median() { sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }

lsa_corpus "$games" > parties.txt
lines=$(grep -c '^-\{0,1\}[0-9]' parties.txt || true)
echo "corpus: $games games, $lines stored lines, $(wc -c < parties.txt) bytes"

: > rebuild.times
for i in 1 2 3 4 5; do
    t0=$(now_us)
    sh -c 'rm RUN_SUMMARY; rm keys.*; rm out; pindex -P -w log entropy parties.txt; indexdoc parties.txt' 2> /dev/null
    t1=$(now_us)
    echo $(((t1 - t0) / 1000)) >> rebuild.times
done
set -- $(best_median < rebuild.times)
echo "rebuild (5 commands): best $1 ms, median $2 ms"
echo "index: keys.dat $(wc -c < keys.dat) bytes, out $(wc -c < out) bytes, $(grep '^rank k' RUN_SUMMARY)"

# Query words: stored records of the corpus, without their score, as the game passes them.
awk 'NR >= 35 && NR % 2 == 1 { sub(/^-?[0-9]+ +/, ""); print }' parties.txt \
    | awk -v n="$queries" -v total="$lines" 'NR % int(total / n + 1) == 0' > queries.txt
: > query.times
while IFS= read -r record; do
    t0=$(now_us)
    sh -c "tplus -S- $record | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1"
    t1=$(now_us)
    echo $((t1 - t0)) >> query.times
done < queries.txt
set -- $(best_median < query.times)
echo "query pipeline: best $(($1 / 1000)).$(printf %03d $(($1 % 1000))) ms," \
    "median $(($2 / 1000)).$(printf %03d $(($2 % 1000))) ms over $(wc -l < query.times) queries"

# The same pipeline shape with trivial programs: what process starts alone cost on this machine.
: > floor.times
for i in $(seq "$queries"); do
    t0=$(now_us)
    sh -c "true | cat | sort -r -k3 | head -10 > tmp0"
    t1=$(now_us)
    echo $((t1 - t0)) >> floor.times
done
set -- $(best_median < floor.times)
echo "same pipeline with true and cat in place of tplus and syn: best" \
    "$(($1 / 1000)).$(printf %03d $(($1 % 1000))) ms, median $(($2 / 1000)).$(printf %03d $(($2 % 1000))) ms"

record=$(head -1 queries.txt)
tplus -S- $record > query.vec
# CPU time (user + system) of each query program, which a busy machine disturbs less than the
# wall-clock time above: the average over 50 runs of each.
TIMEFORMAT='%3U %3S'
cpu=$( { time for i in $(seq 50); do tplus -S- $record > /dev/null; done; } 2>&1 )
tplus_cpu=$(echo "$cpu" | awk '{ printf "%.2f", ($1 + $2) * 1000 / 50 }')
cpu=$( { time for i in $(seq 50); do syn -S -d a -S query.vec > /dev/null; done; } 2>&1 )
syn_cpu=$(echo "$cpu" | awk '{ printf "%.2f", ($1 + $2) * 1000 / 50 }')
echo "CPU time per run (user + system): tplus $tplus_cpu ms, syn $syn_cpu ms"

tplus_kb=$(/usr/bin/time -f %M tplus -S- $record 2>&1 > /dev/null | tail -1)
syn_kb=$(/usr/bin/time -f %M syn -S -d a -S - < query.vec 2>&1 > /dev/null | tail -1)
echo "peak memory (maximum resident set): tplus $tplus_kb kB, syn $syn_kb kB"
