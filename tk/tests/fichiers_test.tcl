# The files the window reads and writes: settings, saved games, stored games, scores and results.
# Each damaged or strange file (a FIFO, a directory, a number out of range) gets a message and
# leaves the window working.
#   rizev fichiers_test.tcl <working folder> <virovove.tcl> <folder for screenshots>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script captures

source $script
tkwait visibility .jeu.damier
update

namespace eval ::virovove {}
set ::virovove::pause_machines 20
set ::virovove::etat(animation) 0
set ::reponse 1
proc ::virovove::Confirmer {question} { return $::reponse }
set ::avertissements {}
proc ::virovove::Avertir {texte} { lappend ::avertissements $texte }

proc Ecrire {fichier texte {codage iso8859-1}} {
    set f [open $fichier w]
    fconfigure $f -encoding $codage -translation lf
    puts -nonewline $f $texte
    close $f
}

proc Lire {fichier} {
    set f [open $fichier]
    fconfigure $f -encoding iso8859-1
    set texte [read $f]
    close $f
    return $texte
}

# Puts a FIFO, a directory or a text (the other words: Ecrire's) at fichier.
proc Preparer {fichier sorte args} {
    file delete -force $fichier
    switch -- $sorte {
        fifo { exec mkfifo $fichier }
        dossier { file mkdir $fichier }
        texte { Ecrire $fichier {*}$args }
    }
}

# The bytes this process has read through read() so far, from the kernel's count.
proc OctetsLus {} {
    regexp -line {^rchar: (\d+)$} [Lire /proc/self/io] -> n
    return $n
}

# The text of a window's notice label, "-" when the window has none.
proc Avis {w} {
    if {![winfo exists $w.f.avis]} { return - }
    $w.f.avis cget -text
}

# The process's resident memory, in kB.
proc Resident {} {
    regexp -line {^VmRSS:\s+(\d+)} [Lire /proc/self/status] -> n
    return $n
}

# ---------------------------------------------------------------------------------------------
# The commands behind the files: each refusal names what is wrong, and touches no file.

test commandes-1 {the file commands refuse bad words with a message and an error code for a missing file} -body {
    Ecrire present.txt "\u00e9t\u00e9\n"
    set sorties {}
    foreach appel [list \
        {Fichier_Lire present.txt 100} \
        {Fichier_Lire present.txt 0} \
        {Fichier_Lire present.txt 0x10} \
        {Fichier_Lire absent.txt 100} \
        {Fichier_Lire present.txt} \
        [list Fichier_Ajouter present.txt "\u0100\n"] \
        {Parties_Index absent.txt} \
        {Partie_Lire present.txt -1 1 0} \
        {Partie_Lire present.txt 0 1001 0} \
        {Partie_Lire present.txt 0 1 99999999999999999999999} \
        {Partie_Lire present.txt 0 1 0} \
    ] {
        set statut [catch $appel resultat options]
        set code [expr {[dict exists $options -errorcode] ? [dict get $options -errorcode] : "NONE"}]
        lappend sorties [list $statut $resultat $code]
    }
    lappend sorties [Lire present.txt]
} -result [list \
    [list 0 "\u00e9t\u00e9\n" NONE] \
    [list 1 "Fichier_Lire : taille \"0\" invalide, entier de 1 \u00e0 67108864 attendu" NONE] \
    [list 1 "Fichier_Lire : taille \"0x10\" invalide, entier de 1 \u00e0 67108864 attendu" NONE] \
    [list 1 "Fichier_Lire : ouverture de \"absent.txt\" impossible : No such file or directory" {FICHIER ABSENT}] \
    [list 1 "wrong # args: should be \"Fichier_Lire chemin taille\"" NONE] \
    [list 1 "Fichier_Ajouter : texte hors de Latin-1" NONE] \
    [list 1 "Parties_Index : ouverture de \"absent.txt\" impossible : No such file or directory" {FICHIER ABSENT}] \
    [list 1 "Partie_Lire : position \"-1\" invalide" NONE] \
    [list 1 "Partie_Lire : coups \"1001\" invalide, entier de 1 \u00e0 1000 attendu" NONE] \
    [list 1 "Partie_Lire : score \"99999999999999999999999\" invalide, entier de -1000000 \u00e0 1000000 attendu" NONE] \
    [list 1 "Partie_Lire : \"present.txt\" a chang\u00e9 depuis son ouverture : rouvrir la liste des parties" NONE] \
    "\u00e9t\u00e9\n"]

