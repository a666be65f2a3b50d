#include "script_file_names.h"

namespace qm::explorer {

std::string cleanScriptFileName(std::string_view name, std::size_t room) {
    std::string clean;
    clean.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) continue;
        clean += c;
    }
    if (clean.size() > room) {
        // Back to the first byte of a character: never half of one.
        std::size_t end = room;
        while (end > 0 && (static_cast<unsigned char>(clean[end]) & 0xC0) == 0x80) --end;
        clean.resize(end);
    }
    // Dots alone would name this folder or the one above.
    if (clean.find_first_not_of('.') == std::string::npos) return {};
    return clean;
}

}  // namespace qm::explorer
