// Reading the fonts, breaking lines and baking glyphs into the atlas.
#include "host/desktop/font_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log.hpp"
#include "platform/regular_file.hpp"

namespace qf {

namespace {

// Turns UTF-8 text into textured quads that share one single-channel glyph atlas. layout decodes
// the text, wraps it by the face's advances and places each line, baking glyphs on first use into
// a CPU copy of the atlas. upload then sends the changed rows to the GL texture, so it has to run
// after layout and before the quads are drawn. Once a glyph finds no room, a flag stops further
// baking until the next beginFrame. Measuring and layout share scratch buffers and give nothing
// without a loaded face.
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxFontBytes = 64u << 20;  // a TrueType face of the game is under 1 MB
constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);
// Text that measures exactly the width it is given still fits, whatever the rounding of sums.
constexpr float kFitSlack = 0.01f;  // pixels

// Up to this size text rounds to whole pixels and is drawn texel for pixel; above it sizes
// share a bake every few pixels, drawn a little scaled, which large text hides well.
constexpr int kExactUpTo = 64;  // pixels
constexpr int kLargeStep = 4;   // pixels
constexpr int kMaxBake = 256;   // pixels; larger text is scaled up from this
constexpr int kPadding = 1;     // texels between glyphs, so filtering never bleeds

// The size glyphs are rasterised at and the factor their quads are stretched by. Metrics use the
// product, so advances match the glyphs as drawn, even where small text was rounded.
struct SizeBucket {
    int bakePixels = 1;
    float drawScale = 1.0f;
    float size() const { return static_cast<float>(bakePixels) * drawScale; }
};

// A size of 13.4 gives a bake of 13 at scale 1. A size of 70 is 17.5 steps, rounds to 18 and bakes
// at 72, drawn at about 0.97. A size of 300 bakes at 256 and is drawn at about 1.17. Sizes that
// round to 0 bake at 1.
SizeBucket bucketFor(float pixelSize) {
    if (pixelSize <= static_cast<float>(kExactUpTo)) {
        return {std::max(1, static_cast<int>(std::lround(pixelSize))), 1.0f};
    }
    const int bake = std::min(kMaxBake, static_cast<int>(std::lround(pixelSize / kLargeStep)) * kLargeStep);
    return {bake, pixelSize / static_cast<float>(bake)};
}

// The run of one bits at the top of the lead byte gives the length: 0xC3 is 11000011, so it opens
// a two-byte sequence.
int lengthOfSequence(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;  // a continuation byte or no UTF-8 lead at all
}

// Font files store numbers high byte first. Nothing is bounds-checked here, so the caller must
// have compared the position with the file size.
std::uint16_t readU16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

std::uint32_t readU32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(readU16(bytes, at)) << 16 | readU16(bytes, at + 2);
}

// stb_truetype trusts the file, so a cut or damaged one is checked here first: the table
// directory and every table it names must lie inside the file.
bool tablesInsideFile(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kRecord = 16;
    if (bytes.size() < kHeader) return false;
    const std::uint32_t tag = readU32(bytes, 0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    const std::size_t tables = readU16(bytes, 4);
    // The directory must fit before its records are read below: 20 tables need 12 + 20 * 16 = 332
    // bytes.
    if (bytes.size() < kHeader + tables * kRecord) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kHeader + i * kRecord;
        // Offset and length can each take up all 32 bits, so the sum is made in 64; in 32 it could
        // wrap to a small number and pass the test.
        const std::uint64_t end = std::uint64_t{readU32(bytes, record + 8)} + readU32(bytes, record + 12);
        if (end > bytes.size()) return false;
    }
    return true;
}

// Advances in pixels: font units, with the kerning towards the next character added, times the
// scale. It keeps a reference to the font info, so it must not outlive the face.
class FaceMetrics final : public TextMetrics {
public:
    FaceMetrics(const stbtt_fontinfo& info, float scale) : info_(info), scale_(scale) {}
    float advance(char32_t c, char32_t next) const override {
        int advanceWidth = 0;
        int leftBearing = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(c), &advanceWidth, &leftBearing);
        const int kern =
            next != 0 ? stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(c), static_cast<int>(next)) : 0;
        return static_cast<float>(advanceWidth + kern) * scale_;
    }

private:
    const stbtt_fontinfo& info_;
    float scale_;
};

float alignedStart(const PixelRect& rect, float width, TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return rect.x;
        case TextAlign::Right:
            return rect.x + rect.w - width;
        case TextAlign::Center:
            break;
    }
    return rect.x + (rect.w - width) * 0.5f;
}

}  // namespace

