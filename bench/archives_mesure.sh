#!/usr/bin/env bash
# The stored-games viewer of the window over a game file: the time from the menu's call until the
# viewer is drawn with its first game, and the process's memory (resident, and its peak) before
# and after. Runs rizev on a private Xvfb server; wall times: run it on an otherwise idle machine.
#
#   bench/archives_mesure.sh GAME_FILE [BIN_DIR]
#   default BIN_DIR: build/bin (rizev and virovove.tcl)
set -euo pipefail

fichier=${1:?usage: bench/archives_mesure.sh GAME_FILE [BIN_DIR]}
bin=${2:-build/bin}
ici=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -x "$bin/rizev" ] || [ ! -f "$bin/virovove.tcl" ]; then
  echo "archives_mesure.sh: $bin/rizev or $bin/virovove.tcl not found; build rizev first" >&2
  exit 2
fi
fichier=$(cd "$(dirname "$fichier")" && pwd)/$(basename "$fichier")
bin=$(cd "$bin" && pwd)
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir "$dossier/demarrage" "$dossier/parties"
cp "$fichier" "$dossier/parties/parties.txt"

cat > "$dossier/mesure.tcl" <<'FIN'
lassign $argv script parties
set argv {}
# The window starts in an empty folder: a new game would rebuild the semantic space of the file.
cd [file join [file dirname $parties] .. demarrage]
source $script
update
cd [file dirname $parties]
proc Memoire {} {
    set f [open /proc/self/status]
    set texte [read $f]
    close $f
    regexp {VmRSS:\s+(\d+)} $texte -> rss
    regexp {VmHWM:\s+(\d+)} $texte -> pic
    list [expr {$rss / 1024}] [expr {$pic / 1024}]
}
lassign [Memoire] rss0 pic0
set t0 [clock microseconds]
::virovove::Archives
update
set t1 [clock microseconds]
lassign [Memoire] rss1 pic1
puts [format "games %d  open %.3f s  resident %d -> %d MB  peak %d -> %d MB" \
    [.archives.f.liste size] [expr {($t1 - $t0) / 1e6}] $rss0 $rss1 $pic0 $pic1]
exit 0
FIN
echo "$(basename "$fichier"): $(wc -c < "$fichier") bytes, load $(cut -d' ' -f1-3 /proc/loadavg)"
# The new game at the window's start talks to the toolkit on stderr: shown only if nothing is measured.
if ! bash "$ici/tk/tests/xvfb.sh" "$bin/rizev" "$dossier/mesure.tcl" "$bin/virovove.tcl" \
  "$dossier/parties/parties.txt" 2>"$dossier/erreurs" | grep '^games'; then
  cat "$dossier/erreurs" >&2
  exit 1
fi
