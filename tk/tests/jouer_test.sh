#!/usr/bin/env bash
# scripts/jouer.sh with stand-ins for rizev and virovove that leave traces.
#   jouer_test.sh <jouer.sh> <working folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/outils.sh"
jouer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
travail=$2

rm -rf "$travail"
mkdir -p "$travail/bin"
cd "$travail" || exit 1
travail=$(pwd)

# rizev notes where and with what it ran and prints a board; virovove writes a game and babbles
# on stdout.
cat >bin/rizev <<'FIN'
#!/bin/sh
{ pwd; echo "$@"; } >>lancements.txt
echo "plateau du jeu"
echo "rm: cannot remove 'RUN_SUMMARY': No such file or directory" >&2
echo "pindex: cannot open 'parties.txt': No such file or directory" >&2
FIN
cat >bin/virovove <<'FIN'
#!/bin/sh
echo "bavardage de virovove"
echo "-281   partie graine=$VIROVOVE_SEED parties=$VIROVOVE_GAMES" >parties.txt
echo "-281" >stats.txt
exit 1
FIN
echo "# script" >bin/virovove.tcl
chmod +x bin/rizev bin/virovove

lancer() { RIZEV_BIN="$travail/bin" "$@" bash "$jouer" >sortie 2>erreurs; }

lancer env -u DISPLAY RIZEV_DOSSIER="$travail/d"
statut=$?
verifier "sans affichage : échec ($statut)" test "$statut" -ne 0
verifier "sans affichage : message clair" contient erreurs "jouer.sh : aucun affichage graphique (DISPLAY est vide) ; en mode texte, lancez $travail/bin/virovove"
verifier "sans affichage : rien n'est créé" test ! -e d

lancer env DISPLAY=:0 RIZEV_DOSSIER="$travail/d"
statut=$?
verifier "premier lancement : statut 0 ($statut)" test "$statut" -eq 0
verifier "premier lancement : corpus de départ reproductible" \
  contient d/parties.txt "-281   partie graine=1 parties=30"
verifier "premier lancement : scores repris" contient d/stats.txt "-281"
verifier "premier lancement : la sortie de virovove est écartée" not contient sortie bavardage
verifier "le bruit de rm est caché" not contient erreurs "rm: cannot remove"
verifier "les autres erreurs restent" contient erreurs "pindex: cannot open 'parties.txt'"
verifier "le plateau va au journal" contient d/journal.txt "plateau du jeu"
verifier "le journal garde les erreurs" contient d/journal.txt "pindex: cannot open 'parties.txt'"
verifier "rien du jeu sur la sortie du terminal" not contient sortie "plateau du jeu"
verifier "premier lancement : rien ne reste du lot" test -z "$(ls -A d | grep -v -e parties.txt -e stats.txt -e lancements.txt -e journal.txt)"
verifier "le jeu tourne dans son dossier" test "$(sed -n 1p d/lancements.txt)" = "$travail/d"
verifier "avec le script installé" test "$(sed -n 2p d/lancements.txt)" = "$travail/bin/virovove.tcl"
verifier "rien dans le dossier courant" test ! -e parties.txt -a ! -e lancements.txt

echo "-5   une partie jouée" >d/parties.txt
lancer env DISPLAY=:0 RIZEV_DOSSIER="$travail/d"
verifier "second lancement : le fichier des parties est gardé" test "$(cat d/parties.txt)" = "-5   une partie jouée"
verifier "second lancement : le jeu tourne" test "$(wc -l <d/lancements.txt)" -eq 4
verifier "second lancement : le journal est complété" test "$(grep -c "plateau du jeu" d/journal.txt)" -eq 2

# A journal that cannot be written: the game runs all the same, its prints on the terminal.
mkdir -p j/journal.txt
echo "-5   une partie jouée" >j/parties.txt
lancer env DISPLAY=:0 RIZEV_DOSSIER="$travail/j"
statut=$?
verifier "journal impossible : le jeu tourne ($statut)" test "$statut" -eq 0 -a -s j/lancements.txt
verifier "journal impossible : on le dit" contient erreurs "jouer.sh : impossible d'écrire le journal \"$travail/j/journal.txt\""
verifier "journal impossible : le plateau reste sur le terminal" contient sortie "plateau du jeu"
verifier "journal impossible : le bruit de rm est caché" not contient erreurs "rm: cannot remove"

# Installed, the launcher is rizev-jouer, and its messages say so.
cp "$jouer" bin/rizev-jouer
RIZEV_BIN="$travail/bin" env -u DISPLAY RIZEV_DOSSIER="$travail/d" bash bin/rizev-jouer >sortie 2>erreurs
verifier "les messages nomment le programme lancé" contient erreurs "rizev-jouer : aucun affichage graphique"

