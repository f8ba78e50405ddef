/*
 * Checks how the game picks its table of texts and fills in the one argument that a text can take.
 * The choice is made at the first getInstance call, from an override if one was set and otherwise
 * from the device language, and it then stays until resetForTests. So the order matters: a test
 * sets the environment or the override first and asks for the instance afterwards. Tables are told
 * apart by their dynamic type, the choice by its language code. The formatting test at the end
 * uses none of this state.
 */
#include "game/i18n/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/platform/ScopedLocaleEnvironment.h"
#include "engine/platform/SystemLanguage.h"
#include "game/i18n/LanguageTexts_bg.h"
#include "game/i18n/LanguageTexts_cs.h"
#include "game/i18n/LanguageTexts_da.h"
#include "game/i18n/LanguageTexts_de.h"
#include "game/i18n/LanguageTexts_el.h"
#include "game/i18n/LanguageTexts_en.h"
#include "game/i18n/LanguageTexts_es.h"
#include "game/i18n/LanguageTexts_fr.h"
#include "game/i18n/LanguageTexts_id.h"
#include "game/i18n/LanguageTexts_it.h"
#include "game/i18n/LanguageTexts_nl.h"
#include "game/i18n/LanguageTexts_pl.h"
#include "game/i18n/LanguageTexts_pt.h"
#include "game/i18n/LanguageTexts_ro.h"
#include "game/i18n/LanguageTexts_ru.h"
#include "game/i18n/LanguageTexts_th.h"
#include "game/i18n/LanguageTexts_tr.h"
#include "game/i18n/LanguageTexts_tw.h"
#include "game/i18n/LanguageTexts_vi.h"
#include "game/i18n/LanguageTexts_zh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace {

using namespace Skyling::I18N;

// The chosen language is shared by the whole process. It is reset before each test for a clean
// start and again afterwards, so no choice leaks into tests of other suites. Clearing the log lets
// a test count lines from zero.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::clearForTests();
        LanguageManager::resetForTests();
    }
    void TearDown() override { LanguageManager::resetForTests(); }
};

TEST_F(LanguageManagerTest, EachCodeSelectsItsOwnTable) {
    const std::pair<std::string_view, std::type_index> expected[] = {
        {"bg", typeid(LanguageTexts_bg)}, {"cs", typeid(LanguageTexts_cs)}, {"da", typeid(LanguageTexts_da)},
        {"nl", typeid(LanguageTexts_nl)}, {"fr", typeid(LanguageTexts_fr)}, {"de", typeid(LanguageTexts_de)},
        {"el", typeid(LanguageTexts_el)}, {"id", typeid(LanguageTexts_id)}, {"it", typeid(LanguageTexts_it)},
        {"en", typeid(LanguageTexts_en)}, {"pl", typeid(LanguageTexts_pl)}, {"pt", typeid(LanguageTexts_pt)},
        {"ro", typeid(LanguageTexts_ro)}, {"ru", typeid(LanguageTexts_ru)}, {"es", typeid(LanguageTexts_es)},
        {"th", typeid(LanguageTexts_th)}, {"tr", typeid(LanguageTexts_tr)}, {"vi", typeid(LanguageTexts_vi)},
        {"zh", typeid(LanguageTexts_zh)}, {"tw", typeid(LanguageTexts_tw)},
    };
    const auto codes = LanguageManager::languageCodes();
    // Equal sizes, together with finding each of the 20 different codes below, show that the two
    // lists hold the same codes. A new language needs a row here.
    ASSERT_EQ(codes.size(), std::size(expected));
    for (const auto& [code, type] : expected) {
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
        const LanguageTexts* texts = LanguageManager::tableForLanguage(code);
        ASSERT_NE(texts, nullptr) << code;
        // typeid on the dereferenced pointer gives the table's actual class, so two codes swapped
        // in the lookup would show.
        EXPECT_EQ(std::type_index(typeid(*texts)), type) << code;
    }
    // Only a whole code matches: neither a longer name that starts with one, nor a region suffix,
    // nor a single letter.
    for (std::string_view unknown : {"ja", "", "english", "zh-TW", "e"}) {
        EXPECT_EQ(LanguageManager::tableForLanguage(unknown), nullptr) << unknown;
    }
    // The same pointer comes back for both spellings, so case is ignored and a repeated lookup
    // does not build a second table.
    EXPECT_EQ(LanguageManager::tableForLanguage("DE"), LanguageManager::tableForLanguage("de"));
}

TEST_F(LanguageManagerTest, DeviceMappingAndTablesAgreeOnTheCodes) {
    const auto device = Engine::SystemLanguage::supportedCodes();
    const auto tables = LanguageManager::languageCodes();
    // Order does not matter, but a code missing on either side does: the device could report a
    // language without a table, or a table could never be chosen from the device. This form with
    // four iterators also compares the lengths.
    EXPECT_TRUE(std::is_permutation(device.begin(), device.end(), tables.begin(), tables.end()));
}

TEST_F(LanguageManagerTest, ChoosesFromTheDeviceLanguageOnce) {
    ScopedLocaleEnvironment env;
    env.set({{"LANG", "it_IT.UTF-8"}});
    // The first call makes the choice, so the environment has to be set before it.
    LanguageManager& manager = LanguageManager::getInstance();
    EXPECT_EQ(manager.getLanguageCode(), "it");
    const LanguageTexts& chosen = manager.getLanguageTexts();
    EXPECT_EQ(typeid(chosen), typeid(LanguageTexts_it));

    // A later change of the device language does not switch the running game.
    env.set({{"LANG", "fr_FR.UTF-8"}});
    // The same object comes back, so references that other code keeps to the manager stay good
    // after the device language changes.
    EXPECT_EQ(&LanguageManager::getInstance(), &manager);
    EXPECT_EQ(LanguageManager::getInstance().getLanguageCode(), "it");
}

