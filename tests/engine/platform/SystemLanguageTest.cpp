#include "engine/platform/SystemLanguage.h"

#include "engine/platform/ScopedLocaleEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using Engine::SystemLanguage;

TEST(SystemLanguage, MapsLocaleNamesToTableCodes) {
    struct Case {
        std::string_view locale;
        std::string_view code;
    };
    const Case cases[] = {
        // The plain languages, in POSIX and BCP 47 spelling.
        {"bg_BG.UTF-8", "bg"},
        {"cs_CZ", "cs"},
        {"da-DK", "da"},
        {"nl_BE", "nl"},
        {"fr_CA.UTF-8", "fr"},
        {"de_DE.UTF-8", "de"},
        {"de_AT@euro", "de"},
        {"el_GR", "el"},
        {"id_ID", "id"},
        {"it", "it"},
        {"pl_PL", "pl"},
        {"pt_BR", "pt"},
        {"pt-PT", "pt"},
        {"ro_RO", "ro"},
        {"ru_RU.KOI8-R", "ru"},
        {"es-419", "es"},
        {"es_MX", "es"},
        {"th_TH", "th"},
        {"tr_TR", "tr"},
        {"vi_VN", "vi"},
        {"en_US.UTF-8", "en"},
        {"en_GB", "en"},
        // Upper-case language subtags still name the language.
        {"DE_de", "de"},
        // Indonesian under its withdrawn code.
        {"in_ID", "id"},
        {"in", "id"},
        // Chinese: the script decides, the region stands in for a missing script.
        {"zh-Hans", "zh"},
        {"zh-Hans-HK", "zh"},
        {"zh_Hant_CN", "tw"},
        {"zh-Hant", "tw"},
        {"zh_CN.GB2312", "zh"},
        {"zh_SG", "zh"},
        {"zh_TW.UTF-8", "tw"},
        {"zh-HK", "tw"},
        {"zh_MO", "tw"},
        {"zh-hant-tw", "tw"},
        // Chinese without any hint of the script, or an unrelated one, is not a table.
        {"zh", "en"},
        {"zh_US", "en"},
        {"zh-Latn", "en"},
        // Languages without a table.
        {"ja_JP.UTF-8", "en"},
        {"ko_KR", "en"},
        {"ar_EG", "en"},
        {"uk_UA", "en"},
        {"nb_NO", "en"},
        {"yue-Hant-HK", "en"},
        {"sr_RS@latin", "en"},
        // Nothing usable.
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"_", "en"},
        {"-Hant-TW", "en"},
        // Extensions after a singleton do not change the language.
        {"zh-Hant-TW-u-ca-chinese", "tw"},
        {"zh-x-hans", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguage::fromLocaleName(c.locale), c.code) << "locale '" << c.locale << "'";
    }
}

TEST(SystemLanguage, EveryResultIsASupportedCode) {
    const auto codes = SystemLanguage::supportedCodes();
    EXPECT_EQ(codes.size(), 20u);
    for (std::string_view locale : {"de_DE", "zh_TW", "zh_CN", "ja_JP", "in_ID", "", "zh"}) {
        const std::string_view code = SystemLanguage::fromLocaleName(locale);
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << locale;
    }
}

TEST(SystemLanguage, EnvironmentFollowsPosixPrecedence) {
    ScopedLocaleEnvironment env;
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "en");

    env.set({{"LANG", "fr_FR.UTF-8"}});
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "fr");

    env.set({{"LC_MESSAGES", "pl_PL.UTF-8"}});
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "pl");

    env.set({{"LC_ALL", "tr_TR.UTF-8"}});
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "tr");

    // An empty variable counts as unset.
    env.set({{"LC_ALL", ""}});
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "pl");
}

TEST(SystemLanguage, DetectUsesTheFirstPreferredLocale) {
    ScopedLocaleEnvironment env;
    env.set({{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(SystemLanguage::detect(), "de");

    env.set({{"LANG", "ja_JP.UTF-8"}});
    EXPECT_EQ(SystemLanguage::detect(), "en");

    env.set({{"LANG", "zh_TW.UTF-8"}});
    EXPECT_EQ(SystemLanguage::detect(), "tw");

    // Only the first preference counts, even when a later one has a table.
    env.set({{"SDL_PREFERRED_LOCALES", "ko_KR,de_DE"}});
    EXPECT_EQ(SystemLanguage::detect(), "en");

    env.set({{"SDL_PREFERRED_LOCALES", "ro,en_US"}});
    EXPECT_EQ(SystemLanguage::detect(), "ro");
}

TEST(SystemLanguage, DetectFallsBackToTheEnvironmentWhenSdlReportsNothing) {
    ScopedLocaleEnvironment env;
    EXPECT_EQ(SystemLanguage::detect(), "en");

    // SDL reads only LANG and LANGUAGE on this platform.
    env.set({{"LC_ALL", "vi_VN.UTF-8"}});
    EXPECT_EQ(SystemLanguage::detect(), "vi");
}

}  // namespace
