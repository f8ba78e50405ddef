/*
 * Supplies the Danish text set as one implementation of the LanguageTexts interface. The included
 * base header is also what brings in std::string_view, as nothing else is included. The getters
 * return views of literals with static storage, so a caller may keep a view after the object
 * itself is gone. Markers such as {0} are passed through untouched for the caller to replace.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Danish texts.
class LanguageTexts_da final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "HOLD NEDE FOR AT SPILLE"; }
    std::string_view level_key() const override { return "BANE"; }
    std::string_view bonus_level_key() const override { return "BONUSBANE"; }
    std::string_view completed_key() const override { return "GENNEMFØRT"; }
    std::string_view continue_key() const override { return "FORTSÆT?"; }
    std::string_view restart_key() const override { return "TRYK FOR AT STARTE FORFRA"; }
    // With 12 filled in, the result is "BANE 12 GENNEMFØRT". The plain level label has no marker,
    // so a number shown beside that one has to be added separately.
    std::string_view level_completed_key() const override { return "BANE {0} GENNEMFØRT"; }
    std::string_view claim_key() const override { return "HENT"; }
    std::string_view reward_key() const override { return "BELØNNING"; }
    std::string_view retry_key() const override { return "PRØV IGEN"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The pieces are joined by the compiler into one string with no separator. The space
        // before each inner closing quote keeps the words apart: without it the first join would
        // read "hermedsamtykke".
        return "Ved at bruge {0} accepterer du Brugsvilkårene og Privatlivspolitikken. Du giver os hermed "
               "samtykke til at behandle dine personoplysninger i overensstemmelse med Privatlivspolitikken, "
               "herunder at videregive dem til vores partnere såsom IronSource og dets partnere for at vise "
               "interessebaserede annoncer.";
    }
    std::string_view gdpr_footer_key() const override {
        // "16 år eller ældre" includes players who are exactly 16. Keep this meaning if the
        // sentence is reworded.
        return "Ved at acceptere bekræfter du, at du er 16 år eller ældre. Du kan til enhver tid trække dit "
               "samtykke tilbage under Indstillinger i spillet.";
    }
    std::string_view gdpr_accept_button_key() const override { return "JEG ACCEPTERER"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // The body uses the definite "Brugsvilkårene", which contains this label as its first 11 of 14
    // letters. A highlight placed by searching for the label would leave the ending "ene" outside.
    std::string_view gdpr_terms_key() const override { return "Brugsvilkår"; }
    std::string_view gdpr_privacy_key() const override { return "Privatlivspolitik"; }
    std::string_view rate_title_key() const override { return "Kan du lide spillet? Giv os en bedømmelse!"; }
    std::string_view rate_button_key() const override { return "BEDØM"; }
    std::string_view rate_later_key() const override { return "SENERE"; }
    std::string_view shop_common_key() const override { return "ALMINDELIG"; }
    std::string_view shop_rare_key() const override { return "SJÆLDEN"; }
    std::string_view shop_secret_key() const override { return "HEMMELIG"; }
    std::string_view shop_coming_soon_key() const override { return "KOMMER SNART"; }
};

}  // namespace Skyling::I18N
