/*
 * Exchanges a text's properties with Fields, replacing unusable numbers and names by workable
 * ones, and holds the language used by texts that set none. That language lives in the current
 * Context, so switching contexts switches it too.
 */
#include "engine/ui/UiText.h"

#include "engine/core/Context.h"
#include "engine/scene/Fields.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

// Indexed by the enum's value and searched to get it back, so the order must match TextAlignment.
constexpr std::array<std::string_view, 9> ALIGNMENT_NAMES{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};

// The current context's text language.
struct TextLanguage {
    std::string code = "en";
};

std::string& currentLanguageStorage() {
    return Context::current().get<TextLanguage>().code;
}

// Rejects zero, negatives, NaN and infinity, then restores the earlier value if that was above 0,
// else the fallback: a fontSize of 40 given -3 stays 40.
void positive(Fields& f, const char* name, float& value, float fallback) {
    const float before = value;
    f.field(name, value);
    if (!(value > 0.0f) || !std::isfinite(value)) {
        f.reject(name, "expected a number above 0");
        value = before > 0.0f ? before : fallback;
    }
}

}  // namespace

std::string_view UiText::alignmentName(TextAlignment alignment) {
    return ALIGNMENT_NAMES[static_cast<size_t>(alignment)];
}

void UiText::setCurrentLanguage(std::string_view code) {
    currentLanguageStorage().assign(code);
}

// The view points into the context's string, so a later setCurrentLanguage can invalidate it.
std::string_view UiText::currentLanguage() {
    return currentLanguageStorage();
}

void UiText::describe(Fields& f) {
    UiGraphic::describe(f);
    f.field("text", text_);
    positive(f, "fontSize", fontSize, 40.0f);
    f.field("bold", bold);
    // The alignment passes through Fields as its name; an unknown name is rejected and leaves the
    // alignment as it was.
    std::string alignmentText(alignmentName(alignment));
    f.field("alignment", alignmentText);
    bool known = false;
    for (size_t i = 0; i < ALIGNMENT_NAMES.size(); ++i) {
        if (ALIGNMENT_NAMES[i] == alignmentText) {
            alignment = static_cast<TextAlignment>(i);
            known = true;
        }
    }
    if (!known) f.reject("alignment", "expected UpperLeft .. LowerRight, got \"" + alignmentText + "\"");
    f.field("wrap", wrap);
    f.field("bestFit", bestFit);
    positive(f, "minFontSize", minFontSize, 16.0f);
    positive(f, "lineSpacing", lineSpacing, 1.0f);
    f.field("language", language);
}

}  // namespace Engine
