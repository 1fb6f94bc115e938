#include "state/weapon_catalogue_xml.hpp"

#include <algorithm>
#include <array>
#include <sstream>

#include <pugixml.hpp>

#include "state/xml_value_text.hpp"

namespace qf {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n";
constexpr std::string_view kRootElement = "WeaponStore";
constexpr std::string_view kListElement = "Weapons";
constexpr std::string_view kRifleElement = "Rifle";
constexpr std::string_view kShotGunElement = "ShotGun";

// One field of a weapon: its element and the member it maps to (exactly one member is set).
struct FieldSlot {
    std::string_view element;
    std::optional<std::string> Weapons::*text = nullptr;
    std::int32_t Weapons::*integer = nullptr;
    float Weapons::*number = nullptr;
    bool Weapons::*flag = nullptr;
};

// The ten children of "Rifle" and "ShotGun", in the order they are written.
constexpr std::array<FieldSlot, 10> kFields = {{
    {.element = "Name", .text = &Weapons::Name},
    {.element = "Type", .text = &Weapons::Type},
    {.element = "MaxPower", .integer = &Weapons::maxPower},
    {.element = "Damage", .number = &Weapons::damage},
    {.element = "Range", .number = &Weapons::range},
    {.element = "Accuracy", .number = &Weapons::accuracy},
    {.element = "MagazineSize", .number = &Weapons::ammo_Capacity},
    {.element = "Equiped", .flag = &Weapons::equiped},
    {.element = "Bought", .flag = &Weapons::buy},
    {.element = "Price", .integer = &Weapons::price},
}};

void appendField(std::string& out, const FieldSlot& slot, const Weapons& weapon) {
    if (slot.text != nullptr && !(weapon.*slot.text).has_value()) return;  // a null text has no element
    out += "      <";
    out += slot.element;
    out += '>';
    if (slot.text != nullptr) xml_text::appendAsciiText(out, *(weapon.*slot.text));
    if (slot.integer != nullptr) xml_text::appendInt(out, weapon.*slot.integer);
    if (slot.number != nullptr) xml_text::appendFloat(out, weapon.*slot.number);
    if (slot.flag != nullptr) xml_text::appendBool(out, weapon.*slot.flag);
    out += "</";
    out += slot.element;
    out += ">\n";
}

void appendWeapon(std::string& out, std::string_view element, const Weapons& weapon) {
    out.append("    <").append(element).append(">\n");
    for (const FieldSlot& slot : kFields) appendField(out, slot, weapon);
    out.append("    </").append(element).append(">\n");
}

// The element's text: its character-data and CDATA children joined (comments and any child
// elements are passed over).
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Sets the field of `slot` from the element's text; false when the text is not of its type.
bool readField(const FieldSlot& slot, const pugi::xml_node& node, Weapons& weapon, std::string& error) {
    const std::string text = elementText(node);
    const char* expected = nullptr;
    if (slot.text != nullptr) {
        weapon.*slot.text = text;
        return true;
    }
    if (slot.integer != nullptr) {
        if (auto value = xml_text::parseInt(text)) weapon.*slot.integer = *value;
        else expected = "a 32-bit decimal integer";
    } else if (slot.number != nullptr) {
        if (auto value = xml_text::parseFloat(text)) weapon.*slot.number = *value;
        else expected = "a 32-bit decimal number";
    } else if (auto value = xml_text::parseBool(text)) {
        weapon.*slot.flag = *value;
    } else {
        expected = "\"true\" or \"false\"";
    }
    if (expected == nullptr) return true;
    error = std::string(slot.element) + " " + xml_text::quoteForMessage(text) + " is not " + expected;
    return false;
}

// One "Rifle" or "ShotGun" element; a field given twice takes its last value.
std::optional<Weapons> readWeapon(const pugi::xml_node& node, std::size_t position, std::string& error) {
    Weapons weapon;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        for (const FieldSlot& slot : kFields) {
            if (slot.element != child.name()) continue;
            if (!readField(slot, child, weapon, error)) {
                error = std::string(node.name()) + " " + std::to_string(position) + ": " + error;
                return std::nullopt;
            }
        }
    }
    return weapon;
}

