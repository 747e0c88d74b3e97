#!/usr/bin/env bash
# Runs one command with a print server of its own: cupsd in the foreground
# with its configuration, spool, cache, logs and socket in a temporary
# folder, reached only through CUPS_SERVER (a socket in that folder; no
# network port, no browsing). Two queues write the PDF they receive into
# files of that folder, through the generic PDF driver (which also makes the
# copies a job asks for):
#
#   vorn-pdf    the default printer, writes $VORN_TEST_CUPS_OUT/vorn-pdf.pdf
#   vorn-other  writes $VORN_TEST_CUPS_OUT/vorn-other.pdf
#
# Every job overwrites its queue's file. The server is ended by its pid when
# the command ends. Where the server cannot run here the script says why and
# exits with 77, the suite's "skipped".
#
#   with-cups.sh command [args...]
set -uo pipefail

skip() {
  echo "with-cups: $* - the print server tests are skipped" >&2
  exit 77
}

ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -r "$ppd" ] || skip "the generic PDF driver ($ppd) is not installed"
# The scheduler runs its filters as the print user, which only root can do.
[ "$(id -u)" -eq 0 ] || skip "cupsd needs root to run its filters"

# Under /tmp, which every user can reach: the filters run as the print user.
tmp=$(mktemp -d /tmp/vorn-cups.XXXXXX)
cupsd_pid=""
# shellcheck source=../stop-by-pid.sh
. "$(dirname "$0")/../stop-by-pid.sh"
# shellcheck source=../run-showing-log.sh
. "$(dirname "$0")/../run-showing-log.sh"
cleanup() {
  stop_by_pid "$cupsd_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT

# The print user must reach the spool and the output inside it.
chmod 755 "$tmp"
mkdir -p "$tmp/etc/ppd" "$tmp/spool/tmp" "$tmp/cache" "$tmp/state" "$tmp/log" "$tmp/out" "$tmp/home"
chmod 1777 "$tmp/spool/tmp"

sock="$tmp/cups.sock"
cat >"$tmp/etc/cupsd.conf" <<EOF
LogLevel info
Listen $sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$tmp/etc/cups-files.conf" <<EOF
ServerRoot $tmp/etc
StateDir $tmp/state
CacheDir $tmp/cache
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
ErrorLog $tmp/log/error_log
AccessLog $tmp/log/access_log
PageLog $tmp/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
EOF

cupsd -f -c "$tmp/etc/cupsd.conf" -s "$tmp/etc/cups-files.conf" >"$tmp/log/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER="$sock"
unset LPDEST PRINTER
# No user's lpoptions or client.conf choose another default printer.
export HOME="$tmp/home"

running=0
for _ in $(seq 1 200); do
  if ! kill -0 "$cupsd_pid" 2>/dev/null; then break; fi
  if [ -S "$sock" ] && lpstat -r 2>/dev/null | grep -q 'is running'; then running=1; break; fi
  sleep 0.05
done
if [ "$running" != 1 ]; then
  cat "$tmp/log/cupsd.out" "$tmp/log/error_log" 2>/dev/null | tail -n 20 >&2
  skip "cupsd did not start"
fi

for queue in vorn-pdf vorn-other; do
  lpadmin -p "$queue" -E -v "file://$tmp/out/$queue.pdf" -P "$ppd" 2>"$tmp/log/lpadmin.out" ||
    { cat "$tmp/log/lpadmin.out" >&2; echo "with-cups: the queue $queue could not be made" >&2; exit 1; }
done
lpadmin -d vorn-pdf || { echo "with-cups: the default printer could not be set" >&2; exit 1; }
echo "with-cups: cupsd (pid $cupsd_pid) at $sock, queues:"
lpstat -d -v | sed 's/^/with-cups:   /'

export VORN_TEST_CUPS_OUT="$tmp/out"
run_showing_log with-cups "$tmp/log/error_log" 30 "the server's log" -- "$@"
exit $?
