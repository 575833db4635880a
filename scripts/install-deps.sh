#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with, when any is missing:
# one line names them, and apt's output is kept in a log file (TP_INSTALL_LOG, default
# /tmp/tallyport-install-deps.log) that is shown only when the installation fails.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libsqlitecpp-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  ccache mold openssl curl sqlite3 xvfb xauth twm poppler-utils fonts-dejavu-core fonts-dejavu-extra locales dbus
  dpkg-dev file lintian desktop-file-utils appstream man-db
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # One line on what is installed; apt's own output goes to a log, shown only when it fails.
  log=${TP_INSTALL_LOG:-${TMPDIR:-/tmp}/tallyport-install-deps.log}
  echo "Installing ${#missing[@]} Debian packages (apt's output in $log): ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  if ! { $sudo_cmd apt-get update -q &&
         DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
       > "$log" 2>&1; then
    cat "$log" >&2
    echo "install-deps: installing the packages failed (above: apt's output, also in $log)" >&2
    exit 1
  fi
fi
