#!/bin/sh
# Runs a program in a private mount namespace where libvlc.so.5 cannot be
# opened: every file of that name is covered by /dev/null. Exits with 77
# (skipped) where mount namespaces are not available.
unshare --mount --propagation private true 2>/dev/null || {
  echo "mount namespaces are not available here; skipped"
  exit 77
}
exec unshare --mount --propagation private sh -c '
  for f in /usr/lib/x86_64-linux-gnu/libvlc.so.5* /lib/x86_64-linux-gnu/libvlc.so.5* \
           /usr/lib/libvlc.so.5* /usr/lib64/libvlc.so.5* /usr/local/lib/libvlc.so.5*; do
    [ -e "$f" ] || continue
    mount --bind /dev/null "$f" || { echo "cannot hide $f; skipped"; exit 77; }
  done
  exec "$@"' sh "$@"
