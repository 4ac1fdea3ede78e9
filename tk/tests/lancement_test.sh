#!/usr/bin/env bash
# rizev started without arguments (it starts itself again with virovove.tcl), and without a
# display.
#   lancement_test.sh <rizev> <working folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/outils.sh"
rizev=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
travail=$2
xvfb="$(cd "$(dirname "$0")" && pwd)/xvfb.sh"

rm -rf "$travail"
mkdir -p "$travail"
cd "$travail" || exit 1
travail=$(pwd)

# A test script that leaves its name, folder, argv0 and PATH behind, then exits with a status.
ecrire_script() {
  cat >"$1" <<FIN
set f [open resultat.txt w]
puts \$f "$2"
puts \$f [pwd]
puts \$f \$argv0
puts \$f \$env(PATH)
close \$f
exit $3
FIN
}

# A private installation: the program with the script beside it, and one without.
mkdir -p installe nu vide local
cp "$rizev" installe/rizev
cp "$rizev" nu/rizev
ecrire_script installe/virovove.tcl installe 0
ecrire_script local/virovove.tcl local 3

# No script in the working folder: the one installed beside the program runs.
(cd vide && "$xvfb" ../installe/rizev >../sortie 2>../erreurs)
statut=$?
verifier "sans argument : statut 0 quand le jeu finit bien ($statut)" test "$statut" -eq 0
verifier "sans argument : le script installé tourne" contient vide/resultat.txt installe
verifier "sans argument : dans le dossier courant" contient vide/resultat.txt "$travail/vide"
verifier "sans argument : script pris à côté du programme" contient vide/resultat.txt "$travail/installe/virovove.tcl"
verifier "le dossier du programme vient en tête du PATH" \
  test "$(sed -n 4p vide/resultat.txt | cut -d: -f1)" = "$travail/installe"
verifier "le dossier du programme n'est pas mis deux fois dans le PATH" \
  test "$(sed -n 4p vide/resultat.txt | cut -d: -f2)" != "$travail/installe"

# A script in the working folder wins, and its exit status comes back.
(cd local && "$xvfb" ../installe/rizev >../sortie 2>../erreurs)
statut=$?
verifier "script du dossier courant : son statut revient ($statut)" test "$statut" -eq 3
verifier "script du dossier courant : c'est lui qui tourne" contient local/resultat.txt local

# The game's prints go to the working folder's journal; its errors reach the terminal too, all
# but the index rebuild's rm noise. A journal that cannot be opened leaves the prints on the
# terminal.
mkdir -p bavard bavard/ici journal-bloque/journal.txt
cp "$rizev" bavard/rizev
cat >bavard/virovove.tcl <<'FIN'
puts "plateau imprimé"
puts stderr "rm: cannot remove 'RUN_SUMMARY': No such file or directory"
puts stderr "pindex: une vraie erreur"
puts stderr "rm: cannot remove 'out': No such file or directory"
exit 0
FIN
(cd bavard/ici && "$xvfb" ../rizev >../../sortie 2>../../erreurs)
statut=$?
verifier "journal : statut 0 ($statut)" test "$statut" -eq 0
verifier "journal : le plateau est écrit dans le journal" contient bavard/ici/journal.txt "plateau imprimé"
verifier "journal : les erreurs y sont aussi" contient bavard/ici/journal.txt "pindex: une vraie erreur"
verifier "journal : rien sur la sortie du terminal" not contient sortie "plateau imprimé"
verifier "journal : le bruit de rm est caché" not contient erreurs "rm: cannot remove"
verifier "journal : les autres erreurs restent" contient erreurs "pindex: une vraie erreur"
(cd bavard/ici && "$xvfb" ../rizev >/dev/null 2>&1)
verifier "journal : complété, jamais écrasé" test "$(grep -c "plateau imprimé" bavard/ici/journal.txt)" -eq 2
# A toolkit run still going when the game quits holds its standard error open: rizev ends
# with the game, not with it.
mkdir -p orphelin
cp "$rizev" orphelin/rizev
cat >orphelin/virovove.tcl <<'FIN'
exec sleep 30 &
puts stderr "dernière erreur"
exit 4
FIN
(cd orphelin && timeout 20 "$xvfb" ./rizev >../sortie 2>../erreurs)
statut=$?
verifier "un programme resté en route : rizev finit avec le jeu ($statut)" test "$statut" -eq 4
verifier "un programme resté en route : la dernière erreur passe" contient erreurs "dernière erreur"
(cd journal-bloque && "$xvfb" ../bavard/rizev >../sortie 2>../erreurs)
statut=$?
verifier "journal impossible : le jeu tourne ($statut)" test "$statut" -eq 0
verifier "journal impossible : le plateau reste sur le terminal" contient sortie "plateau imprimé"
verifier "journal impossible : le bruit de rm est caché" not contient erreurs "rm: cannot remove"

# No script anywhere: a clear message and a failure.
(cd vide && rm -f resultat.txt && "$xvfb" ../nu/rizev >../sortie 2>../erreurs)
statut=$?
verifier "sans script : échec ($statut)" test "$statut" -ne 0
verifier "sans script : message clair" contient erreurs "rizev : virovove.tcl introuvable, ni dans le dossier courant ni dans $travail/nu"

# No display: one clear line pointing at the console program, and the script never runs.
(cd local && rm -f resultat.txt && env -u DISPLAY "$rizev" virovove.tcl >../sortie 2>../erreurs)
statut=$?
verifier "sans affichage : échec ($statut)" test "$statut" -ne 0
verifier "sans affichage : message clair" contient erreurs "rizev : aucun affichage graphique (DISPLAY est vide) ; pour jouer en mode texte, lancez $(dirname "$rizev")/virovove"
verifier "sans affichage : une seule ligne" test "$(wc -l <erreurs)" -eq 1
verifier "sans affichage : le script ne tourne pas" test ! -e local/resultat.txt

# The same without arguments: the restarted program says it, and its status comes back.
(cd local && env -u DISPLAY ../installe/rizev >../sortie 2>../erreurs)
statut=$?
verifier "sans affichage ni argument : échec ($statut)" test "$statut" -ne 0
verifier "sans affichage ni argument : message clair" contient erreurs "rizev : aucun affichage graphique"

# A display that cannot be reached.
(cd local && DISPLAY=:9999 "$rizev" virovove.tcl >../sortie 2>../erreurs)
statut=$?
verifier "affichage injoignable : échec ($statut)" test "$statut" -ne 0
verifier "affichage injoignable : message clair" contient erreurs "rizev : impossible d'ouvrir l'affichage :9999"

bilan
