#include "hooks/database_objects/storage_completeness.h"

#include "nbx/object.h"
#include "opf/object_utils.h"

namespace nbx::database_objects {

bool storageIncomplete(const opf::object* o, std::string* message, const char* fragment) {
    if (message == nullptr) return false;
    if (!message->empty()) *message += '\n';
    *message += NBXObject::metaName(o);
    *message += ' ';
    *message += opf::object_full_path_name(o);
    *message += fragment;
    return false;
}

}  // namespace nbx::database_objects
