/*
 * Supplies the Bulgarian text set for the game's screens by overriding the virtual getters of
 * LanguageTexts. Code that holds the base type reaches these texts through virtual dispatch and
 * need not know the language. Every getter returns a view of a string literal, so the class has no
 * fields of its own, needs no order of calls, and its views stay valid for the whole run. Texts
 * holding {0} are templates, which the caller fills before display.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Bulgarian texts.
class LanguageTexts_bg final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "ЗАДРЪЖТЕ, ЗА ДА ИГРАЕТЕ"; }
    // In UTF-8 a Cyrillic letter takes two bytes, so size() is 8 for these four letters. Don't
    // treat it as a letter count or cut the text at an arbitrary byte.
    std::string_view level_key() const override { return "НИВО"; }
    std::string_view bonus_level_key() const override { return "БОНУС НИВО"; }
    std::string_view completed_key() const override { return "ЗАВЪРШЕНО"; }
    std::string_view continue_key() const override { return "ПРОДЪЛЖАВАНЕ?"; }
    std::string_view restart_key() const override { return "ДОКОСНЕТЕ, ЗА ДА ЗАПОЧНЕТЕ ОТНОВО"; }
    // Level 7 turns this into "НИВО 7 ЗАВЪРШЕНО". The participle is neuter to agree with НИВО, so
    // a different noun may need a different ending.
    std::string_view level_completed_key() const override { return "НИВО {0} ЗАВЪРШЕНО"; }
    std::string_view claim_key() const override { return "ВЗЕМЕТЕ"; }
    std::string_view reward_key() const override { return "НАГРАДА"; }
    std::string_view retry_key() const override { return "ОПИТАЙТЕ ПАК"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        return "Използвайки {0}, вие се съгласявате с Условията за ползване и Политиката за поверителност. С "
               "настоящото ни давате съгласието си да обработваме личните ви данни в съответствие с "
               "Политиката за поверителност, включително да ги предоставяме на нашите партньори, като "
               "IronSource и неговите партньори, за показване на реклами въз основа на интересите ви.";
    }
    std::string_view gdpr_footer_key() const override {
        return "С приемането потвърждавате, че сте навършили 16 години. Можете да оттеглите съгласието си по "
               "всяко време от Настройките на играта.";
    }
    std::string_view gdpr_accept_button_key() const override { return "ПРИЕМАМ"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // The body text uses the definite forms "Условията" and "Политиката", so searching it for this
    // label or the next one finds nothing.
    std::string_view gdpr_terms_key() const override { return "Условия за ползване"; }
    std::string_view gdpr_privacy_key() const override { return "Политика за поверителност"; }
    std::string_view rate_title_key() const override { return "Харесва ли ви играта? Моля, оценете ни!"; }
    std::string_view rate_button_key() const override { return "RATE"; }
    std::string_view rate_later_key() const override { return "ПО-КЪСНО"; }
    std::string_view shop_common_key() const override { return "ОБИКНОВЕН"; }
    std::string_view shop_rare_key() const override { return "РЯДЪК"; }
    std::string_view shop_secret_key() const override { return "ТАЕН"; }
    std::string_view shop_coming_soon_key() const override { return "ОЧАКВАЙТЕ СКОРО"; }
};

}  // namespace Skyling::I18N
