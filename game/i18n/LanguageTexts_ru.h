/*
 * Gives the Russian wording for the game's screens, one literal per LanguageTexts getter. The
 * methods are const and share no state, so a text depends only on which getter is called. Grammar
 * ties some of them together, since word endings change between a label and a sentence.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Russian texts.
class LanguageTexts_ru final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "УДЕРЖИВАЙТЕ, ЧТОБЫ ИГРАТЬ"; }
    // Cyrillic letters take two bytes each in UTF-8, so this 7-letter word is 14 bytes long.
    // Cutting it at an odd byte would split a letter.
    std::string_view level_key() const override { return "УРОВЕНЬ"; }
    std::string_view bonus_level_key() const override { return "БОНУСНЫЙ УРОВЕНЬ"; }
    // This neuter form stands alone. level_completed_key() uses the masculine ПРОЙДЕН to agree
    // with УРОВЕНЬ, so the two can't be swapped.
    std::string_view completed_key() const override { return "ПРОЙДЕНО"; }
    std::string_view continue_key() const override { return "ПРОДОЛЖИТЬ?"; }
    std::string_view restart_key() const override { return "НАЖМИТЕ, ЧТОБЫ НАЧАТЬ ЗАНОВО"; }
    // With 12 for {0} this reads "УРОВЕНЬ 12 ПРОЙДЕН"; the wording suits whatever number is put
    // in.
    std::string_view level_completed_key() const override { return "УРОВЕНЬ {0} ПРОЙДЕН"; }
    std::string_view claim_key() const override { return "ЗАБРАТЬ"; }
    std::string_view reward_key() const override { return "НАГРАДА"; }
    std::string_view retry_key() const override { return "ЕЩЁ РАЗ"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // Both document names stand in the instrumental case here, so they differ from the labels in
    // gdpr_terms_key() and gdpr_privacy_key() and can't be found by searching for those.
    std::string_view gdpr_body_key() const override {
        return "Используя игру {0}, вы соглашаетесь с Условиями использования и Политикой "
               "конфиденциальности. Настоящим вы даёте нам согласие на обработку ваших персональных данных в "
               "соответствии с Политикой конфиденциальности, включая их передачу нашим партнёрам, таким как "
               "IronSource и его партнёры, для показа рекламы с учётом ваших интересов.";
    }
    // A player who is exactly 16 meets this condition.
    std::string_view gdpr_footer_key() const override {
        return "Принимая условия, вы подтверждаете, что вам исполнилось 16 лет. Вы можете в любой момент "
               "отозвать своё согласие в Настройках игры.";
    }
    std::string_view gdpr_accept_button_key() const override { return "Я ПРИНИМАЮ"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Условия использования"; }
    std::string_view gdpr_privacy_key() const override { return "Политика конфиденциальности"; }
    // Uses the polite form of address, as the consent texts do; keep that when rewording.
    std::string_view rate_title_key() const override { return "Вам нравится игра? Пожалуйста, оцените нас!"; }
    std::string_view rate_button_key() const override { return "ОЦЕНИТЬ"; }
    std::string_view rate_later_key() const override { return "ПОЗЖЕ"; }
    std::string_view shop_common_key() const override { return "ОБЫЧНЫЙ"; }
    std::string_view shop_rare_key() const override { return "RARE"; }
    std::string_view shop_secret_key() const override { return "SECRET"; }
    std::string_view shop_coming_soon_key() const override { return "СКОРО"; }
};

}  // namespace Skyling::I18N
