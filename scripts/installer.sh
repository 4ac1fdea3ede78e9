#!/usr/bin/env bash
# Installs what the project needs to build, play and test, on Debian 12, when it is missing.
set -euo pipefail

paquets=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  tcl-dev tk-dev liblapack-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev clang-format time
  parallel
)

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
