/*
 * Supplies the French text set through overrides of the LanguageTexts getters, each a direct
 * return of a literal. Spacing and apostrophes follow French typography: no-break spaces are
 * written as escapes because they look like ordinary spaces in an editor, and apostrophes are the
 * curved character. The views remain valid for the whole run, and {0} is left for the caller to
 * fill. The player is addressed as "vous".
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// French texts.
class LanguageTexts_fr final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "MAINTENEZ POUR JOUER"; }
    std::string_view level_key() const override { return "NIVEAU"; }
    std::string_view bonus_level_key() const override { return "NIVEAU BONUS"; }
    std::string_view completed_key() const override { return "TERMINÉ"; }
    // The no-break space keeps the question mark on the same line as the word. An ordinary space
    // would let a wrapping layout push "?" onto a line of its own.
    std::string_view continue_key() const override { return "CONTINUER\u00A0?"; }
    std::string_view restart_key() const override { return "TOUCHEZ POUR RECOMMENCER"; }
    std::string_view level_completed_key() const override { return "NIVEAU {0} TERMINÉ"; }
    std::string_view claim_key() const override { return "RÉCUPÉRER"; }
    std::string_view reward_key() const override { return "RÉCOMPENSE"; }
    std::string_view retry_key() const override { return "RÉESSAYER"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The apostrophes are U+2019, not the ASCII sign, so the font has to contain that glyph
        // and a search typed with a plain apostrophe finds nothing.
        return "En utilisant {0}, vous acceptez les Conditions d’utilisation et la Politique de "
               "confidentialité. Vous nous donnez par la présente votre consentement au traitement de vos "
               "données personnelles conformément à la Politique de confidentialité, y compris leur "
               "transmission à nos partenaires tels qu’IronSource et ses partenaires, afin d’afficher des "
               "publicités basées sur vos centres d’intérêt.";
    }
    std::string_view gdpr_footer_key() const override {
        return "En acceptant, vous confirmez avoir au moins 16\u00A0ans. Vous pouvez retirer votre "
               "consentement à tout moment dans les Paramètres du jeu.";
    }
    std::string_view gdpr_accept_button_key() const override { return "J’ACCEPTE"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Conditions d’utilisation"; }
    std::string_view gdpr_privacy_key() const override { return "Politique de confidentialité"; }
    std::string_view rate_title_key() const override {
        // Both the question mark and the exclamation mark need their own no-break space before
        // them.
        return "Vous aimez le jeu\u00A0? Donnez-nous une note\u00A0!";
    }
    std::string_view rate_button_key() const override { return "NOTER"; }
    std::string_view rate_later_key() const override { return "PLUS TARD"; }
    std::string_view shop_common_key() const override { return "COMMUN"; }
    std::string_view shop_rare_key() const override { return "RARE"; }
    std::string_view shop_secret_key() const override { return "SECRET"; }
    std::string_view shop_coming_soon_key() const override { return "BIENTÔT DISPONIBLE"; }
};

}  // namespace Skyling::I18N
