/*
 * Supplies the English text set through the LanguageTexts getters. Despite the "_key" ending, a
 * getter returns displayable text rather than an identifier to look up elsewhere. The literals
 * have static storage, so views can be kept and shared without copying. Templates are the
 * exception to being ready for display: their {0} has to be replaced by the caller first.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// English texts.
class LanguageTexts_en final : public LanguageTexts {
public:
    // The embedded newline splits the prompt into two lines, "HOLD" and "TO PLAY". The drawing
    // code has to accept a line feed inside a text, even though the prompts of the other languages
    // here contain none.
    std::string_view hold_to_play_key() const override { return "HOLD\nTO PLAY"; }
    std::string_view level_key() const override { return "LEVEL"; }
    std::string_view bonus_level_key() const override { return "BONUS LEVEL"; }
    std::string_view completed_key() const override { return "COMPLETED"; }
    std::string_view continue_key() const override { return "CONTINUE?"; }
    std::string_view restart_key() const override { return "TAP TO RESTART"; }
    // Level 5 gives "LEVEL 5 COMPLETED". The number sits inside the sentence so that a translation
    // can place it where its own word order needs it.
    std::string_view level_completed_key() const override { return "LEVEL {0} COMPLETED"; }
    std::string_view claim_key() const override { return "CLAIM"; }
    std::string_view reward_key() const override { return "REWARD"; }
    std::string_view retry_key() const override { return "RETRY"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // Here {0} stands for the thing being used, as a name, whereas in the level text it stands
        // for a number. The same marker index thus needs a different value for each text.
        return "By using {0} you agree to the Terms of Use and Privacy Policy. You give us hereby consent to "
               "process your personal data in accordance with the Privacy Policy including providing them to "
               "our partners such as IronSource and its partners to show interest-based ads.";
    }
    std::string_view gdpr_footer_key() const override {
        // The sentence tells players that consent can be withdrawn in Settings, so moving or
        // renaming that screen means updating this text.
        return "By accepting you are confirming that you are over the age of 16. You can withdraw your "
               "consent at any time from within Settings in the game.";
    }
    std::string_view gdpr_accept_button_key() const override { return "I ACCEPT"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Terms of Use"; }
    std::string_view gdpr_privacy_key() const override { return "Privacy Policy"; }
    std::string_view rate_title_key() const override { return "Do you like the game? Please rate us!"; }
    std::string_view rate_button_key() const override { return "RATE"; }
    std::string_view rate_later_key() const override { return "LATER"; }
    std::string_view shop_common_key() const override { return "COMMON"; }
    std::string_view shop_rare_key() const override { return "RARE"; }
    std::string_view shop_secret_key() const override { return "SECRET"; }
    std::string_view shop_coming_soon_key() const override { return "COMING SOON"; }
};

}  // namespace Skyling::I18N
