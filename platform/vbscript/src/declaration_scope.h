#pragma once
// The names declared in one scope (the script, a class, or a procedure), to
// report "Name redefined" and inconsistent property declarations at parse time.

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "qm/vbscript/syntax_error.h"
#include "qm/vbscript/syntax_tree.h"

namespace qm::vbscript::detail {

class DeclarationScope {
public:
    // Declares a variable, constant, parameter, Sub, Function or Class name.
    // Returns the error when the scope already holds the name.
    std::optional<SyntaxErrorNumber> declare(std::string_view key);

    // Declares one Property Get, Let or Set. Get, Let and Set of one name share
    // it, but each only once, and their argument counts must agree: Let and Set
    // take one argument more than Get.
    std::optional<SyntaxErrorNumber> declareProperty(std::string_view key, ProcedureKind kind,
                                                     std::size_t argumentCount);

private:
    static constexpr std::ptrdiff_t kAbsent = -1;
    struct Entry {
        bool property = false;
        std::ptrdiff_t getArguments = kAbsent;
        std::ptrdiff_t letArguments = kAbsent;
        std::ptrdiff_t setArguments = kAbsent;
    };
    std::unordered_map<std::string_view, Entry> entries_;
};

}  // namespace qm::vbscript::detail
