/*
 * Compares long dates, weekday included, with exact texts in the supported languages, and checks
 * what happens on bad input. An unknown language falls back to English with a log line, while an
 * impossible date throws. The list of languages comes from SystemLanguage, so the formatter and
 * the cases here have to keep up with it.
 */
#include "engine/platform/DateFormatter.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"

namespace {

using namespace std::chrono;
using Engine::DateFormatter;

constexpr year_month_day DAY{year{2026}, December, day{23}};  // a Wednesday

}  // namespace

TEST(DateFormatterTest, LongDateInEachOfTheTwentyLanguages) {
    struct Case {
        const char* code;
        const char* text;
    };
    // The texts differ in more than words: order, punctuation and the era too. Thai counts years
    // 543 ahead, so 2026 becomes 2569.
    const Case cases[] = {
        {"bg", "сряда, 23 декември 2026 г."},
        {"cs", "středa 23. prosince 2026"},
        {"da", "onsdag den 23. december 2026"},
        {"nl", "woensdag 23 december 2026"},
        {"fr", "mercredi 23 décembre 2026"},
        {"de", "Mittwoch, 23. Dezember 2026"},
        {"el", "Τετάρτη 23 Δεκεμβρίου 2026"},
        {"id", "Rabu, 23 Desember 2026"},
        {"it", "mercoledì 23 dicembre 2026"},
        {"en", "Wednesday, December 23, 2026"},
        {"pl", "środa, 23 grudnia 2026"},
        {"pt", "quarta-feira, 23 de dezembro de 2026"},
        {"ro", "miercuri, 23 decembrie 2026"},
        {"ru", "среда, 23 декабря 2026 г."},
        {"es", "miércoles, 23 de diciembre de 2026"},
        {"th", "วันพุธที่ 23 ธันวาคม พ.ศ. 2569"},
        {"tr", "23 Aralık 2026 Çarşamba"},
        {"vi", "Thứ Tư, ngày 23 tháng 12 năm 2026"},
        {"zh", "2026年12月23日星期三"},
        {"tw", "2026年12月23日 星期三"},
    };
    // Collects the codes that were tested, so a language added to SystemLanguage without a line in
    // the table fails below.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        EXPECT_EQ(DateFormatter::longDate(DAY, c.code), c.text) << c.code;
        covered.insert(c.code);
    }
    for (std::string_view code : Engine::SystemLanguage::supportedCodes()) {
        EXPECT_TRUE(DateFormatter::supports(code)) << code;
        EXPECT_TRUE(covered.count(std::string(code))) << code << " has no case above";
    }
}

TEST(DateFormatterTest, EveryLanguageNamesSevenWeekdaysAndTwelveMonthsApart) {
    for (std::string_view code : Engine::SystemLanguage::supportedCodes()) {
        std::set<std::string> week, year;
        // Held as a count of days because year_month_day itself has no addition of days.
        const sys_days sunday = sys_days{year_month_day{2026y, December, 20d}};
        for (int i = 0; i < 7; ++i) {
            // The same day of the month in different months keeps only the weekday apart.
            week.insert(DateFormatter::longDate(year_month_day{sunday + days{i}}, code));
        }
        for (unsigned m = 1; m <= 12; ++m) year.insert(DateFormatter::longDate(2026y / month{m} / 1d, code));
        EXPECT_EQ(week.size(), 7u) << code;
        EXPECT_EQ(year.size(), 12u) << code;
    }
}

// Covers rules that one date in December cannot show: French writes the first of a month as 1er
// where Russian keeps a plain 1, Thai turns 2000 into 2543, and Chinese writes the 7th without a
// leading zero.
TEST(DateFormatterTest, LeapDaysFirstsAndOtherEras) {
    EXPECT_EQ(DateFormatter::longDate(2024y / February / 29d, "en"), "Thursday, February 29, 2024");
    EXPECT_EQ(DateFormatter::longDate(2025y / March / 1d, "fr"), "samedi 1er mars 2025");
    EXPECT_EQ(DateFormatter::longDate(2025y / March / 1d, "ru"), "суббота, 1 марта 2025 г.");
    EXPECT_EQ(DateFormatter::longDate(2000y / January / 1d, "th"), "วันเสาร์ที่ 1 มกราคม พ.ศ. 2543");
    EXPECT_EQ(DateFormatter::longDate(1999y / October / 7d, "zh"), "1999年10月7日星期四");
}

TEST(DateFormatterTest, BadInputIsReportedNotGuessed) {
    Engine::Log::clearForTests();
    EXPECT_EQ(DateFormatter::longDate(DAY, "xx"), "Wednesday, December 23, 2026");
    // Exactly one line, and it quotes the unknown code so that the caller's mistake can be found.
    ASSERT_EQ(Engine::Log::lines().size(), 1u);
    EXPECT_NE(Engine::Log::lines()[0].find("\"xx\""), std::string::npos);

    try {
        // The chrono types hold 30 February without complaint, so the formatter has to test the
        // date itself. The message gives it as plain numbers, without padding.
        DateFormatter::longDate(2026y / February / 30d, "en");
        FAIL() << "30 February was formatted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("2026-2-30"), std::string::npos) << e.what();
    }
    // Year 0 is valid to chrono, so this limit is the formatter's own.
    EXPECT_THROW(DateFormatter::longDate(year{0} / January / 1d, "en"), std::invalid_argument);
}

TEST(DateFormatterTest, TodayIsTheUtcDate) {
    // The clock is read before and after the call, so the test still passes if midnight UTC falls
    // between them.
    const auto before = floor<days>(system_clock::now());
    const year_month_day today = DateFormatter::todayUtc();
    const auto after = floor<days>(system_clock::now());
    EXPECT_TRUE(sys_days{today} == before || sys_days{today} == after);
    EXPECT_EQ(DateFormatter::longDateUtcToday("de"),
              DateFormatter::longDate(DateFormatter::todayUtc(), "de"));
}
