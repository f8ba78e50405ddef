/*
 * Returns the Thai interface texts as views of string literals through the LanguageTexts getters.
 * Thai is written without spaces between words, which affects how the longer texts can be wrapped
 * and searched.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Thai texts.
class LanguageTexts_th final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "กดค้างเพื่อเล่น"; }
    // Four code points, 12 bytes in UTF-8, but drawn in three columns, because the tone mark sits
    // above the first consonant. Neither bytes nor code points give the width.
    std::string_view level_key() const override { return "ด่าน"; }
    std::string_view bonus_level_key() const override { return "ด่านโบนัส"; }
    std::string_view completed_key() const override { return "สำเร็จ"; }
    std::string_view continue_key() const override { return "เล่นต่อไหม?"; }
    std::string_view restart_key() const override { return "แตะเพื่อเริ่มใหม่"; }
    // The number falls in the middle: 5 for {0} gives "ผ่านด่าน 5 แล้ว". The spaces around the
    // mark are part of the text.
    std::string_view level_completed_key() const override { return "ผ่านด่าน {0} แล้ว"; }
    std::string_view claim_key() const override { return "รับ"; }
    std::string_view reward_key() const override { return "รางวัล"; }
    std::string_view retry_key() const override { return "ลองอีกครั้ง"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // Spaces here separate phrases, not words, so a line breaker that looks only for spaces has
    // few places to wrap. The space ending a piece is such a phrase break and must stay.
    std::string_view gdpr_body_key() const override {
        return "การใช้ {0} ถือว่าคุณยอมรับข้อกำหนดการใช้งานและนโยบายความเป็นส่วนตัว "
               "คุณให้ความยินยอมแก่เราในการประมวลผลข้อมูลส่วนบุคคลของคุณตามนโยบายความเป็นส่วนตัว "
               "รวมถึงการให้ข้อมูลดังกล่าวแก่พันธมิตรของเรา เช่น IronSource และพันธมิตรของบริษัทดังกล่าว "
               "เพื่อแสดงโฆษณาตามความสนใจ";
    }
    // The wording means 16 and over, so 16 itself counts.
    std::string_view gdpr_footer_key() const override {
        return "การยอมรับถือเป็นการยืนยันว่าคุณมีอายุ 16 ปีขึ้นไป คุณสามารถเพิกถอนความยินยอมได้ทุกเมื่อในการตั้งค่าของเกม";
    }
    std::string_view gdpr_accept_button_key() const override { return "ฉันยอมรับ"; }
    std::string_view gdpr_ok_button_key() const override { return "ตกลง"; }
    // The body contains this name, but run together with the words beside it, so splitting the
    // body on spaces won't isolate it.
    std::string_view gdpr_terms_key() const override { return "ข้อกำหนดการใช้งาน"; }
    std::string_view gdpr_privacy_key() const override { return "นโยบายความเป็นส่วนตัว"; }
    std::string_view rate_title_key() const override { return "ชอบเกมนี้ไหม? ให้คะแนนเราหน่อยนะ!"; }
    std::string_view rate_button_key() const override { return "ให้คะแนน"; }
    std::string_view rate_later_key() const override { return "ไว้ทีหลัง"; }
    std::string_view shop_common_key() const override { return "ธรรมดา"; }
    std::string_view shop_rare_key() const override { return "หายาก"; }
    std::string_view shop_secret_key() const override { return "ลับ"; }
    // The mark ๆ repeats the word before it, so it can't be dropped as punctuation.
    std::string_view shop_coming_soon_key() const override { return "เร็วๆ นี้"; }
};

}  // namespace Skyling::I18N
