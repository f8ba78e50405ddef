/*
 * Supplies the Dutch text set by overriding the LanguageTexts getters with constant returns. The
 * final class leaves no room for a regional variant by inheritance; another variant would be a
 * separate class derived from the base. Views point at static literals and never at memory owned
 * by the object. Marked texts leave the class unfilled, and the familiar "je" is used in the
 * sentences.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Dutch texts.
class LanguageTexts_nl final : public LanguageTexts {
public:
    // At 27 characters on one line this is more than twice the length of the English prompt, which
    // has 12 including its newline. The text holds no break of its own, so any wrapping is up to
    // the layout.
    std::string_view hold_to_play_key() const override { return "HOUD INGEDRUKT OM TE SPELEN"; }
    std::string_view level_key() const override { return "LEVEL"; }
    std::string_view bonus_level_key() const override { return "BONUSLEVEL"; }
    std::string_view completed_key() const override { return "VOLTOOID"; }
    std::string_view continue_key() const override { return "DOORGAAN?"; }
    std::string_view restart_key() const override { return "TIK OM OPNIEUW TE BEGINNEN"; }
    // VOLTOOID needs no agreement with the noun, so filling in 8 simply gives "LEVEL 8 VOLTOOID".
    std::string_view level_completed_key() const override { return "LEVEL {0} VOLTOOID"; }
    std::string_view claim_key() const override { return "OPHALEN"; }
    std::string_view reward_key() const override { return "BELONING"; }
    std::string_view retry_key() const override { return "OPNIEUW"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The marker stands between "Door" and "te gebruiken", so the inserted name lands inside
        // the clause. Code that puts the name at the front or end of the text would break the
        // sentence.
        return "Door {0} te gebruiken, ga je akkoord met de Gebruiksvoorwaarden en het Privacybeleid. Je "
               "geeft ons hierbij toestemming om je persoonsgegevens te verwerken in overeenstemming met het "
               "Privacybeleid, waaronder het verstrekken ervan aan onze partners zoals IronSource en diens "
               "partners, om op interesses gebaseerde advertenties te tonen.";
    }
    std::string_view gdpr_footer_key() const override {
        return "Door te accepteren bevestig je dat je 16 jaar of ouder bent. Je kunt je toestemming op elk "
               "moment intrekken via Instellingen in het spel.";
    }
    std::string_view gdpr_accept_button_key() const override { return "IK GA AKKOORD"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Gebruiksvoorwaarden"; }
    // The body contains this word twice, so code that looks for it to add a link has to decide
    // whether the second mention counts too.
    std::string_view gdpr_privacy_key() const override { return "Privacybeleid"; }
    std::string_view rate_title_key() const override {
        return "Vind je het spel leuk? Geef ons een beoordeling!";
    }
    std::string_view rate_button_key() const override { return "BEOORDELEN"; }
    std::string_view rate_later_key() const override { return "LATER"; }
    std::string_view shop_common_key() const override { return "GEWOON"; }
    std::string_view shop_rare_key() const override { return "ZELDZAAM"; }
    std::string_view shop_secret_key() const override { return "GEHEIM"; }
    std::string_view shop_coming_soon_key() const override { return "BINNENKORT"; }
};

}  // namespace Skyling::I18N
