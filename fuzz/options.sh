# The libFuzzer options of each target (sourced): fuzz_options TARGET prints them.
fuzz_options() {
    case "$1" in
        rich_text) echo "-max_len=2048" ;;  # shaping costs grow with the text
        automation_script) echo "-max_len=1024" ;;
        markup) echo "-max_len=16384" ;;
        action_dispatch | preferences_store | picture_size) echo "-max_len=4096" ;;
        *) echo "" ;;
    esac
}
