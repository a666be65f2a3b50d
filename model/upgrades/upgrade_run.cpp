#include "upgrades/upgrade_run.h"

#include <string>
#include <vector>

#include "hooks/columns/domain.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::upgrades {

upgrade_run::upgrade_run(opf::model* m, file_version version)
    : model_(m), root_(m->as_object()), kind_(NBXModel::databaseType(m)), version_(version) {}

bool upgrade_run::isOracleKind() const { return NBXDatabaseOracle::isOracleDatabase(kind_); }

std::string upgrade_run::propertyName(std::uint32_t property_id) const {
    const opf::meta_property* meta = nullptr;
    for (const opf::meta_object* type : model_->meta_model().meta_object_list()) {
        if (type != nullptr && (meta = type->property(property_id)) != nullptr) break;
    }
    const std::string name = meta != nullptr ? meta->name() : std::string();
    return name.empty() ? "property " + std::to_string(property_id) : "\"" + name + "\"";
}

std::string upgrade_run::describe(const opf::object* o) const {
    if (o == nullptr) return "an object";
    if (o == root_) return "the model";
    const opf::meta_object* meta = model_->meta_model().meta_object(o->type());
    std::string text = meta != nullptr ? meta->name() : "object of type " + std::to_string(o->type());
    const std::string name = opf::object_name(o);
    if (!name.empty()) text += " \"" + name + "\"";
    return text + " (id " + std::to_string(o->id()) + ")";
}

void upgrade_run::refused(const opf::object* o, const std::string& what) {
    problems_.push_back(describe(o) + ": " + what + " was refused");
    rolled_back_ = true;
}

void upgrade_run::problem(const opf::object* o, const std::string& why) {
    problems_.push_back(describe(o) + ": " + why);
    // A service of the domain that answered false may have been refused a change.
    (void)intact();
}

void upgrade_run::beginStep(opf::transaction_object* step) {
    step_ = step;
    rolled_back_ = false;
    problems_.clear();
}

bool upgrade_run::intact() {
    if (!rolled_back_ && step_ != nullptr && !step_->is_open()) rolled_back_ = true;
    return !rolled_back_;
}

bool upgrade_run::set(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    if (rolled_back_) return false;
    if (o->set_property(property_id, value)) return true;
    refused(o, "setting " + propertyName(property_id));
    return false;
}

bool upgrade_run::setReference(opf::object* o, std::uint32_t property_id, opf::object* target) {
    return set(o, property_id, opf::reference_property(target));
}

bool upgrade_run::erase(opf::object* o, std::uint32_t property_id) {
    if (rolled_back_) return false;
    if (!o->has_local_property(property_id) || o->delete_property(property_id)) return true;
    refused(o, "deleting " + propertyName(property_id));
    return false;
}

bool upgrade_run::appendElement(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    if (rolled_back_) return false;
    if (o->append_vecprop_element(property_id, value)) return true;
    refused(o, "adding to " + propertyName(property_id));
    return false;
}

opf::object* upgrade_run::create(std::uint32_t type, opf::object* owner) {
    if (rolled_back_) return nullptr;
    opf::object* made = opf::framework::instance().create_object(type, owner);
    if (made != nullptr) return made;
    const opf::meta_object* meta = model_->meta_model().meta_object(type);
    refused(owner, "creating a " + (meta != nullptr ? meta->name() : std::to_string(type)) + " under it");
    return nullptr;
}

bool upgrade_run::deleteObject(opf::object* o) {
    if (rolled_back_) return false;
    const std::string what = describe(o);
    if (opf::framework::instance().delete_object(o)) return true;
    problems_.push_back(what + ": its deletion was refused");
    rolled_back_ = true;
    return false;
}

bool upgrade_run::inheritFrom(opf::object* o, opf::object* parent) {
    if (rolled_back_) return false;
    if (NBXObject::setInheritsFrom(o, parent)) return true;
    refused(o, "inheriting from " + describe(parent));
    return false;
}

std::vector<opf::object*> wholeTree(opf::object* from) {
    std::vector<opf::object*> order;
    std::vector<opf::object*> pending{from};
    std::vector<opf::object*> children;
    while (!pending.empty()) {
        opf::object* o = pending.back();
        pending.pop_back();
        order.push_back(o);
        children.clear();
        o->children(children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return order;
}

std::vector<opf::object*> rootChildren(const upgrade_run& run, std::uint32_t type) {
    std::vector<opf::object*> found;
    opf::children_by_type(run.root(), found, type);
    return found;
}

bool numberOf(const opf::abstract_property* value, std::int64_t& number) {
    if (const auto* v = dynamic_cast<const opf::long_property*>(value)) {
        number = v->value().v;
        return true;
    }
    if (const auto* v = dynamic_cast<const opf::int_property*>(value)) {
        number = v->value();
        return true;
    }
    if (const auto* v = dynamic_cast<const opf::long_long_property*>(value)) {
        number = v->value();
        return true;
    }
    if (const auto* v = dynamic_cast<const opf::short_property*>(value)) {
        number = v->value();
        return true;
    }
    if (const auto* v = dynamic_cast<const opf::uint_property*>(value)) {
        number = v->value();
        return true;
    }
    return false;
}

bool storedNumber(const opf::object* o, std::uint32_t property_id, std::int64_t& value) {
    const opf::value_ref held = o->read_property(property_id);
    return numberOf(held.get(), value);
}

}  // namespace nbx::upgrades

namespace nbx::upgrades {

opf::object* createDefaultTemplate(upgrade_run& run, std::uint32_t type, std::uint32_t root_property, bool* complete) {
    opf::object* made = run.create(type, run.root());
    bool all_done = made != nullptr;
    if (made != nullptr) {
        if (!columns::initializeBuiltinTemplate(made)) {
            run.problem(made, "it could not be marked as the built-in default template");
            all_done = false;
        }
        all_done = run.setReference(run.root(), root_property, made) && all_done;
    }
    if (complete != nullptr) *complete = all_done;
    return made;
}

}  // namespace nbx::upgrades
