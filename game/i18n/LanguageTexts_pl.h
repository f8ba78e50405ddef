/*
 * Supplies the Polish text set in the form LanguageTexts callers expect: a getter per text, each
 * returning a view of a literal. There is no state to initialise, and the same call gives the same
 * view contents each time. Since {0} passes through unchanged, showing a template without filling
 * it would put the marker on screen. Sentences address the player informally, with the pronouns
 * capitalised as a courtesy.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Polish texts.
class LanguageTexts_pl final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "PRZYTRZYMAJ, ABY GRAĆ"; }
    std::string_view level_key() const override { return "POZIOM"; }
    std::string_view bonus_level_key() const override { return "POZIOM BONUSOWY"; }
    std::string_view completed_key() const override { return "UKOŃCZONO"; }
    std::string_view continue_key() const override { return "KONTYNUOWAĆ?"; }
    std::string_view restart_key() const override { return "DOTKNIJ, ABY ZACZĄĆ OD NOWA"; }
    // UKOŃCZONY is masculine to agree with POZIOM, while the standalone text uses the impersonal
    // UKOŃCZONO. With 6 filled in, this reads "POZIOM 6 UKOŃCZONY".
    std::string_view level_completed_key() const override { return "POZIOM {0} UKOŃCZONY"; }
    std::string_view claim_key() const override { return "ODBIERZ"; }
    std::string_view reward_key() const override { return "NAGRODA"; }
    std::string_view retry_key() const override { return "SPRÓBUJ PONOWNIE"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The noun "gry" takes the genitive that "z" demands, so the name in {0} can be inserted
        // without a Polish case ending.
        return "Korzystając z gry {0}, akceptujesz Warunki korzystania i Politykę prywatności. Niniejszym "
               "wyrażasz zgodę na przetwarzanie Twoich danych osobowych zgodnie z Polityką prywatności, w "
               "tym na ich przekazywanie naszym partnerom, takim jak IronSource i jego partnerzy, w celu "
               "wyświetlania reklam dopasowanych do Twoich zainteresowań.";
    }
    std::string_view gdpr_footer_key() const override {
        return "Akceptując, potwierdzasz, że masz ukończone 16 lat. Zgodę możesz w każdej chwili wycofać w "
               "Ustawieniach gry.";
    }
    std::string_view gdpr_accept_button_key() const override { return "AKCEPTUJĘ"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Warunki korzystania"; }
    // The body has this title as "Politykę" and "Polityką", so a search for the label fails there,
    // although the terms label does match.
    std::string_view gdpr_privacy_key() const override { return "Polityka prywatności"; }
    std::string_view rate_title_key() const override { return "Podoba Ci się gra? Oceń nas!"; }
    std::string_view rate_button_key() const override { return "OCEŃ"; }
    // Ó and Ź take two bytes each in UTF-8, giving 9 bytes for 7 letters.
    std::string_view rate_later_key() const override { return "PÓŹNIEJ"; }
    // The rarity words are masculine singular adjectives, so a feminine or neuter noun beside them
    // would need other endings.
    std::string_view shop_common_key() const override { return "ZWYKŁY"; }
    std::string_view shop_rare_key() const override { return "RZADKI"; }
    std::string_view shop_secret_key() const override { return "SEKRETNY"; }
    std::string_view shop_coming_soon_key() const override { return "WKRÓTCE"; }
};

}  // namespace Skyling::I18N
