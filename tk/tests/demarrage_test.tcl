# The installed window starts and quits: rizev runs the installed script, draws the star, and
# finds the programs installed beside it first on its PATH.
#   rizev demarrage_test.tcl <working folder> <installed virovove.tcl>
source [file join [file dirname [info script]] outils.tcl]
lassign $::arguments script
set bin [file dirname $script]

source $script
tkwait visibility .jeu.damier
update

test demarrage-1 {the installed script draws the 121 holes of the star} -body {
    llength [.jeu.damier find withtag trou]
} -result 121

foreach programme {virovove pindex indexdoc tplus syn} {
    test demarrage-$programme "$programme is the one installed beside rizev" -body {
        auto_execok $programme
    } -result [list [file join $bin $programme]]
}

Terminer
