/*
 * Writes a calendar date in long form in one of twenty languages without using the system's
 * locales. Each language is a table row with weekday names, month names and a pattern; longDate
 * checks the date, picks the row, works out the weekday and copies the pattern while filling in
 * its placeholders. An unknown language falls back to English with a warning, while an invalid
 * date throws. The table is constant and the functions keep no state between calls.
 */
#include "engine/platform/DateFormatter.h"

#include <array>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Engine {
namespace {

using namespace std::string_view_literals;

// How one language writes a long date. In the pattern, {W} is the weekday,
// {d} the day of the month, {o} the same with the first written "1er" (the
// French way), {M} the month as it reads in a date (genitive where the
// language declines it), {y} the year and {B} the year of the Buddhist era.
struct DateLanguage {
    // Compared exactly, case included, so "EN" or "en-US" does not find the row "en".
    std::string_view code;
    // The order has to match the C encoding of weekdays, Sunday 0 to Saturday 6, because longDate
    // uses that number as the index.
    std::array<std::string_view, 7> weekdays;  // Sunday first
    std::array<std::string_view, 12> months;   // January first
    // Everything outside the placeholders is copied as it stands, so spaces, commas and words such
    // as "de" belong here.
    std::string_view pattern;
};

// Added to the Gregorian year for {B}: 2024 is written as 2567.
constexpr int BUDDHIST_ERA_OFFSET = 543;

// The size must follow the number of rows: too many rows do not compile, while too few leave blank
// rows at the end that an empty code would match. Some month names bring their own unit, so the
// pattern must not add it again: the "zh" row has "3月" and writes 1 March 2024 as "2024年3月1日星期五".
// The row "en" has to stay, since the fallback depends on it.
constexpr std::array<DateLanguage, 20> LANGUAGES = {{
    {"bg"sv,
     {"неделя"sv, "понеделник"sv, "вторник"sv, "сряда"sv, "четвъртък"sv, "петък"sv, "събота"sv},
     {"януари"sv, "февруари"sv, "март"sv, "април"sv, "май"sv, "юни"sv, "юли"sv, "август"sv, "септември"sv,
      "октомври"sv, "ноември"sv, "декември"sv},
     "{W}, {d} {M} {y} г."sv},
    {"cs"sv,
     {"neděle"sv, "pondělí"sv, "úterý"sv, "středa"sv, "čtvrtek"sv, "pátek"sv, "sobota"sv},
     {"ledna"sv, "února"sv, "března"sv, "dubna"sv, "května"sv, "června"sv, "července"sv, "srpna"sv, "září"sv,
      "října"sv, "listopadu"sv, "prosince"sv},
     "{W} {d}. {M} {y}"sv},
    {"da"sv,
     {"søndag"sv, "mandag"sv, "tirsdag"sv, "onsdag"sv, "torsdag"sv, "fredag"sv, "lørdag"sv},
     {"januar"sv, "februar"sv, "marts"sv, "april"sv, "maj"sv, "juni"sv, "juli"sv, "august"sv, "september"sv,
      "oktober"sv, "november"sv, "december"sv},
     "{W} den {d}. {M} {y}"sv},
    {"nl"sv,
     {"zondag"sv, "maandag"sv, "dinsdag"sv, "woensdag"sv, "donderdag"sv, "vrijdag"sv, "zaterdag"sv},
     {"januari"sv, "februari"sv, "maart"sv, "april"sv, "mei"sv, "juni"sv, "juli"sv, "augustus"sv,
      "september"sv, "oktober"sv, "november"sv, "december"sv},
     "{W} {d} {M} {y}"sv},
    {"fr"sv,
     {"dimanche"sv, "lundi"sv, "mardi"sv, "mercredi"sv, "jeudi"sv, "vendredi"sv, "samedi"sv},
     {"janvier"sv, "février"sv, "mars"sv, "avril"sv, "mai"sv, "juin"sv, "juillet"sv, "août"sv, "septembre"sv,
      "octobre"sv, "novembre"sv, "décembre"sv},
     "{W} {o} {M} {y}"sv},
    {"de"sv,
     {"Sonntag"sv, "Montag"sv, "Dienstag"sv, "Mittwoch"sv, "Donnerstag"sv, "Freitag"sv, "Samstag"sv},
     {"Januar"sv, "Februar"sv, "März"sv, "April"sv, "Mai"sv, "Juni"sv, "Juli"sv, "August"sv, "September"sv,
      "Oktober"sv, "November"sv, "Dezember"sv},
     "{W}, {d}. {M} {y}"sv},
    {"el"sv,
     {"Κυριακή"sv, "Δευτέρα"sv, "Τρίτη"sv, "Τετάρτη"sv, "Πέμπτη"sv, "Παρασκευή"sv, "Σάββατο"sv},
     {"Ιανουαρίου"sv, "Φεβρουαρίου"sv, "Μαρτίου"sv, "Απριλίου"sv, "Μαΐου"sv, "Ιουνίου"sv, "Ιουλίου"sv,
      "Αυγούστου"sv, "Σεπτεμβρίου"sv, "Οκτωβρίου"sv, "Νοεμβρίου"sv, "Δεκεμβρίου"sv},
     "{W} {d} {M} {y}"sv},
    {"id"sv,
     {"Minggu"sv, "Senin"sv, "Selasa"sv, "Rabu"sv, "Kamis"sv, "Jumat"sv, "Sabtu"sv},
     {"Januari"sv, "Februari"sv, "Maret"sv, "April"sv, "Mei"sv, "Juni"sv, "Juli"sv, "Agustus"sv,
      "September"sv, "Oktober"sv, "November"sv, "Desember"sv},
     "{W}, {d} {M} {y}"sv},
    {"it"sv,
     {"domenica"sv, "lunedì"sv, "martedì"sv, "mercoledì"sv, "giovedì"sv, "venerdì"sv, "sabato"sv},
     {"gennaio"sv, "febbraio"sv, "marzo"sv, "aprile"sv, "maggio"sv, "giugno"sv, "luglio"sv, "agosto"sv,
      "settembre"sv, "ottobre"sv, "novembre"sv, "dicembre"sv},
     "{W} {d} {M} {y}"sv},
    {"en"sv,
     {"Sunday"sv, "Monday"sv, "Tuesday"sv, "Wednesday"sv, "Thursday"sv, "Friday"sv, "Saturday"sv},
     {"January"sv, "February"sv, "March"sv, "April"sv, "May"sv, "June"sv, "July"sv, "August"sv, "September"sv,
      "October"sv, "November"sv, "December"sv},
     "{W}, {M} {d}, {y}"sv},
    {"pl"sv,
     {"niedziela"sv, "poniedziałek"sv, "wtorek"sv, "środa"sv, "czwartek"sv, "piątek"sv, "sobota"sv},
     {"stycznia"sv, "lutego"sv, "marca"sv, "kwietnia"sv, "maja"sv, "czerwca"sv, "lipca"sv, "sierpnia"sv,
      "września"sv, "października"sv, "listopada"sv, "grudnia"sv},
     "{W}, {d} {M} {y}"sv},
    {"pt"sv,
     {"domingo"sv, "segunda-feira"sv, "terça-feira"sv, "quarta-feira"sv, "quinta-feira"sv, "sexta-feira"sv,
      "sábado"sv},
     {"janeiro"sv, "fevereiro"sv, "março"sv, "abril"sv, "maio"sv, "junho"sv, "julho"sv, "agosto"sv,
      "setembro"sv, "outubro"sv, "novembro"sv, "dezembro"sv},
     "{W}, {d} de {M} de {y}"sv},
    {"ro"sv,
     {"duminică"sv, "luni"sv, "marți"sv, "miercuri"sv, "joi"sv, "vineri"sv, "sâmbătă"sv},
     {"ianuarie"sv, "februarie"sv, "martie"sv, "aprilie"sv, "mai"sv, "iunie"sv, "iulie"sv, "august"sv,
      "septembrie"sv, "octombrie"sv, "noiembrie"sv, "decembrie"sv},
     "{W}, {d} {M} {y}"sv},
    {"ru"sv,
     {"воскресенье"sv, "понедельник"sv, "вторник"sv, "среда"sv, "четверг"sv, "пятница"sv, "суббота"sv},
     {"января"sv, "февраля"sv, "марта"sv, "апреля"sv, "мая"sv, "июня"sv, "июля"sv, "августа"sv, "сентября"sv,
      "октября"sv, "ноября"sv, "декабря"sv},
     "{W}, {d} {M} {y} г."sv},
    {"es"sv,
     {"domingo"sv, "lunes"sv, "martes"sv, "miércoles"sv, "jueves"sv, "viernes"sv, "sábado"sv},
     {"enero"sv, "febrero"sv, "marzo"sv, "abril"sv, "mayo"sv, "junio"sv, "julio"sv, "agosto"sv,
      "septiembre"sv, "octubre"sv, "noviembre"sv, "diciembre"sv},
     "{W}, {d} de {M} de {y}"sv},
    {"th"sv,
     {"วันอาทิตย์"sv, "วันจันทร์"sv, "วันอังคาร"sv, "วันพุธ"sv, "วันพฤหัสบดี"sv, "วันศุกร์"sv, "วันเสาร์"sv},
     {"มกราคม"sv, "กุมภาพันธ์"sv, "มีนาคม"sv, "เมษายน"sv, "พฤษภาคม"sv, "มิถุนายน"sv, "กรกฎาคม"sv, "สิงหาคม"sv,
      "กันยายน"sv, "ตุลาคม"sv, "พฤศจิกายน"sv, "ธันวาคม"sv},
     "{W}ที่ {d} {M} พ.ศ. {B}"sv},
    {"tr"sv,
     {"Pazar"sv, "Pazartesi"sv, "Salı"sv, "Çarşamba"sv, "Perşembe"sv, "Cuma"sv, "Cumartesi"sv},
     {"Ocak"sv, "Şubat"sv, "Mart"sv, "Nisan"sv, "Mayıs"sv, "Haziran"sv, "Temmuz"sv, "Ağustos"sv, "Eylül"sv,
      "Ekim"sv, "Kasım"sv, "Aralık"sv},
     "{d} {M} {y} {W}"sv},
    {"vi"sv,
     {"Chủ Nhật"sv, "Thứ Hai"sv, "Thứ Ba"sv, "Thứ Tư"sv, "Thứ Năm"sv, "Thứ Sáu"sv, "Thứ Bảy"sv},
     {"tháng 1"sv, "tháng 2"sv, "tháng 3"sv, "tháng 4"sv, "tháng 5"sv, "tháng 6"sv, "tháng 7"sv, "tháng 8"sv,
      "tháng 9"sv, "tháng 10"sv, "tháng 11"sv, "tháng 12"sv},
     "{W}, ngày {d} {M} năm {y}"sv},
    {"zh"sv,
     {"星期日"sv, "星期一"sv, "星期二"sv, "星期三"sv, "星期四"sv, "星期五"sv, "星期六"sv},
     {"1月"sv, "2月"sv, "3月"sv, "4月"sv, "5月"sv, "6月"sv, "7月"sv, "8月"sv, "9月"sv, "10月"sv, "11月"sv,
      "12月"sv},
     "{y}年{M}{d}日{W}"sv},
    {"tw"sv,
     {"星期日"sv, "星期一"sv, "星期二"sv, "星期三"sv, "星期四"sv, "星期五"sv, "星期六"sv},
     {"1月"sv, "2月"sv, "3月"sv, "4月"sv, "5月"sv, "6月"sv, "7月"sv, "8月"sv, "9月"sv, "10月"sv, "11月"sv,
      "12月"sv},
     "{y}年{M}{d}日 {W}"sv},
}};

// A linear search that returns the first match, or nullptr when there is none. The pointer refers
// to the constant table, so it stays valid for the whole run.
const DateLanguage* find(std::string_view code) {
    for (const DateLanguage& language : LANGUAGES)
        if (language.code == code) return &language;
    return nullptr;
}

const DateLanguage& english() {
    // Dereferenced without a check, which holds only as long as the table has a row with the code
    // "en".
    return *find("en"sv);
}

}  // namespace

