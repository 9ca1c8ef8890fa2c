# Installs the Debian packages the build needs when any is missing. Sourced by the
# start and test scripts.
# DejaVu is the face the windows and printouts are laid out with: they ask for Windows
# families (MS Sans Serif, Tahoma) that have no metric twin, and with Liberation alone
# fontconfig's fallback for them is a monospace face that runs texts into each other.
# strace lets the setup test see every file an installation writes.
# zip and python3 (its zipfile) make the archives the setup tests read, as the stock archivers
# write them; python3 also runs the check that every source and header compiles alone.
# libzip reads the setup's archives and is found through pkg-config.
# A logo kept as an enhanced metafile is converted by libemf2svg and drawn by Qt SVG.
# libcrypt hashes the installation's access codes (yescrypt).
# git makes the small histories the version test builds its numbers from.
# libxcb lets the program tell the X server which window owns which, so editors stay above
# the main window under a window manager.
# openbox, tint2 and xprop (x11-utils) give a test the frames and the work area of a desktop
# with a panel, which the offscreen platform does not draw.
KV_PACKAGES=(
  g++ cmake ninja-build ccache mold
  qt6-base-dev qt6-serialport-dev qt6-svg-dev libemf2svg-dev qt6-translations-l10n zlib1g-dev libzip-dev pkg-config
  libcrypt-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fontconfig xvfb xauth poppler-utils socat strace zip python3
  xdg-utils openbox tint2 x11-utils git
)

# What scripts/package.sh needs besides: the tool that reads the libraries off the binaries
# and the one it asks what a file is.
KV_PACKAGE_TOOLS=(dpkg-dev file)

kv_install_missing() {
  local missing=()
  for p in "${KV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
