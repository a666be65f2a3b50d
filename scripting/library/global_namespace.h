#pragma once
// The global-namespace script: the procedures every template shares. The
// library-level text is the user's "GlobalNamespace.vbs" in the scripts
// folder when there is one, else the text built into the library; a model
// may carry a global-namespace script of its own, which then stands for it.

#include <cstdint>
#include <memory>
#include <string>

#include "opf/value_read.h"

namespace opf {
class model;
}

namespace tpx {

// The library-level text, loaded on the first call and kept for the process
// (a failed load is not retried). `loadedFromFile` receives whether the
// user's file was read.
const std::string& libraryGlobalNamespaceText(bool* loadedFromFile = nullptr);

// Which load of the library-level text is in force: a number that differs
// from every earlier load's (it never is 0).
std::uint64_t libraryGlobalNamespaceVersion();

// The text of the model's own global-namespace script (the script named
// "GlobalNamespace" in the model's root script category), read in place
// (valid until the script changes); empty when the model has none. A text
// that cannot be read (neither stored, nor in a file, nor from the engine)
// is empty, and the library's text stays in force.
opf::value_ref modelGlobalNamespaceValue(opf::model* model);

// The same text, kept from one call to the next while neither the model
// (its change stamp) nor the texts the domain keeps for scripts have
// changed: a generation asks for it at every nested evaluation, and the
// text is long. `version` names the text: a reader holding the same number
// holds the same text (never 0 when there is a text). No text when the
// model has none.
struct ModelGlobalNamespaceText {
    std::shared_ptr<const std::string> text;
    std::uint64_t version = 0;
};
ModelGlobalNamespaceText modelGlobalNamespaceText(opf::model* model);

// Test hook: the next call of libraryGlobalNamespaceText loads again.
void forgetLibraryGlobalNamespaceText();

// The name a global-namespace text is loaded under; the error handler counts
// its lines after those of the script it belongs to.
inline constexpr const char* kGlobalNamespaceSourceName = "GlobalNamespace";

}  // namespace tpx
