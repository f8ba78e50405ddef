#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// Where a line of text may begin: the platform's Unicode line-breaking rules
// with its dictionary for Thai words (ICU on the desktop, Intl.Segmenter in
// the browser); where it has none, rules of our own: after spaces,
// between Chinese characters (not before closing or after opening
// punctuation), after hyphens, and at likely Thai syllable starts. Either way
// a few words the Thai dictionary lacks are kept whole.
class LineBreaks {
public:
    // Byte offsets into `paragraph` (no "\n" in it), ascending, above 0 and
    // below its size. `out` is cleared.
    static void find(std::string_view paragraph, std::string_view language, std::vector<uint32_t>& out);
    // The rules of our own, whatever the build.
    static void findByRules(std::string_view paragraph, std::vector<uint32_t>& out);
};

}  // namespace Engine
