# Shared by the scripts: installs the Debian packages the build needs when run as root,
# otherwise names what is missing. Sourced, not run.

pelk_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

pelk_install_packages() {
  local missing
  missing=$(pelk_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: $missing"
    apt-get update -qq || true
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "These Debian packages are missing: $missing"
    echo "Install them with: sudo apt-get install $missing"
    echo "Building what can be built without them."
  fi
}

PELK_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libpng-dev zlib1g-dev libxxhash-dev espeak-ng
  libsdl2-dev libfluidsynth-dev fluidsynth timgm6mb-soundfont)
# clang-format is pinned to one major version: layouts differ between versions.
PELK_TEST_PACKAGES=(xvfb xauth xdotool clang libclang-rt-dev clang-format-14)
PELK_PLAY_PACKAGES=(fluid-soundfont-gm)
