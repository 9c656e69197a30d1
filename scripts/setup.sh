# Sourced by the other scripts: moves to the project's root and installs whatever packages are missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_missing_packages() {
  local package missing=() sudo=()
  # The host's own architecture: a machine that also holds another architecture's libraries lists a package once for each.
  local arch
  arch=$(dpkg --print-architecture)
  for package in $(grep -v '^#' scripts/packages.txt); do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package:$arch" 2>/dev/null ||
      dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  cmake --preset "$1" --log-level=WARNING >/dev/null
  cmake --build --preset "$1" -- "${@:2}"
}

install_missing_packages
