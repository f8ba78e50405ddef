/*
 * Checks the game's real view templates, first as bare instances and then as opened views whose
 * texts are measured. ViewTemplates instantiates a template under the UI camera's node and
 * inspects its components, wiring and button operations without the view manager. ViewTexts fills
 * the model, opens each view with its data, runs a frame and lays each shown text out again in
 * screen pixels, collecting what does not fit. Both rely on the services and scene set up by
 * ViewsScene, and on process-wide state such as the screen size, the language and the log, so a
 * test sets these before it builds or refreshes a view.
 */
#include "ViewsTestScene.h"

#include "engine/animation/Animator.h"
#include "engine/content/Instantiator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiOpenAnimation.h"
#include "engine/ui/UiOperationTarget.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/Utf8.h"
#include "game/views/GdprViewData.h"
#include "game/views/GdprViewScript.h"
#include "game/views/HomeViewData.h"
#include "game/views/HomeViewScript.h"
#include "game/views/LevelCompletedViewData.h"
#include "game/views/LevelCompletedViewScript.h"
#include "game/views/LevelFailedViewData.h"
#include "game/views/LevelFailedViewScript.h"
#include "game/views/LevelProgressViewData.h"
#include "game/views/LevelProgressViewScript.h"
#include "game/views/RateViewData.h"
#include "game/views/RateViewScript.h"
#include "game/views/RectTransformRotation.h"
#include "game/views/SafeAreaScript.h"
#include "game/views/ScoreViewData.h"
#include "game/views/ScoreViewScript.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace ViewsTesting {
namespace {

using namespace Skyling::Views;

class ViewTemplates : public ViewsScene {
protected:
    // The returned node belongs to the scene's tree, so callers neither delete it nor keep it past
    // the test. Calling this again for the same name adds another instance beside the first.
    Engine::Node* make(const std::string& name) {
        return Engine::Instantiator::instantiate(library, library.templateDef(name), *scene,
                                                 uiCameraManager->node());
    }
    // Visits depth first, with the callback run on a node before its children. A return inside the
    // callback ends the work for that node only and the walk goes on.
    static void forEachNode(Engine::Node* n, const std::function<void(Engine::Node*)>& f) {
        f(n);
        for (const auto& c : n->children()) forEachNode(c.get(), f);
    }
};

// The instances pile up under the camera node, as no iteration removes its own. The fatal
// assertions leave the whole test, so the views after a failing one are not checked in that run.
TEST_F(ViewTemplates, EveryViewHasItsBehaviourCanvasOpenAnimationAndSafeArea) {
    for (const char* name : VIEW_NAMES) {
        SCOPED_TRACE(name);
        Engine::Node* root = make(name);
        auto* view = root->getComponent<G::Views::UIView>();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(root->getComponent<Engine::Canvas>(), nullptr);
        auto* animator = root->getComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->hasParameter(GameConstants::VIEW_OPEN_ANIMATION_PARAMETER));
        auto* open = root->getComponent<Engine::UiOpenAnimation>();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->parameter, "Open");
        EXPECT_FLOAT_EQ(open->closeSeconds, GameConstants::VIEW_CLOSE_ANIMATION_LENGTH);
        Engine::Node* safeArea = root->find("SafeArea");
        ASSERT_NE(safeArea, nullptr);
        EXPECT_NE(safeArea->getComponent<SafeAreaScript>(), nullptr);
        EXPECT_EQ(root->layer(), GameConstants::UI_LAYER);

        // Every control calls an operation its view has.
        auto* target = dynamic_cast<Engine::UiOperationTarget*>(view);
        // The cast gives null for a view that is no operation target, which is accepted as long as
        // the view has no button. The operations are really invoked here, on views that were given
        // no data, so each must cope with that state. hasArgument() is passed along so that a call
        // without an argument differs from one that carries a value.
        forEachNode(root, [&](Engine::Node* n) {
            if (auto* button = n->getComponent<Engine::UiButton>()) {
                ASSERT_NE(target, nullptr);
                EXPECT_TRUE(
                    target->invokeOperation(button->operation, button->argument, button->hasArgument()))
                    << n->name() << " calls " << button->operation;
            }
        });
        int widgets = 0;
        view->forEachWidget([&](std::string_view field, const Engine::Component* widget) {
            EXPECT_NE(widget, nullptr) << field;
            ++widgets;
        });
        // A view that reported no widgets would pass the null checks above without running one of
        // them, so an empty list has to fail here.
        EXPECT_GT(widgets, 0);
    }
    // The log is cleared in SetUp, so this covers instantiation and each button operation of all
    // the views in one check.
    EXPECT_EQ(Engine::Log::errorCount(), 0u);
    // Vibrations are switched on in SetUp, so the zero means that no operation asked for a medium
    // vibration, not that the device was muted.
    EXPECT_EQ(haptics.mediumCount(), 0u);
}

