#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Engine {

// Long dates (weekday, day, month name, year; no time of day) in the usual
// long form of each of the game's twenty languages, e.g. "Wednesday,
// December 23, 2026", "Mittwoch, 23. Dezember 2026", "2026年12月23日星期三".
// Thai dates count years in the Buddhist era, as Thai readers expect
// ("วันพุธที่ 23 ธันวาคม พ.ศ. 2569"). The names are our own tables, so the
// text does not depend on the locales installed on the machine.
class DateFormatter {
public:
    // `languageCode` is a table code of SystemLanguage ("tw" is traditional
    // Chinese); an unknown one is logged and formatted in English. Throws
    // std::invalid_argument for a date that does not exist or a year outside
    // 1..9999.
    static std::string longDate(std::chrono::year_month_day date, std::string_view languageCode);

    // Today's date in UTC.
    static std::chrono::year_month_day todayUtc();
    static std::string longDateUtcToday(std::string_view languageCode);

    // Whether the code has a table of its own.
    static bool supports(std::string_view languageCode);
};

}  // namespace Engine
