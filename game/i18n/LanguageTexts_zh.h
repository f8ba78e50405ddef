/*
 * Supplies the Simplified Chinese texts as literals behind the LanguageTexts getters. The object
 * adds no data, so one instance can serve all callers, and views taken from it outlive it because
 * they point at the literals and not into the object.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Simplified Chinese texts.
class LanguageTexts_zh final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "按住开始游戏"; }
    std::string_view level_key() const override { return "关卡"; }
    std::string_view bonus_level_key() const override { return "奖励关卡"; }
    std::string_view completed_key() const override { return "已完成"; }
    std::string_view continue_key() const override { return "继续？"; }
    std::string_view restart_key() const override { return "点击重新开始"; }
    // With 6 for {0} this reads "级别6已完成", with no space on either side of the number.
    std::string_view level_completed_key() const override { return "级别{0}已完成"; }
    std::string_view claim_key() const override { return "领取"; }
    std::string_view reward_key() const override { return "奖励"; }
    std::string_view retry_key() const override { return "重试"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // One join falls in the middle of a phrase, between 包括 and 将其. Unlike in a language with
    // spaces, a blank added at a join would show as a gap.
    std::string_view gdpr_body_key() const override {
        return "使用{0}"
               "即表示您同意《使用条款》和《隐私政策》。您特此同意我们按照《隐私政策》处理您的个人数据，包括"
               "将其提供给我们的合作伙伴（例如IronSource及其合作伙伴），以展示基于兴趣的广告。";
    }
    // The quotes around 设置 are curly, so they need no escape; plain double quotes would end the
    // literal.
    std::string_view gdpr_footer_key() const override {
        return "接受即表示您确认自己已年满16周岁。您可以随时在游戏内的“设置”中撤回您的同意。";
    }
    std::string_view gdpr_accept_button_key() const override { return "我接受"; }
    std::string_view gdpr_ok_button_key() const override { return "确定"; }
    std::string_view gdpr_terms_key() const override { return "使用条款"; }
    // The body puts this name in 《》, so a match should cover the name without those marks.
    std::string_view gdpr_privacy_key() const override { return "隐私政策"; }
    // Both the question mark and the exclamation mark are full-width, so no space follows them.
    std::string_view rate_title_key() const override { return "喜欢这款游戏吗？请给我们评分吧！"; }
    std::string_view rate_button_key() const override { return "评分"; }
    std::string_view rate_later_key() const override { return "稍后"; }
    std::string_view shop_common_key() const override { return "普通"; }
    std::string_view shop_rare_key() const override { return "稀有"; }
    std::string_view shop_secret_key() const override { return "神秘"; }
    std::string_view shop_coming_soon_key() const override { return "敬请期待"; }
};

}  // namespace Skyling::I18N
