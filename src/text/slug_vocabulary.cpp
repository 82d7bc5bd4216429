#include "text/slug_vocabulary.hpp"

namespace gloam::localisation {

const std::vector<std::string>& slugVocabulary() {
    static const std::vector<std::string> names = {
        // reading screen
        "app_name", "help", "death_by_hp", "death_by_psych", "rate_us_title", "rate_us_button",
        "rate_us_mail",
        // dialog titles
        "dice_roll_error_title", "warning",
        // bullets wasted, shown in story text
        "1_bullets_lost", "2_bullets_lost", "3_bullets_lost",
        // dice check panel
        "dice_result", "end_result", "your_stats", "label_colon", "strength", "agility", "will",
        // character creation
        "rules", "figure_1", "figure_1_body", "figure_2", "figure_2_body", "tap_to_continue",
        "roll_two_dice", "continue", "hp", "psych", "error", "dice_roll_error",
        // character sheet
        "character_sheet", "main_stats", "inventory", "item_gun", "item_bullets", "item_journal",
        "item_knife", "item_lighter", "codewords", "codewords_none",
        // back key on the menu
        "quit", "quit_content",
        // dialog buttons and the settings' reset
        "dialog_cancel", "dialog_quit", "dialog_start_over", "dialog_reset", "reset_game",
        // main menu
        "resume", "new_game", "settings", "gallery", "tip_text", "tip_2", "tip_3", "tip_4",
        "tip_label", "tap_text", "warning_content",
        // settings
        "music", "sound", "font", "language", "credits", "credits_body", "rate_us", "back",
        // gallery and sharing
        "gallery_heading", "img_sonya", "img_case", "img_creeps", "img_explosives", "img_summoned",
        "img_car", "img_sickness", "img_final", "social_fb_title", "social_fb_description",
        "social_short_text",
        // reading aloud: the settings' switch, a greyed link, a switch's state
        "read_aloud", "speech_unavailable", "speech_on", "speech_off", "speech_menu", "speech_book",
        "speech_roll"};
    return names;
}

}  // namespace gloam::localisation
