#include "size_text.h"

#include <algorithm>
#include <cctype>

namespace qm::pages::storage {

bool isSizeText(std::string_view text, std::string_view letters) {
    if (!text.empty() && letters.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace qm::pages::storage
