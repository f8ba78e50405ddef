/*
 * Answers the LanguageTexts getters with Vietnamese literals; nothing is computed or stored, so
 * repeated calls return the same text. Letters often carry two marks at once, which matters for
 * fonts, text height and byte counts.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Vietnamese texts.
class LanguageTexts_vi final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "GIỮ ĐỂ CHƠI"; }
    // MÀN is the word for a level in bonus_level_key() and level_completed_key() too, so a new
    // term has to be changed in all three.
    std::string_view level_key() const override { return "MÀN"; }
    std::string_view bonus_level_key() const override { return "MÀN THƯỞNG"; }
    std::string_view completed_key() const override { return "HOÀN THÀNH"; }
    std::string_view continue_key() const override { return "TIẾP TỤC?"; }
    std::string_view restart_key() const override { return "CHẠM ĐỂ CHƠI LẠI"; }
    // The number comes last here: 9 for {0} gives "HOÀN THÀNH MÀN 9". Code that joins a label, a
    // number and a status in that order could not produce this.
    std::string_view level_completed_key() const override { return "HOÀN THÀNH MÀN {0}"; }
    std::string_view claim_key() const override { return "NHẬN"; }
    std::string_view reward_key() const override { return "PHẦN THƯỞNG"; }
    std::string_view retry_key() const override { return "THỬ LẠI"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // Two of the joins fall inside a term, "văn bản" and "riêng tư". The space ending the piece
    // belongs to the term, so dropping it would run the syllables together.
    std::string_view gdpr_body_key() const override {
        return "Khi sử dụng {0}, bạn đồng ý với Điều khoản sử dụng và Chính sách quyền riêng tư. Bằng văn "
               "bản này, bạn đồng ý cho chúng tôi xử lý dữ liệu cá nhân của bạn theo Chính sách quyền riêng "
               "tư, bao gồm việc cung cấp dữ liệu đó cho các đối tác của chúng tôi như IronSource và các đối "
               "tác của họ để hiển thị quảng cáo dựa trên sở thích.";
    }
    // "Từ 16 tuổi trở lên" counts 16 itself.
    std::string_view gdpr_footer_key() const override {
        return "Khi chấp nhận, bạn xác nhận rằng bạn từ 16 tuổi trở lên. Bạn có thể rút lại sự đồng ý bất cứ "
               "lúc nào trong phần Cài đặt của trò chơi.";
    }
    std::string_view gdpr_accept_button_key() const override { return "TÔI ĐỒNG Ý"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    std::string_view gdpr_terms_key() const override { return "Điều khoản sử dụng"; }
    // The body names this policy twice, once split over two source pieces. The joined text holds
    // both, but a search of the source finds only one.
    std::string_view gdpr_privacy_key() const override { return "Chính sách quyền riêng tư"; }
    std::string_view rate_title_key() const override {
        return "Bạn có thích trò chơi này không? Hãy đánh giá chúng tôi nhé!";
    }
    std::string_view rate_button_key() const override { return "ĐÁNH GIÁ"; }
    std::string_view rate_later_key() const override { return "ĐỂ SAU"; }
    std::string_view shop_common_key() const override { return "THƯỜNG"; }
    // Ế stacks two marks on a capital, so it rises above plain capitals and a tight text box can
    // clip it. As a single code point it takes 3 bytes, making this word 6 bytes long.
    std::string_view shop_rare_key() const override { return "HIẾM"; }
    std::string_view shop_secret_key() const override { return "BÍ MẬT"; }
    std::string_view shop_coming_soon_key() const override { return "SẮP RA MẮT"; }
};

}  // namespace Skyling::I18N
