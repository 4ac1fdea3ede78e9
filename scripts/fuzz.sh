#!/usr/bin/env bash
# Builds the fuzz targets (clang++, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for a bounded time from its committed seed corpus fuzz/corpus/<target>/.
# Fails on any crash, sanitizer report, leak, timeout or broken property.
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS seconds each (default 60)
#   scripts/fuzz.sh notation lsa_index   only these targets
# Inputs found on the way are kept in build-fuzz/corpus/<target>/ (not committed); the input of
# a failure is saved as build-fuzz/echecs/<target>-crash-<hash> and its log printed.
# Needs the Debian packages clang and libclang-rt-14-dev (besides the project's own).
set -euo pipefail
cd "$(dirname "$0")/.."

secondes=${FUZZ_SECONDS:-60}
cibles=(notation lecture string commandes lsa_corpus lsa_index)
[ $# -gt 0 ] && cibles=("$@")

if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh : clang++ introuvable (paquets Debian clang et libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build-fuzz -j 2 -- --no-print-directory > build-fuzz/construction.log 2>&1 \
  || { tail -40 build-fuzz/construction.log; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Longest input per target: the LSA build's cost grows with the cube of the corpus's terms.
declare -A longueur=([notation]=64 [lecture]=512 [string]=4096 [commandes]=1024 [lsa_corpus]=2048 [lsa_index]=8192)

# The targets write files of fixed names in the working directory: each gets a scratch one.
brouillon=$(mktemp -d "${TMPDIR:-/tmp}/fuzz.XXXXXX")
trap 'rm -rf "$brouillon"' EXIT
mkdir -p build-fuzz/echecs

echec=0
for cible in "${cibles[@]}"; do
  programme=build-fuzz/fuzz_$cible
  if [ ! -x "$programme" ]; then
    echo "fuzz.sh : cible inconnue $cible" >&2
    exit 2
  fi
  trouves=build-fuzz/corpus/$cible
  mkdir -p "$trouves"
  options=(-max_total_time="$secondes" -timeout=25 -rss_limit_mb=2048
    -max_len="${longueur[$cible]}" -print_final_stats=1
    -artifact_prefix="$PWD/build-fuzz/echecs/$cible-")
  [ -f "fuzz/dict/$cible.dict" ] && options+=(-dict="$PWD/fuzz/dict/$cible.dict")
  journal=build-fuzz/$cible.log
  printf '%-11s ' "$cible"
  if TMPDIR=$brouillon "$programme" "${options[@]}" "$PWD/$trouves" "$PWD/fuzz/corpus/$cible" \
    > "$journal" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$journal" \
      | sed 's/^stat:://' | tr '\n' ' '
    echo
  else
    echo "ÉCHEC (journal : $journal)"
    grep -v '^#[0-9]' "$journal" | tail -60
    echec=1
  fi
done
exit $echec
