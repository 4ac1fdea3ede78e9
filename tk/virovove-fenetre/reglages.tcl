# Settings kept between runs, in the working folder: "reglages.txt", one "name value" a line.
# The way the computer plays and the strong player's level, the animation, the coordinates, the
# person's side, the rule and the window's size; anything else or anything unreadable is ignored,
# its default kept, so a damaged file only brings back the defaults. Reglages_Lire reads the text
# and Reglages_Texte writes it.

# Reads the settings; returns why the file was refused as a whole, or "" (also when it is absent).
proc ::virovove::LireReglages {{fichier reglages.txt}} {
    variable etat
    if {[catch {Fichier_Lire $fichier 4096} texte options]} {
        if {[dict get $options -errorcode] eq {FICHIER ABSENT}} { return "" }
        return [RaisonDuRefus $texte]
    }
    foreach {nom valeur} [Reglages_Lire $texte] {
        switch -- $nom {
            jeu { set etat(jeu) $valeur }
            niveau { ChoisirNiveau $valeur 0 }
            animation - coordonnees - antiblocage { set etat($nom) $valeur }
            camp { set etat(camp) $valeur; set etat(camp_choisi) $valeur }
            taille { wm geometry . [join [TailleAdmise {*}$valeur] x] }
        }
    }
    return ""
}

# A window's size between its minimum and the screen's.
proc ::virovove::TailleAdmise {l h} {
    lassign [wm minsize .] lmin hmin
    set lmax [expr {max($lmin, [winfo screenwidth .])}]
    set hmax [expr {max($hmin, [winfo screenheight .])}]
    list [expr {min(max($l, $lmin), $lmax)}] [expr {min(max($h, $hmin), $hmax)}]
}

# A command's refusal without the command's name in front.
proc ::virovove::RaisonDuRefus {message} {
    regsub {^[A-Za-z_]+ : } $message {}
}

# Written whole under another name and then renamed, so that a crash leaves the old file.
proc ::virovove::EcrireReglages {{fichier reglages.txt}} {
    variable etat
    # A FIFO, a directory or a device the person put there is left alone.
    if {[file exists $fichier] && ![file isfile $fichier]} return
    set taille [join [TailleAdmise [winfo width .] [winfo height .]] x]
    if {[catch {
        set texte [Reglages_Texte [list jeu $etat(jeu) niveau $etat(niveau) \
            animation $etat(animation) coordonnees $etat(coordonnees) camp $etat(camp_choisi) \
            antiblocage $etat(antiblocage) taille $taille]]
        set f [open $fichier.nouveau w]
        puts -nonewline $f $texte
        close $f
        file rename -force $fichier.nouveau $fichier
    }]} {
        catch {close $f}
        catch {file delete $fichier.nouveau}
    }
}
