# Sourced by the Wayland session scripts of the tests.
#
#   enter_wayland_session RUNTIME SOCKET DISPLAY
#
# Gives the command what a Wayland desktop gives its programs: the
# compositor's runtime folder and socket, the display of its XWayland
# server, XDG_SESSION_TYPE=wayland, and no GDK_BACKEND, so the toolkit and
# the library choose their back end themselves.
enter_wayland_session() {
  export XDG_RUNTIME_DIR="$1"
  export WAYLAND_DISPLAY="$2"
  export DISPLAY="$3"
  export XDG_SESSION_TYPE=wayland
  export NO_AT_BRIDGE=1
  unset GDK_BACKEND
}