# ---------------------------------------------------------------------------------------------
# Settings: each case starts a window of its own in a folder holding that reglages.txt, reads
# what it made of it, then lets it write its settings back. A window that hangs is stopped.

set demarrer [file join [pwd] demarrer.tcl]
Ecrire $demarrer {
    lassign $argv script dossier
    set argv {}
    cd $dossier
    source $script
    tkwait visibility .jeu.damier
    update
    puts [list VU $::virovove::etat(jeu) $::virovove::etat(animation) [winfo width .] \
        [winfo height .] $::virovove::etat(message)]
    ::virovove::EcrireReglages
    exit 0
}

set vous "\u00c0 vous de jouer : cliquez sur un pion rouge."
set pleine "\uff18\uff10\uff10x\uff16\uff10\uff10"
set k 0
foreach {nom sorte contenu lus ecrits} [list \
    octal texte "jeu fort\ntaille 0800x0600\n" \
        [list fort 1 800 600 $vous] "jeu fort\nniveau 3\nanimation 1\ncoordonnees 0\ntaille 800x600\n" \
    chiffres_pleine_chasse texte "animation 0\ntaille $pleine\nniveau \uff12\n" \
        [list normal 0 980 760 $vous] "jeu normal\nniveau 3\nanimation 0\ncoordonnees 0\ntaille 980x760\n" \
    chiffres_arabes texte "animation \u0660\ncoordonnees \u0661\njeu lsa\n" \
        [list lsa 1 980 760 $vous] "jeu lsa\nniveau 3\nanimation 1\ncoordonnees 0\ntaille 980x760\n" \
    trop_grande texte "taille 9999x9999\n" \
        [list normal 1 1280 1024 $vous] "jeu normal\nniveau 3\nanimation 1\ncoordonnees 0\ntaille 1280x1024\n" \
    dossier dossier {} \
        [list normal 1 980 760 "R\u00e9glages par d\u00e9faut : \"reglages.txt\" n'est pas un fichier ordinaire (r\u00e9pertoire)"] directory \
    fifo fifo {} \
        [list normal 1 980 760 "R\u00e9glages par d\u00e9faut : \"reglages.txt\" n'est pas un fichier ordinaire (tube nomm\u00e9)"] fifo \
    trop_long texte "[string repeat "# commentaire\n" 300]jeu fort\n" \
        [list normal 1 980 760 "R\u00e9glages par d\u00e9faut : \"reglages.txt\" est trop grand (plus de 4096 octets)"] \
        "jeu normal\nniveau 3\nanimation 1\ncoordonnees 0\ntaille 980x760\n" \
] {
    test reglages-$nom "settings of kind $nom: the window opens, a bad line keeps its default" -body {
        set dossier [file join [pwd] reglages[incr k]]
        file mkdir $dossier
        set codage [expr {$nom eq "chiffres_pleine_chasse" || $nom eq "chiffres_arabes" ? "utf-8" : "iso8859-1"}]
        Preparer [file join $dossier reglages.txt] $sorte $contenu $codage
        set statut [catch {exec timeout 20 [info nameofexecutable] $demarrer $script $dossier \
            2>@1} sortie]
        # The line the window printed: the index rebuilt beside the game may still write to
        # standard error after it.
        set vu [lrange [lsearch -inline [split $sortie \n] {VU *}] 1 end]
        set fichier [file join $dossier reglages.txt]
        set apres [expr {[file isfile $fichier] && $sorte eq "texte" ? [Lire $fichier] : [file type $fichier]}]
        list $statut $vu $apres
    } -result [list 0 $lus $ecrits]
}

