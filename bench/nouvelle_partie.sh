#!/bin/bash
# Times a new game in the window: from `Premier_a_jouer 2` (the "Nouvelle partie" button) to a
# playable board (Premier_a_jouer has returned and the board answers Possibilites), and to the
# index ready for a turn by experience (a turn asked at once has found the rebuilt index).
#
# Usage: bench/nouvelle_partie.sh RIZEV BIN_DIR CORPUS_DIR [RUNS]
#   RIZEV       the rizev to time (this build's, or an older one to compare with).
#   BIN_DIR     holds pindex, indexdoc, tplus and syn (a build's bin).
#   CORPUS_DIR  holds parties.txt; it is copied into a scratch folder, never written.
#   RUNS        new games timed after the first (default 3); the first builds the toolkit's cache
#               from nothing (cold) and is shown apart.
# Runs on a private Xvfb server (tk/tests/xvfb.sh). Prints, in milliseconds, both times of the
# cold game and the median of the others.
set -eu

usage="usage: nouvelle_partie.sh RIZEV BIN_DIR CORPUS_DIR [RUNS]"
rizev=$(realpath "${1:?$usage}")
bin=$(cd "${2:?$usage}" && pwd)
corpus=$(cd "${3:?$usage}" && pwd)
runs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$corpus/parties.txt" "$scratch/"
cat > "$scratch/mesure.tcl" <<'EOF'
wm withdraw .
cd [lindex $argv 0]
set runs [lindex $argv 1]
# rizev before the background rebuild has no "index" state in Ordi_Etat: its turn starts once
# Premier_a_jouer has rebuilt the index.
set jouable {}
set index {}
for {set k 0} {$k <= $runs} {incr k} {
    set t0 [clock microseconds]
    Premier_a_jouer 2
    Possibilites 14 10
    set t1 [clock microseconds]
    # A turn asked at once counts its candidates only once it has the index: from then on
    # Ordi_Etat gives their number (14 from the start).
    Ordi_Commencer 0 lsa
    while {[lindex [Ordi_Etat] 2] == 0 && [Ordi_Etat] ne "prete"} { after 2 }
    set t2 [clock microseconds]
    Ordi_Abandonner
    while {[Ordi_Etat] ne "libre"} { after 5 }
    lappend jouable [expr {($t1 - $t0) / 1000.0}]
    lappend index [expr {($t2 - $t0) / 1000.0}]
}
# The first new game builds the toolkit's cache from nothing; the others find it.
proc FroidMedian {l} {
    set chauds [lsort -real [lrange $l 1 end]]
    list [lindex $l 0] [lindex $chauds [expr {([llength $chauds] - 1) / 2}]]
}
puts "jouable [FroidMedian $jouable] index [FroidMedian $index]"
exit 0
EOF
cd "$scratch"
PATH="$bin:$PATH" bash "$here/../tk/tests/xvfb.sh" "$rizev" "$scratch/mesure.tcl" "$scratch" "$runs" 2>/dev/null \
    | grep '^jouable' \
    | awk -v lignes="$(wc -l < parties.txt)" -v charge="$(cut -d' ' -f1 /proc/loadavg)" \
        '{ printf "parties.txt of %d lines  playable board: cold %.1f ms, then median %.1f ms  index ready: cold %.0f ms, then median %.0f ms  (load %s)\n", lignes, $2, $3, $5, $6, charge }'