// Fields are asserted where the following line goes through the pointer, and merely expected
// elsewhere, so that one run can report several unwired fields.
TEST_F(ViewTemplates, EveryEditorFieldIsWired) {
    auto* home = make("home_view")->getComponent<HomeViewScript>();
    ASSERT_NE(home->settingsAnimator, nullptr);
    EXPECT_TRUE(home->settingsAnimator->hasParameter(GameConstants::SETTINGS_ANIMATION_PARAMETER));
    // The first four panels must carry an image and have a text as well; the fifth is only
    // required to exist.
    for (Engine::Node* p : {home->level1Panel, home->level2Panel, home->level3Panel, home->level4Panel}) {
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->getComponent<Engine::UiImage>(), nullptr);
        EXPECT_NE(p->getComponentInChildren<Engine::UiText>(), nullptr);
    }
    EXPECT_NE(home->level5Panel, nullptr);
    EXPECT_NE(home->holdToPlayText, nullptr);
    EXPECT_NE(home->settingVibrateImage, nullptr);
    EXPECT_NE(home->shopButtonNotification, nullptr);
    EXPECT_FALSE(home->settingsOpen);

    auto* score = make("score_view")->getComponent<ScoreViewScript>();
    EXPECT_NE(score->scoreText, nullptr);
    EXPECT_NE(score->scorePosition, nullptr);
    ASSERT_NE(score->scoreAnimator, nullptr);
    EXPECT_TRUE(score->scoreAnimator->hasParameter(GameConstants::SCORE_ANIMATION_TRIGGER_PARAMETER));

    auto* progress = make("level_progress_view")->getComponent<LevelProgressViewScript>();
    EXPECT_NE(progress->levelTextLeft, nullptr);
    ASSERT_NE(progress->progressSlider, nullptr);
    EXPECT_NE(progress->progressSlider->fillRect(), nullptr);

    auto* completed = make("level_completed_view")->getComponent<LevelCompletedViewScript>();
    for (auto* t : {completed->completedText, completed->claimText, completed->scoreText})
        EXPECT_NE(t, nullptr);
    ASSERT_NE(completed->claimButton, nullptr);
    // The operation is bound by its text, so renaming it in the view's code needs the same change
    // in the template.
    EXPECT_EQ(completed->claimButton->operation, "onClaimClick");

    auto* failed = make("level_failed_view")->getComponent<LevelFailedViewScript>();
    EXPECT_NE(failed->percentText, nullptr);
    EXPECT_NE(failed->restartText, nullptr);

    auto* gdpr = make("gdpr_view")->getComponent<GdprViewScript>();
    for (auto* t : {gdpr->titleText, gdpr->bodyText, gdpr->footerText, gdpr->acceptButtonText,
                    gdpr->okButtonText, gdpr->termsText, gdpr->privacyText})
        EXPECT_NE(t, nullptr);
    ASSERT_NE(gdpr->okButton, nullptr);
    EXPECT_EQ(gdpr->okButton->operation, "onOkButtonClick");
    EXPECT_NE(gdpr->checkMarkImage, nullptr);

    auto* rate = make("rate_view")->getComponent<RateViewScript>();
    for (auto* t : {rate->titleText, rate->rateButtonText, rate->laterButtonText}) EXPECT_NE(t, nullptr);
}

TEST_F(ViewTemplates, ASafeAreaAnchorsItsPanelToTheUncoveredPartOfTheScreenOnlyWhenItChanges) {
    // Size and safe area are set before the template is made, and no frame runs before the first
    // checks: the anchors must already be right once instantiation returns.
    Engine::Screen::setSize(1080, 2340);
    Engine::Screen::setSafeArea({0, 102, 1080, 2100});
    Engine::Node* root = make("score_view");
    auto* safe = root->find("SafeArea")->getComponent<SafeAreaScript>();
    auto* rect = root->find("SafeArea")->getComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 102.0f / 2340.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);
    // The upper anchor is the far edge of the area over the screen size: 102 + 2100 = 2202, and
    // 2202 / 2340 is about 0.941. The lower one is 102 / 2340, about 0.044.
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 2202.0f / 2340.0f);
    EXPECT_EQ(
        countLog(
            "New safe area applied to SafeArea: x=0, y=102, w=1080, h=2100 on full extents w=1080, h=2340"),
        1);

    frames(3);
    // The whole log must hold one line, so this also fails if anything else in the scene logs
    // during these frames.
    EXPECT_EQ(Engine::Log::lines().size(), 1u) << "an unchanged safe area logs nothing";
    // The screen is turned on its side, with size and area both changed before the next frame so
    // that the script sees them together. The far edge is now 120 + 2100 = 2220 of 2340 across,
    // and a single frame must be enough to pick it up.
    Engine::Screen::setSize(2340, 1080);
    Engine::Screen::setSafeArea({120, 0, 2100, 1080});
    frames(1);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 120.0f / 2340.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 2220.0f / 2340.0f);
    EXPECT_EQ(safe->LastSafeArea, (Engine::Screen::Rect{120, 0, 2100, 1080}));

    Engine::Screen::setSafeArea({0, 0, 0, 0});
    // This script sits on no node, so there are no anchors to look at; the check is that
    // LastSafeArea still equals a default Rect after the call.
    SafeAreaScript fresh;
    fresh.Refresh();
    EXPECT_EQ(fresh.LastSafeArea, (Engine::Screen::Rect{})) << "an all-zero safe area is not applied";
}

