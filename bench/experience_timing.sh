#!/bin/bash
# Times one turn by experience from a middle-game position over a game file made by virovove, and
# splits a candidate's cost: the query pipeline, the line extractions, and what process starts
# alone cost in the same command shapes; then the same turn with the query and the extractions
# answered in-process.
#
# Usage: bench/experience_timing.sh BIN_DIR CORPUS_DIR [PLIES] [RUNS]
#   BIN_DIR     holds virovove, pindex, indexdoc, tplus, syn and experience_match (a build's bin).
#   CORPUS_DIR  keeps the game file between runs: when it has no parties.txt, virovove writes one
#               there first (VIROVOVE_SEED=2024 VIROVOVE_GAMES=1000 unless set otherwise).
#   PLIES       look-ahead moves played from the start before the timed turn (default 40, even).
#   RUNS        repetitions of each measure (default 3 turns; 10 times as many command runs).
# Works on a copy of the game file in a temporary directory, removed afterwards. Prints the best
# and the median of the repeated runs: the best shows the cost itself, the median what a busy
# machine adds.
set -eu

bin=$(cd "${1:?usage: experience_timing.sh BIN_DIR CORPUS_DIR [PLIES] [RUNS]}" && pwd)
corpus=$(mkdir -p "${2:?usage: experience_timing.sh BIN_DIR CORPUS_DIR [PLIES] [RUNS]}" && cd "$2" && pwd)
plies=${3:-40}
runs=${4:-3}
commands=$((runs * 10))
PATH="$bin:$PATH"
export PATH

now_us() { date +%s%6N; }
# "best median" of the numbers on standard input.
best_median() { sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }
ms() { local v=$1 s=; [ "$v" -lt 0 ] && s=- v=$((-v)); printf '%s%d.%03d' "$s" $((v / 1000)) $((v % 1000)); }

# Times the shell command line $2, $commands times, with $1 replaced by a value from file $3 (one
# per line, cycled); prints "best median" in microseconds.
time_command() {
    local values=() i=0 t0 t1
    mapfile -t values < "$3"
    : > times
    while [ $i -lt $commands ]; do
        local line=${2//$1/${values[$((i % ${#values[@]}))]}}
        t0=$(now_us)
        sh -c "$line"
        t1=$(now_us)
        echo $((t1 - t0)) >> times
        i=$((i + 1))
    done
    best_median < times
}

if [ ! -s "$corpus/parties.txt" ]; then
    echo "writing the game file with virovove in $corpus"
    t0=$(now_us)
    (cd "$corpus" && VIROVOVE_SEED=${VIROVOVE_SEED:-2024} VIROVOVE_GAMES=${VIROVOVE_GAMES:-1000} \
        virovove > /dev/null) || [ $? -eq 1 ] # a finished batch exits with 1
    echo "virovove: $((($(now_us) - t0) / 1000000)) s"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus/parties.txt" "$work/"
cd "$work"
lines=$(wc -l < parties.txt)
echo "game file: $(grep -c '^-\{0,1\}[0-9]' parties.txt) stored moves, $lines lines, $(wc -c < parties.txt) bytes"

t0=$(now_us)
sh -c 'rm RUN_SUMMARY; rm keys.*; rm out; pindex -P -w log entropy parties.txt; indexdoc parties.txt' \
    2> /dev/null
echo "semantic space rebuilt (EspaceSemantique's five commands): $((($(now_us) - t0) / 1000)) ms"

report=$(experience_match tour 2024 "$plies" "$runs")
echo "$report"
rated=$(echo "$report" | sed -n 's/.* \([0-9]*\) rated by experience$/\1/p')
# The same turn with the two per-candidate commands answered in-process: what the toolkit's work
# costs without a process start.
experience_match tour --in-process 2024 "$plies" "$runs" | sed -n 's/^turn by experience:/in-process, the same turn:/p'

# Query words: stored records of the game file without their score, as the game passes them.
awk 'NR >= 35 && NR % 2 == 1 { sub(/^-?[0-9]+ +/, ""); print }' parties.txt \
    | awk -v n="$commands" -v total="$(((lines - 33) / 2))" 'NR % int(total / n + 1) == 0' > records
# Extracted lines spread over the whole file, as the document numbers of the results are.
awk -v n="$commands" -v last="$lines" 'BEGIN { for (i = 1; i <= n; i++) print 35 + 2 * int((last - 35) / 2 * i / n) }' \
    > numbers
echo x > dummy

set -- $(time_command @ 'tplus -S- @ | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1' records)
query_best=$1 query_median=$2
set -- $(time_command @ 'head -@ parties.txt | tail -1 > tmp2' numbers)
line_best=$1 line_median=$2
set -- $(time_command @ '/bin/true @ | /bin/cat | sort -r -k3 | head -10 > tmp1' dummy)
query_floor=$1
set -- $(time_command @ 'head -1 /dev/null | tail -1 > tmp2 # @' dummy)
line_floor=$1
set -- $(time_command @ 'true # @' dummy)
shell_floor=$1

echo "query pipeline (5 processes): best $(ms $query_best) ms, median $(ms $query_median) ms;" \
    "the same shape with /bin/true and /bin/cat: $(ms $query_floor) ms"
echo "line extraction (3 processes): best $(ms $line_best) ms, median $(ms $line_median) ms;" \
    "the same shape on an empty input: $(ms $line_floor) ms"
echo "sh -c true: $(ms $shell_floor) ms"
per=$((query_best + 10 * line_best))
starts=$((query_floor + 10 * line_floor))
echo "one candidate rated by experience: 1 query + 10 extractions = $(ms $per) ms at best," \
    "of which process starts $(ms $starts) ms ($((100 * starts / per)) %)," \
    "toolkit and reading the game file $(ms $((per - starts))) ms"
echo "so $rated candidates rated by experience: $(ms $((rated * per))) ms predicted for the turn"
echo "the three ranks that make the mark need 1 query + 3 extractions = $(ms $((query_best + 3 * line_best))) ms"
