#!/usr/bin/env bash
# Runs one command on a private Xvfb server and returns its exit status.
#   tk/tests/xvfb.sh COMMAND [ARGUMENTS...]
# Xvfb picks a free display itself and reports it on a descriptor once it accepts clients
# (-displayfd), which avoids the display races of parallel xvfb-run -a.
set -uo pipefail

if ! command -v Xvfb >/dev/null; then
  echo "xvfb.sh : Xvfb introuvable (paquet Debian xvfb)" >&2
  exit 1
fi

dossier=$(mktemp -d)
serveur=""
terminer() {
  [ -n "$serveur" ] && kill "$serveur" 2>/dev/null && wait "$serveur" 2>/dev/null
  rm -rf "$dossier"
}
trap terminer EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dossier/affichage" 2>"$dossier/journal" &
serveur=$!

# The number arrives followed by a newline once the server is ready.
for _ in $(seq 1 200); do
  grep -q $'\n' "$dossier/affichage" 2>/dev/null && break
  if ! kill -0 "$serveur" 2>/dev/null; then
    echo "xvfb.sh : Xvfb s'est arrete au demarrage :" >&2
    cat "$dossier/journal" >&2
    exit 1
  fi
  sleep 0.05
done
numero=$(head -n 1 "$dossier/affichage")
if [ -z "$numero" ]; then
  echo "xvfb.sh : Xvfb n'a pas donne de numero d'affichage" >&2
  exit 1
fi

DISPLAY=":$numero" "$@"
statut=$?
exit "$statut"
