#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing.
#   scripts/installer.sh          what building and playing need (the compiler, CMake, Tcl/Tk,
#                                 LAPACK, and what makes the Debian package)
#   scripts/installer.sh --tests  the same, and what the test suite, the format check and the
#                                 fuzz targets need (GoogleTest, Google Benchmark, Xvfb and the
#                                 window tests' tools, clang, clang-format, GNU parallel)
set -euo pipefail

jeu=(
  build-essential cmake pkg-config
  tcl-dev tk-dev liblapack-dev
  file
)
essais=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev clang-format time
  parallel groff-base
)

paquets=("${jeu[@]}")
case "${1:-}" in
  "") ;;
  --tests) paquets+=("${essais[@]}") ;;
  *)
    echo "installer.sh : option inconnue \"$1\" (seule --tests est permise)" >&2
    exit 2
    ;;
esac

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done

if [ ${#manquants[@]} -gt 0 ]; then
  echo "installation : ${manquants[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${manquants[@]}"
fi
