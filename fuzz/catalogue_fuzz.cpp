// libFuzzer target for the catalogue reader: any bytes must be read or refused with a
// message, never crash; and whatever is read must write out, read back and write out again
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/weapon_catalogue_xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<qf::WeaponAbstract> read = qf::decodeCatalogue(text, error);
    if (!read) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = qf::encodeCatalogue(*read);
    for (const char c : written) {
        if (static_cast<unsigned char>(c) >= 0x80) std::abort();  // the file is US-ASCII
    }
    const std::optional<qf::WeaponAbstract> again = qf::decodeCatalogue(written, error);
    if (!again || qf::encodeCatalogue(*again) != written) std::abort();  // what we write, we read
    return 0;
}
