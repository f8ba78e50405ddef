/*
 * Supplies the Indonesian text set as a stateless implementation of LanguageTexts. A virtual call
 * picks the getter and the getter returns its literal, with no step in between that could fail or
 * depend on earlier calls. The caller has to replace {0} where it occurs, since the text is
 * returned as written. Sentences use the polite "Anda", which is capitalised even in mid-sentence.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Indonesian texts.
class LanguageTexts_id final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "TAHAN UNTUK BERMAIN"; }
    // The literals in this class are plain ASCII, so size() equals the number of characters: 5
    // here. Code tested with these texts alone would not reveal a mix-up of bytes and letters.
    std::string_view level_key() const override { return "LEVEL"; }
    std::string_view bonus_level_key() const override { return "LEVEL BONUS"; }
    std::string_view completed_key() const override { return "SELESAI"; }
    std::string_view continue_key() const override { return "LANJUTKAN?"; }
    std::string_view restart_key() const override { return "KETUK UNTUK MENGULANG"; }
    // SELESAI does not change form with its subject, so it matches the standalone completed text.
    // Level 4 gives "LEVEL 4 SELESAI".
    std::string_view level_completed_key() const override { return "LEVEL {0} SELESAI"; }
    std::string_view claim_key() const override { return "KLAIM"; }
    std::string_view reward_key() const override { return "HADIAH"; }
    std::string_view retry_key() const override { return "COBA LAGI"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // Each inner literal ends in a space because adjacent literals are joined directly.
        // Dropping the first one would produce "Denganini".
        return "Dengan menggunakan {0}, Anda menyetujui Ketentuan Penggunaan dan Kebijakan Privasi. Dengan "
               "ini Anda memberikan persetujuan kepada kami untuk memproses data pribadi Anda sesuai dengan "
               "Kebijakan Privasi, termasuk memberikannya kepada mitra kami seperti IronSource dan mitranya "
               "untuk menampilkan iklan berbasis minat.";
    }
    std::string_view gdpr_footer_key() const override {
        // The age is part of the wording rather than a parameter, so changing the limit means
        // editing this sentence in each language.
        return "Dengan menerima, Anda mengonfirmasi bahwa Anda berusia 16 tahun atau lebih. Anda dapat "
               "menarik persetujuan Anda kapan saja melalui Pengaturan di dalam game.";
    }
    std::string_view gdpr_accept_button_key() const override { return "SAYA SETUJU"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // The body repeats this title and the privacy title in the same spelling, so the three texts
    // have to change together.
    std::string_view gdpr_terms_key() const override { return "Ketentuan Penggunaan"; }
    std::string_view gdpr_privacy_key() const override { return "Kebijakan Privasi"; }
    std::string_view rate_title_key() const override { return "Suka dengan game ini? Beri kami penilaian!"; }
    std::string_view rate_button_key() const override { return "BERI NILAI"; }
    std::string_view rate_later_key() const override { return "NANTI"; }
    std::string_view shop_common_key() const override { return "BIASA"; }
    std::string_view shop_rare_key() const override { return "LANGKA"; }
    std::string_view shop_secret_key() const override { return "RAHASIA"; }
    std::string_view shop_coming_soon_key() const override { return "SEGERA HADIR"; }
};

}  // namespace Skyling::I18N