# ---------------------------------------------------------------------------------------------
# Saved games.

# A game of n moves that neither side can win: pieces 56 and 6 step out and back in turn.
proc VaEtVient {n {premier 5}} {
    set lignes [list "rizev-partie 1" "mode 4" "premier $premier"]
    set aller 1
    for {set k 0} {$k < $n} {incr k 2} {
        if {$aller} {
            lappend lignes "coup 5 56 14 10 13 9" "coup 0 6 4 10 5 9"
        } else {
            lappend lignes "coup 5 56 13 9 14 10" "coup 0 6 5 9 4 10"
        }
        set aller [expr {!$aller}]
    }
    join [lrange $lignes 0 [expr {$n + 2}]] \n
}

test partie-1 {a pass is refused while the side can move: the game resumes before it} -body {
    Ecrire passe.partie "rizev-partie 1\nmode 4\npremier 5\ncoup 5 56 14 10 13 9\npasse 0\ncoup 5 57 14 12 13 11\n"
    set ::avertissements {}
    ::virovove::OuvrirPartie passe.partie
    Attendre {[Attente]}
    list $::avertissements [llength [Historique]] $::virovove::etat(tour) $::POSS \
        [::virovove::TourDeLaPersonne]
} -result [list [list "Coup 2 refus\u00e9 (le camp 0 peut jouer, il ne passe pas) : la partie reprend avant lui."] \
    1 0 {} 1]

test partie-2 {a side that has no move is found so, and the search leaves no mark} -body {
    ::virovove::NouvellePartie 4
    Attendre {[Attente]}
    # Rows 5 and 6 filled: side 0 is walled in its point.
    set trous {5 9 5 11 5 13 5 15 5 17 6 8 6 10 6 12 6 14 6 16 6 18}
    foreach piece {50 51 52 53 54 55 56 57 58 59 10} {l c} $trous {
        lassign $::virovove::positions($piece) l0 c0
        Joueur $piece $c0 $l0 $c $l
        ::virovove::AppliquerCoup {*}[::virovove::LireCoup $::COUP]
    }
    list [::virovove::CampPeutJouer 0] [::virovove::CampPeutJouer 5] $::POSS
} -result {0 1 {}}

test partie-3 {a game at the move cap, the window's own save included, reopens ended as a draw} -body {
    Ecrire mille.partie "[VaEtVient 1000]\n"
    set sorties {}
    foreach fichier {mille.partie resauvee.partie} {
        set ::avertissements {}
        ::virovove::OuvrirPartie $fichier
        Attendre {[Attente]}
        lappend sorties $::avertissements [llength [Historique]] $::virovove::etat(fin) [Statut] \
            [::virovove::TourDeLaPersonne]
        ::virovove::EnregistrerPartie resauvee.partie
    }
    lappend sorties [expr {[Lire mille.partie] eq [Lire resauvee.partie]}]
} -result [list {} 1000 1 "Partie nulle : mille coups sans vainqueur." 0 \
    {} 1000 1 "Partie nulle : mille coups sans vainqueur." 0 1]

