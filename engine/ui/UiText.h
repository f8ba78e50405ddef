#pragma once

#include "engine/render/LabelStyle.h"
#include "engine/ui/UiGraphic.h"

#include <string>
#include <string_view>

namespace Engine {

// Text in its RectTransform, in the Noto fonts: Latin, Greek and Cyrillic in
// Noto Sans, Thai in Noto Sans Thai, Chinese in Noto Sans CJK (simplified, or
// traditional when the text's language is "tw"), mixed freely within one
// text. Lines wrap at the rectangle's width and are aligned in it; "\n"
// breaks a line. Text may overflow the rectangle; bestFit shrinks it (down to
// minFontSize) until it fits instead. Not a raycast target by default.
class UiText : public UiGraphic {
public:
    // Reference pixels (the em size).
    float fontSize = 40.0f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 16.0f;
    // Multiplies the fonts' line height.
    float lineSpacing = 1.0f;
    // A language code for this text; empty: the current language.
    std::string language;

    UiText() : UiGraphic(false) {}
    const char* typeName() const override { return "UiText"; }
    void describe(Fields& fields) override;

    const std::string& text() const { return text_; }
    // Keeps the storage when the length allows: a text set every frame does
    // not allocate.
    void setText(std::string_view text) {
        if (text != text_) text_.assign(text.data(), text.size());
    }

    // The language the runner chose (one of the game's codes, e.g. "en",
    // "zh", "tw"); it picks the Chinese face for texts without their own.
    static void setCurrentLanguage(std::string_view code);
    static std::string_view currentLanguage();
    std::string_view effectiveLanguage() const { return language.empty() ? currentLanguage() : language; }

    static std::string_view alignmentName(TextAlignment alignment);

private:
    std::string text_;
};

}  // namespace Engine
