/*
 * Supplies the Greek text set for callers that work through the LanguageTexts base. The getters
 * only return constant literals, so they neither allocate nor depend on one another, and the
 * returned views outlive the object. Filling {0} is the caller's step and comes before the text is
 * shown. Sentences and prompts address the player in the polite plural, which keeps the tone even
 * between screens.
 */
#pragma once

#include "game/i18n/LanguageTexts.h"

namespace Skyling::I18N {

// Greek texts.
class LanguageTexts_el final : public LanguageTexts {
public:
    std::string_view hold_to_play_key() const override { return "ΚΡΑΤΗΣΤΕ ΠΑΤΗΜΕΝΟ ΓΙΑ ΝΑ ΠΑΙΞΕΤΕ"; }
    // Seven letters occupy 14 bytes in UTF-8, so a buffer or width limit based on the letter count
    // would be too small by half.
    std::string_view level_key() const override { return "ΕΠΙΠΕΔΟ"; }
    std::string_view bonus_level_key() const override { return "ΕΠΙΠΕΔΟ ΜΠΟΝΟΥΣ"; }
    std::string_view completed_key() const override { return "ΟΛΟΚΛΗΡΩΘΗΚΕ"; }
    // The semicolon is the Greek question mark, not a stray separator. Replacing it with "?" would
    // make the prompt read as foreign punctuation; the rating title uses the same sign.
    std::string_view continue_key() const override { return "ΣΥΝΕΧΕΙΑ;"; }
    std::string_view restart_key() const override { return "ΠΑΤΗΣΤΕ ΓΙΑ ΕΠΑΝΕΚΚΙΝΗΣΗ"; }
    std::string_view level_completed_key() const override { return "ΤΟ ΕΠΙΠΕΔΟ {0} ΟΛΟΚΛΗΡΩΘΗΚΕ"; }
    std::string_view claim_key() const override { return "ΠΑΡΑΛΑΒΗ"; }
    std::string_view reward_key() const override { return "ΑΝΤΑΜΟΙΒΗ"; }
    std::string_view retry_key() const override { return "ΔΟΚΙΜΑΣΤΕ ΞΑΝΑ"; }
    std::string_view gdpr_title_key() const override { return "{0} GDPR"; }
    std::string_view gdpr_body_key() const override {
        // The article "το" before {0} treats the inserted name as neuter, in line with the Greek
        // word for game. A name that brings its own article would give two in a row.
        return "Χρησιμοποιώντας το {0}, αποδέχεστε τους Όρους Χρήσης και την Πολιτική Απορρήτου. Με το παρόν "
               "μας δίνετε τη συγκατάθεσή σας για την επεξεργασία των προσωπικών σας δεδομένων σύμφωνα με "
               "την Πολιτική Απορρήτου, συμπεριλαμβανομένης της παροχής τους στους συνεργάτες μας, όπως η "
               "IronSource και οι συνεργάτες της, για την προβολή διαφημίσεων βάσει ενδιαφερόντων.";
    }
    std::string_view gdpr_footer_key() const override {
        return "Με την αποδοχή επιβεβαιώνετε ότι είστε τουλάχιστον 16 ετών. Μπορείτε να ανακαλέσετε τη "
               "συγκατάθεσή σας ανά πάσα στιγμή από τις Ρυθμίσεις του παιχνιδιού.";
    }
    std::string_view gdpr_accept_button_key() const override { return "ΑΠΟΔΕΧΟΜΑΙ"; }
    std::string_view gdpr_ok_button_key() const override { return "OK"; }
    // The body has the accusative "Όρους Χρήσης", so this nominative label is not found in it. The
    // privacy label, by contrast, reads the same in both places.
    std::string_view gdpr_terms_key() const override { return "Όροι Χρήσης"; }
    std::string_view gdpr_privacy_key() const override { return "Πολιτική Απορρήτου"; }
    std::string_view rate_title_key() const override { return "Σας αρέσει το παιχνίδι; Βαθμολογήστε μας!"; }
    std::string_view rate_button_key() const override { return "ΒΑΘΜΟΛΟΓΗΣΗ"; }
    std::string_view rate_later_key() const override { return "ΑΡΓΟΤΕΡΑ"; }
    std::string_view shop_common_key() const override { return "ΚΟΙΝΟ"; }
    std::string_view shop_rare_key() const override { return "ΣΠΑΝΙΟ"; }
    std::string_view shop_secret_key() const override { return "ΜΥΣΤΙΚΟ"; }
    std::string_view shop_coming_soon_key() const override { return "ΣΥΝΤΟΜΑ"; }
};

}  // namespace Skyling::I18N
