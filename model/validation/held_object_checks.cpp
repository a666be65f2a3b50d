#include "validation/held_object_checks.h"

#include "nbx/database.h"
#include "nbx/model.h"
#include "validation/validation_scans.h"

namespace nbx::validation {

std::size_t NBXObjectsDatabaseCannotHold::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    if (m == nullptr) return findings.size();
    const std::uint32_t kind = NBXModel::databaseType(m);
    for (opf::object* o : everyObject(m)) {
        std::string reason = NBXDatabase::objectCannotBeHeld(kind, o);
        if (!reason.empty()) findings.emplace_back(o, std::move(reason));
    }
    return findings.size();
}

}  // namespace nbx::validation
