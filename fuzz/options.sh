# What each fuzz target needs (sourced by check.sh and scripts/fuzz).

# The libFuzzer options of a target.
fuzz_options() {
    case "$1" in
        rich_text) echo "-max_len=2048" ;;  # shaping costs grow with the text
        automation_script) echo "-max_len=1024" ;;
        markup) echo "-max_len=16384" ;;
        action_dispatch | preferences_store | picture_size) echo "-max_len=4096" ;;
        *) echo "" ;;
    esac
}

# New inputs a target tries in the tests after its seeds: a few seconds each.
fuzz_test_runs() {
    case "$1" in
        automation_script) echo 300 ;;  # every input starts an engine and its screens
        preferences_store) echo 1000 ;;  # every input writes, syncs and reopens a file
        *) echo 2000 ;;
    esac
}
