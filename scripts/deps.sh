#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the running game need.
# Skips what is already installed; works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  xvfb xauth xfonts-base xdotool x11-utils evilwm
  libfreetype-dev libfontconfig-dev fontconfig fonts-ipafont-gothic fonts-ipafont-mincho
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libogg-dev libvorbis-dev
  libasio-dev libimgui-dev libglm-dev libgtest-dev googletest
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
