#include "grant_edits.h"

#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages {

void reportRefusal(const std::string& text) {
    nbx::NBXException::showWarning(text, nbx::NBXException::MsgBoxExclamationOk);
}

bool setOnAll(const std::vector<opf::object*>& objects, std::uint32_t propertyId, const opf::abstract_property& value,
              const std::function<bool(const opf::object&)>& differs) {
    if (objects.empty()) return true;
    const std::vector<opf::object*> copy = objects;  // hooks may change the caller's list
    opf::object* first = copy.front();
    const std::string property = opf::property_name(first->type(), propertyId, first->model());
    opf::transaction_object transaction(first->model(), "Change " + property);
    bool changed = false;
    bool refused = false;
    for (opf::object* o : copy) {
        if (!differs(*o)) continue;
        if (!o->set_property(propertyId, value)) {
            refused = true;
            break;
        }
        changed = true;
    }
    if (changed && !refused && transaction.commit()) return true;
    transaction.rollback();
    if (refused) reportRefusal("The model refused to change the " + property + ".");
    return !refused;
}

opf::object* createGrant(opf::object* holder, std::uint32_t type, std::uint32_t propertyId,
                         const opf::abstract_property& value) {
    opf::object* grant = opf::framework::instance().create_object(type, holder);
    if (grant != nullptr && grant->set_property(propertyId, value)) return grant;
    return nullptr;
}

bool inTransaction(const opf::object* on, const std::string& name, const std::string& refusal,
                   const std::function<bool()>& edit) {
    if (on == nullptr) return false;
    opf::transaction_object transaction(on->model(), name);
    if (edit() && transaction.commit()) return true;
    transaction.rollback();
    reportRefusal(refusal);
    return false;
}

}  // namespace qm::pages
