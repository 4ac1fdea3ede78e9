#!/usr/bin/env bash
# How many times faster virovove plays a fixed-seed batch than virovove_reference (the same
# program with the plain look-ahead): the ratio of the median wall times of several runs of each,
# measured with hyperfine when it is installed, else with date. Both programs must write the same
# bytes, which is checked first. Wall times: run it on an otherwise idle machine.
#
#   bench/batch_ratio.sh [BIN_DIR] [SEED] [GAMES] [RUNS]
#   defaults: build/bin 1 20 5
set -euo pipefail

bin=${1:-build/bin}
graine=${2:-1}
parties=${3:-20}
essais=${4:-5}

for programme in virovove virovove_reference; do
  if [ ! -x "$bin/$programme" ]; then
    echo "batch_ratio.sh: $bin/$programme not found; build the project (tests included) first" >&2
    exit 2
  fi
done
case "$graine$parties$essais" in
  *[!0-9]*) echo "batch_ratio.sh: SEED, GAMES and RUNS must be decimal numbers" >&2; exit 2 ;;
esac
if [ "$parties" -lt 1 ] || [ "$essais" -lt 1 ]; then
  echo "batch_ratio.sh: GAMES and RUNS must be at least 1" >&2
  exit 2
fi
bin=$(cd "$bin" && pwd)
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir "$dossier/rapide" "$dossier/reference"

# The batch in its directory; virovove exits with status 1 after a full batch.
commande() {
  echo "cd '$dossier/$1' && rm -f parties.txt stats.txt && VIROVOVE_SEED=$graine VIROVOVE_GAMES=$parties '$bin/$2' > sortie < /dev/null; [ \$? -eq 1 ]"
}

bash -c "$(commande rapide virovove)"
bash -c "$(commande reference virovove_reference)"
for fichier in sortie parties.txt stats.txt; do
  if ! cmp -s "$dossier/rapide/$fichier" "$dossier/reference/$fichier"; then
    echo "batch_ratio.sh: the two programs wrote different $fichier" >&2
    exit 1
  fi
done

mediane() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if command -v hyperfine > /dev/null; then
  outil=hyperfine
  hyperfine --style none --runs "$essais" --export-json "$dossier/temps.json" \
    -n virovove "$(commande rapide virovove)" \
    -n virovove_reference "$(commande reference virovove_reference)" > /dev/null
  medianes=$(grep -o '"median": *[0-9.eE+-]*' "$dossier/temps.json" | sed 's/.*: *//')
  rapide=$(echo "$medianes" | sed -n 1p)
  reference=$(echo "$medianes" | sed -n 2p)
else
  outil=date
  duree() {
    local debut fin
    debut=$(date +%s.%N)
    bash -c "$1"
    fin=$(date +%s.%N)
    echo "$debut $fin" | awk '{ printf "%.4f\n", $2 - $1 }'
  }
  rapide=$(for ((k = 0; k < essais; k++)); do duree "$(commande rapide virovove)"; done | mediane)
  reference=$(for ((k = 0; k < essais; k++)); do duree "$(commande reference virovove_reference)"; done | mediane)
fi
echo "seed $graine, $parties games, median wall time of $essais runs ($outil)"
printf 'virovove            %.3f s\n' "$rapide"
printf 'virovove_reference  %.3f s\n' "$reference"
awk -v r="$reference" -v f="$rapide" 'BEGIN { printf "ratio               %.1f\n", r / f }'