// Appends to `out` without clearing it. For the bytes E2 82 AC the lead leaves 2, the next byte
// makes it 0x82 and the last 0x20AC, the euro sign.
void decodeUtf8(std::string_view text, std::u32string& out) {
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};  // below: an overlong form
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lengthOfSequence(lead);
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        // The lead byte keeps the bits below its length marker; each continuation adds six.
        char32_t code = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
        for (int k = 1; ok && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (byte & 0xC0) == 0x80;
            code = code << 6 | (byte & 0x3F);
        }
        // A well-formed sequence can still be invalid: C0 80 would give 0 in two bytes, which is
        // below the shortest two-byte value 0x80. Surrogates and values past 0x10FFFF are turned
        // away as well.
        ok = ok && code >= kShortest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        out.push_back(ok ? code : kReplacement);
        // After an error only one byte is skipped, so decoding picks up again at the next lead: E2
        // 82 41 gives two replacement characters and then "A".
        i += ok ? static_cast<std::size_t>(length) : 1;
    }
}

// Lines are half-open index ranges into `text`. A width of zero or less turns wrapping off,
// leaving only newlines to split. Empty text gives no lines, while a trailing newline gives an
// empty last line. A word is never split, so one wider than the limit overflows.
void wrapText(std::u32string_view text, float maxWidth, const TextMetrics& metrics, std::vector<TextLine>& out) {
    out.clear();
    if (text.empty()) return;
    const bool wraps = maxWidth > 0.0f;
    TextLine line;                   // ends after its last character that is not a space
    float pen = 0.0f;                // from the line's start to here, spaces included
    std::size_t breakAt = kNoBreak;  // the space before the current word
    TextLine beforeBreak;            // the line as it ends at that space
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            out.push_back(line);
            line = TextLine{i + 1, i + 1, 0.0f};
            pen = 0.0f;
            breakAt = kNoBreak;
            continue;
        }
        const float step = metrics.advance(c, i + 1 < text.size() ? text[i + 1] : 0);
        if (c == U' ') {
            // Leading spaces are kept: a line only breaks after something was written on it.
            if (line.end > line.begin) {
                // In a run of spaces the last one becomes the break, so the next line starts at
                // the word, while the saved line still ends before the first space.
                breakAt = i;
                beforeBreak = line;
            }
            pen += step;
            continue;
        }
        // With advances of 10 and a limit of 50, "abc def" reaches 60 at "e". The line "abc" is
        // written out and the new one starts at "d".
        if (wraps && breakAt != kNoBreak && pen + step > maxWidth + kFitSlack) {
            out.push_back(beforeBreak);
            line = TextLine{breakAt + 1, breakAt + 1, 0.0f};
            pen = 0.0f;
            // The part of the word already passed is measured again from the new line's start. As
            // k stays below i, text[k + 1] is in range.
            for (std::size_t k = line.begin; k < i; ++k) pen += metrics.advance(text[k], text[k + 1]);
            breakAt = kNoBreak;
        }
        pen += step;
        line.end = i + 1;
        line.width = pen;
    }
    out.push_back(line);
}

// The font info points into `bytes`, so the bytes must be in place before stbtt_InitFont and stay
// unchanged afterwards.
struct FontAtlas::Face {
    std::vector<unsigned char> bytes;  // stb_truetype reads the font from here while it lives
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units; descent is negative

    // The pixel size is that of the em square, not of ascent to descent: with 2048 units to the
    // em, 16 pixels give a scale of 1/128.
    float emScale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }

    static std::unique_ptr<Face> read(const std::filesystem::path& file, std::string& error) {
        // The whole file in one read (a byte-wise stream took longer than the rest of the start).
        std::string problem;
        const std::optional<std::string> whole = readRegularFile(file, kMaxFontBytes, problem);
        if (!whole) {
            error = fmt::format("cannot read the font file: {}", problem);
            return nullptr;
        }
        auto face = std::make_unique<Face>();
        face->bytes.assign(whole->begin(), whole->end());
        if (!tablesInsideFile(face->bytes) || stbtt_InitFont(&face->info, face->bytes.data(), 0) == 0) {
            error = fmt::format("the font file {} is damaged or not a TrueType font", file.string());
            return nullptr;
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        return face;
    }
};

FontAtlas::FontAtlas() = default;

