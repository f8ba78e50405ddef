/*
 * Returns the Traditional Chinese texts through the LanguageTexts getters, each a view of a
 * literal that lives as long as the program. The sentences have no spaces between words, so
 * inserted values and joined pieces sit directly against their neighbours.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Traditional Chinese texts.
class LanguageTexts_tw final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "按住開始遊戲"; }
    // Two characters, but 6 bytes in UTF-8, so size() is three times the character count.
    std::string_view level_key() const override { return "關卡"; }
    std::string_view bonus_level_key() const override { return "獎勵關卡"; }
    std::string_view completed_key() const override { return "已完成"; }
    // The question mark is the full-width one, which takes the room of a whole character.
    std::string_view continue_key() const override { return "繼續？"; }
    std::string_view restart_key() const override { return "輕觸重新開始"; }
    // No spaces surround the mark: 8 for {0} gives "關卡8已完成".
    std::string_view level_completed_key() const override { return "關卡{0}已完成"; }
    std::string_view claim_key() const override { return "領取"; }
    std::string_view reward_key() const override { return "獎勵"; }
    std::string_view retry_key() const override { return "重試"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // The first piece ends right after {0} and the sentence runs on without a gap. Wrapping has to
    // break between characters, as there are no spaces to break at.
    std::string_view gdpr_body_key() const override {
        return "使用{0}"
               "即表示您同意《使用條款》及《隱私權政策》。您特此同意我們依據《隱私權政策》處理您的個人資料，"
               "包括將其提供給我們的合作夥伴（例如IronSource及其合作夥伴），以顯示依您興趣投放的廣告。";
    }
    // "已年滿16歲" covers players who are exactly 16.
    std::string_view gdpr_footer_key() const override {
        return "接受即表示您確認自己已年滿16歲。您可以隨時在遊戲內的「設定」中撤回您的同意。";
    }
    std::string_view gdpr_accept_button_key() const override { return "我接受"; }
    std::string_view gdpr_ok_button_key() const override { return "確定"; }
    std::string_view gdpr_terms_key() const override { return "使用條款"; }
    // The body shows this title inside 《》, which the label leaves out.
    std::string_view gdpr_privacy_key() const override { return "隱私權政策"; }
    std::string_view rate_title_key() const override { return "喜歡這款遊戲嗎？請為我們評分吧！"; }
    std::string_view rate_button_key() const override { return "評分"; }
    std::string_view rate_later_key() const override { return "稍後"; }
    std::string_view shop_common_key() const override { return "普通"; }
    std::string_view shop_rare_key() const override { return "稀有"; }
    std::string_view shop_secret_key() const override { return "神秘"; }
    std::string_view shop_coming_soon_key() const override { return "敬請期待"; }
};

}  // namespace Skyling::I18N
