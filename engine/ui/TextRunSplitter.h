#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/TextRun.h"

#include <string_view>
#include <vector>

namespace Engine {

// Splits a text into runs by script, each for the font family that draws it:
// Thai to Noto Sans Thai, Chinese and Japanese to Noto Sans CJK (simplified
// unless the language is "tw"), symbols to Noto Sans Symbols, everything
// else to Noto Sans. Spaces and combining marks stay in the run they are in;
// ASCII digits and punctuation too, except next to Thai, whose font has none
// of them. FontLibrary::refineRuns then checks the fonts themselves.
class TextRunSplitter {
public:
    enum class CharClass : uint8_t {
        Sans,
        Thai,
        Cjk,
        Symbol,
        Space,   // fits any run
        Common,  // digits and punctuation: any run but Thai
        Mark,    // combining: stays with the character before it
    };

    static CharClass classify(char32_t cp);
    static FontFace cjkFace(std::string_view language);
    // Runs cover the whole text, in order, without gaps; `out` is cleared.
    static void split(std::string_view text, std::string_view language, std::vector<TextRun>& out);
};

}  // namespace Engine
