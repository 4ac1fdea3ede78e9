#!/usr/bin/env bash
# The strength ladder: every pair of computer players in a tournament, one line per pair.
#   tools/echelle.sh TOURNOI [PARTIES [PARTIES_EXPERIENCE]]
# TOURNOI is the tournoi program. The player "experience" joins only when the current folder
# holds parties.txt and pindex, indexdoc, tplus and syn are on the PATH; it is slow by design,
# so its pairs play PARTIES_EXPERIENCE games (4 by default) instead of PARTIES (20).
set -euo pipefail

tournoi=${1:?usage : echelle.sh TOURNOI [PARTIES [PARTIES_EXPERIENCE]]}
parties=${2:-20}
parties_experience=${3:-4}

joueurs=(hasard glouton-rangs glouton recherche fort)
if [ -f parties.txt ] && command -v pindex indexdoc tplus syn >/dev/null; then
  joueurs=(hasard glouton-rangs glouton recherche experience fort)
fi

for ((i = 0; i < ${#joueurs[@]}; i++)); do
  for ((j = i + 1; j < ${#joueurs[@]}; j++)); do
    a=${joueurs[j]} b=${joueurs[i]}
    n=$parties
    if [ "$a" = experience ] || [ "$b" = experience ]; then n=$parties_experience; fi
    rapport=$("$tournoi" --a "$a" --b "$b" --parties "$n" 2>/dev/null)
    # The second line holds A's wins, draws and losses, the last one its Elo difference.
    printf '%s\n  %s\n  %s\n' "$(head -n 1 <<<"$rapport")" "$(sed -n 2p <<<"$rapport")" \
      "$(tail -n 1 <<<"$rapport")"
  done
done
