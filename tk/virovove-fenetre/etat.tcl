# The window's state and its constants, shared by every file of the window.

namespace eval ::virovove {
    # The whole window state; the board model is in `cases` and `positions`.
    variable etat
    array set etat {
        mode 2 jeu normal tour 5 fin 0 occupe 0 pause 0 passes 0
        selection {} destinations {} conseil {} resultat {}
        apres {} redessin {} suivi {} libre {} anime {} animation 1 avis 0 coordonnees 0
        enregistrement {}
        niveau 3 nom_niveau fort
        vue {}
        camp 5 camp_choisi 5 debut {} gagnant {} date {} duree {} reglages_connus 1
        message {} u 10 cx 0 cy 0
        curseur {} colonne_curseur 13 clavier 0
    }
    # "row,col" -> piece number standing there, -1 for an empty hole; only the 121 holes.
    variable cases
    array set cases {}
    # piece number -> {row col}
    variable positions
    array set positions {}
    # Moves shown in the list, oldest first: {side piece row0 col0 row1 col1 recorded path},
    # path the landings as {row col} pairs, from Chemin. A pass has piece -1 and is not recorded
    # on the C side.
    variable historique {}

    variable couleurs {#7ec8f5 #9d6ad8 #f2cf48 #4caf50 #2ad4e0 #e0383e}
    # The kinds of game, numbered as Premier_a_jouer takes them; the console's menu numbers its
    # labels ("2.Vous-Machine"), the window says them in words.
    variable modes {
        1 "Machine contre machine"
        2 "Vous commencez"
        3 "La machine commence"
        4 "Deux joueurs"
    }
    # How the computer chooses its moves: the look-ahead, by experience, the strong player, or
    # the strong player's search over the evaluation learned from parties.txt (Modele_Appris).
    variable facons {
        normal "normal"
        lsa "par exp\u00e9rience (LSA)"
        fort "fort"
        appris "par apprentissage"
    }
    # The strong player's levels, as Ordi_Commencer's last word takes them; 3 is its default.
    variable niveaux {
        1 "d\u00e9butant"
        2 "moyen"
        3 "fort"
        4 "expert"
    }
    # Milliseconds between two moves of a machine-machine game, and before the computer's answer
    # (enough for the person's move to be drawn first).
    variable pause_machines 400
    variable pause_reponse 60
    # Milliseconds between two images of a piece sliding from one landing to the next, and images
    # per hop: a long jump chain is followed hop by hop.
    variable pause_image 25
    variable images_par_saut 7
    # Milliseconds between two looks at the computer's turn under way.
    variable pause_suivi 40
}