// Lets a caller find out beforehand whether longDate would fall back to English, without causing
// its warning.
bool DateFormatter::supports(std::string_view languageCode) {
    return find(languageCode) != nullptr;
}

std::string DateFormatter::longDate(std::chrono::year_month_day date, std::string_view languageCode) {
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    // Has to come before the weekday and month lookups: ok() turns away dates such as 29 February
    // 2023, and also month 0, for which month - 1 would wrap around and index far outside the
    // array.
    if (!date.ok() || year < 1 || year > 9999) {
        throw std::invalid_argument("DateFormatter: " + std::to_string(year) + "-" + std::to_string(month) +
                                    "-" + std::to_string(day) +
                                    " is not a date between the years 1 and 9999");
    }
    // Looked up after the date check, so an invalid date throws whatever the language, and the
    // warning below appears only for dates that do get written.
    const DateLanguage* language = find(languageCode);
    if (!language) {
        Log::warning("DateFormatter: no date names for language \"" + std::string(languageCode) +
                     "\"; the date is written in English");
        language = &english();
    }
    // Converting to sys_days gives a day count from which the weekday follows. 1 March 2024 is a
    // Friday, so c_encoding() gives 5, the sixth name in the row.
    const unsigned weekday = std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding();

    std::string out;
    const std::string_view pattern = language->pattern;
    // Goes through the pattern once from left to right. For 1 March 2024 the English "{W}, {M}
    // {d}, {y}" becomes "Friday, March 1, 2024".
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder is exactly three characters: brace, letter, brace. The length test keeps i
        // + 2 inside the pattern, and a brace that does not fit this form is copied as ordinary
        // text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            switch (pattern[i + 1]) {
                case 'W':
                    out += language->weekdays[weekday];
                    break;
                case 'd':
                    // Written without a leading zero, so the fifth is "5" and not "05"; the year
                    // is not padded either.
                    out += std::to_string(day);
                    break;
                case 'o':
                    // Only the first of the month differs: "vendredi 1er mars 2024", but "samedi 2
                    // mars 2024".
                    out += day == 1 ? std::string("1er") : std::to_string(day);
                    break;
                case 'M':
                    // Months count from 1 and the array from 0, so March, month 3, is at index 2.
                    out += language->months[month - 1];
                    break;
                case 'y':
                    out += std::to_string(year);
                    break;
                case 'B':
                    out += std::to_string(year + BUDDHIST_ERA_OFFSET);
                    break;
                default:
                    // An unknown letter leaves its placeholder visible in the text, braces
                    // included, instead of dropping it.
                    out.append(pattern.substr(i, 3));
                    break;
            }
            // Skips the letter and the closing brace; the loop's own increment moves past the
            // opening one.
            i += 2;
            continue;
        }
        // Copies one byte at a time. In UTF-8 the bytes of a character such as 年 are all above the
        // ASCII range, so none of them can be taken for a brace.
        out += pattern[i];
    }
    return out;
}

std::chrono::year_month_day DateFormatter::todayUtc() {
    // The system clock counts UTC; whole days since the epoch are UTC dates.
    return std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

// The day changes at midnight UTC and not at the player's own midnight: at 23:30 UTC a clock two
// hours ahead already shows the next date, while this still writes the old one.
std::string DateFormatter::longDateUtcToday(std::string_view languageCode) {
    return longDate(todayUtc(), languageCode);
}

}  // namespace Engine
