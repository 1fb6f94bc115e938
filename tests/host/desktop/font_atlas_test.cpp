// Text layout: UTF-8 decoding, where lines break and how wide they are, and that the real
// font places its glyphs inside the rectangle it is given. None of this needs a GL context.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scratch_dir.hpp"
#include "host/desktop/font_atlas.hpp"

namespace qf::testing {
namespace {

// Every character is 10 pixels wide, so line widths read as character counts.
class TenPixelsEach final : public TextMetrics {
public:
    // Both characters are ignored, so no pair of letters changes a width and the expected values
    // can be worked out by counting.
    float advance(char32_t, char32_t) const override { return 10.0f; }
};

// Widens each char to one code point without decoding, which is right only for bytes below 0x80.
// Text with accents or symbols has to go through decodeUtf8 instead.
std::u32string ascii(const std::string& text) { return std::u32string(text.begin(), text.end()); }

// Cuts the text by each line's begin and end, with end one past the last character. Each code
// point is narrowed to a char, so this suits ASCII only, and the lines must index into this same
// text.
std::vector<std::string> lineTexts(const std::u32string& text, const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        out.emplace_back(text.begin() + static_cast<std::ptrdiff_t>(line.begin),
                         text.begin() + static_cast<std::ptrdiff_t>(line.end));
    }
    return out;
}

struct WrapCase {
    const char* reason;
    std::string text;
    float maxWidth;
    std::vector<std::string> lines;
    // One width for each entry of lines, in the same order. An empty line still has an entry, of
    // width 0.
    std::vector<float> widths;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// WrapCase. With it a failing case is shown by its reason.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.reason; }

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksAtSpacesAndMeasuresEachLine) {
    const WrapCase& c = GetParam();
    const std::u32string text = ascii(c.text);
    // wrapText must replace this entry, not add to it. If it stayed, the counts would differ, and
    // its range 7 to 9 lies beyond the end of the shorter texts.
    std::vector<TextLine> lines{TextLine{7, 9, 1.0f}};  // left over from an earlier call
    wrapText(text, c.maxWidth, TenPixelsEach(), lines);
    EXPECT_EQ(lineTexts(text, lines), c.lines) << c.reason;
    std::vector<float> widths;
    for (const TextLine& line : lines) widths.push_back(line.width);
    // Exact comparison of floats works because each width is a small multiple of 10, which a float
    // holds without rounding.
    EXPECT_EQ(widths, c.widths) << c.reason;
}

// The limit is inclusive: "hello world" has 11 characters, so it fits in 110 and breaks at 100.
// With a limit of 30, "a b" takes exactly 30 and adding " c" would need 50, so the line ends
// there. The spaces at a break are in neither line's text or width.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        WrapCase{"short text stays on one line", "12", 100.0f, {"12"}, {20.0f}},
        WrapCase{"empty text has no lines at all", "", 100.0f, {}, {}},
        WrapCase{"a line one character too wide breaks at the space",
                 "hello world",
                 100.0f,
                 {"hello", "world"},
                 {50.0f, 50.0f}},
        WrapCase{"text exactly as wide as the line fits", "hello world", 110.0f, {"hello world"}, {110.0f}},
        WrapCase{
            "each line takes as many words as fit", "a b c d e", 30.0f, {"a b", "c d", "e"}, {30.0f, 30.0f, 10.0f}},
        WrapCase{
            "a newline always breaks, even with room to spare", "one\ntwo", 500.0f, {"one", "two"}, {30.0f, 30.0f}},
        WrapCase{"an empty line between two newlines is kept", "a\n\nb", 500.0f, {"a", "", "b"}, {10.0f, 0.0f, 10.0f}},
        WrapCase{"a word wider than the line stays whole", "abcdefghijkl", 50.0f, {"abcdefghijkl"}, {120.0f}},
        WrapCase{"a long word gets a line of its own between others",
                 "ab cdefghijk lm",
                 40.0f,
                 {"ab", "cdefghijk", "lm"},
                 {20.0f, 90.0f, 20.0f}},
        WrapCase{
            "several spaces at a break belong to neither line", "hi   there", 60.0f, {"hi", "there"}, {20.0f, 50.0f}},
        WrapCase{"trailing spaces add no width", "hi  ", 100.0f, {"hi"}, {20.0f}},
        WrapCase{"leading spaces indent the line", "  hi", 100.0f, {"  hi"}, {40.0f}},
        WrapCase{"no width means no wrapping", "wrap me not", 0.0f, {"wrap me not"}, {110.0f}}));

