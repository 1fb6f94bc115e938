// The catalogue file format: exact bytes, bit-exact round trips, and what the reader forgives.
#include "state/weapon_catalogue_xml.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "state/xml_value_text.hpp"

namespace qf {
namespace {

using ::testing::HasSubstr;

// Comparing bits tells -0 from 0, which == on floats treats as equal.
std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. When the read fails,
// the failure is recorded with the reader's message and an empty catalogue is returned, so the
// caller carries on; a test that indexes the lists has to check their size first.
WeaponAbstract decodeOrFail(std::string_view text) {
    std::string error;
    std::optional<WeaponAbstract> catalogue = decodeCatalogue(text, error);
    EXPECT_TRUE(catalogue.has_value()) << error;
    return catalogue.value_or(WeaponAbstract{});
}

// A document around the given "Weapons" children.
std::string document(std::string_view children, std::string_view rootAttributes = "") {
    // The attributes are joined directly to the element name, so a non-empty argument must begin
    // with a space.
    return "<?xml version=\"1.0\"?><WeaponStore" + std::string(rootAttributes) + "><Weapons>" + std::string(children) +
           "</Weapons></WeaponStore>";
}

TEST(WeaponCatalogueXml, WritesTheKnownCatalogueByteForByte) {
    WeaponAbstract catalogue;
    // The names in memory and in the file differ: ammo_Capacity is written as MagazineSize, buy as
    // Bought, and shotWeapons as a run of ShotGun elements. The second rifle leaves fields unset
    // to show that numbers and bools are written even at their defaults.
    catalogue.weapons.rifleWeapons = {
        Weapons{.Name = "A", .Type = "Rifle", .maxPower = 40, .damage = 0.5f, .range = 120.0f, .accuracy = 0.72f,
                .ammo_Capacity = 30.0f, .equiped = true, .buy = true, .price = 150},
        Weapons{.Name = "B", .Type = "Rifle", .maxPower = 55, .damage = 31.5f},
    };
    catalogue.weapons.shotWeapons = {Weapons{.Name = "C", .price = 600}};  // no Type: the element is left out
    // Fixes the parts a reader would not notice: the declared encoding, the two-space indent, the
    // order of the fields, rifles before shotguns, and the line end after the root element.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"us-ascii\"?>\n"
        "<WeaponStore>\n"
        "  <Weapons>\n"
        "    <Rifle>\n"
        "      <Name>A</Name>\n"
        "      <Type>Rifle</Type>\n"
        "      <MaxPower>40</MaxPower>\n"
        "      <Damage>0.5</Damage>\n"
        "      <Range>120</Range>\n"
        "      <Accuracy>0.72</Accuracy>\n"
        "      <MagazineSize>30</MagazineSize>\n"
        "      <Equiped>true</Equiped>\n"
        "      <Bought>true</Bought>\n"
        "      <Price>150</Price>\n"
        "    </Rifle>\n"
        "    <Rifle>\n"
        "      <Name>B</Name>\n"
        "      <Type>Rifle</Type>\n"
        "      <MaxPower>55</MaxPower>\n"
        "      <Damage>31.5</Damage>\n"
        "      <Range>0</Range>\n"
        "      <Accuracy>0</Accuracy>\n"
        "      <MagazineSize>0</MagazineSize>\n"
        "      <Equiped>false</Equiped>\n"
        "      <Bought>false</Bought>\n"
        "      <Price>0</Price>\n"
        "    </Rifle>\n"
        "    <ShotGun>\n"
        "      <Name>C</Name>\n"
        "      <MaxPower>0</MaxPower>\n"
        "      <Damage>0</Damage>\n"
        "      <Range>0</Range>\n"
        "      <Accuracy>0</Accuracy>\n"
        "      <MagazineSize>0</MagazineSize>\n"
        "      <Equiped>false</Equiped>\n"
        "      <Bought>false</Bought>\n"
        "      <Price>600</Price>\n"
        "    </ShotGun>\n"
        "  </Weapons>\n"
        "</WeaponStore>\n";
    EXPECT_EQ(encodeCatalogue(catalogue), expected);
    // Reading the same text back also shows that a left-out Type returns as no value and not as an
    // empty text.
    EXPECT_EQ(decodeOrFail(expected), catalogue);
}

TEST(WeaponCatalogueXml, FloatsComeBackBitForBit) {
    struct Case {
        const char* reason;
        float value;
        const char* text;  // what the file holds
    };
    // The text is the short form that still reads back to the same float, so 0.1f is "0.1" without
    // further digits. The shorter of the two notations is used: 1e-7f takes "1e-07", while
    // 123456792 has nine characters in fixed form and would need more with an exponent. Infinity
    // is spelled INF, as XML Schema has it.
    const Case cases[] = {
        {"not exact in binary", 0.1f, "0.1"},
        {"small, written with an exponent", 1e-7f, "1e-07"},
        {"largest float", 3.4028235e38f, "3.4028235e+38"},
        {"negative zero keeps its sign", -0.0f, "-0"},
        {"smallest denormal", std::numeric_limits<float>::denorm_min(), "1e-45"},
        {"largest denormal", 1.1754942e-38f, "1.1754942e-38"},
        {"smallest normal", std::numeric_limits<float>::min(), "1.1754944e-38"},
        {"the level truncates it to 37", 37.9f, "37.9"},
        {"integer beyond 2^24, fixed form is shorter", 123456792.0f, "123456792"},
        {"infinity", std::numeric_limits<float>::infinity(), "INF"},
        {"negative infinity", -std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const Case& c : cases) {
        WeaponAbstract catalogue;
        // Each value goes through the four float fields, with the range negated, so both signs are
        // covered and negative zero is paired with plain zero.
        catalogue.weapons.rifleWeapons = {Weapons{.damage = c.value, .range = -c.value}};
        catalogue.weapons.shotWeapons = {Weapons{.accuracy = c.value, .ammo_Capacity = c.value}};
        const std::string text = encodeCatalogue(catalogue);
        EXPECT_THAT(text, HasSubstr("<Damage>" + std::string(c.text) + "</Damage>")) << c.reason;
        const WeaponAbstract back = decodeOrFail(text);
        // Stops the test before the indexing below if the read returned no weapons.
        ASSERT_EQ(back.weapons.rifleWeapons.size(), 1u) << c.reason;
        ASSERT_EQ(back.weapons.shotWeapons.size(), 1u) << c.reason;
        EXPECT_EQ(bits(back.weapons.rifleWeapons[0].damage), bits(c.value)) << c.reason;
        EXPECT_EQ(bits(back.weapons.rifleWeapons[0].range), bits(-c.value)) << c.reason;
        EXPECT_EQ(bits(back.weapons.shotWeapons[0].accuracy), bits(c.value)) << c.reason;
        EXPECT_EQ(bits(back.weapons.shotWeapons[0].ammo_Capacity), bits(c.value)) << c.reason;
    }
}

TEST(WeaponCatalogueXml, NaNIsWrittenAsNaNAndReadsBackAsNaN) {
    WeaponAbstract catalogue;
    // Starts from a negative NaN so that a sign in the output, as in "-NaN", would be caught.
    catalogue.weapons.rifleWeapons = {Weapons{.damage = -std::numeric_limits<float>::quiet_NaN()}};
    const std::string text = encodeCatalogue(catalogue);
    EXPECT_THAT(text, HasSubstr("<Damage>NaN</Damage>")) << "sign and payload are not kept";
    // NaN is not equal to itself, so the value is tested with isnan and not with ==.
    EXPECT_TRUE(std::isnan(decodeOrFail(text).weapons.rifleWeapons.at(0).damage));
}

TEST(WeaponCatalogueXml, TextAndIntegersRoundTrip) {
    WeaponAbstract catalogue;
    // XML readers turn a raw carriage return and line feed into a single line feed, so
    // "line\r\nend" survives only if the carriage return is written as a character reference. An
    // empty Type and a missing one must stay apart: the first is written as an empty element, the
    // second is not written. The name of two spaces must not be trimmed or dropped as layout.
    catalogue.weapons.rifleWeapons = {
        Weapons{.Name = "R&D <Mk. 2> \"x\" 'y'", .Type = "", .maxPower = std::numeric_limits<std::int32_t>::min()},
        Weapons{.Name = "  ", .Type = "tab\there\nline\r\nend", .price = std::numeric_limits<std::int32_t>::max()},
        Weapons{.Name = std::nullopt, .Type = std::nullopt},
    };
    EXPECT_EQ(decodeOrFail(encodeCatalogue(catalogue)), catalogue)
        << "escapes, an empty text, spaces only, line ends and a carriage return, null texts, int limits";
}

TEST(WeaponCatalogueXml, CharactersOutsideAsciiBecomeOneQuestionMarkEach) {
    struct Case {
        const char* reason;
        std::string name;
        const char* written;
    };
    const Case cases[] = {
        {"two-byte letter", "Gr\xC3\xBCne Flinte", "Gr?ne Flinte"},
        {"three-byte letters, one mark each", "\xE7\x8C\x9F\xE6\x9E\xAA", "??"},
        {"four-byte emoji", "Boom \xF0\x9F\x92\xA5", "Boom ?"},
        {"a stray continuation byte", "a\x80z", "a?z"},
        {"a lead byte cut short counts as one byte", "a\xE7\x8Cz", "a??z"},
        {"an overlong form is not a character", "\xC0\xAF", "??"},
        {"a surrogate is not a character", "\xED\xA0\x80", "???"},
        {"controls XML cannot hold", std::string("a\x01\x1F") + '\0' + "b", "a???b"},
        {"markup characters are escaped, not replaced", "<&>", "&lt;&amp;&gt;"},
        {"a carriage return survives as a reference", "a\rb", "a&#13;b"},
    };
    for (const Case& c : cases) {
        WeaponAbstract catalogue;
        catalogue.weapons.shotWeapons = {Weapons{.Name = c.name}};
        const std::string text = encodeCatalogue(catalogue);
        EXPECT_THAT(text, HasSubstr("<Name>" + std::string(c.written) + "</Name>")) << c.reason;
        // Checks the whole text and not just the name, because the declaration promises us-ascii
        // for all of it.
        for (const char ch : text) {
            ASSERT_TRUE(static_cast<unsigned char>(ch) < 0x80) << c.reason << ": the file is US-ASCII";
        }
    }
}

// The two outcomes share one table: with an expected catalogue the error is not compared, and
// without one only a part of the message is, so the wording around it may change.
struct ReaderCase {
    const char* reason;
    std::string text;
    std::optional<WeaponAbstract> expected;  // none: the read fails
    const char* errorPart = "";              // part of the error when it fails
};

// Fills both lists in spite of its name; the second argument may be left out when a case has no
// shotguns.
WeaponAbstract rifles(std::vector<Weapons> list, std::vector<Weapons> shot = {}) {
    WeaponAbstract catalogue;
    catalogue.weapons.rifleWeapons = std::move(list);
    catalogue.weapons.shotWeapons = std::move(shot);
    return catalogue;
}

TEST(WeaponCatalogueXml, ReaderForgivesWhatCarriesNoDataAndFailsOnBadValues) {
    // A valid weapon that several cases put beside a fault, so that the failure can only come from
    // the fault and a read that kept the good part would be noticed.
    const std::string good = "<Rifle><Name>A</Name><MaxPower>5</MaxPower></Rifle>";
    // Errors count weapons from 1 within their own list, so a bad value after the good rifle is
    // reported as "Rifle 2". Numbers allow XML whitespace and a plus sign: " +7\n" reads as 7 and
    // "\t-2.5e1 " as -25. The NUL case passes its length of 12, since the text would otherwise end
    // at the first byte. Cutting the document at 60 characters stops inside the closing tag of
    // Name: declaration 21, WeaponStore 13, Weapons 9, Rifle 7, Name 6 and the letter make 57.
    const ReaderCase cases[] = {
        {"unknown elements at every level are skipped",
         "<WeaponStore><Extra/><Weapons><Knife><Name>K</Name></Knife>"
         "<Rifle><Scope>4x</Scope><Name>A</Name><MaxPower>5</MaxPower></Rifle></Weapons></WeaponStore>",
         rifles({Weapons{.Name = "A", .maxPower = 5}})},
        {"unknown attributes are skipped",
         "<WeaponStore id=\"1\"><Weapons n=\"2\"><Rifle tier=\"gold\"><Name lang=\"en\">A</Name>"
         "<MaxPower unit=\"w\">5</MaxPower></Rifle></Weapons></WeaponStore>",
         rifles({Weapons{.Name = "A", .maxPower = 5}})},
        {"namespace declarations on the root carry no data",
         document(good, " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""),
         rifles({Weapons{.Name = "A", .maxPower = 5}})},
        {"missing fields keep their defaults", document("<Rifle/><ShotGun><Price>9</Price></ShotGun>"),
         rifles({Weapons{}}, {Weapons{.price = 9}})},
        {"no Weapons element is an empty catalogue", "<WeaponStore/>", WeaponAbstract{}},
        {"lists keep their own order when interleaved",
         document("<ShotGun><Name>S1</Name></ShotGun><Rifle><Name>R1</Name></Rifle><ShotGun><Name>S2</Name></ShotGun>"),
         rifles({Weapons{.Name = "R1"}}, {Weapons{.Name = "S1"}, Weapons{.Name = "S2"}})},
        {"XML whitespace around values, a plus sign, 1 and 0 for bools",
         document("<Rifle><MaxPower> +7\n</MaxPower><Damage>\t-2.5e1 </Damage><Equiped> 1 </Equiped>"
                  "<Bought>0</Bought></Rifle>"),
         rifles({Weapons{.maxPower = 7, .damage = -25.0f, .equiped = true}})},
        {"a field given twice takes the last", document("<Rifle><Price>1</Price><Price>2</Price></Rifle>"),
         rifles({Weapons{.price = 2}})},
        {"a UTF-8 byte-order mark and non-ASCII text are read as UTF-8",
         "\xEF\xBB\xBF" + document("<Rifle><Name>Gr\xC3\xBCn</Name></Rifle>"),
         rifles({Weapons{.Name = "Gr\xC3\xBCn"}})},
        {"CDATA and comments inside a text", document("<Rifle><Name>a<!-- c --><![CDATA[<b>]]></Name></Rifle>"),
         rifles({Weapons{.Name = "a<b>"}})},
        {"a bad integer fails the whole read", document(good + "<Rifle><MaxPower>five</MaxPower></Rifle>"),
         std::nullopt, "Rifle 2: MaxPower \"five\" is not a 32-bit decimal integer"},
        {"an integer beyond 32 bits fails", document("<ShotGun><Price>2147483648</Price></ShotGun>"), std::nullopt,
         "ShotGun 1: Price"},
        {"a decimal comma fails", document("<Rifle><Damage>1,5</Damage></Rifle>"), std::nullopt, "Damage \"1,5\""},
        {"a float beyond the float range fails", document("<Rifle><Range>1e39</Range></Rifle>"), std::nullopt,
         "Range"},
        {"lower-case inf is not the file's form", document("<Rifle><Accuracy>inf</Accuracy></Rifle>"), std::nullopt,
         "Accuracy"},
        {"an empty number fails", document("<Rifle><MagazineSize></MagazineSize></Rifle>"), std::nullopt,
         "MagazineSize \"\""},
        {"a bool other than true, false, 1, 0 fails", document("<ShotGun><Bought>yes</Bought></ShotGun>"),
         std::nullopt, "ShotGun 1: Bought \"yes\" is not \"true\" or \"false\""},
        {"another root element fails", "<Armory><Weapons/></Armory>", std::nullopt, "\"Armory\", not \"WeaponStore\""},
        {"two root elements fail", "<WeaponStore/><WeaponStore/>", std::nullopt, "XML error"},
        {"an empty file fails", "", std::nullopt, "XML error at offset 0"},
        {"a NUL byte and garbage after the document fail", document(good) + std::string("\0garbage<x/>", 12),
         std::nullopt, "a NUL byte"},
        {"text after the root element fails", document(good) + "garbage", std::nullopt,
         "text outside the root element"},
        {"comments and whitespace after the root element are fine", document(good) + "\n<!-- kept -->\n\n",
         rifles({Weapons{.Name = "A", .maxPower = 5}})},
        {"a truncated file fails with the offset", document(good).substr(0, 60), std::nullopt, "XML error at offset"},
        {"mismatched tags fail", "<WeaponStore><Weapons></WeaponStore>", std::nullopt, "XML error at offset"},
    };
    for (const ReaderCase& c : cases) {
        std::string error;
        const std::optional<WeaponAbstract> read = decodeCatalogue(c.text, error);
        // A failed read returns no catalogue at all, not the weapons read before the fault; the
        // error text then says what was wrong.
        if (c.expected) {
            ASSERT_TRUE(read.has_value()) << c.reason << ": " << error;
            EXPECT_EQ(*read, *c.expected) << c.reason;
        } else {
            EXPECT_FALSE(read.has_value()) << c.reason;
            EXPECT_THAT(error, HasSubstr(c.errorPart)) << c.reason;
        }
    }
}

TEST(WeaponCatalogueXml, TheBuiltInTextIsInTheWrittenFormWithThreeWeaponsAndOneEquippedPerList) {
    // Opened in binary so that line ends arrive unchanged, as the comparison below is byte for
    // byte. If the file cannot be opened, the text is empty and decodeOrFail records the failure.
    std::ifstream in(std::string(QF_CONTENT_DIR) + "/resources/Weapon.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const WeaponAbstract catalogue = decodeOrFail(text.str());
    // Decoding and encoding again must give the same bytes, so a hand edit that changes
    // indentation, field order or the spelling of a number fails here even when the values are
    // right.
    EXPECT_EQ(encodeCatalogue(catalogue), text.str()) << "the shipped text is what the game itself would write";
    for (const auto* list : {&catalogue.weapons.rifleWeapons, &catalogue.weapons.shotWeapons}) {
        // Also guards the call to front() below, which needs a list that is not empty.
        ASSERT_GE(list->size(), 3u) << "the store shows entries 1 to 3 of each list";
        int equipped = 0;
        for (const Weapons& weapon : *list) {
            equipped += weapon.equiped ? 1 : 0;
            EXPECT_TRUE(weapon.Name.has_value() && !weapon.Name->empty());
            // Reads as "if equipped, then bought"; a weapon that is bought but not equipped is
            // allowed.
            EXPECT_TRUE(!weapon.equiped || weapon.buy) << *weapon.Name << ": an equipped weapon is owned";
        }
        // Together with the next check this means the first entry is equipped and no other is.
        EXPECT_EQ(equipped, 1);
        EXPECT_TRUE(list->front().equiped) << "entry 1 is the starting weapon";
    }
}

TEST(WeaponCatalogueXml, RewritingADocumentKeepsWhatItDecodesTo) {
    std::string error;
    // The spaces around the name are part of its value, so a rewrite that tidied them away would
    // change what is decoded. The namespace attribute checks that a root carrying one can be
    // rewritten.
    const std::string text = document("<Rifle><Name> spaced </Name><Damage>0.1</Damage></Rifle>", " xmlns:a=\"u\"");
    const std::optional<std::string> rewritten = rewriteXmlDocument(text, error);
    ASSERT_TRUE(rewritten.has_value()) << error;
    // Compares the decoded catalogues and not the texts, because the rewrite may lay the document
    // out differently.
    EXPECT_EQ(decodeOrFail(*rewritten), decodeOrFail(text));
    // An element that is never closed gives no text back, and the message has the same form as the
    // catalogue reader's.
    EXPECT_FALSE(rewriteXmlDocument("<a>", error).has_value());
    EXPECT_THAT(error, HasSubstr("XML error at offset"));
}

}  // namespace
}  // namespace qf
