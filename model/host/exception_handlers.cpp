// The exception handler table: one slot per kind, written by the program at
// start-up on the user-interface thread and read on it afterwards.

#include "nbx/exception_handlers.h"

#include <map>

#include "nbx/database.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "services/object_facts.h"

namespace nbx::NBXException {
namespace {

std::map<std::int32_t, handler>& handlers() {
    static std::map<std::int32_t, handler> table;
    return table;
}

constexpr std::uint32_t schema_property = 54;  // "Schema"

}  // namespace

void setExceptionHandler(ExceptionType type, handler h) {
    if (h)
        handlers()[type] = std::move(h);
    else
        handlers().erase(type);
}

handler exceptionHandler(ExceptionType type) {
    const auto found = handlers().find(type);
    return found == handlers().end() ? handler() : found->second;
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
