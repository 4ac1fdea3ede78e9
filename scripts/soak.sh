#!/usr/bin/env bash
# Long soak of the console batch, not part of CI: virovove built with AddressSanitizer and
# UndefinedBehaviorSanitizer plays a few thousand games with a fixed seed, then the files are
# checked and the figures printed:
#   games played, won (stored) and drawn; moves played; crashes (a sanitizer report, a signal or
#   an exit status other than 1); lost or partial games (a won game missing from parties.txt or
#   stats.txt, a malformed or cut stored line, a game split or merged); peak memory.
#   SOAK_GAMES   games (default 3000)
#   SOAK_SEED    seed (default 1)
#   SOAK_BATCHES batches run at once in the one folder, batch i with seed SOAK_SEED + i and its
#                share of the games (default 1): their stores must not lose or mix any game
#   SOAK_DIR     where the games are played (default: a new folder under build-soak/)
# Exits 0 when there was no crash and no lost or partial game.
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$PWD

parties=${SOAK_GAMES:-3000}
graine=${SOAK_SEED:-1}
lots=${SOAK_BATCHES:-1}

cmake -S . -B build-soak -DDAMES_SANITIZE=ON -DDAMES_TESTS=OFF -DDAMES_BENCH=OFF -DDAMES_TK=OFF \
  > /dev/null
cmake --build build-soak -j 2 --target virovove > /dev/null

dossier=${SOAK_DIR:-$racine/build-soak/soak-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$dossier"
cd "$dossier"
rm -f parties.txt stats.txt parties.txt.ajout parties.txt.ajout.ecarte

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

echo "soak : $parties parties en $lots lot(s) simultané(s), graine $graine, dans $dossier"
debut=$(date +%s)
# The board print of every move runs to gigabytes: only the texts counted are kept (they may
# share a line with the next message).
ordi=$(printf '\xe0 l')"'ordi"
lot() {
  local i=$1 n=$(((parties + lots - 1 - $1) / lots))
  set +e
  VIROVOVE_SEED=$((graine + i)) VIROVOVE_GAMES=$n /usr/bin/time -v -o "temps-$i.txt" \
    "$racine/build-soak/bin/virovove" < /dev/null 2> "erreurs-$i.txt" \
    | LC_ALL=C grep -a -o -F -e "1.Machine-Machine" -e "$ordi" -e "J'ai gagn" -e "Vous avez gagn" \
    | LC_ALL=C sort | LC_ALL=C uniq -c > "comptes-$i.txt"
  echo "${PIPESTATUS[0]}" > "statut-$i.txt"
}
for ((i = 0; i < lots; i++)); do lot "$i" & done
wait
cat comptes-*.txt > comptes.txt
cat erreurs-*.txt > erreurs.txt
cat temps-*.txt > temps.txt
statuts=($(cat statut-*.txt))
duree=$(($(date +%s) - debut))

compte() { LC_ALL=C awk -v motif="$1" 'index($0, motif) { n += $1 } END { print n + 0 }' comptes.txt; }
jouees=$(compte "1.Machine-Machine")
coups=$(compte "$ordi")
gagnees=$(($(compte "J'ai gagn") + $(compte "Vous avez gagn")))

# Crashes: virovove ends every batch with status 1; anything else, or a sanitizer's report.
crashs=0
for s in "${statuts[@]}"; do
  if [ "$s" -ne 1 ]; then crashs=$((crashs + 1)); fi
done
if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|Command terminated by signal' \
  erreurs.txt temps.txt; then
  crashs=$((crashs + 1))
fi

# The game file: the 34-line header, then pairs of a stored line and an empty line; a game
# starts at a record of the start position and all its lines carry one score.
LC_ALL=C awk '
  BEGIN { depart = "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 " }
  NR == 1 && $0 !~ /^# parties.txt/ { mauvaises++ }
  NR <= 34 { if ((NR % 2 == 1 && $0 !~ /^# /) || (NR % 2 == 0 && $0 != "")) mauvaises++; next }
  NR % 2 == 0 { if ($0 != "") mauvaises++; next }
  {
    # mawk has no {n} repetition: the 20 square tokens are counted apart.
    if ($0 !~ /^-?[0-9]+   [0-9]+ [0-9]+ [0-9]+ [0-9]+  ([br][1-9][0-9]* )+$/ || NF != 25) {
      mauvaises++
      next
    }
    lignes++
    score = $1
    position = $0
    sub(/^-?[0-9]+   [0-9]+ [0-9]+ [0-9]+ [0-9]+  /, "", position)
    if (position == depart) { parties++; courant = score; print score > "scores-parties.txt" }
    else if (parties == 0 || score != courant) melangees++
  }
  END { printf "%d %d %d %d\n", lignes, parties, mauvaises + 0, melangees + 0 }
' parties.txt > bilan.txt 2> /dev/null || echo "0 0 1 0" > bilan.txt
read -r lignes stockees mauvaises melangees < bilan.txt
resultats=$(grep -c -E '^-?[0-9]+$' stats.txt 2> /dev/null || true)
autres=$(grep -c -v -E '^-?[0-9]+$' stats.txt 2> /dev/null || true)
[ -n "$(tail -c 1 parties.txt 2> /dev/null)" ] && mauvaises=$((mauvaises + 1))

# Every won game is stored whole: in parties.txt and in stats.txt, once.
perdues=$((mauvaises + melangees + ${autres:-0}))
[ "$stockees" -ne "$gagnees" ] && perdues=$((perdues + (gagnees > stockees ? gagnees - stockees : stockees - gagnees)))
[ "${resultats:-0}" -ne "$gagnees" ] && perdues=$((perdues + 1))
[ -e parties.txt.ajout ] && perdues=$((perdues + 1))
[ -e parties.txt.ajout.ecarte ] && perdues=$((perdues + 1))
# In step: stats.txt holds the scores in the order of the games in parties.txt.
touch scores-parties.txt
cmp -s scores-parties.txt stats.txt || perdues=$((perdues + 1))
# A store that failed or refused says so on standard error.
messages=$(grep -a -c '^store :' erreurs.txt || true)
perdues=$((perdues + ${messages:-0}))

memoire=$(awk -F': ' '/Maximum resident set size/ { if ($2 > m) m = $2 } END { print m }' temps.txt)

cat << FIN | tee resume.txt
parties jouées         $jouees (sur $parties demandées)
parties gagnées        $gagnees (nulles : $((jouees - gagnees)))
coups joués            $coups
lignes stockées        $lignes, parties dans parties.txt : $stockees, lignes de stats.txt : ${resultats:-0}
plantages              $crashs (statuts de virovove : ${statuts[*]})
messages de store      ${messages:-0}
parties perdues ou partielles  $perdues
mémoire maximale       ${memoire:-?} Ko
durée                  ${duree} s
FIN
[ "$crashs" -eq 0 ] && [ "$perdues" -eq 0 ]
