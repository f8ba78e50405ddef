/*
 * Provides the Turkish texts for the LanguageTexts getters as constant literals, with no state or
 * setup of its own. Suffixes and the dotted İ are what need care when these texts are changed or
 * processed.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Turkish texts.
class LanguageTexts_tr final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "OYNAMAK İÇİN BASILI TUT"; }
    std::string_view level_key() const override { return "BÖLÜM"; }
    std::string_view bonus_level_key() const override { return "BONUS BÖLÜM"; }
    std::string_view completed_key() const override { return "TAMAMLANDI"; }
    std::string_view continue_key() const override { return "DEVAM EDİLSİN Mİ?"; }
    std::string_view restart_key() const override { return "YENİDEN BAŞLAMAK İÇİN DOKUN"; }
    // With 4 for {0} this reads "BÖLÜM 4 TAMAMLANDI". The number takes no suffix, so the same text
    // fits each level.
    std::string_view level_completed_key() const override { return "BÖLÜM {0} TAMAMLANDI"; }
    std::string_view claim_key() const override { return "TOPLA"; }
    std::string_view reward_key() const override { return "ÖDÜL"; }
    std::string_view retry_key() const override { return "TEKRAR DENE"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    // The game's name opens the sentence. The word after it, "oyununu", carries the case ending,
    // so a name can be put in unchanged.
    std::string_view gdpr_body_key() const override {
        return "{0} oyununu kullanarak Kullanım Koşulları’nı ve Gizlilik Politikası’nı kabul etmiş "
               "olursunuz. Ayrıca kişisel verilerinizin Gizlilik Politikası’na uygun olarak işlenmesine ve "
               "ilgi alanlarınıza dayalı reklamlar gösterilmesi amacıyla IronSource ve onun iş ortakları "
               "gibi iş ortaklarımızla paylaşılmasına işbu metinle onay vermiş olursunuz.";
    }
    // The age condition includes 16 itself.
    std::string_view gdpr_footer_key() const override {
        return "Kabul ederek 16 yaşında veya daha büyük olduğunuzu onaylamış olursunuz. Onayınızı "
               "istediğiniz zaman oyun içindeki Ayarlar bölümünden geri çekebilirsiniz.";
    }
    std::string_view gdpr_accept_button_key() const override { return "KABUL EDİYORUM"; }
    std::string_view gdpr_ok_button_key() const override { return "TAMAM"; }
    // In the body this name is followed by the ending ’nı, so the label matches only the part
    // before the apostrophe. A link over the name must allow for that.
    std::string_view gdpr_terms_key() const override { return "Kullanım Koşulları"; }
    std::string_view gdpr_privacy_key() const override { return "Gizlilik Politikası"; }
    // Addresses the player politely, whereas the tap prompts use the familiar forms TUT and DOKUN.
    std::string_view rate_title_key() const override {
        return "Oyunu beğendiniz mi? Lütfen bizi değerlendirin!";
    }
    std::string_view rate_button_key() const override { return "DEĞERLENDİR"; }
    std::string_view rate_later_key() const override { return "DAHA SONRA"; }
    std::string_view shop_common_key() const override { return "SIRADAN"; }
    // İ takes two bytes in UTF-8, so these 5 letters occupy 6 bytes.
    std::string_view shop_rare_key() const override { return "NADİR"; }
    std::string_view shop_secret_key() const override { return "GİZLİ"; }
    std::string_view shop_coming_soon_key() const override { return "ÇOK YAKINDA"; }
};

}  // namespace Skyling::I18N
