/*
 * Supplies the Spanish text set for code that asks for texts through LanguageTexts. Selecting a
 * language amounts to selecting an object of such a class; after that a call simply returns a view
 * of a fixed literal. Nothing is cached or computed, and {0} markers are left in place for the
 * caller. Player-facing sentences use the familiar "tú" form.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Spanish texts.
class LanguageTexts_es final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "MANTÉN PULSADO PARA JUGAR"; }
    std::string_view level_key() const override { return "NIVEL"; }
    std::string_view bonus_level_key() const override { return "NIVEL EXTRA"; }
    std::string_view completed_key() const override { return "COMPLETADO"; }
    // Spanish opens a question with an inverted mark, so both signs belong to the text. In UTF-8
    // "¿" takes two bytes, which makes 12 bytes for 11 characters, and the font needs that glyph.
    std::string_view continue_key() const override { return "¿CONTINUAR?"; }
    std::string_view restart_key() const override { return "TOCA PARA REINICIAR"; }
    // COMPLETADO is masculine to agree with NIVEL, and 9 in the marker gives "NIVEL 9 COMPLETADO".
    std::string_view level_completed_key() const override { return "NIVEL {0} COMPLETADO"; }
    std::string_view claim_key() const override { return "RECOGER"; }
    std::string_view reward_key() const override { return "RECOMPENSA"; }
    std::string_view retry_key() const override { return "REINTENTAR"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The second mention of the privacy policy runs across two literals, after "Política de ".
        // The joined string contains the full title twice, but a text search of the source finds
        // just the first, so a rename has to cover both.
        return "Al usar {0}, aceptas los Términos de uso y la Política de privacidad. Por la presente nos "
               "das tu consentimiento para tratar tus datos personales de acuerdo con la Política de "
               "privacidad, incluida su cesión a nuestros socios, como IronSource y sus socios, para mostrar "
               "anuncios basados en tus intereses.";
    }
    std::string_view gdpr_footer_key() const override {
        // "16 años o más" counts a player who has just turned 16 as old enough.
        return "Al aceptar, confirmas que tienes 16 años o más. Puedes retirar tu consentimiento en "
               "cualquier momento desde los Ajustes del juego.";
    }
    std::string_view gdpr_accept_button_key() const override { return "ACEPTO"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Términos de uso"; }
    std::string_view gdpr_privacy_key() const override { return "Política de privacidad"; }
    std::string_view rate_title_key() const override { return "¿Te gusta el juego? ¡Valóranos!"; }
    std::string_view rate_button_key() const override { return "VALORAR"; }
    std::string_view rate_later_key() const override { return "MÁS TARDE"; }
    // The rarity words are in the masculine singular, visible in RARO and SECRETO, so they suit a
    // masculine noun.
    std::string_view shop_common_key() const override { return "COMÚN"; }
    std::string_view shop_rare_key() const override { return "RARO"; }
    std::string_view shop_secret_key() const override { return "SECRETO"; }
    std::string_view shop_coming_soon_key() const override { return "PRÓXIMAMENTE"; }
};

}  // namespace Skyling::I18N
