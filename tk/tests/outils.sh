# Shared by the shell tests: counted checks and a summary that makes the exit status.
#   source outils.sh; verifier NAME COMMAND...; ...; bilan

reussis=0
echecs=0

# verifier NAME COMMAND...: one check, counted; a failure names it on standard output.
verifier() {
  local nom=$1
  shift
  if "$@"; then
    reussis=$((reussis + 1))
  else
    echecs=$((echecs + 1))
    echo "ECHEC : $nom"
  fi
}
# contient FILE TEXT: the file holds the text, taken literally.
contient() { grep -qF -- "$2" "$1" 2>/dev/null; }
not() { ! "$@"; }

# Says how many checks passed and failed; the status is 0 when none failed.
bilan() {
  echo "$reussis passed, $echecs failed"
  [ "$echecs" -eq 0 ]
}
