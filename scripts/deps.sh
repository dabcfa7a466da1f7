#!/usr/bin/env bash
# Installs the Debian packages the build and the programs need, only those that are missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libsqlite3-dev libsodium-dev libxlsxwriter-dev
      qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev xvfb xauth unzip
      libxcb-cursor0     # the Qt xcb platform plugin loads it from Qt 6.5 on
      fonts-urw-base35   # metric-compatible faces for the report layouts' fonts
      xdg-utils          # xdg-open: exported workbooks open in the desktop's program
      sqlite3)           # the command the start-up message gives for a database in WAL mode
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

fail() {
  echo "scripts/deps.sh: these packages are missing: ${missing[*]}" >&2
  echo "scripts/deps.sh: $1" >&2
  exit 1
}
command -v apt-get >/dev/null ||
  fail "apt-get is not available: install them (or your system's packages of the same names) by hand, then run this again."
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || fail "installing them needs root: run this as root, or install sudo."
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq || fail "apt-get update failed."
# env inside sudo: sudo drops the caller's environment, and a package must never stop to ask.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
  fail "apt-get install failed."
