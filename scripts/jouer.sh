#!/usr/bin/env bash
# Starts the game window (rizev) in a working folder of its own, which holds the game file
# "parties.txt", the results file "stats.txt", the LSA toolkit's files and the journal
# "journal.txt" (the game's board prints, its experience trace and its errors), so that nothing
# lands in the current folder and the terminal only shows errors.
#   RIZEV_DOSSIER  working folder (default: $HOME/.local/share/rizev)
#   RIZEV_BIN      folder holding rizev, virovove and virovove.tcl (default: this script's own
#                  folder when rizev is there, as once installed, otherwise build/bin here)
# Both may be relative to the folder the launcher is started from.
# On a first start the game file is seeded with a short batch of the console program's games,
# so that play by experience has something to draw on.
set -euo pipefail

# Installed as rizev-jouer: the messages name what the person ran.
nom=$(basename -- "$0")
ici=$(cd -- "$(dirname -- "$0")" && pwd)
racine=$(cd -- "$ici/.." && pwd)
defaut=$racine/build/bin
[ -x "$ici/rizev" ] && defaut=$ici

# absolu NAME VALUE: the value as an absolute path, read from the folder the launcher was
# started in, since the launcher then works in another. A value starting with "-" is refused:
# it is a slip far more often than a folder's name, and "cd -" would go back to the previous
# folder.
absolu() {
  case $2 in
    -*)
      echo "$nom : $1=\"$2\" : un nom de dossier ne peut pas commencer par « - » (écrivez ./$2)" >&2
      exit 1
      ;;
    *) realpath -m -s -- "$2" ;;
  esac
}
bin=$(absolu RIZEV_BIN "${RIZEV_BIN:-$defaut}")
dossier=$(absolu RIZEV_DOSSIER "${RIZEV_DOSSIER:-${HOME:-/tmp}/.local/share/rizev}")
# A fixed seed and a short batch: the same small corpus on every machine.
graine_virovove=1
parties_de_depart=30

if [ -z "${DISPLAY:-}" ]; then
  echo "$nom : aucun affichage graphique (DISPLAY est vide) ; en mode texte, lancez $bin/virovove" >&2
  exit 1
fi
for programme in rizev virovove; do
  if [ ! -x "$bin/$programme" ]; then
    echo "$nom : $bin/$programme introuvable ; construisez d'abord : cmake -S . -B build && cmake --build build -j2" >&2
    exit 1
  fi
done
script=$bin/virovove.tcl
[ -f "$script" ] || script=$racine/tk/virovove.tcl

if ! mkdir -p -- "$dossier" 2>/dev/null || ! cd -- "$dossier" 2>/dev/null; then
  echo "$nom : impossible de travailler dans le dossier \"$dossier\" (RIZEV_DOSSIER) : ce n'est pas un dossier accessible en écriture" >&2
  exit 1
fi

if [ ! -s parties.txt ]; then
  echo "$nom : premier lancement, $parties_de_depart parties machine contre machine pour l'expérience (quelques secondes)..."
  # Played aside and moved in whole: an interrupted batch leaves no half-written game file.
  if ! lot=$(mktemp -d "$dossier/.premieres-parties.XXXXXX" 2>/dev/null); then
    echo "$nom : impossible de créer un dossier temporaire dans \"$dossier\"" >&2
    exit 1
  fi
  trap 'rm -rf "$lot"' EXIT
  # virovove ends with status 1 after every batch.
  (cd "$lot" && VIROVOVE_SEED=$graine_virovove VIROVOVE_GAMES=$parties_de_depart "$bin/virovove" >/dev/null) || true
  if [ -s "$lot/parties.txt" ]; then
    mv "$lot/parties.txt" parties.txt
    if [ -f "$lot/stats.txt" ]; then cat "$lot/stats.txt" >>stats.txt; fi
  else
    echo "$nom : virovove n'a écrit aucune partie ; le jeu par expérience partira de rien" >&2
  fi
  rm -rf "$lot"
  trap - EXIT
fi

# Until the first game is stored, rebuilding the index removes files that do not exist yet;
# rm's complaints say nothing to a player and are kept off the terminal. Every other error
# reaches the terminal, and the journal keeps them all.
journal=journal.txt
copie=$journal
exec 3>&1
if ! { : >>"$journal"; } 2>/dev/null; then
  echo "$nom : impossible d'écrire le journal \"$dossier/$journal\" ; les traces du jeu restent sur le terminal" >&2
  journal=/dev/fd/3
  copie=/dev/null
fi
set +e
"$bin/rizev" "$script" 2>&1 >>"$journal" | {
  tee -a "$copie" | grep -v --line-buffered "^rm: cannot remove" >&2 || true
}
statut=${PIPESTATUS[0]}
exit "$statut"
