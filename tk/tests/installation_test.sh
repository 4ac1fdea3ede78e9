#!/usr/bin/env bash
# What an installation puts where a desktop finds it: the menu entry, its icon, and a launcher
# that finds the programs installed beside it.
#   installation_test.sh <build folder> <working folder>
set -uo pipefail
construction=$1
travail=$2
rm -rf "$travail"
mkdir -p "$travail"
prefixe=$(cd "$travail" && pwd)/prefixe

echecs=0
verifier() {
  local nom=$1
  shift
  if ! "$@"; then
    echecs=$((echecs + 1))
    echo "ECHEC : $nom"
  fi
}

cmake --install "$construction" --prefix "$prefixe" >"$travail/journal" 2>&1
verifier "installation ($(tail -1 "$travail/journal"))" test $? -eq 0

entree=$prefixe/share/applications/rizev.desktop
verifier "entrée de menu" test -f "$entree"
programme=$(sed -n 's/^Exec=//p' "$entree")
icone=$(sed -n 's/^Icon=//p' "$entree")
verifier "l'entrée lance un programme installé ($programme)" test -x "$prefixe/bin/$programme"
verifier "l'icône est installée ($icone)" test -f "$prefixe/share/icons/hicolor/scalable/apps/$icone.svg"
for f in rizev virovove virovove.tcl pindex indexdoc tplus syn; do
  verifier "$f installé" test -e "$prefixe/bin/$f"
done
if command -v desktop-file-validate >/dev/null; then
  verifier "entrée valide" desktop-file-validate "$entree"
fi

# Without a display the launcher says so, naming the programs installed beside it.
sortie=$(env -u DISPLAY RIZEV_DOSSIER="$travail/d" "$prefixe/bin/$programme" 2>&1)
verifier "le lanceur trouve ses programmes ($sortie)" \
  test "$sortie" = "jouer.sh : aucun affichage graphique (DISPLAY est vide) ; en mode texte, lancez $prefixe/bin/virovove"

[ "$echecs" -eq 0 ] && echo "installation : tout va bien"
exit $((echecs > 0))
