#!/usr/bin/env bash
# Builds the Debian package from a finished build folder (default: build) and checks it as an
# office's IT person uses it: lintian on the package, then apt-get install, the installed
# tallyport-cli's version, a demo program folder made by it, its manual page, the installed menu
# entry and AppStream metadata validated, and the package removed again (also when a check fails).
# Run by scripts/test.sh after the plain build; needs root or sudo for apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$PWD/$build/tallyport_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
cmake --build "$build" --target deb
[ -f "$deb" ] || { echo "package-check: $deb was not built" >&2; exit 1; }
# Completion needs the shell's completion framework, which the package recommends.
dpkg-deb -f "$deb" Recommends | grep -qw bash-completion ||
  { echo "package-check: the package does not recommend bash-completion" >&2; exit 1; }

echo "== lintian $(basename "$deb")"
lintian --fail-on error "$deb"

if dpkg -s tallyport >/dev/null 2>&1; then
  echo "package-check: a tallyport package is installed already; remove it first" >&2
  exit 1
fi
work=$(mktemp -d)
cleanup() {
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get purge -y -qq tallyport >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== apt-get install $(basename "$deb")"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "$deb"
dpkg -L tallyport | grep -q pelwin-sim && { echo "package-check: the service stand-in is in the package" >&2; exit 1; }

echo "== the installed programs"
[ "$(command -v tallyport-cli)" = /usr/bin/tallyport-cli ]
tallyport-cli --version
tallyport-cli --version | grep -qx "tallyport-cli $version (component $version)"
tallyport --version | grep -qx "tallyport $version (component $version)"
# Its own settings file, so the run stores nothing in the user's.
mkdir "$work/DEMO"
(cd "$work" && XDG_CONFIG_HOME="$work/config" tallyport-cli --folder DEMO init-db --demo)
[ -f "$work/DEMO/hxdatafl.mdb" ] && [ -f "$work/DEMO/IDFILE.DAT" ]
(cd / && XDG_CONFIG_HOME="$work/config" tallyport-cli list owners >/dev/null)  # the stored folder, from elsewhere
man -w tallyport-cli
man -w tallyport >/dev/null

echo "== the menu entry and the AppStream metadata"
desktop-file-validate /usr/share/applications/tallyport.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.tallyport.tallyport.metainfo.xml
[ -f /usr/share/icons/hicolor/scalable/apps/tallyport.svg ]

echo "== package check passed: $(basename "$deb")"
