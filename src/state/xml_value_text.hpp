#pragma once
// The text forms of the catalogue file's values: how ints, floats, bools and names are
// written, and how they are read back (the XML Schema lexical forms, trimmed of XML
// whitespace).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qf::xml_text {

/// Appends the decimal form of `value`.
void appendInt(std::string& out, std::int32_t value);
/// Appends the shortest text that reads back to the same float, as std::to_chars writes it
/// ("0.5", "1e-07", "3.4028235e+38", "-0"); "INF", "-INF" and "NaN" (sign and payload of a
/// NaN are not kept) for the values without digits.
void appendFloat(std::string& out, float value);
/// Appends "true" or "false".
void appendBool(std::string& out, bool value);
/// Appends `text` as element content in US-ASCII: "&", "<", ">" escaped, a carriage return
/// as "&#13;" (so it survives line-end normalisation); each code point of well-formed UTF-8
/// that is not ASCII, each byte that is not part of one, and each control character XML 1.0
/// cannot hold becomes one "?".
void appendAsciiText(std::string& out, std::string_view text);

/// A decimal integer with an optional sign that fits 32 bits.
std::optional<std::int32_t> parseInt(std::string_view text);
/// A decimal number with "." and an optional exponent, or "INF", "+INF", "-INF", "NaN";
/// none when it does not fit a float ("1e39") or has another form ("inf", "0x1p3", "1,5").
std::optional<float> parseFloat(std::string_view text);
/// "true", "false", "1" or "0".
std::optional<bool> parseBool(std::string_view text);

/// `text` cut to `limit` characters for a message, with anything not printable ASCII as "?".
std::string quoteForMessage(std::string_view text, std::size_t limit = 40);

}  // namespace qf::xml_text
