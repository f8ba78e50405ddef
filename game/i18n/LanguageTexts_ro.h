/*
 * Holds the fixed Romanian wording for the level, consent, rating and shop texts behind the
 * LanguageTexts interface. A getter does no lookup or allocation; it returns a view of a literal,
 * which the caller must not free or modify.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Romanian texts.
class LanguageTexts_ro final : public LanguageTexts {
public:
    // Ț and Ă lie outside Latin-1, so the font needs the extended Latin letters to show this
    // prompt.
    std::string_view hold_to_play_key() const override { return "ȚINE APĂSAT PENTRU A JUCA"; }
    std::string_view level_key() const override { return "NIVEL"; }
    std::string_view bonus_level_key() const override { return "NIVEL BONUS"; }
    std::string_view completed_key() const override { return "FINALIZAT"; }
    std::string_view continue_key() const override { return "CONTINUI?"; }
    std::string_view restart_key() const override { return "ATINGE PENTRU A REÎNCEPE"; }
    // NIVELUL is the form with the article, while level_key() gives plain NIVEL, so this message
    // can't be built from that label. With 3 for {0} it reads "NIVELUL 3 FINALIZAT".
    std::string_view level_completed_key() const override { return "NIVELUL {0} FINALIZAT"; }
    std::string_view claim_key() const override { return "COLECTEAZĂ"; }
    std::string_view reward_key() const override { return "RECOMPENSĂ"; }
    std::string_view retry_key() const override { return "REÎNCEARCĂ"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // Here {0} follows "jocului" (of the game) and so stands for the game's name, not for a number
    // as in level_completed_key(). The name itself needs no case ending.
    std::string_view gdpr_body_key() const override {
        return "Prin utilizarea jocului {0}, ești de acord cu Termenii de utilizare și Politica de "
               "confidențialitate. Prin prezenta ne acorzi consimțământul de a prelucra datele tale "
               "personale în conformitate cu Politica de confidențialitate, inclusiv furnizarea acestora "
               "către partenerii noștri, precum IronSource și partenerii săi, pentru a afișa reclame bazate "
               "pe interese.";
    }
    // "Cel puțin 16 ani" includes players who are exactly 16.
    std::string_view gdpr_footer_key() const override {
        return "Acceptând, confirmi că ai cel puțin 16 ani. Îți poți retrage consimțământul oricând din "
               "Setările jocului.";
    }
    std::string_view gdpr_accept_button_key() const override { return "ACCEPT"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // The body text has "Termenii", with the article, so a search for this label inside the body
    // finds nothing.
    std::string_view gdpr_terms_key() const override { return "Termeni de utilizare"; }
    std::string_view gdpr_privacy_key() const override { return "Politica de confidențialitate"; }
    std::string_view rate_title_key() const override { return "Îți place jocul? Te rugăm să ne evaluezi!"; }
    std::string_view rate_button_key() const override { return "EVALUEAZĂ"; }
    std::string_view rate_later_key() const override { return "MAI TÂRZIU"; }
    std::string_view shop_common_key() const override { return "COMUN"; }
    std::string_view shop_rare_key() const override { return "RAR"; }
    std::string_view shop_secret_key() const override { return "SECRET"; }
    std::string_view shop_coming_soon_key() const override { return "ÎN CURÂND"; }
};

}  // namespace Skyling::I18N
