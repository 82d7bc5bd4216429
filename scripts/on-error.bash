# Sourced first by every script of the project: strict mode, and a failing command says which
# script, which line, which command and its exit status, also inside functions, subshells and
# command substitutions (where set -e alone would stop without a word).
set -Eeuo pipefail
shopt -s inherit_errexit
trap 'gloam_step_failed $? "${BASH_SOURCE[0]:-$0}" "$LINENO" "$BASH_COMMAND"' ERR

gloam_step_failed() {
    echo "$2: line $3: '$4' failed with exit status $1" >&2
}