test partie-4 {past the game's end, and over-long or strange files, are refused with a message} -body {
    set sorties {}
    Ecrire apres.partie "[VaEtVient 1000]\npasse 5\n"
    Ecrire trop.partie "[VaEtVient 1001]\n"
    Ecrire enorme.partie "rizev-partie 1\nmode 2\npremier 5\n[string repeat "passe 5\n" 40000]"
    Preparer tube.partie fifo
    Preparer dossier.partie dossier
    foreach fichier {apres.partie trop.partie enorme.partie tube.partie dossier.partie} {
        ::virovove::NouvellePartie 2
        Attendre {[Attente]}
        set ::avertissements {}
        ::virovove::OuvrirPartie $fichier
        Attendre {[Attente]}
        lappend sorties $::avertissements [llength [Historique]] $::virovove::etat(fin)
    }
    set sorties
} -result [list \
    [list "Coup 1001 refus\u00e9 (la partie est d\u00e9j\u00e0 finie) : la partie s'arr\u00eate avant lui."] 1000 1 \
    [list "Partie illisible : 1001 coups, plus que les 1000 d'une partie"] 0 0 \
    [list "Partie illisible : \"enorme.partie\" est trop grand (plus de 262144 octets)"] 0 0 \
    [list "Partie illisible : \"tube.partie\" n'est pas un fichier ordinaire (tube nomm\u00e9)"] 0 0 \
    [list "Partie illisible : \"dossier.partie\" n'est pas un fichier ordinaire (r\u00e9pertoire)"] 0 0]

# Blocked and won positions take long games to reach: the two tests of the position stand in
# for them here (CampPeutJouer is tested above, CampArrive by the window's games).
test partie-5 {a game that ended blocked or won reopens ended; a line after its end is refused} -setup {
    rename ::virovove::CampPeutJouer CampPeutJouer_vrai
    rename ::virovove::CampArrive CampArrive_vrai
    proc ::virovove::CampPeutJouer {camp} { return 0 }
    # Side 5 arrives with its second move.
    proc ::virovove::CampArrive {camp} {
        expr {$camp == 5 && [llength [lsearch -all -index 0 $::virovove::historique 5]] >= 2}
    }
} -body {
    set sorties {}
    set debut "rizev-partie 1\nmode 4\npremier 5\n"
    foreach texte [list "${debut}passe 5\npasse 0\n" "${debut}passe 5\npasse 0\npasse 5\n" \
            "${debut}coup 5 56 14 10 13 9\ncoup 0 6 4 10 5 9\ncoup 5 57 14 12 13 11\n" \
            "${debut}coup 5 56 14 10 13 9\ncoup 0 6 4 10 5 9\ncoup 5 57 14 12 13 11\ncoup 0 6 5 9 4 10\n"] {
        Ecrire fin.partie $texte
        set ::avertissements {}
        ::virovove::OuvrirPartie fin.partie
        Attendre {[Attente]}
        lappend sorties $::avertissements [llength [Historique]] [Statut]
    }
    set sorties
} -cleanup {
    rename ::virovove::CampPeutJouer {}
    rename ::virovove::CampArrive {}
    rename CampPeutJouer_vrai ::virovove::CampPeutJouer
    rename CampArrive_vrai ::virovove::CampArrive
} -result [list \
    {} 2 "Partie bloqu\u00e9e : aucun camp ne peut jouer." \
    [list "Coup 3 refus\u00e9 (la partie est d\u00e9j\u00e0 finie) : la partie s'arr\u00eate avant lui."] 2 \
        "Partie bloqu\u00e9e : aucun camp ne peut jouer." \
    {} 3 "Les rouges ont gagn\u00e9 !" \
    [list "Coup 4 refus\u00e9 (la partie est d\u00e9j\u00e0 finie) : la partie s'arr\u00eate avant lui."] 3 \
        "Les rouges ont gagn\u00e9 !"]

# ---------------------------------------------------------------------------------------------
# Stored games, scores and results.

# A stored record: the start position with the move's squares, and a piece of side 0 moved out
# to square carre (11 or more) once the game has begun.
proc Record {score ox oy nx ny {carre 0}} {
    set bleus [expr {$carre ? "b1 b2 b3 b4 b5 b6 b7 b8 b9 b$carre" : "b1 b2 b3 b4 b5 b6 b7 b8 b9 b10"}]
    return "$score   $ox $oy $nx $ny  $bleus r72 r73 r74 r75 r76 r77 r78 r79 r80 r81 \n\n"
}