struct DecodeCase {
    const char* reason;
    std::string bytes;
    std::u32string codepoints;
};

// Bad input gives one U+FFFD for each byte, so the three bytes of a surrogate half give three. A
// good pair such as C3 A9 joins its low bits: 3 * 64 + 41 = 233, which is U+00E9. Literals are
// split before "A" because a hex escape would otherwise take the A as another digit.
TEST(DecodeUtf8Test, DecodesValidTextAndReplacesEachBadByte) {
    const std::vector<DecodeCase> cases{
        {"plain ASCII", "Ab1", U"Ab1"},
        {"two-byte Latin-1 letters", "caf\xC3\xA9", U"caf\u00E9"},
        {"three-byte symbols the sprites use", "\xE2\x98\x85\xE2\x9C\x93", U"\u2605\u2713"},
        {"four-byte code points", "\xF0\x9D\x84\x9E", U"\U0001D11E"},
        {"a stray continuation byte",
         "\x80"
         "A",
         U"\uFFFD"
         "A"},
        {"a cut sequence does not swallow the next letter",
         "\xE2\x98"
         "A",
         U"\uFFFD\uFFFD"
         "A"},
        {"a cut sequence at the end", "A\xE2", U"A\uFFFD"},
        {"an overlong form of '/'", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an encoded surrogate half", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"a byte that never starts UTF-8", "\xFF", U"\uFFFD"},
    };
    for (const DecodeCase& c : cases) {
        // The output starts with a character already in it, which must survive: decodeUtf8 appends
        // to its output, unlike wrapText, which replaces it.
        std::u32string out = U"x";
        decodeUtf8(c.bytes, out);
        EXPECT_EQ(out, U"x" + c.codepoints) << c.reason;
    }
}

// The real font, as the desktop host reads it.
class DejaVuTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test measures with a
        // font that did not load.
        ASSERT_TRUE(fonts.load(QF_DEFAULT_FONT_DIR, error)) << error;
    }

    // The horizontal extent of the glyphs laid out, and how many distinct baselines (lines) they sit on.
    static PixelRect bounds(const std::vector<GlyphQuad>& quads) {
        // The limits start inside out so that the first glyph replaces all four. With no glyphs
        // they stay that way and the width comes out negative, so callers need at least one quad
        // for a useful result.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const GlyphQuad& q : quads) {
            left = std::min(left, q.x0);
            right = std::max(right, q.x1);
            bottom = std::min(bottom, q.y0);
            top = std::max(top, q.y1);
        }
        return PixelRect{left, bottom, right - left, top - bottom};
    }

    FontAtlas fonts;
};

TEST_F(DejaVuTest, MeasuresLikeAProportionalFontAndGrowsWithTheSize) {
    // In a font with one width for all letters the two would be equal, so the factor of 1.5 shows
    // that each glyph's own advance is used.
    EXPECT_GT(fonts.measure("WWW", 20.0f), 1.5f * fonts.measure("iii", 20.0f));
    EXPECT_NEAR(fonts.measure("Score 120", 40.0f), 2.0f * fonts.measure("Score 120", 20.0f), 1.0f);
    EXPECT_EQ(fonts.measure("ab\nabcd", 20.0f), fonts.measure("abcd", 20.0f)) << "the widest line counts";
    EXPECT_GT(fonts.measure("Play", 20.0f, FontFace::Bold), fonts.measure("Play", 20.0f)) << "bold is wider";
    // For 20 pixel text this expects about 23.2 pixels from one line to the next, give or take
    // one.
    EXPECT_NEAR(fonts.lineHeight(FontFace::Regular, 20.0f), 20.0f * 1.16f, 1.0f);
}

TEST_F(DejaVuTest, CentresTextInItsRectangle) {
    const PixelRect rect{100.0f, 50.0f, 200.0f, 80.0f};
    std::vector<GlyphQuad> quads;
    fonts.layout("12", rect, 30.0f, quads);
    // Stops here if a glyph is missing, since the bounds below would then describe something other
    // than both digits.
    ASSERT_EQ(quads.size(), 2u);
    const PixelRect ink = bounds(quads);
    // Compares the gap left of the ink with the gap right of it. The rectangle spans x 100 to 300,
    // so ink 40 wide would sit at 180 to 220 with 80 on each side. Some slack is needed because
    // glyph ink does not fill its advance evenly.
    EXPECT_NEAR(ink.x - rect.x, rect.x + rect.w - (ink.x + ink.w), 3.0f) << "as much room left as right";
    EXPECT_NEAR(ink.y - rect.y, rect.y + rect.h - (ink.y + ink.h), 4.0f) << "as much room below as above";
    for (const GlyphQuad& q : quads) {
        EXPECT_LT(q.s0, q.s1);
        // y0 is the bottom of the quad, so t0 must be the lower row of the glyph. With the top row
        // stored first, a lower row has the larger t; swapped values would draw the text upside
        // down.
        EXPECT_GT(q.t0, q.t1) << "the atlas holds glyphs top row first";
    }
}