TEST_F(ViewTemplates, ARotatingElementTurnsAboutItsBackAxisAtItsSpeed) {
    Engine::Node* n = scene->createNode("Spinner");
    auto* spin = n->addComponent<RectTransformRotation>();
    EXPECT_FLOAT_EQ(spin->speed, 50.0f);
    // Sixty frames are taken as one second, so a speed of 50 should add up to 50 degrees. A
    // different step rate would change the expected angle.
    frames(60);
    // The turned x axis gives the angle through atan2, which covers half a turn either way. At 50
    // degrees the result cannot wrap; a longer run or a higher speed could.
    const glm::vec3 x = n->localRotation() * glm::vec3(1, 0, 0);
    // A positive turn about (0, 0, -1): clockwise as the UI camera sees it.
    EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), -50.0f, 0.01f);
}

// Every text of every view, in every language, at the window's and the
// phone's size: laid out as the renderer does, it fits its box without
// breaking a word and every character has a glyph.
class ViewTexts : public ViewTemplates {
protected:
    struct Problem {
        std::string where;
    };

    // Picks values with many digits so that the numeric texts come out long; the gem reward is 148
    // x 6 = 888. The model is filled before the data objects are built, so it makes no difference
    // whether they read it when constructed or when refreshed.
    void fillEverything() {
        model.gameSettings.levelDisplay = 888;
        model.gameSettings.score = 88888;
        model.gameSettings.vibrate = true;
        model.player.collectedGems = 148;
        model.player.levelEndMultiplier = 6;  // +888
        model.player.distanceTravelledPercentage = 100.0f;
        // The data is rebuilt on each call, once per language and screen size. The result of
        // openView is used at once, so it has to return a view even when that name is already
        // open.
        const std::pair<const char*, std::shared_ptr<G::Views::UIViewData>> all[] = {
            {"home_view", std::make_shared<HomeViewData>(&model)},
            {"score_view", std::make_shared<ScoreViewData>(&model)},
            {"level_progress_view", std::make_shared<LevelProgressViewData>(&model)},
            {"level_completed_view", std::make_shared<LevelCompletedViewData>(&model, false)},
            {"level_failed_view", std::make_shared<LevelFailedViewData>(&model, false)},
            {"rate_view", std::make_shared<RateViewData>(&model)},
            {"gdpr_view", std::make_shared<GdprViewData>()}};
        // Opened once; refreshed for each language.
        for (const auto& [name, data] : all)
            views->openView(name, data, nullptr)->refreshPresentation(data, nullptr);
    }

    // At most `bytes` bytes of the text, not cutting a character.
    static std::string prefix(const std::string& text, size_t bytes) {
        // `end` moves only after a whole character is known to fit. With "aé" and a limit of 2,
        // the first character ends at 1 and the second at 3, so the result is "a". A limit smaller
        // than the first character gives an empty string.
        size_t end = 0;
        while (end < text.size()) {
            size_t next = end;
            Engine::Utf8::next(text, next);
            if (next > bytes) break;
            end = next;
        }
        return text.substr(0, end);
    }

