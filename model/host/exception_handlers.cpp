// The exception handler table: one slot per kind, written by the program at
// start-up on the user-interface thread and read on it afterwards.

#include "nbx/exception_handlers.h"

#include <utility>
#include <vector>

#include "nbx/database.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "services/object_facts.h"

namespace nbx::NBXException {
namespace {

// The handlers in registration order: a kind may be registered twice, and
// the first one answers. The table lives in the process, never in a file.
std::vector<std::pair<std::int32_t, handler>>& handlers() {
    static std::vector<std::pair<std::int32_t, handler>> table;
    return table;
}

constexpr std::uint32_t schema_property = 54;  // "Schema"

}  // namespace

bool addExceptionHandler(ExceptionType type, handler h) {
    if (h) handlers().emplace_back(type, std::move(h));
    return true;
}

void setExceptionHandler(ExceptionType type, handler h) {
    std::erase_if(handlers(), [type](const auto& entry) { return entry.first == type; });
    if (h) handlers().emplace_back(type, std::move(h));
}

handler exceptionHandler(ExceptionType type) {
    for (const auto& [kind, h] : handlers())
        if (kind == type) return h;
    return handler();
}

void showWarning(const std::string& text, ExceptionMsgBoxType box) {
    const handler h = exceptionHandler(MessageBox);
    if (!h) return;
    NBXMessageBoxException data(text, box);
    h(data);  // a warning has only an OK button: its answer means nothing
}

bool NBXNonUniqueName::allowUser() const {
    if (object_ == nullptr) return false;
    const opf::meta_object* type = services::metaTypeOf(object_);
    return type != nullptr && type->property(schema_property) != nullptr &&
           NBXDatabase::supportsSchemas(services::databaseKind(object_));
}

}  // namespace nbx::NBXException
