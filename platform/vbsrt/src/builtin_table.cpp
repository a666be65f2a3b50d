// The table of built-in functions: every family's descriptors gathered
// once into one hash map keyed by lower-case name.

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "function_families.h"
#include "qm/automation/script_error.h"
#include "qm/automation/text.h"

namespace qm::vbscript::runtime {
namespace {

namespace av = qm::automation;

// Keys are the lower-case names; the hash and equality ignore ASCII case, so
// a lookup with the script's spelling needs no lower-cased copy.
using Table = std::unordered_map<std::string, const BuiltinDescriptor*, av::AsciiCaseInsensitiveHash,
                                 av::AsciiCaseInsensitiveEqual>;

Table buildTable() {
    Table table;
    for (const auto family :
         {detail::stringFunctions(), detail::searchFunctions(), detail::characterFunctions(), detail::byteFunctions(),
          detail::arrayFunctions(), detail::conversionFunctions(), detail::mathFunctions(), detail::dateFunctions(),
          detail::dateArithmeticFunctions(), detail::formattingFunctions(), detail::interactionFunctions()}) {
        for (const BuiltinDescriptor& builtin : family) {
            std::string key = av::toLowerCase(builtin.name);
            if (!table.emplace(std::move(key), &builtin).second) {
                throw std::logic_error("built-in function listed twice: " + std::string(builtin.name));
            }
        }
    }
    return table;
}

}  // namespace

const BuiltinDescriptor* findBuiltin(std::string_view name) {
    static const Table table = buildTable();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

automation::Variant callBuiltin(const BuiltinDescriptor& builtin, BuiltinArguments arguments, RuntimeContext& context) {
    if (!builtin.acceptsArgumentCount(arguments.size())) av::raise(av::RuntimeError::WrongArgumentCount);
    return builtin.function(arguments, context);
}

}  // namespace qm::vbscript::runtime
