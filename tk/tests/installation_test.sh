#!/usr/bin/env bash
# What an installation puts where a desktop finds it: the menu entry, its icon, and a launcher
# that finds the programs installed beside it; then the installed programs run from the prefix
# and do what the build tree's do, byte for byte, and the installed window starts and quits.
#   installation_test.sh <build folder> <working folder> [<xvfb.sh> <demarrage_test.tcl>]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/outils.sh"
construction=$(cd "$1" && pwd)
travail=$2
xvfb=${3:-}
demarrage=${4:-}
rm -rf "$travail"
mkdir -p "$travail"
prefixe=$(cd "$travail" && pwd)/prefixe

cmake --install "$construction" --prefix "$prefixe" >"$travail/journal" 2>&1
verifier "installation ($(tail -1 "$travail/journal"))" test $? -eq 0

entree=$prefixe/share/applications/rizev.desktop
verifier "entrée de menu" test -f "$entree"
programme=$(sed -n 's/^Exec=//p' "$entree")
icone=$(sed -n 's/^Icon=//p' "$entree")
verifier "l'entrée lance un programme installé ($programme)" test -x "$prefixe/bin/$programme"
verifier "l'icône est installée ($icone)" test -f "$prefixe/share/icons/hicolor/scalable/apps/$icone.svg"
for f in rizev virovove virovove.tcl pindex indexdoc tplus syn tournoi rassembler apprendre; do
  verifier "$f installé" test -e "$prefixe/bin/$f"
done
if command -v desktop-file-validate >/dev/null; then
  verifier "entrée valide" desktop-file-validate "$entree"
fi

# Without a display the launcher says so, naming the programs installed beside it.
sortie=$(env -u DISPLAY RIZEV_DOSSIER="$travail/d" "$prefixe/bin/$programme" 2>&1)
verifier "le lanceur trouve ses programmes ($sortie)" \
  test "$sortie" = "$programme : aucun affichage graphique (DISPLAY est vide) ; en mode texte, lancez $prefixe/bin/virovove"

# A short seeded batch and the toolkit on its games, once with the installed programs and once
# with the build tree's: the same status, the same bytes.
depart="b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 r72 r73 r74 r75 r76 r77 r78 r79 r80 r81"
jouer_et_indexer() {
  local bin=$1 dossier=$2
  mkdir -p "$dossier"
  (
    cd "$dossier" || exit 1
    VIROVOVE_SEED=7 VIROVOVE_GAMES=3 "$bin/virovove" </dev/null >sortie 2>erreurs
    echo $? >statut
    "$bin/pindex" -P -w log entropy parties.txt >>erreurs 2>&1 \
      && "$bin/indexdoc" parties.txt >>erreurs 2>&1 \
      && "$bin/tplus" -S- $depart | "$bin/syn" -S -d a -S - >requete 2>>erreurs
    echo $? >>statut
  )
}
jouer_et_indexer "$prefixe/bin" "$travail/installe"
jouer_et_indexer "$construction/bin" "$travail/construit"
verifier "virovove installé finit son lot par le statut 1, puis l'index se construit ($(tr '\n' ' ' <"$travail/installe/statut"))" \
  test "$(tr '\n' ' ' <"$travail/installe/statut")" = "1 0 "
verifier "une partie au moins est stockée" test -s "$travail/installe/parties.txt"
verifier "la requête trouve des coups" test -s "$travail/installe/requete"
for f in statut sortie erreurs parties.txt stats.txt keys.dat out requete; do
  verifier "$f : mêmes octets qu'avec les programmes construits" \
    cmp -s "$travail/installe/$f" "$travail/construit/$f"
done

# Two quick players of the tournament tool, installed and built: the same games (the times per
# move aside).
tournoi() {
  "$1/tournoi" --a glouton --b hasard --parties 2 --graine 1 2>&1 | LC_ALL=C grep -a -v '^temps '
  echo "statut ${PIPESTATUS[0]}"
}
tournoi "$prefixe/bin" >"$travail/installe/tournoi"
tournoi "$construction/bin" >"$travail/construit/tournoi"
verifier "tournoi installé : mêmes parties qu'avec le programme construit" \
  cmp -s "$travail/installe/tournoi" "$travail/construit/tournoi"

# The model learned from the same games, installed and built: the same bytes.
(cd "$travail/installe" && "$prefixe/bin/apprendre" >/dev/null 2>&1)
(cd "$travail/construit" && "$construction/bin/apprendre" >/dev/null 2>&1)
verifier "apprendre installé apprend des parties" test -s "$travail/installe/modele-appris.txt"
verifier "apprendre installé : même modèle qu'avec le programme construit" \
  cmp -s "$travail/installe/modele-appris.txt" "$travail/construit/modele-appris.txt"

# The installed window, on a private display.
if [ -n "$xvfb" ]; then
  bash "$xvfb" "$prefixe/bin/rizev" "$demarrage" "$travail/fenetre" "$prefixe/bin/virovove.tcl" \
    >"$travail/fenetre.log" 2>&1
  statut=$?
  verifier "rizev installé démarre et quitte ($statut, journal $travail/fenetre.log)" test "$statut" -eq 0
fi

bilan
