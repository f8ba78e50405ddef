# Argument handling shared by the scripts (sourced, not run). The comment
# block at the top of a script is its usage: --help prints it.

# Prints the calling script's usage.
script_usage() {
  awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
}

# For a script that takes no arguments: --help, or refuse what is given.
no_arguments() {
  case "${1:-}" in
    "") return 0 ;;
    -h|--help) script_usage; exit 0 ;;
    *) echo "$(basename "$0"): unknown argument '$1' (--help lists what it takes)" >&2; exit 2 ;;
  esac
}

# True (and the usage printed) when the first argument asks for help.
wants_help() {
  case "${1:-}" in
    -h|--help) script_usage; return 0 ;;
    *) return 1 ;;
  esac
}
