#pragma once
// Which properties hold a secret (a password, an authentication string):
// their values are never shown, logged or copied into texts the user sees;
// only the generator reads them, where the DDL needs them.

#include <string_view>

namespace nbx {

// By the property's name: one that ends in "password", or "Auth String"
// (MySQL's authentication string), case ignored.
bool isSecretPropertyName(std::string_view name);

}  // namespace nbx
