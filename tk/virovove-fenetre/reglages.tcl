# Settings kept between runs, in the working folder: "reglages.txt", one "name value" a line.
# The way the computer plays and the strong player's level, the animation, the coordinates and the
# window's size; anything else or anything unreadable is ignored, its default kept, so a damaged
# file only brings back the defaults. Numbers are ASCII decimals (Tcl's \d and "string is digit"
# take any Unicode digit, expr takes "0800" for octal).

# Reads the settings; returns why the file was refused as a whole, or "" (also when it is absent).
proc ::virovove::LireReglages {{fichier reglages.txt}} {
    variable etat
    variable facons
    variable niveaux
    if {[catch {Fichier_Lire $fichier 4096} texte options]} {
        if {[dict get $options -errorcode] eq {FICHIER ABSENT}} { return "" }
        return [RaisonDuRefus $texte]
    }
    foreach ligne [split $texte \n] {
        if {![regexp {^([a-z]+) ([!-~]+)$} [string trim $ligne " \t\r"] -> nom valeur]} continue
        switch -- $nom {
            jeu { if {[dict exists $facons $valeur]} { set etat(jeu) $valeur } }
            niveau { if {[dict exists $niveaux $valeur]} { ChoisirNiveau $valeur 0 } }
            animation - coordonnees - antiblocage { if {$valeur in {0 1}} { set etat($nom) $valeur } }
            camp { if {$valeur in {0 5}} { set etat(camp) $valeur; set etat(camp_choisi) $valeur } }
            taille {
                if {[regexp {^([0-9]{3,4})x([0-9]{3,4})$} $valeur -> l h]} {
                    wm geometry . [join [TailleAdmise [scan $l %d] [scan $h %d]] x]
                }
            }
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
        set f [open $fichier.nouveau w]
        puts $f "jeu $etat(jeu)\nniveau $etat(niveau)\nanimation $etat(animation)"
        puts $f "coordonnees $etat(coordonnees)"
        # Red, the side of old, is the default and goes unsaid.
        if {$etat(camp_choisi) != 5} { puts $f "camp $etat(camp_choisi)" }
        # The anti-block rule is on by default: only its being off is worth a line.
        if {!$etat(antiblocage)} { puts $f "antiblocage 0" }
        puts $f "taille $taille"
        close $f
        file rename -force $fichier.nouveau $fichier
    }]} {
        catch {close $f}
        catch {file delete $fichier.nouveau}
    }
}