TEST_F(DejaVuTest, WrapsLongTextToTheRectangleWidth) {
    const std::string sentence = "Collect every star to open the next chapter";
    const float oneLine = fonts.measure(sentence, 20.0f);
    // At 0.4 of its one-line width the sentence needs at least 1 / 0.4 = 2.5 lines, so three or
    // more once whole words are kept together.
    const PixelRect narrow{0.0f, 0.0f, oneLine * 0.4f, 200.0f};
    std::vector<GlyphQuad> quads;
    fonts.layout(sentence, narrow, 20.0f, quads);
    const PixelRect ink = bounds(quads);
    EXPECT_GE(ink.x, narrow.x - 2.0f);
    EXPECT_LE(ink.x + ink.w, narrow.x + narrow.w + 2.0f);
    // The ink of two lines spans about two line heights at most, so passing 2.5 takes a third
    // line.
    EXPECT_GT(ink.h, 2.5f * fonts.lineHeight(FontFace::Regular, 20.0f)) << "at least three lines";

    // Emptied so that the bounds below cover the glyphs of the second layout only.
    quads.clear();
    fonts.layout(sentence, PixelRect{0.0f, 0.0f, oneLine, 200.0f}, 20.0f, quads);
    EXPECT_LT(bounds(quads).h, fonts.lineHeight(FontFace::Regular, 20.0f)) << "text given its own width stays one line";
}

TEST_F(DejaVuTest, HasTheSymbolsTheSpritesDrawAndSkipsSpaces) {
    // The code point is cast to a number so that a failure names it in the message.
    for (char32_t c : {U'\u2605', U'\u2713', U'\u25B6', U'\u266A', U'\u00E9'}) {
        EXPECT_TRUE(fonts.hasGlyph(c)) << static_cast<unsigned>(c);
    }
    std::vector<GlyphQuad> quads;
    fonts.layout("a b", PixelRect{0.0f, 0.0f, 100.0f, 40.0f}, 20.0f, quads);
    EXPECT_EQ(quads.size(), 2u) << "a space moves the pen but draws nothing";
}

// A failed load leaves an object that can still be called: layout gives no quads and measure gives
// 0, and the error names the file that was looked for.
TEST(FontAtlasTest, AMissingFontIsReportedByFileAndDrawsNothing) {
    FontAtlas fonts;
    std::string error;
    EXPECT_FALSE(fonts.load(QF_TEST_DATA_DIR "/no-such-fonts", error));
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_FALSE(fonts.loaded());
    std::vector<GlyphQuad> quads;
    fonts.layout("12", PixelRect{0.0f, 0.0f, 100.0f, 40.0f}, 20.0f, quads);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(fonts.measure("12", 20.0f), 0.0f);
}

TEST(FontAtlasTest, ACutOrForeignFontFileIsRefusedBeforeItIsRead) {
    const std::filesystem::path real = std::filesystem::path(QF_DEFAULT_FONT_DIR) / "DejaVuSans.ttf";
    std::ifstream in(real, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them this line would declare
    // a function named whole instead of reading the file.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the cuts below: the first 4096 bytes are a damaged font only if the real file is
    // longer. It also catches a file that could not be opened, which would read as empty.
    ASSERT_GT(whole.size(), 4096u);
    // A TrueType file starts with a 12 byte header followed by 16 bytes for each table, so 40
    // bytes end inside the second table's entry (28 to 44).
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"cut inside its tables", whole.substr(0, 4096)},
        {"cut inside its table directory", whole.substr(0, 40)},
        {"not a font at all", "<html>not found</html>"},
        {"empty", ""},
    };
    for (const auto& [reason, bytes] : damaged) {
        test::ScratchDir dir;
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are written out before load opens the file.
        std::ofstream(dir / "DejaVuSans.ttf", std::ios::binary) << bytes;
        FontAtlas fonts;
        std::string error;
        EXPECT_FALSE(fonts.load(dir.path(), error)) << reason;
        // The word separates a file that was found but refused from one that is missing, which the
        // test above covers.
        EXPECT_NE(error.find("damaged"), std::string::npos) << reason << ": " << error;
    }
}

}  // namespace
}  // namespace qf::testing
