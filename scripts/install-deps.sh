#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running Vertiloom need, and any packages
# named as arguments (scripts/install-test-deps.sh names what the tests add).
# Skips apt entirely when everything is already present, so repeat runs are fast.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libmd-dev libbox2d-dev
  fonts-dejavu-core   # the game's fonts
  zenity              # the game's text prompt and file dialogs
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
