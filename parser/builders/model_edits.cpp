#include "model_edits.h"

#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qmparser {

namespace {

// Runs one change in a transaction of its own; commits it only when the
// change was made and nothing rolled the transaction back meanwhile.
template <class Change>
bool in_own_transaction(opf::object* o, const char* name, Change&& change) {
    opf::model* m = o->model();
    if (m == nullptr) return change();
    opf::transaction_object transaction(m, name);
    if (!change() || !transaction.is_open()) return false;
    return transaction.commit();
}

}  // namespace

bool set_value(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    if (o == nullptr) return false;
    return in_own_transaction(o, "Set Value", [&] { return o->set_property(property_id, value); });
}

bool set_flag(opf::object* o, std::uint32_t property_id, bool value) {
    return set_value(o, property_id, opf::bool_property(value));
}

bool set_text(opf::object* o, std::uint32_t property_id, std::string_view text) {
    return set_value(o, property_id, opf::string_property(std::string(text)));
}

bool set_texts(opf::object* o, std::uint32_t property_id, const std::vector<std::string>& texts) {
    opf::vector_property list;
    for (const std::string& text : texts) list.push_back(new opf::string_property(text));
    return set_value(o, property_id, list);
}

bool delete_value(opf::object* o, std::uint32_t property_id) {
    if (o == nullptr) return false;
    return in_own_transaction(o, "Delete Value", [&] { return o->delete_property(property_id); });
}

opf::object* create_child(std::uint32_t type, opf::object* owner, const std::function<bool(opf::object*)>& fill) {
    if (owner == nullptr) return nullptr;
    opf::object* made = nullptr;
    const bool kept = in_own_transaction(owner, "Create Object", [&] {
        made = opf::framework::instance().create_object(type, owner);
        return made != nullptr && (!fill || fill(made));
    });
    return kept ? made : nullptr;
}

edit_transaction::edit_transaction(opf::object* o, const char* name)
    : transaction_(std::make_unique<opf::transaction_object>(o->model(), name)) {}

edit_transaction::~edit_transaction() = default;

bool edit_transaction::is_open() const { return transaction_->is_open(); }

bool edit_transaction::commit() { return transaction_->is_open() && transaction_->commit(); }

void edit_transaction::rollback() { transaction_->rollback(); }

std::string type_name(std::uint32_t type) {
    std::string name = opf::object_type_as_string(type);
    return name.empty() ? "object of type " + std::to_string(type) : name;
}

}  // namespace qmparser
