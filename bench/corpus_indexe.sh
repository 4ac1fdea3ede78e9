# Sourced by the experience benchmarks, with PATH holding the build's bin: the game file of
# $corpus (written there once by virovove, VIROVOVE_SEED=2024 VIROVOVE_GAMES=1000 unless set
# otherwise) copied into a temporary directory, removed on exit, which becomes the current
# directory; the semantic space is rebuilt there as rizev does at a new game.
if [ ! -s "$corpus/parties.txt" ]; then
    echo "writing the game file with virovove in $corpus"
    (cd "$corpus" && VIROVOVE_SEED=${VIROVOVE_SEED:-2024} VIROVOVE_GAMES=${VIROVOVE_GAMES:-1000} \
        virovove > /dev/null) || [ $? -eq 1 ] # a finished batch exits with 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus/parties.txt" "$work/"
cd "$work"
echo "game file: $(grep -c '^-\{0,1\}[0-9]' parties.txt) stored moves, $(wc -c < parties.txt) bytes"
sh -c 'rm RUN_SUMMARY; rm keys.*; rm out; pindex -P -w log entropy parties.txt; indexdoc parties.txt' \
    2> /dev/null
