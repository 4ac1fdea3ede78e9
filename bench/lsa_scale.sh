#!/bin/bash
# The LSA toolkit at scale, on game files written by virovove: for each file, the rebuild from
# scratch (time, and peak memory of pindex and indexdoc), the rebuild after one more game (the
# file less its last game first, then whole: pindex resumes from its cache), checked
# byte-identical to the rebuild from scratch, one query as the game runs it (five processes) and
# in-process (lsa_query_time), and turns by experience (experience_match): through processes
# (one), in-process a query per candidate and in-process in one pass (the first turn, which also
# opens the index, then the best and median of the next ones, wall-clock and processor time), and
# the one pass checked identical to a query per candidate.
#
# Usage: bench/lsa_scale.sh BIN_DIR GAME_FILE... [-- QUERIES]
#   BIN_DIR    a build's bin: pindex, indexdoc, tplus, syn, lsa_query_time, experience_match.
#   GAME_FILE  e.g. made by: VIROVOVE_SEED=2024 VIROVOVE_GAMES=N virovove > /dev/null
# LSA_SCALE_TURNS=in-process skips the turn by processes (each candidate then runs 11 commands,
# minutes at 10^6 stored lines). Works on a copy of each file in a temporary directory, removed
# afterwards. Run it niced on a
# quiet machine: every figure is wall-clock time, and process starts dominate the small ones.
set -eu

bin=$(cd "${1:?usage: lsa_scale.sh BIN_DIR GAME_FILE...}" && pwd)
shift
files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    files+=("$(cd "$(dirname "$1")" && pwd)/$(basename "$1")")
    shift
done
queries=20
[ $# -gt 1 ] && queries=$2
PATH="$bin:$PATH"
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_us() { date +%s%6N; }
ms() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
best_median() { sort -n | awk '{ v[NR] = $1 } END { printf "%d %d", v[1], v[int((NR + 1) / 2)] }'; }

# The five commands, with the peak memory and CPU time (user + system) of pindex and indexdoc,
# which a loaded machine disturbs less than the wall-clock time; prints
# "<microseconds> <pindex kB> <indexdoc kB> <pindex CPU s> <indexdoc CPU s>".
rebuild() {
    local t0 t1
    rm -f peak.pindex peak.indexdoc
    t0=$(now_us)
    sh -c 'rm RUN_SUMMARY; rm keys.*; rm out
        /usr/bin/time -o peak.pindex -f "%M %U %S" pindex -P -w log entropy parties.txt
        /usr/bin/time -o peak.indexdoc -f "%M %U %S" indexdoc parties.txt' 2> /dev/null
    t1=$(now_us)
    echo "$((t1 - t0)) $(tail -1 peak.pindex | awk '{ print $1 }')" \
        "$(tail -1 peak.indexdoc | awk '{ print $1 }')" \
        "$(tail -1 peak.pindex | awk '{ print $2 + $3 }')" \
        "$(tail -1 peak.indexdoc | awk '{ print $2 + $3 }')"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for file in "${files[@]}"; do
    rm -rf "$work"/*
    cd "$work"
    cp "$file" parties.txt
    lines=$(wc -l < parties.txt)
    stored=$(grep -c '^-\{0,1\}[0-9]' parties.txt || true)
    echo "== $file: $stored stored lines, $(wc -c < parties.txt) bytes"

    set -- $(rebuild)
    echo "rebuild from scratch: $(ms $1) ms; peak memory pindex $2 kB, indexdoc $3 kB;" \
        "CPU pindex $4 s, indexdoc $5 s; out $(wc -c < out) bytes"
    cp keys.dat full.keys
    cp out full.out

    # One more game: the file less its last game (the lines after the last game's first move,
    # which carries the previous game's last line's neighbour), then the whole file again.
    last_game=$(awk 'NR >= 35 && NR % 2 == 1 { split($0, w, " "); if (w[1] != s) start = NR; s = w[1] }
        END { print start }' parties.txt)
    head -n $((last_game - 1)) "$file" > parties.txt
    rebuild > /dev/null
    cp "$file" parties.txt
    set -- $(rebuild)
    same=identical
    cmp -s keys.dat full.keys && cmp -s out full.out || same=DIFFERENT
    echo "rebuild after one more game ($(((lines - last_game + 1) / 2)) stored lines):" \
        "$(ms $1) ms; peak memory pindex $2 kB, indexdoc $3 kB; CPU pindex $4 s, indexdoc $5 s;" \
        "files $same to the rebuild from scratch"

    awk 'NR >= 35 && NR % 2 == 1 { sub(/^-?[0-9]+ +/, ""); print }' parties.txt \
        | awk -v n="$queries" -v total="$stored" 'NR % int(total / n + 1) == 0' > records
    : > times
    while IFS= read -r record; do
        t0=$(now_us)
        sh -c "tplus -S- $record | syn -S -d a -S - | sort -r -k3 | head -10 > tmp1"
        echo $(($(now_us) - t0)) >> times
    done < records
    set -- $(best_median < times)
    echo "query as processes (tplus | syn | sort | head): best $(ms $1) ms, median $(ms $2) ms" \
        "over $(wc -l < times); syn's peak memory" \
        "$(tplus -S- $(head -1 records) | /usr/bin/time -f %M syn -S -d a -S - 2>&1 > /dev/null | tail -1) kB"
    lsa_query_time records
    if command -v experience_match > /dev/null; then
        if [ "${LSA_SCALE_TURNS:-both}" != in-process ]; then
            experience_match tour 2024 40 1 | grep '^turn by experience' | sed 's/^/processes, /'
        fi
        experience_match tour --per-query 2024 40 3 | grep '^first turn\|^turn by experience' \
            | grep -v 'sorted' | sed 's/^/in-process, a query per candidate, /'
        experience_match tour --in-process 2024 40 6 | grep '^first turn\|^turn by experience' \
            | grep -v 'sorted' | sed 's/^/in-process, one pass, /'
        experience_match compare 2024 40
    fi
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
