#!/usr/bin/env bash
# What an installation puts where a desktop finds it: the menu entry, its icon, the manual
# pages, and a launcher that finds the programs installed beside it; then the installed
# programs run and do what the build tree's do, byte for byte, and the installed window starts
# and quits. A personal install (cmake --install --prefix) is checked for its menu entry; the
# Debian package is built, its dependencies read, and it is unpacked and run.
#   installation_test.sh <build folder> <working folder> [<xvfb.sh> <demarrage_test.tcl>]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/outils.sh"
construction=$(cd "$1" && pwd)
travail=$2
xvfb=${3:-}
demarrage=${4:-}
rm -rf "$travail"
mkdir -p "$travail"
travail=$(cd "$travail" && pwd)

# A menu runs its entry without the user's PATH: the launcher is named by its absolute path.
perso=$travail/perso
cmake --install "$construction" --prefix "$perso" >"$travail/journal" 2>&1
verifier "installation personnelle ($(tail -1 "$travail/journal"))" test $? -eq 0
verifier "installation personnelle : l'entrée de menu nomme le lanceur installé" \
  test "$(sed -n 's/^Exec=//p' "$perso/share/applications/rizev.desktop")" = "$perso/bin/rizev-jouer"

(cd "$construction" && cpack -G DEB -B "$travail/paquet") >"$travail/journal-paquet" 2>&1
verifier "le paquet Debian se construit ($(tail -1 "$travail/journal-paquet"))" test $? -eq 0
paquet=$(ls "$travail"/paquet/rizev_*.deb 2>/dev/null | head -1)
verifier "le paquet Debian est là" test -f "$paquet"
dependances=$(dpkg-deb -f "$paquet" Depends 2>/dev/null)
for d in libtcl8.6 libtk8.6 liblapack3; do
  verifier "le paquet dépend de $d ($dependances)" grep -q "$d" <<<"$dependances"
done
racine=$travail/racine
dpkg-deb -x "$paquet" "$racine"
verifier "le paquet s'installe sous /usr" test -x "$racine/usr/bin/rizev"
prefixe=$racine/usr

entree=$prefixe/share/applications/rizev.desktop
verifier "entrée de menu" test -f "$entree"
programme=$(sed -n 's/^Exec=//p' "$entree")
icone=$(sed -n 's/^Icon=//p' "$entree")
verifier "l'entrée lance un programme installé par son chemin ($programme)" \
  test "$programme" = /usr/bin/rizev-jouer -a -x "$racine$programme"
verifier "l'icône est installée ($icone)" test -f "$prefixe/share/icons/hicolor/scalable/apps/$icone.svg"
for f in rizev virovove virovove.tcl pindex indexdoc tplus syn tournoi rassembler apprendre; do
  verifier "$f installé" test -e "$prefixe/bin/$f"
done
for f in "$(dirname "${BASH_SOURCE[0]}")"/../virovove-fenetre/*.tcl; do
  verifier "virovove-fenetre/$(basename "$f") installé" cmp -s "$f" "$prefixe/bin/virovove-fenetre/$(basename "$f")"
done
if command -v desktop-file-validate >/dev/null; then
  verifier "entrée valide" desktop-file-validate "$entree"
fi

# A manual page for each program, readable without a warning, and naming every option its
# --help names.
for f in "$prefixe"/bin/*; do
  nom=$(basename "$f")
  case $nom in virovove.tcl | virovove-fenetre) continue ;; esac
  page=$(ls "$prefixe"/share/man/man[16]/"$nom".[16] 2>/dev/null | head -1)
  verifier "page de manuel de $nom" test -n "$page"
  [ -n "$page" ] || continue
  if command -v groff >/dev/null; then
    groff -man -ww -z -Tutf8 "$page" >"$travail/groff" 2>&1
    verifier "page de manuel de $nom sans avertissement ($(head -1 "$travail/groff"))" test ! -s "$travail/groff"
    case $nom in
      rizev | rizev-jouer | virovove) ;;
      *)
        texte=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
        for option in $("$f" --help 2>&1 </dev/null | LC_ALL=C grep -oE '(^|[[ ])--?[A-Za-z][-A-Za-z0-9]*' | tr -d '[ ' | sort -u); do
          verifier "la page de $nom nomme $option" grep -qF -- "$option" <<<"$texte"
        done
        ;;
    esac
  fi
done

# Without a display the launcher says so, under the name it was run by, naming the programs
# installed beside it.
sortie=$(env -u DISPLAY RIZEV_DOSSIER="$travail/d" "$racine$programme" 2>&1)
verifier "le lanceur trouve ses programmes ($sortie)" \
  test "$sortie" = "rizev-jouer : aucun affichage graphique (DISPLAY est vide) ; en mode texte, lancez $prefixe/bin/virovove"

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
