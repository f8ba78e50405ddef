/*
 * Supplies the German text set through overrides of the LanguageTexts getters. Because of
 * override, a getter whose name or signature no longer matches the base stops the build instead of
 * silently going unused. The class is final and adds no data, so an instance serves only to select
 * these literals by virtual call. Short prompts use the neutral infinitive, while full sentences
 * address the player as "du".
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// German texts.
class LanguageTexts_de final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "HALTEN, UM ZU SPIELEN"; }
    std::string_view level_key() const override { return "LEVEL"; }
    std::string_view bonus_level_key() const override { return "BONUSLEVEL"; }
    std::string_view completed_key() const override { return "ABGESCHLOSSEN"; }
    std::string_view continue_key() const override { return "WEITERSPIELEN?"; }
    std::string_view restart_key() const override { return "TIPPEN, UM NEU ZU STARTEN"; }
    // LEVEL keeps the same form with or without a number, so level 3 gives "LEVEL 3 ABGESCHLOSSEN"
    // with no change to the words around the marker.
    std::string_view level_completed_key() const override { return "LEVEL {0} ABGESCHLOSSEN"; }
    std::string_view claim_key() const override { return "EINSAMMELN"; }
    std::string_view reward_key() const override { return "BELOHNUNG"; }
    std::string_view retry_key() const override { return "NOCHMAL"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The verb "zustimmen" is split here: "stimmst" stands near the start and "zu" closes the
        // sentence, after both document names. Cutting the sentence after the second name would
        // break its grammar. The preposition "von" lets the name in {0} stay uninflected.
        return "Durch die Nutzung von {0} stimmst du den Nutzungsbedingungen und der Datenschutzerklärung "
               "zu. Du erteilst uns hiermit deine Einwilligung, deine personenbezogenen Daten gemäß der "
               "Datenschutzerklärung zu verarbeiten, einschließlich ihrer Weitergabe an unsere Partner wie "
               "IronSource und dessen Partner, um interessenbasierte Werbung anzuzeigen.";
    }
    std::string_view gdpr_footer_key() const override {
        return "Mit deiner Zustimmung bestätigst du, dass du mindestens 16 Jahre alt bist. Du kannst deine "
               "Einwilligung jederzeit in den Einstellungen des Spiels widerrufen.";
    }
    std::string_view gdpr_accept_button_key() const override { return "ICH STIMME ZU"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // This label and the privacy label occur in the body letter for letter, so changing a document
    // title means changing the body along with it.
    std::string_view gdpr_terms_key() const override { return "Nutzungsbedingungen"; }
    std::string_view gdpr_privacy_key() const override { return "Datenschutzerklärung"; }
    std::string_view rate_title_key() const override { return "Gefällt dir das Spiel? Bitte bewerte uns!"; }
    std::string_view rate_button_key() const override { return "BEWERTEN"; }
    // Ä is typed as a capital in the literal. Upper-casing byte by byte at run time would not
    // handle such letters in UTF-8.
    std::string_view rate_later_key() const override { return "SPÄTER"; }
    std::string_view shop_common_key() const override { return "GEWÖHNLICH"; }
    std::string_view shop_rare_key() const override { return "SELTEN"; }
    std::string_view shop_secret_key() const override { return "GEHEIM"; }
    std::string_view shop_coming_soon_key() const override { return "DEMNÄCHST"; }
};

}  // namespace Skyling::I18N