// The texture exists only once upload has made it; deleting it needs its GL context to be current.
FontAtlas::~FontAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

// Only the regular face is required. A missing bold face is logged and faceFor then hands out the
// regular one.
bool FontAtlas::load(const std::filesystem::path& fontDir, std::string& error) {
    regular_ = Face::read(fontDir / "DejaVuSans.ttf", error);
    bold_.reset();
    if (regular_ == nullptr) return false;
    std::string boldError;
    bold_ = Face::read(fontDir / "DejaVuSans-Bold.ttf", boldError);
    if (bold_ == nullptr) log::warning("{}; bold text uses the regular face", boldError);
    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    // On a repeated load this also drops glyphs baked from the earlier faces.
    clearAtlas();
    return true;
}

// Emptying waits for the start of a frame because quads already handed out hold texture
// coordinates into the present contents.
void FontAtlas::beginFrame() {
    if (full_) clearAtlas();
}

void FontAtlas::clearAtlas() {
    baked_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    shelfX_ = kPadding;
    shelfY_ = kPadding;
    shelfHeight_ = 0;
    // Every row is marked as changed, so the next upload also wipes the old glyphs from the
    // texture.
    dirtyBegin_ = 0;
    dirtyEnd_ = kAtlasSize;
    full_ = false;
}

void FontAtlas::upload() {
    if (!loaded()) return;
    // GL expects rows padded to four bytes by default, while these are packed at one byte per
    // texel.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture_ == 0) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (dirtyEnd_ > dirtyBegin_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyBegin_, kAtlasSize, dirtyEnd_ - dirtyBegin_, GL_RED, GL_UNSIGNED_BYTE,
                        pixels_.data() + static_cast<std::size_t>(dirtyBegin_) * kAtlasSize);
    }
    dirtyBegin_ = 0;
    dirtyEnd_ = 0;
}

const FontAtlas::Face* FontAtlas::faceFor(FontFace face) const {
    if (face == FontFace::Bold && bold_ != nullptr) return bold_.get();
    return regular_.get();
}

// Glyph index 0 is the font's "missing" glyph, so it counts as not having the character.
bool FontAtlas::hasGlyph(char32_t c, FontFace faceId) const {
    const Face* face = faceFor(faceId);
    return face != nullptr && stbtt_FindGlyphIndex(&face->info, static_cast<int>(c)) != 0;
}

float FontAtlas::lineHeight(FontFace faceId, float pixelSize) const {
    const Face* face = faceFor(faceId);
    if (face == nullptr) return 0.0f;
    // Descent is negative, so subtracting it adds: ascent 1900, descent -500 and no gap make 2400
    // units, or 18.75 pixels at a scale of 1/128.
    return static_cast<float>(face->ascent - face->descent + face->lineGap) *
           face->emScale(bucketFor(pixelSize).size());
}

