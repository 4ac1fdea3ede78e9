// The window's own file formats, read and written here so that the script keeps no parser: the
// saved game (record/partie_sauvee.h), the settings (record/reglages_fenetre.h) and the
// person's results (record/resultats.h). The script
// reads and writes the files themselves (Fichier_Lire, whole-then-rename); these commands only turn
// text into values and back, and touch neither the game nor a file, so none waits for the
// computer's turn.
//
//   Partie_Sauvee_Lire text        the saved game's text as {mode first moves settings}: moves
//                                  {side piece row0 col0 row1 col1} (piece -1 for a pass),
//                                  settings a dict of the known ones; an error names the line
//   Partie_Sauvee_Texte mode first moves ?settings?
//                                  the text of that game: moves as Partie_Sauvee_Lire gives them
//                                  (words after the sixth ignored), settings a dict (an empty one,
//                                  the older form)
//   Reglages_Lire text             the settings that can be taken, {name value ...} in the file's
//                                  order, taille's value {width height}
//   Reglages_Texte settings        the settings file's text for a dict of name and value
//   Resultats_Lire kind text       the records of stats.txt, resultats.txt or adversaires.txt
//                                  (kind stats, resultats, adversaires) as {records skipped}
//   Resultat_Lignes seconds mode winner way level side
//                                  the lines a game ended adds to adversaires.txt and, when won,
//                                  to resultats.txt, as {line line}
#ifndef COMMANDES_FICHIERS_FENETRE_H
#define COMMANDES_FICHIERS_FENETRE_H

#include <tcl.h>

void CreerCommandesFichiersFenetre(Tcl_Interp* interp);

int Partie_Sauvee_Lire(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Partie_Sauvee_Texte(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Reglages_Lire(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Reglages_Texte(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Resultats_Lire(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);
int Resultat_Lignes(ClientData, Tcl_Interp* interp, int argc, const char* argv[]);

#endif
