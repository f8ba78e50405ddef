#pragma once

#include <string_view>

namespace Skyling::I18N {

// One language's texts for everything the views write at run time. Tables are
// stateless and return views of string literals, so a returned text stays
// valid for the whole run. Texts with a "{0}" are filled by
// LanguageManager::format.
class LanguageTexts {
public:
    virtual ~LanguageTexts() = default;

    virtual std::string_view hold_to_play_key() const = 0;
    virtual std::string_view level_key() const = 0;
    virtual std::string_view bonus_level_key() const = 0;
    virtual std::string_view completed_key() const = 0;
    virtual std::string_view continue_key() const = 0;
    virtual std::string_view restart_key() const = 0;
    // {0}: the displayed level number.
    virtual std::string_view level_completed_key() const = 0;
    virtual std::string_view claim_key() const = 0;
    virtual std::string_view reward_key() const = 0;
    virtual std::string_view retry_key() const = 0;
    // {0}: the application's product name.
    virtual std::string_view gdpr_title_key() const = 0;
    // {0}: the application's product name.
    virtual std::string_view gdpr_body_key() const = 0;
    virtual std::string_view gdpr_footer_key() const = 0;
    virtual std::string_view gdpr_accept_button_key() const = 0;
    virtual std::string_view gdpr_ok_button_key() const = 0;
    virtual std::string_view gdpr_terms_key() const = 0;
    virtual std::string_view gdpr_privacy_key() const = 0;
    virtual std::string_view rate_title_key() const = 0;
    virtual std::string_view rate_button_key() const = 0;
    virtual std::string_view rate_later_key() const = 0;
    virtual std::string_view shop_common_key() const = 0;
    virtual std::string_view shop_rare_key() const = 0;
    virtual std::string_view shop_secret_key() const = 0;
    virtual std::string_view shop_coming_soon_key() const = 0;
};

}  // namespace Skyling::I18N