# n games of coups records each, scores alternating in sign so that each game stands apart.
proc FichierDeParties {fichier n coups} {
    set f [open $fichier w]
    fconfigure $f -encoding iso8859-1 -translation lf
    puts -nonewline $f "# en-t\u00eate\n\n"
    for {set p 1} {$p <= $n} {incr p} {
        set score [expr {$p % 2 ? 100 + $p % 900 : -(100 + $p % 900)}]
        set texte [Record $score 15 3 17 5]
        for {set k 1} {$k < $coups} {incr k} {
            append texte [Record $score 13 5 [expr {$k % 20 + 3}] 9 [expr {11 + $k % 60}]]
        }
        puts -nonewline $f $texte
    }
    close $f
}

test archives-1 {the viewer over 1000 games answers at once, reads each game when shown and little memory} -body {
    FichierDeParties parties.txt 1000 100
    set taille [file size parties.txt]
    set memoire [Resident]
    set lus [OctetsLus]
    .menu.affichage invoke "Parties enregistr\u00e9es\u2026"
    update
    set ouverture [expr {[OctetsLus] - $lus}]
    set croissance [expr {[Resident] - $memoire}]
    set a .archives.f
    set premier [$a.etat cget -text]
    set lus [OctetsLus]
    $a.liste selection clear 0 end
    $a.liste selection set 499
    event generate $a.liste <<ListboxSelect>>
    focus -force .archives
    event generate .archives <Right>
    update
    set choix [expr {[OctetsLus] - $lus}]
    exec /usr/bin/import -window [winfo id .archives] [file join $captures archives.png]
    # What the process reads besides the file (the X server's replies, /proc, what runs beside
    # the window) varies with the machine's load: the whole file read at least once, and the
    # memory, tell one pass from parsing it all at once.
    puts stderr "archives-1 : $ouverture octets lus pour un fichier de $taille"
    # One pass over the file to index it, one game's lines to show it. Memory grows by about
    # 1 MB here (17 under the sanitizers), against some 35 times the file's size when the whole
    # file was parsed at once.
    list [$a.liste size] [$a.liste get 499] $premier [$a.etat cget -text] \
        [expr {$ouverture >= $taille}] \
        [expr {$choix < 200000}] [expr {$croissance < 3 * $taille / 1024}]
} -cleanup {
    destroy .archives
} -result [list 1000 "Partie 500 : 100 coups, rouges (-600)" \
    "Partie 1, coup 1 sur 100 : 3,15 \u2192 5,17 \u2014 score 101" \
    "Partie 500, coup 2 sur 100 : 5,13 \u2192 9,4 \u2014 score -600" 1 1 1]

test archives-2 {a damaged line is skipped and said; a file changed meanwhile or a FIFO is refused} -body {
    set sorties {}
    Ecrire parties.txt "[Record 99999999999999999999999 15 3 17 5][Record 12 15 3 17 5][Record 12 13 5 4 9 12]\uff11\uff12   15 3 17 5  b1 \n\n[Record -7 15 3 17 5]"
    .menu.affichage invoke "Parties enregistr\u00e9es\u2026"
    update
    set a .archives.f
    lappend sorties [$a.liste get 0 end] [Avis .archives]
    # The file rewritten under the viewer: the second game is no longer where the list says.
    Ecrire parties.txt [Record 5 15 3 17 5]
    $a.liste selection clear 0 end
    $a.liste selection set 1
    event generate $a.liste <<ListboxSelect>>
    update
    lappend sorties [Avis .archives] [$a.damier find all]
    destroy .archives
    Preparer parties.txt fifo
    .menu.affichage invoke "Parties enregistr\u00e9es\u2026"
    update
    lappend sorties [$a.liste size] [Avis .archives]
} -cleanup {
    destroy .archives
    file delete parties.txt
} -result [list {{Partie 1 : 2 coups, bleus (12)} {Partie 2 : 1 coups, rouges (-7)}} \
    "2 lignes illisibles ignor\u00e9es dans parties.txt." \
    "Partie illisible : \"parties.txt\" a chang\u00e9 depuis son ouverture : rouvrir la liste des parties" {} \
    0 "Parties illisibles : \"parties.txt\" n'est pas un fichier ordinaire (tube nomm\u00e9)"]

