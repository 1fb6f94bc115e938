#pragma once
// The weapon catalogue file format ("Weapons.xml" and the built-in text "Weapon"): XML 1.0 in
// US-ASCII, root "WeaponStore" with one "Weapons" child holding "Rifle" then "ShotGun"
// elements of ten fields each. docs/catalogue.md shows the exact bytes written.
#include <optional>
#include <string>
#include <string_view>

#include "state/weapon_records.hpp"

namespace qf {

/// The catalogue as file text. Always the same bytes for the same records: LF line ends,
/// two-space indent, floats in their shortest round-trip form ("INF", "-INF", "NaN" for the
/// non-finite ones), and every character US-ASCII cannot hold written as one "?".
std::string encodeCatalogue(const WeaponAbstract& catalogue);

/// Reads catalogue text (UTF-8, or any encoding with a byte-order mark). Unknown elements
/// and attributes, namespace declarations and whitespace are ignored, a missing field keeps
/// its default. None, with `error` naming the element or the XML offset, when the text is
/// not well-formed XML, the root is not "WeaponStore", or a field's text does not parse.
std::optional<WeaponAbstract> decodeCatalogue(std::string_view text, std::string& error);

/// Parses `text` as an XML document and writes the document back out as UTF-8 text (the
/// level's route for the built-in resource). None, with `error`, when it is not well-formed.
std::optional<std::string> rewriteXmlDocument(std::string_view text, std::string& error);

}  // namespace qf
