#include "object_rename.h"

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::explorer {
namespace {

constexpr std::uint32_t kObjectNameProperty = 1;
constexpr std::uint32_t kKeyGenerateName = 117;

}  // namespace

bool renameObjectInPlace(opf::object* object, const QString& typed) {
    if (object == nullptr) return false;
    const std::string name = typed.trimmed().toStdString();
    // An empty name is not applied; the same name is no change.
    if (name.empty()) return false;
    if (name == opf::object_name(object)) return true;
    // One transaction; a refusal rolls it back and the item keeps its text.
    opf::transaction_object transaction(object->model(),
                                        "Change " + nbx::NBXObject::metaName(object) + " Name to " + name);
    if (!nbx::NBXObject::changeProp(object, kObjectNameProperty, opf::string_property(name))) return false;
    // A key given a name of the user's is no longer named by its macro.
    if (object->type() == nbx::meta_type::key_constraint &&
        !object->set_property(kKeyGenerateName, opf::bool_property(true)))
        return false;
    return transaction.commit();
}

}  // namespace qm::explorer
