#include "nbx/secret_properties.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace nbx {

bool isSecretPropertyName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static constexpr std::string_view password = "password";
    const bool endsInPassword =
        lower.size() >= password.size() && lower.compare(lower.size() - password.size(), password.size(), password) == 0;
    return endsInPassword || lower == "auth string";
}

}  // namespace nbx
