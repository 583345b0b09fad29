# Sourced first by the scripts that run on a display of their own the size of a small screen,
# 1024 x 768: the script starts again under such a virtual display, with its own arguments.
if [ -z "${TROVANE_SMALL_SCREEN:-}" ]; then
  export TROVANE_SMALL_SCREEN=1
  unset DISPLAY
  # -r: no key repeats (scripts/ctest-on-displays.sh says why).
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset -nolisten tcp -r" "$0" "$@"
fi
