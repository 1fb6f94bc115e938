/*
 * Turns a kind into a fixed lower-case word; a value outside the three cases gives "int".
 */
#include "platform/settings_store.hpp"

namespace qf {

const char* storedKindName(StoredKind kind) {
    switch (kind) {
        case StoredKind::Int: return "int";
        case StoredKind::Float: return "float";
        case StoredKind::String: return "string";
    }
    return "int";
}

}  // namespace qf
