#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds a small C host against
# the installed copy with nothing but `pkg-config --cflags --libs vorn`, and
# runs it. The temporary prefix is removed afterwards.
#
#   test-install.sh BUILD_DIR HOST_SOURCE C_COMPILER
set -euo pipefail

build="$1" source="$2" cc="$3"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
  { cat "$tmp/install.log" >&2; exit 1; }
cat "$tmp/install.log"

fail() { echo "test-install: $*" >&2; exit 1; }
for header in vorn.h vorn-exports.def; do
  [ -f "$prefix/include/vorn/$header" ] || fail "include/vorn/$header was not installed"
done
pc=$(find "$prefix" -path '*/pkgconfig/vorn.pc')
[ -n "$pc" ] || fail "no pkgconfig/vorn.pc was installed"
libdir=$(dirname "$(dirname "$pc")")
[ -f "$libdir/libvorn.so" ] || fail "libvorn.so is not beside pkgconfig/ in $libdir"

# Only the installed copy is found: the pkg-config file of this prefix.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs vorn)
echo "test-install: pkg-config --cflags --libs vorn: $flags"
# shellcheck disable=SC2086
"$cc" -std=c11 -Wall -Wextra -Werror -o "$tmp/installed-host" "$source" $flags

# The host links the installed library by name, not by path.
readelf -d "$tmp/installed-host" | grep -q 'NEEDED.*\[libvorn\.so\]' || fail "the host does not need libvorn.so"
# A library built with AddressSanitizer wants its run-time loaded first.
preload=""
if readelf -d "$libdir/libvorn.so" | grep -q 'NEEDED.*libasan'; then
  preload=$("$cc" -print-file-name=libasan.so)
fi
LD_LIBRARY_PATH="$libdir" LD_PRELOAD="$preload" "$tmp/installed-host"
# ...and it was the installed copy that ran.
LD_LIBRARY_PATH="$libdir" ldd "$tmp/installed-host" | grep -q "libvorn.so => $libdir/libvorn.so" ||
  fail "the host did not resolve libvorn.so to the installed copy"