float FontAtlas::measure(std::string_view utf8, float pixelSize, FontFace faceId) {
    const Face* face = faceFor(faceId);
    // Written as a negation so that a NaN size is turned away too.
    if (face == nullptr || !(pixelSize > 0.0f)) return 0.0f;
    const FaceMetrics metrics(face->info, face->emScale(bucketFor(pixelSize).size()));
    codepoints_.clear();
    decodeUtf8(utf8, codepoints_);
    // A width of 0 switches wrapping off, so the result is the widest line between newlines,
    // without its trailing spaces.
    wrapText(codepoints_, 0.0f, metrics, lines_);
    float widest = 0.0f;
    for (const TextLine& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

// Appends its quads to `out`. The text block is centred vertically whatever `align` says, and
// sticks out above and below when it is taller than the rectangle.
void FontAtlas::layout(std::string_view utf8, const PixelRect& rect, float pixelSize, std::vector<GlyphQuad>& out,
                       FontFace faceId, TextAlign align) {
    const Face* face = faceFor(faceId);
    if (face == nullptr || !(pixelSize > 0.0f)) return;
    const SizeBucket bucket = bucketFor(pixelSize);
    const float scale = face->emScale(bucket.size());
    const FaceMetrics metrics(face->info, scale);
    codepoints_.clear();
    decodeUtf8(utf8, codepoints_);
    wrapText(codepoints_, rect.w, metrics, lines_);

    const Run run{face, faceId, bucket.bakePixels, bucket.drawScale, &metrics};
    const float lineStep = static_cast<float>(face->ascent - face->descent + face->lineGap) * scale;
    // y grows upward here. In a rectangle from 0 to 100, two lines with a step of 20 have their
    // top at 50 + 20 = 70; with an ascent of 15 the baselines are 55 and 35.
    const float blockTop = rect.y + rect.h * 0.5f + lineStep * static_cast<float>(lines_.size()) * 0.5f;
    float baseline = blockTop - static_cast<float>(face->ascent) * scale;
    for (const TextLine& line : lines_) {
        // Whole-pixel baselines keep small text texel for pixel.
        placeLine(run, line, alignedStart(rect, line.width, align), std::round(baseline), out);
        baseline -= lineStep;
    }
}

void FontAtlas::placeLine(const Run& run, const TextLine& line, float x, float baseline, std::vector<GlyphQuad>& out) {
    constexpr float kTexel = 1.0f / static_cast<float>(kAtlasSize);
    const float ds = run.drawScale;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const char32_t c = codepoints_[i];
        // The last character gets 0, as in wrapText at the end of the text, so no kerning reaches
        // into the next line.
        const char32_t next = i + 1 < line.end ? codepoints_[i + 1] : 0;
        const Baked* glyph = c >= U' ' ? bake(run, c) : nullptr;  // control characters show nothing
        if (glyph != nullptr && glyph->w > 0) {
            // Only the glyph's position is rounded; x itself keeps its fraction, so rounding
            // errors do not add up along the line.
            const float left = std::round(x) + static_cast<float>(glyph->xoff) * ds;
            // stb_truetype's offsets grow downward: a yoff of -12 over a baseline of 55 puts the
            // top at 67. Bitmap rows run downward too, so the quad's bottom edge takes the larger
            // v.
            const float top = baseline - static_cast<float>(glyph->yoff) * ds;
            out.push_back(
                GlyphQuad{left, top - static_cast<float>(glyph->h) * ds, left + static_cast<float>(glyph->w) * ds, top,
                          static_cast<float>(glyph->x) * kTexel, static_cast<float>(glyph->y + glyph->h) * kTexel,
                          static_cast<float>(glyph->x + glyph->w) * kTexel, static_cast<float>(glyph->y) * kTexel});
        }
        // The pen moves even when no glyph was drawn, which keeps the spacing when the atlas is
        // full.
        x += run.metrics->advance(c, next);
    }
}

const FontAtlas::Baked* FontAtlas::bake(const Run& run, char32_t c) {
    // The code point takes the low 32 bits, the bake size (at most 256) the 16 above and the face
    // the rest, so no two combinations share a key.
    const std::uint64_t key = std::uint64_t{static_cast<std::uint8_t>(run.id)} << 48 |
                              std::uint64_t{static_cast<std::uint32_t>(run.bakePixels)} << 32 | c;
    // Looked up before the full test, so glyphs already baked still show when the atlas has no
    // room.
    if (auto found = baked_.find(key); found != baked_.end()) return &found->second;
    if (full_) return nullptr;
    const stbtt_fontinfo& info = run.face->info;
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(c));  // 0: the font's "missing" box
    const float scale = run.face->emScale(static_cast<float>(run.bakePixels));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, is stored too with an empty box, takes no room and is
    // skipped by placeLine.
    Baked made{0, 0, x1 - x0, y1 - y0, x0, y0};
    if (made.w > 0 && made.h > 0) {
        if (!reserve(made.w, made.h, made.x, made.y)) {
            full_ = true;
            return nullptr;
        }
        stbtt_MakeGlyphBitmap(&info, &pixels_[static_cast<std::size_t>(made.y) * kAtlasSize + made.x], made.w, made.h,
                              kAtlasSize, scale, scale, glyph);
        // An empty range sits at 0, so taking the minimum with it would stretch the upload up to
        // the first row.
        dirtyBegin_ = dirtyEnd_ > dirtyBegin_ ? std::min(dirtyBegin_, made.y) : made.y;
        dirtyEnd_ = std::max(dirtyEnd_, made.y + made.h);
    }
    return &baked_.emplace(key, made).first->second;
}

// Shelf packing: glyphs of a frame tend to share a size, so rows of similar height waste little.
bool FontAtlas::reserve(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kPadding > kAtlasSize) {
        // The next shelf starts below the tallest glyph of this one: a shelf at 1 with a height of
        // 20 is followed by one at 22.
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    // The width is tested on its own because a glyph wider than the atlas would not fit on a fresh
    // shelf either.
    if (shelfY_ + h + kPadding > kAtlasSize || w + 2 * kPadding > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

}  // namespace qf