    // Needs the views open, so fillEverything() comes first. Problems are appended and
    // smallestShare is only ever lowered, which leaves the starting values to the caller.
    void check(const std::string& language, std::vector<std::string>& problems, float& smallestShare) {
        Engine::FontLibrary& fonts = Engine::FontLibrary::shared();
        for (const char* name : VIEW_NAMES) {
            forEachNode(view(name)->node(), [&](Engine::Node* n) {
                auto* text = n->getComponent<Engine::UiText>();
                // Hidden and empty texts are passed over, so a text that the filled model leaves
                // hidden is not measured.
                if (!text || !text->shown() || text->text().empty()) return;
                Engine::UiElementLayout layout;
                ASSERT_TRUE(Engine::UiLayout::compute(*n, layout));
                const float scale = layout.canvasScale;
                Engine::TextLayout::Request r;
                r.text = text->text();
                r.language = text->effectiveLanguage();
                // Canvas units become pixels through the canvas scale: a font size of 40 at scale
                // 0.5 asks for 20 pixels. The minimum of 1 also keeps the division for the share
                // further down from dividing by zero.
                r.pixelSize = std::max(1, static_cast<int>(std::lround(text->fontSize * scale)));
                r.bold = text->bold;
                r.wrap = text->wrap;
                // The box is rounded down while font sizes are rounded to the nearest, so a text
                // is never granted a pixel that its box does not fully have.
                r.wrapWidth = std::max(1, static_cast<int>(std::floor(layout.rectSize.x * scale)));
                r.alignment = text->alignment;
                r.lineSpacing = text->lineSpacing;
                r.bestFit = text->bestFit;
                r.minPixelSize = std::max(1, static_cast<int>(std::lround(text->minFontSize * scale)));
                r.maxHeight = std::max(1, static_cast<int>(std::floor(layout.rectSize.y * scale)));
                Engine::TextLayout::Result out;
                Engine::TextLayout::layout(fonts, r, out);
                const std::string where = language + " " + std::to_string(Engine::Screen::width()) + "x" +
                                          std::to_string(Engine::Screen::height()) + " " + name + "/" +
                                          n->name() + " \"" + prefix(text->text(), 40) + "\"";
                // Lines are wrapped by the widths of their words measured apart and
                // then shaped whole, which can come out a few pixels wider.
                const int widthSlack = std::max(4, r.wrapWidth / 50);
                // The slack is a fiftieth of the width but at least 4 pixels: a 500 pixel box
                // allows 10 more, a 150 pixel box 4 rather than 3. Height gets no slack.
                if (out.width > r.wrapWidth + widthSlack || out.height > r.maxHeight)
                    problems.push_back(where + ": " + std::to_string(out.width) + "x" +
                                       std::to_string(out.height) + " in " + std::to_string(r.wrapWidth) +
                                       "x" + std::to_string(r.maxHeight));
                if (out.brokeWord) problems.push_back(where + ": a word is broken");
                for (const auto& run : out.runs) {
                    // Run bounds are byte offsets into r.text, and Utf8::next moves `at` past the
                    // character it reads, which is why the loop has no step of its own.
                    for (size_t at = run.begin; at < run.end;) {
                        const char32_t cp = Engine::Utf8::next(r.text, at);
                        // Spaces and control characters such as line breaks need no glyph. The
                        // face asked is the one the layout chose for this run.
                        if (cp > U' ' && !fonts.provides(run.face, cp))
                            problems.push_back(where + ": no glyph for U+" + std::to_string(cp));
                    }
                }
                // The size the layout settled on against the size requested: 30 pixels out of 40
                // is 0.75. Shrinking is not counted as a problem; it is only printed, when the
                // environment variable is set and the share is below 0.9.
                const float share = static_cast<float>(out.pixelSize) / r.pixelSize;
                smallestShare = std::min(smallestShare, share);
                if (std::getenv("SKYLING_TEXT_REPORT") && share < 0.9f)
                    std::printf("  %s shrinks to %.0f%% (%d px)\n", where.c_str(), share * 100,
                                out.pixelSize);
            });
        }
    }
};

TEST_F(ViewTexts, FitInEveryLanguageAtBothSizes) {
    if (!Engine::FontLibrary::shared().ready()) GTEST_SKIP() << "no fonts on this machine";
    initFactory();
    std::vector<std::string> problems;
    // Problems gather over all languages and sizes and are judged once at the end, so one run
    // shows the full list.
    for (std::string_view code : Skyling::I18N::LanguageManager::languageCodes()) {
        const std::string language(code);
        Skyling::I18N::LanguageManager::resetForTests();
        Skyling::I18N::LanguageManager::setLanguageOverride(language);
        // The language is set in two places: the manager's override and the current language of
        // the text components. Both must agree before the views are refreshed.
        Engine::UiText::setCurrentLanguage(language);
        // Both sizes have the same 9:16 shape, so what differs is the pixel scale, and with it the
        // rounding of fonts and boxes.
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            Engine::Screen::setSize(w, h);
            fillEverything();
            // The frame lets the views take up the new size and texts before they are measured.
            frames(1);
            float smallest = 1.0f;
            check(language, problems, smallest);
            if (std::getenv("SKYLING_TEXT_REPORT"))
                std::printf("%s %dx%d: texts shrink to %.0f%%\n", language.c_str(), w, h, smallest * 100);
        }
    }
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

}  // namespace
}  // namespace ViewsTesting
