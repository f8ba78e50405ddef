/*
 * Breaks a text into lines of font runs, measures them, and draws the result into a coverage
 * bitmap. Builder does one layout at one pixel size: it handles each paragraph in turn, cuts it
 * into pieces at the allowed breaks, fills lines with them, and aligns the runs once the widest
 * line is known. layout runs a Builder once, or several times to find the largest size that fits.
 * rasterize then needs the same text and weight, because a Result holds only byte offsets and
 * positions.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/LineBreaks.h"
#include "engine/ui/TextBitmap.h"
#include "engine/ui/TextRunSplitter.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

using CharClass = TextRunSplitter::CharClass;

// Thai vowel signs and tone marks, which attach to the consonant before them.
bool isThaiMark(char32_t cp) {
    return cp == 0x0E31 || (cp >= 0x0E33 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
}

// The splitter classes the whole Thai block as Thai, not Mark, so Thai signs need their own test.
bool isMark(char32_t cp) {
    return TextRunSplitter::classify(cp) == CharClass::Mark || isThaiMark(cp);
}

// May a word that is too long be cut before `cp`? Anywhere but inside a
// character cluster.
bool clusterBoundary(char32_t cp) {
    return !isMark(cp);
}

// Serves for one run only, since run resets out_ but not facesUsed_. It keeps references to the
// request and the result, which must outlive it.
class Builder {
public:
    Builder(FontLibrary& fonts, const TextLayout::Request& request, TextLayout::Result& out)
        : fonts_(fonts), r_(request), out_(out) {}

    void run() {
        out_ = TextLayout::Result{};
        out_.pixelSize = r_.pixelSize;
        std::string_view text = r_.text;
        size_t paragraphBegin = 0;
        // With <=, a final newline still gives an empty last line: for "a\n" the second paragraph
        // begins at 2, the size of the text. An empty text gives one empty line the same way.
        while (paragraphBegin <= text.size()) {
            size_t paragraphEnd = text.find('\n', paragraphBegin);
            if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
            paragraph(static_cast<uint32_t>(paragraphBegin), static_cast<uint32_t>(paragraphEnd));
            if (paragraphEnd == text.size()) break;
            paragraphBegin = paragraphEnd + 1;
        }
        finish();
    }

private:
    // width counts when more text follows on the line, contentWidth when the piece would end it.
    struct Piece {
        uint32_t begin, end;
        int width;
        int contentWidth;  // without trailing spaces
    };

    // Adds up the parts of the range that fall in each run, each measured in its own face. It
    // reads runs_, so the range must belong to the current paragraph.
    int measureRange(uint32_t begin, uint32_t end) {
        int width = 0;
        for (const TextRun& run : runs_) {
            const uint32_t b = std::max(begin, run.begin), e = std::min(end, run.end);
            if (b < e) width += fonts_.measure(run.face, r_.bold, r_.pixelSize, r_.text.substr(b, e - b));
        }
        return width;
    }

    // Steps back over UTF-8 continuation bytes to the start of the last character, and stops at
    // the first one that is not a space. A range of spaces alone shrinks to nothing.
    uint32_t trimSpaces(uint32_t begin, uint32_t end) const {
        while (end > begin) {
            size_t o = end - 1;
            while (o > begin && (static_cast<unsigned char>(r_.text[o]) & 0xC0) == 0x80) --o;
            size_t probe = o;
            if (TextRunSplitter::classify(Utf8::next(r_.text, probe)) != CharClass::Space) break;
            end = static_cast<uint32_t>(o);
        }
        return end;
    }

    void paragraph(uint32_t begin, uint32_t end) {
        // Runs of this paragraph, at text offsets.
        const std::string_view part = r_.text.substr(begin, end - begin);
        TextRunSplitter::split(part, r_.language, runs_);
        fonts_.refineRuns(part, r_.language, runs_);
        // The splitter counts from the start of the paragraph, while measuring and drawing use
        // offsets in the whole text.
        for (TextRun& run : runs_) {
            run.begin += begin;
            run.end += begin;
            facesUsed_[static_cast<size_t>(run.face)] = true;
        }

        // Pieces between break opportunities.
        pieces_.clear();
        LineBreaks::find(part, r_.language, breaks_);
        uint32_t pieceBegin = begin;
        for (uint32_t b : breaks_) {
            addPiece(pieceBegin, begin + b);
            pieceBegin = begin + b;
        }
        // Adds what follows the last break; when the breaks already reach the end, nothing is
        // left.
        if (end > pieceBegin) addPiece(pieceBegin, end);

        const bool wrapping = r_.wrap && r_.wrapWidth > 0;
        uint32_t lineBegin = begin;
        int lineWidth = 0;
        for (const Piece& piece : pieces_) {
            // Trailing spaces may hang over the limit. With wrapWidth 100 and 60 used, a piece 45
            // wide with 40 of content still fits; the line then counts 105, so the next piece with
            // content starts a new one.
            if (wrapping && piece.begin > lineBegin && lineWidth + piece.contentWidth > r_.wrapWidth) {
                emitLine(lineBegin, piece.begin);
                lineBegin = piece.begin;
                lineWidth = 0;
            }
            if (wrapping && lineBegin == piece.begin && piece.contentWidth > r_.wrapWidth) {
                // The rest of the long piece stays open as the current line, so that following
                // pieces can join it.
                lineBegin = breakLongPiece(piece);
                lineWidth = measureRange(lineBegin, piece.end);
                continue;
            }
            lineWidth += piece.width;
        }
        // Runs for an empty paragraph too, which is how a blank line gets its height.
        emitLine(lineBegin, end);
    }

    void addPiece(uint32_t begin, uint32_t end) {
        const int width = measureRange(begin, end);
        const uint32_t content = trimSpaces(begin, end);
        const int contentWidth = content == end ? width : measureRange(begin, content);
        pieces_.push_back({begin, end, width, contentWidth});
    }

    // Cuts a piece wider than a line at cluster boundaries; returns where its
    // last, unfinished line begins.
    uint32_t breakLongPiece(const Piece& piece) {
        out_.brokeWord = true;
        const auto fitsLine = [&](uint32_t b, uint32_t e) {
            return measureRange(b, trimSpaces(b, e)) <= r_.wrapWidth;
        };
        // Example with wrapWidth 25 and "ABCDE", each letter 10 wide: at offset 3 the line
        // measures 30, so "AB" is emitted and C starts the next. The loop ends with lastFit at 4;
        // "CDE" does not fit, so "CD" is emitted and 4 is returned for "E".
        uint32_t lineBegin = piece.begin;
        uint32_t lastFit = piece.begin;
        size_t offset = piece.begin;
        Utf8::next(r_.text, offset);  // a line holds one cluster at least
        while (offset < piece.end) {
            const uint32_t at = static_cast<uint32_t>(offset);
            const char32_t cp = Utf8::next(r_.text, offset);
            if (!clusterBoundary(cp)) continue;
            if (fitsLine(lineBegin, at)) {
                lastFit = at;
                continue;
            }
            // When nothing shorter fits, the cut is made here although the line is too wide;
            // otherwise the loop would emit an empty line.
            const uint32_t cut = lastFit > lineBegin ? lastFit : at;
            emitLine(lineBegin, cut);
            lineBegin = cut;
            lastFit = cut < at && fitsLine(cut, at) ? at : cut;
        }
        // The loop tests only boundaries inside the piece, so the stretch up to its end is tested
        // here.
        if (lastFit > lineBegin && !fitsLine(lineBegin, piece.end)) {
            emitLine(lineBegin, lastFit);
            lineBegin = lastFit;
        }
        return lineBegin;
    }

    // Places runs from x 0; finish shifts them later, when the widest line is known. Each call
    // adds one entry to lineWidths, so that a run's line is also its index there.
    void emitLine(uint32_t begin, uint32_t end) {
        end = trimSpaces(begin, end);
        const int line = out_.lineCount++;
        int x = 0;
        for (const TextRun& run : runs_) {
            const uint32_t b = std::max(begin, run.begin), e = std::min(end, run.end);
            if (b >= e) continue;
            out_.runs.push_back({b, e, run.face, x, line});
            x += fonts_.measure(run.face, r_.bold, r_.pixelSize, r_.text.substr(b, e - b));
        }
        out_.lineWidths.push_back(x);
    }

    void finish() {
        int ascent = 0, box = 0;
        bool any = false;
        for (int f = 0; f < FONT_FACE_COUNT; ++f) {
            if (!facesUsed_[static_cast<size_t>(f)]) continue;
            const FontLibrary::Metrics m = fonts_.metrics(static_cast<FontFace>(f), r_.bold, r_.pixelSize);
            ascent = std::max(ascent, m.ascent);
            box = std::max(box, m.ascent + m.descent);
            any = true;
        }
        // No face was used when the text is empty or has only newlines; Sans then gives the
        // height.
        if (!any) {
            const FontLibrary::Metrics m = fonts_.metrics(FontFace::Sans, r_.bold, r_.pixelSize);
            ascent = m.ascent;
            box = m.ascent + m.descent;
        }
        out_.ascent = ascent;
        out_.lineHeight =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(box) * r_.lineSpacing)));
        // Spacing applies between lines, not below the last: with box 48, lineSpacing 1.5 and 3
        // lines, lineHeight is 72 and the height 2 * 72 + 48 = 192.
        out_.height = out_.lineCount > 0 ? (out_.lineCount - 1) * out_.lineHeight + box : 0;
        out_.width = 0;
        for (int w : out_.lineWidths) out_.width = std::max(out_.width, w);

        const int column = static_cast<int>(r_.alignment) % 3;  // left, centre, right
        for (TextLayout::PlacedRun& run : out_.runs) {
            // In a block 200 wide, a line of 150 has 50 to spare: centred it moves by 25,
            // right-aligned by 50.
            const int spare = out_.width - out_.lineWidths[static_cast<size_t>(run.line)];
            run.x += column == 0 ? 0 : column == 1 ? spare / 2 : spare;
        }
    }

    FontLibrary& fonts_;
    const TextLayout::Request& r_;
    TextLayout::Result& out_;
    std::vector<TextRun> runs_;
    std::vector<Piece> pieces_;
    std::vector<uint32_t> breaks_;
    bool facesUsed_[FONT_FACE_COUNT] = {};
};

// A broken word counts as not fitting, so bestFit shrinks the text before it cuts words. A limit
// of 0 or less is ignored; wrapWidth limits the width even when wrap is off.
bool fits(const TextLayout::Request& r, const TextLayout::Result& result) {
    if (result.brokeWord) return false;
    if (r.maxHeight > 0 && result.height > r.maxHeight) return false;
    if (r.wrapWidth > 0 && result.width > r.wrapWidth) return false;
    return true;
}

}  // namespace

void TextLayout::layout(FontLibrary& fonts, const Request& request, Result& out) {
    if (!request.bestFit || request.minPixelSize >= request.pixelSize) {
        Builder(fonts, request, out).run();
        return;
    }
    // The largest size that fits, by bisection (a text only grows with its size).
    Request attempt = request;
    Builder(fonts, attempt, out).run();
    if (fits(request, out)) return;
    int low = std::max(1, request.minPixelSize), high = request.pixelSize - 1;
    // Stays the answer if no size fits, and the text is then laid out at it even though it exceeds
    // the limits.
    int best = low;
    while (low <= high) {
        // From 40 down to 10 with 23 the largest that fits, the sizes tried are 24, 16, 20, 22 and
        // 23.
        const int middle = (low + high) / 2;
        attempt.pixelSize = middle;
        Result trial;
        Builder(fonts, attempt, trial).run();
        if (fits(request, trial)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    attempt.pixelSize = best;
    Builder(fonts, attempt, out).run();
}

void TextLayout::rasterize(FontLibrary& fonts, std::string_view text, bool bold, const Result& layout,
                           TextBitmap& out, int padding) {
    out.reset(std::max(0, layout.width) + 2 * padding, std::max(0, layout.height) + 2 * padding);
    for (const PlacedRun& run : layout.runs) {
        // Uses the size in the layout, which bestFit may have made smaller than the requested one.
        const FontLibrary::Metrics m = fonts.metrics(run.face, bold, layout.pixelSize);
        // All runs of a line share this baseline. Subtracting the face's own ascent makes a face
        // with a lower one start further down: baseline 111 and ascent 30 give y 81.
        const int baseline = padding + run.line * layout.lineHeight + layout.ascent;
        fonts.draw(run.face, bold, layout.pixelSize, text.substr(run.begin, run.end - run.begin), out,
                   padding + run.x, baseline - m.ascent);
    }
}

}  // namespace Engine
