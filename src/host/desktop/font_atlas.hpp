#pragma once
// Text drawn with a real font: DejaVu Sans (and Sans Bold) read with stb_truetype. Glyphs
// are baked on demand into one texture at the pixel size they are shown at (sizes round to
// whole pixels, large ones to steps of a few pixels), so text stays crisp at any window
// size. Measuring, line breaking and placing glyphs need no GL context; only upload() does.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/desktop/gl_api.hpp"

#include "host/desktop/ui_layout.hpp"

namespace qf {

/// Appends the code points of UTF-8 `text` to `out`; each byte of a malformed sequence
/// gives U+FFFD, and decoding goes on at the next byte.
void decodeUtf8(std::string_view text, std::u32string& out);

/// How wide characters are.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// The pen's advance from `c` to `next` (kerning included), pixels; `next` is 0 at the end.
    virtual float advance(char32_t c, char32_t next) const = 0;
};

/// One line of wrapped text: code points [begin, end) of the text and their width, pixels.
/// Spaces where the line was broken are in neither line.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

/// Breaks `text` into lines no wider than `maxWidth` at spaces. '\n' always breaks; a word
/// wider than a line stays whole on a line of its own; `maxWidth` <= 0 never wraps. Empty
/// text has no lines. Replaces the contents of `out`.
void wrapText(std::u32string_view text, float maxWidth, const TextMetrics& metrics, std::vector<TextLine>& out);

enum class FontFace : std::uint8_t { Regular, Bold };
enum class TextAlign : std::uint8_t { Left, Center, Right };

/// A glyph to draw: its rectangle in pixels (origin bottom left) and its part of the atlas.
struct GlyphQuad {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  ///< left, bottom, right, top
    float s0 = 0.0f, t0 = 0.0f, s1 = 0.0f, t1 = 0.0f;  ///< atlas coordinates at (x0, y0) and (x1, y1)
};

/// The fonts and the texture of their baked glyphs.
class FontAtlas {
public:
    /// Width and height of the glyph texture, texels.
    static constexpr int kAtlasSize = 2048;

    FontAtlas();
    ~FontAtlas();  ///< deletes the texture: the GL context must still be current
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `fontDir` (bold text falls back to
    /// the regular face when only that one is there). False, with `error` naming the file,
    /// when the regular face cannot be read; nothing is measured or drawn then.
    bool load(const std::filesystem::path& fontDir, std::string& error);
    bool loaded() const { return regular_ != nullptr; }

    /// Starts a frame: an atlas that ran full during the last frame is emptied, so the
    /// glyphs of the sizes in use now are baked afresh.
    void beginFrame();
    /// Sends newly baked glyphs to the texture (made on first use). Current GL context needed.
    void upload();
    /// The glyph texture (one red channel of coverage), 0 before the first upload().
    GLuint texture() const { return texture_; }

    /// True when `face` has a glyph of its own for `c` (else the font's "missing" box shows).
    bool hasGlyph(char32_t c, FontFace face = FontFace::Regular) const;
    /// The distance between the baselines of two lines, pixels.
    float lineHeight(FontFace face, float pixelSize) const;
    /// The width of the widest line of `utf8`, unwrapped, pixels.
    float measure(std::string_view utf8, float pixelSize, FontFace face = FontFace::Regular);
    /// Appends the glyphs of `utf8`, wrapped to the width of `rect`, each line aligned by
    /// `align` and the block centred vertically in `rect` (it may spill over when taller).
    /// A glyph that no longer fits the atlas is left out until the next frame.
    void layout(std::string_view utf8, const PixelRect& rect, float pixelSize, std::vector<GlyphQuad>& out,
                FontFace face = FontFace::Regular, TextAlign align = TextAlign::Center);

private:
    struct Face;
    struct Baked {
        int x = 0, y = 0, w = 0, h = 0;  ///< texels in the atlas; w or h 0: nothing to draw
        int xoff = 0, yoff = 0;          ///< of the bitmap's top left from the pen, y down
    };

    /// Glyphs of one face at one size, as a line is placed.
    struct Run {
        const Face* face = nullptr;
        FontFace id = FontFace::Regular;
        int bakePixels = 0;
        float drawScale = 1.0f;  ///< shown size / baked size
        const TextMetrics* metrics = nullptr;
    };

    const Face* faceFor(FontFace face) const;
    void placeLine(const Run& run, const TextLine& line, float x, float baseline, std::vector<GlyphQuad>& out);
    const Baked* bake(const Run& run, char32_t c);
    bool reserve(int w, int h, int& x, int& y);
    void clearAtlas();

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    std::vector<std::uint8_t> pixels_;  ///< kAtlasSize squared, row 0 at the top of glyphs
    std::unordered_map<std::uint64_t, Baked> baked_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;  ///< rows baked since the last upload
    bool full_ = false;
    GLuint texture_ = 0;
    // Scratch space kept between calls, so laying out text allocates nothing once warm.
    std::u32string codepoints_;
    std::vector<TextLine> lines_;
};

}  // namespace qf