TEST_F(LanguageManagerTest, UnsupportedDeviceLanguagesGetEnglish) {
    ScopedLocaleEnvironment env;
    // A bare "zh" falls back to English although a table has that code, so the device mapping
    // needs more than the language part there.
    for (const char* locale : {"ja_JP.UTF-8", "zh", "ko_KR.UTF-8", "uk_UA.UTF-8"}) {
        // Without this reset, the rounds after the first would just see the first round's choice
        // again.
        LanguageManager::resetForTests();
        env.set({{"LANG", locale}});
        EXPECT_EQ(LanguageManager::getInstance().getLanguageCode(), "en") << locale;
        EXPECT_EQ(LanguageManager::getInstance().getLanguageTexts().hold_to_play_key(), "HOLD\nTO PLAY")
            << locale;
    }
}

TEST_F(LanguageManagerTest, OverrideWinsOverTheDeviceLanguage) {
    ScopedLocaleEnvironment env;
    // The device language here has no table, so "tw" can only come from the override. It is given
    // in capitals and reported in lower case.
    env.set({{"LANG", "ja_JP.UTF-8"}});
    ASSERT_TRUE(LanguageManager::setLanguageOverride("TW"));
    EXPECT_EQ(LanguageManager::getInstance().getLanguageCode(), "tw");
    const LanguageTexts& chosen = LanguageManager::getInstance().getLanguageTexts();
    EXPECT_EQ(typeid(chosen), typeid(LanguageTexts_tw));

    // The reset drops the override too.
    LanguageManager::resetForTests();
    // With the override gone, the unsupported device language decides and leads to English.
    EXPECT_EQ(LanguageManager::getInstance().getLanguageCode(), "en");
}

TEST_F(LanguageManagerTest, RejectedOverridesChangeNothingAndSayWhy) {
    ScopedLocaleEnvironment env;
    env.set({{"LANG", "cs_CZ.UTF-8"}});

    EXPECT_FALSE(LanguageManager::setLanguageOverride("ja"));
    // The message names the rejected code and lists the valid ones, in an order that begins with
    // bg, cs, da.
    ASSERT_EQ(Engine::Log::lines().size(), 1u);
    EXPECT_NE(Engine::Log::lines()[0].find("'ja'"), std::string::npos) << Engine::Log::lines()[0];
    EXPECT_NE(Engine::Log::lines()[0].find("bg cs da"), std::string::npos) << Engine::Log::lines()[0];
    EXPECT_EQ(LanguageManager::getInstance().getLanguageCode(), "cs");

    // Once the texts are chosen they stay for the run.
    EXPECT_FALSE(LanguageManager::setLanguageOverride("de"));
    // The log was not cleared in between, so 2 means one line for each refusal and none for
    // choosing the language.
    ASSERT_EQ(Engine::Log::lines().size(), 2u);
    EXPECT_NE(Engine::Log::lines()[1].find("'de'"), std::string::npos) << Engine::Log::lines()[1];
    EXPECT_EQ(LanguageManager::getInstance().getLanguageCode(), "cs");
}

TEST_F(LanguageManagerTest, TextsOutliveAReset) {
    ASSERT_TRUE(LanguageManager::setLanguageOverride("de"));
    const LanguageTexts& texts = LanguageManager::getInstance().getLanguageTexts();
    // Code may hold on to a table by reference, so a reset must forget the choice without
    // destroying the table.
    LanguageManager::resetForTests();
    EXPECT_EQ(texts.hold_to_play_key(), "HALTEN, UM ZU SPIELEN");
}

TEST(LanguageManagerFormat, CompositeFormattingWithOneArgument) {
    struct Case {
        std::string_view text, arg, expected;
    };
    // The expected results follow from one pass from left to right in which a doubled brace is
    // taken before a placeholder. In "{{{0}}}" the first two braces give "{", then {0} gives 7,
    // and the last two give "}". Inserted text is not scanned again, so braces in the argument
    // come out as they went in.
    const Case cases[] = {
        {"LEVEL {0} COMPLETED", "7", "LEVEL 7 COMPLETED"},
        {"{0}", "Skyling", "Skyling"},
        {"{0} and {0}", "x", "x and x"},
        {"no placeholder", "7", "no placeholder"},
        {"", "7", ""},
        {"{0}", "", ""},
        // Escaped braces.
        {"{{0}}", "7", "{0}"},
        {"{{{0}}}", "7", "{7}"},
        {"a }} b {{", "7", "a } b {"},
        // The argument is not formatted again.
        {"[{0}]", "{0}{{", "[{0}{{]"},
        // Other or broken placeholders stay as they are.
        {"{1} {0", "7", "{1} {0"},
        {"{", "7", "{"},
        {"}", "7", "}"},
        // Multi-byte text around the placeholder.
        {"级别{0}已完成", "15", "级别15已完成"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageManager::format(c.text, c.arg), c.expected)
            << "'" << c.text << "' with '" << c.arg << "'";
    }
}

}  // namespace