mkdir -p maison
lancer env -u RIZEV_DOSSIER DISPLAY=:0 HOME="$travail/maison"
verifier "dossier par défaut sous HOME" test -s maison/.local/share/rizev/parties.txt

# Folders given relative to where the launcher starts, or that cannot be used. Each row: name,
# the folder started from, the variables, where the game must run ("-" when it must not), and
# a text the error output must hold ("-" for none).
mkdir -p sous ancien
# A game file in the previous folder, where "cd -" would lead, so that a game would start there.
echo "-5   une partie jouée" >ancien/parties.txt
touch un-fichier
while IFS='|' read -r nom depuis variables attendu message; do
  rm -f ancien/lancements.txt
  (cd "$depuis" && env DISPLAY=:0 RIZEV_BIN="$travail/bin" OLDPWD="$travail/ancien" $variables \
    bash "$jouer" >"$travail/sortie" 2>"$travail/erreurs")
  statut=$?
  if [ "$attendu" = - ]; then
    verifier "$nom : refusé ($statut)" test "$statut" -ne 0
    verifier "$nom : le jeu ne tourne nulle part" test ! -e ancien/lancements.txt -a ! -e "$depuis/lancements.txt"
  else
    verifier "$nom : statut 0 ($statut) $(cat erreurs)" test "$statut" -eq 0
    verifier "$nom : corpus de départ" contient "$attendu/parties.txt" "graine=1 parties=30"
    verifier "$nom : le jeu tourne dans $attendu" test "$(sed -n 1p "$attendu/lancements.txt" 2>/dev/null)" = "$travail/$attendu"
    verifier "$nom : avec le script de RIZEV_BIN" test "$(sed -n 2p "$attendu/lancements.txt" 2>/dev/null)" = "$travail/bin/virovove.tcl"
    verifier "$nom : rien ne reste du lot" test -z "$(ls -A "$attendu" | grep -v -e parties.txt -e stats.txt -e lancements.txt -e journal.txt)"
  fi
  if [ "$message" = - ]; then
    verifier "$nom : pas d'erreur" not contient erreurs "jouer.sh :"
  else
    verifier "$nom : message clair" contient erreurs "$message"
  fi
done <<FIN
RIZEV_BIN relatif|.|RIZEV_BIN=bin RIZEV_DOSSIER=$travail/g|g|-
RIZEV_BIN relatif, depuis un sous-dossier|sous|RIZEV_BIN=../bin RIZEV_DOSSIER=h|sous/h|-
RIZEV_DOSSIER relatif à plusieurs niveaux|sous|RIZEV_DOSSIER=../i/j|i/j|-
RIZEV_DOSSIER avec des points|.|RIZEV_DOSSIER=./sous/../k|k|-
RIZEV_DOSSIER=-|.|RIZEV_DOSSIER=-|-|jouer.sh : RIZEV_DOSSIER="-" : un nom de dossier ne peut pas commencer par « - » (écrivez ./-)
RIZEV_DOSSIER=-x|sous|RIZEV_DOSSIER=-x|-|jouer.sh : RIZEV_DOSSIER="-x" : un nom de dossier ne peut pas commencer
RIZEV_BIN=-|.|RIZEV_BIN=-|-|jouer.sh : RIZEV_BIN="-" : un nom de dossier ne peut pas commencer
RIZEV_DOSSIER est un fichier|.|RIZEV_DOSSIER=un-fichier|-|jouer.sh : impossible de travailler dans le dossier "$travail/un-fichier"
RIZEV_DOSSIER sous un fichier|.|RIZEV_DOSSIER=un-fichier/d|-|jouer.sh : impossible de travailler dans le dossier
FIN
verifier "RIZEV_DOSSIER=- : aucun dossier « - »" test ! -e ./- -a ! -e sous/-x
verifier "le fichier pris pour un dossier est intact" test ! -s un-fichier

cat >bin/virovove <<'FIN'
#!/bin/sh
exit 1
FIN
lancer env DISPLAY=:0 RIZEV_DOSSIER="$travail/e"
statut=$?
verifier "virovove sans partie : le jeu démarre quand même ($statut)" test "$statut" -eq 0 -a -s e/lancements.txt
verifier "virovove sans partie : on le dit" contient erreurs "virovove n'a écrit aucune partie"
verifier "virovove sans partie : pas de fichier vide" test ! -e e/parties.txt

rm bin/rizev
lancer env DISPLAY=:0 RIZEV_DOSSIER="$travail/f"
statut=$?
verifier "sans rizev : échec ($statut)" test "$statut" -ne 0
verifier "sans rizev : message clair" contient erreurs "jouer.sh : $travail/bin/rizev introuvable ; construisez d'abord"

bilan
