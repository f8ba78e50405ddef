/*
 * Turns the program's arguments into a RunOptions, using CLI11 for the syntax and its own checks
 * for what CLI11 cannot express. Many options are bound straight to fields of the result, while
 * those needing splitting, or a test of whether they were given at all, go to locals first and are
 * copied once parsing has succeeded. The checks after parsing run from top to bottom, and the
 * first one that fails ends the work with one message naming the option and the bad text. Fields
 * are filled along the way, so after a false return the options may be half set.
 */
#include "app/CommandLine.h"

#include "game/i18n/LanguageManager.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <tuple>

bool parseCommandLine(int argc, char** argv, RunOptions& o, std::string& message, bool& helpShown) {
    helpShown = false;
    CLI::App app{"Skyling: a one-finger arcade game.", "skyling"};
    // These locals hold options that are split up or checked further below before they reach the
    // result.
    std::vector<std::string> prefs;
    std::string screen;
    uint64_t seed = 0;
    int64_t frames = 0;
    double seconds = 0, at = 0;
    app.add_flag("--headless", o.headless, "No window, fixed 1080x1920 screen, fixed 60 Hz steps");
    app.add_option("--scene", o.scene, "Start in this scene instead of the start-up scene");
    // The returned option pointer is kept because it later converts to true only if the option was
    // on the command line, which tells an explicit 0 from no value.
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator (default: from the clock)");
    app.add_option("--data-dir", o.dataDir, "Folder of the preference store, the log and analytics.jsonl");
    app.add_option("--language", o.language, "Language code, instead of the system's");
    app.add_option("--pref", prefs, "KEY=TEXT: stored text of KEY before the game starts (repeatable)");
    app.add_option("--script", o.script, "Input script to run ('-' reads standard input)");
    app.add_flag("--bot", o.bot, "The autoplay bot plays");
    app.add_option("--bot-adverts", o.botAdverts,
                   "With --bot: before every Nth level, watch a rewarded video from the shop")
        ->check(CLI::NonNegativeNumber);
    std::string human;
    auto* humanOpt = app.add_option(
        "--bot-human", human,
        "DELAY_MS,SIGMA[,LEAD_MS]: the bot plays like a person: it keeps clear where it can, follows its "
        "plan DELAY_MS late (LEAD_MS further ahead on it) and strays by a smooth sideways error of SIGMA "
        "world units (seeded by --seed)");
    app.add_option("--levels", o.levels, "With --bot: end once this many levels have ended")
        ->check(CLI::PositiveNumber);
    auto* framesOpt =
        app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    auto* secondsOpt =
        app.add_option("--seconds", seconds, "Stop after this much game time")->check(CLI::NonNegativeNumber);
    app.add_option("--dump-state", o.dumpState, "Write the state dump here when the run ends");
    auto* screenOpt = app.add_option("--screen", screen, "Screen size WxH in pixels");
    app.add_flag("--play", o.play, "Start the level at once");
    app.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    app.add_option("--screenshot", o.screenshot, "Write a screenshot (PNG) and quit");
    auto* atOpt =
        app.add_option("--at", at, "Game time of the screenshot, in seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--preview", o.preview, "Free camera over a level with the editors' preview shapes");
    app.add_option("--frame-times", o.frameTimes,
                   "Window: write every frame's timing here as CSV: frame, wall_ms, steps, dropped_steps, "
                   "scene_load, step_ms, render_ms, cpu_ms");
    app.add_option("--ads", o.ads, "Advert service: normal, never, fail, twice, late, never-reward")
        ->check(CLI::IsMember({"normal", "never", "fail", "twice", "late", "never-reward"}));
    app.add_option("--analytics", o.analytics, "Analytics service: normal, fail (every call fails)")
        ->check(CLI::IsMember({"normal", "fail"}));
    std::string safeArea;
    auto* safeAreaOpt = app.add_option("--safe-area", safeArea,
                                       "TOP[,BOTTOM]: pixels a notch and a home bar take from the screen");
    app.add_option("--content", o.extraContent, "Another content folder over the game's own (repeatable)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError in CLI11, so it has to be caught first, or asking for
        // help would count as a failure. Help returns true with the help text in the message and
        // skips the checks below, so the caller must look at helpShown before starting a run.
        message = app.help();
        helpShown = true;
        return true;
    } catch (const CLI::ParseError& e) {
        message = std::string(e.what()) + "\nRun with --help for the options.";
        return false;
    }
    // CLI11 takes "nan" and "inf" for numbers.
    for (const auto& [option, value, given] :
         {std::tuple{"--seconds", seconds, bool(*secondsOpt)}, std::tuple{"--at", at, bool(*atOpt)}}) {
        if (given && !std::isfinite(value)) {
            message = std::string(option) + " " + std::to_string(value) + ": expected a number of seconds";
            return false;
        }
    }
    for (const auto& folder : o.extraContent) {
        // With an error code the test does not throw: a path that cannot be examined simply counts
        // as no folder.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            message = "--content " + folder + ": no such folder";
            return false;
        }
    }
    // A lone dash means standard input, so there is no path to look at. Only a folder is refused
    // here; a script path that does not exist passes this check.
    if (!o.script.empty() && o.script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(o.script, ec)) {
            message = "--script " + o.script + ": is a folder, not a script file";
            return false;
        }
    }
    // An empty language means the option was not used and leaves the choice to the system.
    if (!o.language.empty() && !Skyling::I18N::LanguageManager::tableForLanguage(o.language)) {
        message = "--language " + o.language + ": not one of the twenty language codes:";
        for (std::string_view code : Skyling::I18N::LanguageManager::languageCodes())
            message += " " + std::string(code);
        return false;
    }
    // Copied only when given, so that a field left out keeps the value it had when the caller
    // passed it in.
    if (*seedOpt) o.seed = seed;
    if (*framesOpt) o.frames = frames;
    if (*secondsOpt) o.seconds = seconds;
    if (*atOpt) o.screenshotAt = at;
    for (const auto& p : prefs) {
        // Splits at the first equals sign: A=B=C stores the text B=C under A, and A= stores an
        // empty text. An empty key is refused.
        const size_t eq = p.find('=');
        if (eq == std::string::npos || eq == 0) {
            message = "--pref " + p + ": expected KEY=TEXT";
            return false;
        }
        o.prefs.emplace_back(p.substr(0, eq), p.substr(eq + 1));
    }
    if (*humanOpt) {
        HumanPlay h;
        char comma1 = 0, comma2 = 0;
        std::istringstream in(human);
        // For 200,0.2 the stream yields 200, the comma and 0.2, and is then at its end, so the
        // lead keeps its default.
        bool ok = static_cast<bool>(in >> h.delayMs >> comma1 >> h.sigma) && comma1 == ',';
        // Anything left after the second number must be a comma and a third number that ends the
        // text, so 200,0.2,50 passes and 200,0.2x does not.
        if (ok && !in.eof()) ok = static_cast<bool>(in >> comma2 >> h.leadMs) && comma2 == ',' && in.eof();
        if (!ok || !(h.delayMs >= 0 && h.delayMs <= 2000) || !(h.sigma >= 0 && h.sigma <= 3) ||
            !(h.leadMs >= 0 && h.leadMs <= 2000)) {
            message = "--bot-human " + human +
                      ": expected DELAY_MS,SIGMA[,LEAD_MS] (0-2000 ms, 0-3 world units), e.g. 200,0.2";
            return false;
        }
        o.botHuman = h;
        // Asking for human-like play switches the bot on by itself, without --bot.
        o.bot = true;
    }
    if (*safeAreaOpt) {
        int top = 0, bottom = 0;
        char comma = 0;
        std::istringstream in(safeArea);
        // A single number ends the stream and leaves the bottom at 0; otherwise a comma and a
        // second number must use up the whole text.
        const bool ok = static_cast<bool>(in >> top) &&
                        (in.eof() || ((in >> comma >> bottom) && comma == ',' && in.eof()));
        if (!ok || top < 0 || bottom < 0) {
            message = "--safe-area " + safeArea + ": expected TOP or TOP,BOTTOM in pixels, e.g. 90,60";
            return false;
        }
        o.safeAreaTop = top;
        o.safeAreaBottom = bottom;
    }
    if (*screenOpt) {
        int w = 0, h = 0;
        char x = 0;
        std::istringstream in(screen);
        // Accepts either case of the letter between the sizes, each from 1 to 16384, with nothing
        // after the height.
        if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 1 || h < 1 || w > 16384 || h > 16384 ||
            !in.eof()) {
            message = "--screen " + screen + ": expected WIDTHxHEIGHT, e.g. 1080x1920";
            return false;
        }
        o.screenWidth = w;
        o.screenHeight = h;
        // Records that the size was asked for, which the numbers alone cannot show when they equal
        // the defaults.
        o.screenGiven = true;
    }
    return true;
}
