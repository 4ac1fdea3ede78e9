# The start shared by the shell tests of the sharding scripts, sourced with the test's arguments:
#   source lots_preambule.sh <script> <folder of the programs> <working folder>
# The programs go first on the PATH; without GNU parallel the test is skipped (77); the working
# folder is made afresh and becomes the current folder. echec names a failure and counts it in
# echecs, which makes the test's exit status.
export PATH="$2:$PATH"
travail=$3
command -v parallel > /dev/null || { echo "GNU parallel absent"; exit 77; }
rm -rf "$travail"
mkdir -p "$travail"
cd "$travail" || exit 1
echecs=0
echec() {
    echo "ECHEC : $*"
    echecs=$((echecs + 1))
}