test stats-1 {the results are read as whole records: a damaged line is skipped, counted and said} -body {
    Ecrire stats.txt "-281\n300\n99999999999999999999999\n\uff13\n" utf-8
    # The first line lost its winner: read column by column, the lost game below would count as won.
    Ecrire resultats.txt "1700000000 2\n1700000100 4 5\n1700000200 2 0\n" utf-8
    .menu.affichage invoke "Statistiques\u2026"
    update
    exec /usr/bin/import -window [winfo id .stats] [file join $captures statistiques.png]
    list [.stats.f.parties cget -text] [.stats.f.vous cget -text] [Avis .stats] \
        [llength [.stats.f.courbe find withtag point]]
} -cleanup {
    destroy .stats
} -result [list "Parties enregistr\u00e9es : 2 \u2014 gagn\u00e9es par les bleus : 1, par les rouges : 1" \
    "Vos parties contre l'ordinateur : gagn\u00e9es 0, perdues 1" \
    "2 lignes illisibles ignor\u00e9es dans stats.txt\n1 ligne illisible ignor\u00e9e dans resultats.txt" 2]

test stats-2 {scores or results that are a FIFO or a directory are refused at once, said in the window} -body {
    set sorties {}
    foreach {stats resultats} {fifo dossier dossier fifo} {
        Preparer stats.txt $stats
        Preparer resultats.txt $resultats
        .menu.affichage invoke "Statistiques\u2026"
        update
        lappend sorties [.stats.f.parties cget -text] [Avis .stats]
        destroy .stats
    }
    set sorties
} -cleanup {
    destroy .stats
    file delete -force stats.txt resultats.txt
} -result [list "Parties enregistr\u00e9es : 0 \u2014 gagn\u00e9es par les bleus : 0, par les rouges : 0" \
    "stats.txt illisible : \"stats.txt\" n'est pas un fichier ordinaire (tube nomm\u00e9)\nresultats.txt illisible : \"resultats.txt\" n'est pas un fichier ordinaire (r\u00e9pertoire)" \
    "Parties enregistr\u00e9es : 0 \u2014 gagn\u00e9es par les bleus : 0, par les rouges : 0" \
    "stats.txt illisible : \"stats.txt\" n'est pas un fichier ordinaire (r\u00e9pertoire)\nresultats.txt illisible : \"resultats.txt\" n'est pas un fichier ordinaire (tube nomm\u00e9)"]

test resultat-1 {the end of a game notes the result; one that cannot be written is said} -body {
    set sorties {}
    foreach sorte {texte fifo dossier} {
        Preparer resultats.txt $sorte "1700000000 2 0\n"
        ::virovove::NouvellePartie 2
        Attendre {[Attente]}
        ::virovove::Terminer [::virovove::TexteDeVictoire 5] 5
        lappend sorties [Statut] [file type resultats.txt]
        if {$sorte eq "texte"} {
            lappend sorties [regexp {^1700000000 2 0\n[0-9]+ 2 5\n$} [Lire resultats.txt]]
        }
    }
    set sorties
} -cleanup {
    file delete -force resultats.txt
} -result [list "Vous avez gagn\u00e9, bravo !" file 1 \
    "Vous avez gagn\u00e9, bravo ! \u2014 R\u00e9sultat non not\u00e9 : \"resultats.txt\" n'est pas un fichier ordinaire (tube nomm\u00e9)" fifo \
    "Vous avez gagn\u00e9, bravo ! \u2014 R\u00e9sultat non not\u00e9 : \"resultats.txt\" n'est pas un fichier ordinaire (r\u00e9pertoire)" directory]

Terminer
