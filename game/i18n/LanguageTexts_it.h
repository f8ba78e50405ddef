/*
 * Supplies the Italian text set to callers of the LanguageTexts interface. The getters return
 * literals directly, which means no set-up before the first call and no lifetime to manage for the
 * views. The object doesn't know the level number or any name: texts that need one carry {0}, and
 * the caller inserts the value. Prompts and sentences speak to the player with the familiar "tu".
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Italian texts.
class LanguageTexts_it final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "TIENI PREMUTO PER GIOCARE"; }
    std::string_view level_key() const override { return "LIVELLO"; }
    std::string_view bonus_level_key() const override { return "LIVELLO BONUS"; }
    std::string_view completed_key() const override { return "COMPLETATO"; }
    std::string_view continue_key() const override { return "CONTINUARE?"; }
    std::string_view restart_key() const override { return "TOCCA PER RICOMINCIARE"; }
    // Level 10 gives "LIVELLO 10 COMPLETATO", with the participle in the masculine to agree with
    // LIVELLO.
    std::string_view level_completed_key() const override { return "LIVELLO {0} COMPLETATO"; }
    std::string_view claim_key() const override { return "RISCUOTI"; }
    std::string_view reward_key() const override { return "RICOMPENSA"; }
    std::string_view retry_key() const override { return "RIPROVA"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // "l’Informativa" uses the curved apostrophe U+2019, three bytes in UTF-8, so the glyph
        // must exist in the font. The policy title appears twice, the second time split between
        // two literals, and a rename has to reach both places.
        return "Utilizzando {0} accetti i Termini di utilizzo e l’Informativa sulla privacy. Con la presente "
               "ci dai il consenso al trattamento dei tuoi dati personali in conformità con l’Informativa "
               "sulla privacy, inclusa la loro comunicazione ai nostri partner, come IronSource e i suoi "
               "partner, per mostrare annunci basati sui tuoi interessi.";
    }
    std::string_view gdpr_footer_key() const override {
        // "almeno 16 anni" includes the age of 16 itself, which a rewording such as "over 16"
        // would change.
        return "Accettando confermi di avere almeno 16 anni. Puoi revocare il tuo consenso in qualsiasi "
               "momento dalle Impostazioni del gioco.";
    }
    std::string_view gdpr_accept_button_key() const override { return "ACCETTO"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Termini di utilizzo"; }
    std::string_view gdpr_privacy_key() const override { return "Informativa sulla privacy"; }
    std::string_view rate_title_key() const override {
        return "Ti piace il gioco? Lasciaci una valutazione!";
    }
    std::string_view rate_button_key() const override { return "VALUTA"; }
    // Ù makes this 10 bytes for 9 characters in UTF-8, so cutting after the third byte would split
    // the letter in two.
    std::string_view rate_later_key() const override { return "PIÙ TARDI"; }
    std::string_view shop_common_key() const override { return "COMUNE"; }
    // This word and SEGRETO are masculine singular, while COMUNE serves both genders.
    std::string_view shop_rare_key() const override { return "RARO"; }
    std::string_view shop_secret_key() const override { return "SEGRETO"; }
    std::string_view shop_coming_soon_key() const override { return "IN ARRIVO"; }
};

}  // namespace Skyling::I18N
