/*
 * Supplies the interface texts in Portuguese by overriding the LanguageTexts getters with string
 * literals. The class adds no fields, so the getters can be called in whatever order, and their
 * views stay valid for the whole run because literals have static storage. A {0} mark is returned
 * as it stands, so the code that shows the text has to fill it in.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Portuguese texts.
class LanguageTexts_pt final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "SEGURE PARA JOGAR"; }
    // The accented capital takes two bytes in UTF-8, so these 5 letters give a size() of 6. Don't
    // use size() as a letter count.
    std::string_view level_key() const override { return "NÍVEL"; }
    std::string_view bonus_level_key() const override { return "NÍVEL BÔNUS"; }
    std::string_view completed_key() const override { return "CONCLUÍDO"; }
    std::string_view continue_key() const override { return "CONTINUAR?"; }
    std::string_view restart_key() const override { return "TOQUE PARA REINICIAR"; }
    // With 7 for {0} this reads "NÍVEL 7 CONCLUÍDO". A rewording must keep the mark, or the number
    // is lost.
    std::string_view level_completed_key() const override { return "NÍVEL {0} CONCLUÍDO"; }
    std::string_view claim_key() const override { return "COLETAR"; }
    std::string_view reward_key() const override { return "RECOMPENSA"; }
    std::string_view retry_key() const override { return "TENTAR DE NOVO"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // The adjacent literals join with nothing between them, so the space that ends a piece is what
    // keeps two words apart.
    std::string_view gdpr_body_key() const override {
        return "Ao usar {0}, você concorda com os Termos de Uso e a Política de Privacidade. Por meio deste, "
               "você nos dá consentimento para tratar seus dados pessoais de acordo com a Política de "
               "Privacidade, incluindo o compartilhamento deles com nossos parceiros, como a IronSource e "
               "seus parceiros, para exibir anúncios baseados em interesses.";
    }
    std::string_view gdpr_footer_key() const override {
        return "Ao aceitar, você confirma que tem 16 anos ou mais. Você pode retirar seu consentimento a "
               "qualquer momento nas Configurações do jogo.";
    }
    std::string_view gdpr_accept_button_key() const override { return "EU ACEITO"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Termos de Uso"; }
    // The body text uses this name word for word, so change both together.
    std::string_view gdpr_privacy_key() const override { return "Política de Privacidade"; }
    std::string_view rate_title_key() const override { return "Está gostando do jogo? Avalie-nos!"; }
    std::string_view rate_button_key() const override { return "AVALIAR"; }
    std::string_view rate_later_key() const override { return "MAIS TARDE"; }
    std::string_view shop_common_key() const override { return "COMUM"; }
    std::string_view shop_rare_key() const override { return "RARO"; }
    std::string_view shop_secret_key() const override { return "SECRETO"; }
    std::string_view shop_coming_soon_key() const override { return "EM BREVE"; }
};

}  // namespace Skyling::I18N
