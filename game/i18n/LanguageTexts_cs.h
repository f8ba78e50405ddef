/*
 * Supplies the Czech text set behind the LanguageTexts interface. Each getter is a constant
 * lookup: it reads no state and returns a view of a literal, so calls can come in any order and be
 * repeated freely. Substitution is not done in the class, and a text with {0} comes back with the
 * marker still in it. The player is addressed with the familiar "ty" form throughout, which new
 * sentences should keep.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Czech texts.
class LanguageTexts_cs final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "PODRŽ A HRAJ"; }
    // Six letters but eight bytes in UTF-8, since Ú and Ň take two each. Layout code has to
    // measure characters or glyphs, not size().
    std::string_view level_key() const override { return "ÚROVEŇ"; }
    std::string_view bonus_level_key() const override { return "BONUSOVÁ ÚROVEŇ"; }
    std::string_view completed_key() const override { return "DOKONČENO"; }
    std::string_view continue_key() const override { return "POKRAČOVAT?"; }
    std::string_view restart_key() const override { return "KLEPNUTÍM ZAČNEŠ ZNOVU"; }
    // The ending differs from the standalone "DOKONČENO" because here the participle agrees with
    // the feminine noun ÚROVEŇ. The two texts can't be built from one another.
    std::string_view level_completed_key() const override { return "ÚROVEŇ {0} DOKONČENA"; }
    std::string_view claim_key() const override { return "VYZVEDNOUT"; }
    std::string_view reward_key() const override { return "ODMĚNA"; }
    std::string_view retry_key() const override { return "ZKUSIT ZNOVU"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The word "hry" before {0} carries the genitive case, so the inserted name can stay in
        // its basic form. Removing it would force the name itself to be declined.
        return "Používáním hry {0} souhlasíš s Podmínkami použití a Zásadami ochrany osobních údajů. Tímto "
               "nám dáváš souhlas se zpracováním svých osobních údajů v souladu se Zásadami ochrany osobních "
               "údajů, včetně jejich poskytnutí našim partnerům, jako je IronSource a jeho partneři, za "
               "účelem zobrazování reklamy podle tvých zájmů.";
    }
    std::string_view gdpr_footer_key() const override {
        return "Přijetím potvrzuješ, že je ti alespoň 16 let. Svůj souhlas můžeš kdykoli odvolat v Nastavení "
               "hry.";
    }
    std::string_view gdpr_accept_button_key() const override { return "SOUHLASÍM"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // This is the nominative form, while the body has the instrumental "Podmínkami použití".
    // Matching label against body to place a link therefore fails, as it does for the privacy
    // label.
    std::string_view gdpr_terms_key() const override { return "Podmínky použití"; }
    std::string_view gdpr_privacy_key() const override { return "Zásady ochrany osobních údajů"; }
    std::string_view rate_title_key() const override { return "Líbí se ti hra? Ohodnoť nás, prosím!"; }
    std::string_view rate_button_key() const override { return "OHODNOTIT"; }
    std::string_view rate_later_key() const override { return "POZDĚJI"; }
    std::string_view shop_common_key() const override { return "BĚŽNÉ"; }
    std::string_view shop_rare_key() const override { return "VZÁCNÉ"; }
    std::string_view shop_secret_key() const override { return "TAJNÉ"; }
    std::string_view shop_coming_soon_key() const override { return "JIŽ BRZY"; }
};

}  // namespace Skyling::I18N
