#include "state/xml_value_text.hpp"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace qf::xml_text {
namespace {

// XML's own whitespace; the value forms are read with it trimmed, as XML Schema does.
constexpr std::string_view kXmlSpace = " \t\r\n";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kXmlSpace);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kXmlSpace);
    return text.substr(first, last - first + 1);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the well-formed UTF-8 sequence at the start of `s` (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0 when the first byte does not start one.
std::size_t utf8SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto continuation = [&](std::size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

void appendAsciiChar(std::string& out, char c) {
    switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '\t':
        case '\n': out += c; break;
        default: out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;  // XML 1.0 has no other controls
    }
}

// Shortest text that reads back as the same float, and its reading. The browser build's C++
// library has no floating-point to_chars and from_chars yet: there fmt writes the shortest
// form (the same digits; numbers past 1e16 or under 1e-4 may take the other notation) and
// strtof reads the decimal forms (hexadecimal ones are refused, as from_chars does).
#if defined(__cpp_lib_to_chars)
void appendShortest(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool readFloat(std::string_view number, float& value) {
    const char* end = number.data() + number.size();
    const auto result = std::from_chars(number.data(), end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end;
}
#else
void appendShortest(std::string& out, float value) { fmt::format_to(std::back_inserter(out), "{}", value); }

bool readFloat(std::string_view number, float& value) {
    if (number.find_first_of("xX") != std::string_view::npos) return false;
    const std::string text(number);
    char* end = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}
#endif

}  // namespace

void appendInt(std::string& out, std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
    } else {
        appendShortest(out, value);
    }
}

void appendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void appendAsciiText(std::string& out, std::string_view text) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            appendAsciiChar(out, text.front());
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8SequenceLength(text);
        out += '?';
        text.remove_prefix(length == 0 ? 1 : length);
    }
}

std::optional<std::int32_t> parseInt(std::string_view text) {
    text = trim(text);
    if (text.size() > 1 && text.front() == '+' && isDigit(text[1])) text.remove_prefix(1);
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    text = trim(text);
    if (text == "INF" || text == "+INF") return std::numeric_limits<float>::infinity();
    if (text == "-INF") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) body.remove_prefix(1);
    // from_chars also takes "inf", "nan" and "infinity"; the file's forms start with a digit or ".".
    if (body.empty() || !(isDigit(body.front()) || body.front() == '.')) return std::nullopt;
    const std::string_view number = text.front() == '+' ? body : text;  // from_chars refuses a "+"
    float value = 0.0f;
    if (!readFloat(number, value)) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    text = trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::string quoteForMessage(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    if (text.size() > limit) out += "...";
    return out + "\"";
}

}  // namespace qf::xml_text