// The lists of the first "Weapons" element; "Rifle" and "ShotGun" may come in any order.
bool readLists(const pugi::xml_node& root, WeaponsType& lists, std::string& error) {
    const pugi::xml_node list = root.child(kListElement.data());
    for (const pugi::xml_node& child : list.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        std::vector<Weapons>* target = name == kRifleElement     ? &lists.rifleWeapons
                                       : name == kShotGunElement ? &lists.shotWeapons
                                                                 : nullptr;
        if (target == nullptr) continue;
        std::optional<Weapons> weapon = readWeapon(child, target->size() + 1, error);
        if (!weapon) return false;
        target->push_back(std::move(*weapon));
    }
    return true;
}

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The reader stops at a NUL byte and passes over text after the root element without a word;
// either means the file holds more than the catalogue it decodes to (a damaged file).
bool noTrailingData(std::string_view text, unsigned options, pugi::xml_encoding encoding, std::string& error) {
    if (encoding == pugi::encoding_utf8 || encoding == pugi::encoding_latin1) {
        if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
            error = "XML error at offset " + std::to_string(nul) + ": a NUL byte, which XML text cannot hold";
            return false;
        }
    }
    pugi::xml_document whole;  // as a fragment, text outside the root element is kept
    whole.load_buffer(text.data(), text.size(), options | pugi::parse_fragment, pugi::encoding_auto);
    for (const pugi::xml_node& child : whole.children()) {
        const std::string_view value = child.value();
        if (child.type() == pugi::node_pcdata && !std::all_of(value.begin(), value.end(), isXmlSpace)) {
            error = "XML error: text outside the root element";
            return false;
        }
    }
    return true;
}

// Parses well-formed XML with exactly one root element and nothing after it.
bool parseDocument(pugi::xml_document& document, std::string_view text, std::string& error) {
    // Whitespace-only text is kept so that a name of spaces reads back as written.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result) {
        error = "XML error at offset " + std::to_string(result.offset) + ": " + result.description();
        return false;
    }
    int roots = 0;
    for (const pugi::xml_node& child : document.children()) roots += child.type() == pugi::node_element ? 1 : 0;
    if (roots != 1) {
        error = "XML error: the document has " + std::to_string(roots) + " root elements, not one";
        return false;
    }
    return noTrailingData(text, options, result.encoding, error);
}

}  // namespace

std::string encodeCatalogue(const WeaponAbstract& catalogue) {
    std::string out(kDeclaration);
    out.append("<").append(kRootElement).append(">\n  <").append(kListElement).append(">\n");
    for (const Weapons& weapon : catalogue.weapons.rifleWeapons) appendWeapon(out, kRifleElement, weapon);
    for (const Weapons& weapon : catalogue.weapons.shotWeapons) appendWeapon(out, kShotGunElement, weapon);
    out.append("  </").append(kListElement).append(">\n</").append(kRootElement).append(">\n");
    return out;
}

std::optional<WeaponAbstract> decodeCatalogue(std::string_view text, std::string& error) {
    pugi::xml_document document;
    if (!parseDocument(document, text, error)) return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (root.name() != kRootElement) {
        error = "the root element is " + xml_text::quoteForMessage(root.name()) + ", not \"WeaponStore\"";
        return std::nullopt;
    }
    WeaponAbstract catalogue;
    if (!readLists(root, catalogue.weapons, error)) return std::nullopt;
    return catalogue;
}

std::optional<std::string> rewriteXmlDocument(std::string_view text, std::string& error) {
    pugi::xml_document document;
    if (!parseDocument(document, text, error)) return std::nullopt;
    std::ostringstream out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);  // raw: the text keeps its own whitespace
    return out.str();
}

}  // namespace qf
