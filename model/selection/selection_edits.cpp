// The edits of a selection: one named transaction, walked object by object,
// committed only when every object agreed.

#include "nbx/database.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "services/object_facts.h"

namespace nbx {
namespace {

constexpr std::uint32_t using_property = 990;            // "Using" of tablespaces
constexpr std::uint32_t max_partitions_property = 1008;  // "Max Partitions" of tablespaces
constexpr std::uint32_t tablespace_template_type = 26;
constexpr std::uint32_t tablespace_type = 37;

// The property's name for the first object's type (application meta model).
std::string propertyName(const opf::object* first, std::uint32_t property_id) {
    return opf::property_name(first->type(), property_id, nullptr);
}

std::string typeName(const opf::object* first) { return opf::object_type_as_string(first->type()); }

bool isNormal(const opf::object* o) { return o->state() == opf::state_normal; }

// Commits when the walk agreed (and, where it matters, changed something);
// otherwise the transaction object rolls everything back as it goes.
bool finish(opf::transaction_object& transaction, bool result, bool changed = true) {
    if (!result) return false;
    if (!changed) return true;
    return transaction.commit();
}

}  // namespace

bool NBXObjects::changeProp(const selection& objs, std::uint32_t property_id, const opf::abstract_property& value) {
    if (objs.empty()) return true;
    const selection copy = objs;  // hooks may change the caller's selection
    opf::transaction_object transaction(
        copy.front()->model(), "Change " + typeName(copy.front()) + " " + propertyName(copy.front(), property_id));
    bool result = true;
    for (opf::object* o : copy) {
        if (isNormal(o)) result = o->set_property(property_id, value);
        if (!result) break;
    }
    return finish(transaction, result);
}

bool NBXObjects::deleteProp(const selection& objs, std::uint32_t property_id) {
    if (objs.empty()) return true;
    const selection copy = objs;
    opf::transaction_object transaction(
        copy.front()->model(), "Delete " + typeName(copy.front()) + " " + propertyName(copy.front(), property_id));
    bool result = true;
    for (opf::object* o : copy) {
        if (isNormal(o)) result = o->delete_property(property_id);
        if (!result) break;
    }
    return finish(transaction, result);
}

bool NBXObjects::resetProp(const selection& objs, std::uint32_t property_id) {
    if (objs.empty()) return true;
    const selection copy = objs;
    opf::transaction_object transaction(copy.front()->model(),
                                        "Reset " + propertyName(copy.front(), property_id) + " Property");
    bool result = true;
    for (opf::object* o : copy) {
        if (!isNormal(o) || !NBXObject::propertyIsResettable(o, property_id)) continue;
        // The mark goes first, so that the value comes back from the template.
        if (o->is_not_inheritable(property_id)) result = o->set_not_inheritable(property_id, false);
        if (result) result = o->delete_property(property_id);
        if (!result) break;
    }
    return finish(transaction, result);
}

bool NBXObjects::setBoolProp(const selection& objs, std::uint32_t property_id, bool value, bool resetIfDefault,
                             bool defaultValue) {
    if (objs.empty()) return true;
    opf::transaction_object transaction(objs.front()->model(), "Set " + propertyName(objs.front(), property_id));
    const opf::bool_property wanted(value);
    bool result = true;
    for (opf::object* o : objs) {
        if (!resetIfDefault || value != defaultValue) {
            result = o->set_property(property_id, wanted);
        } else {
            result = o->delete_property(property_id);
            auto effective = [&] { return opf::value_of<bool>(*o, property_id, defaultValue); };
            if (result && effective() != value) {
                if (o->has_inherited_property(property_id, true)) {
                    result = o->set_not_inheritable(property_id, true);
                    if (!result) break;
                }
                if (effective() != value) result = o->set_property(property_id, wanted);
            }
        }
        if (!result) break;
    }
    return finish(transaction, result);
}

bool NBXObjects::setBoolPropFromString(const selection& objs, std::uint32_t property_id, const std::string& text) {
    if (objs.empty()) return true;
    opf::transaction_object transaction(objs.front()->model(), "Change " + propertyName(objs.front(), property_id));
    bool value = false;
    bool result = true;
    if (!text.empty()) {
        const std::uint32_t type = objs.front()->type();
        const NBXPropertyTranslator& translator = NBXPropertyTranslator::instance();
        if (translator.translator(type, property_id, 0) != nullptr) {
            result = translator.getBoolKeyValue(type, property_id, text.substr(0, text.find('\0')), value, 0);
        } else {
            const char c = text.front();
            value = c == 'T' || c == 't' || c == 'Y' || c == 'y';
        }
    }
    for (opf::object* o : objs) {
        if (!result) break;
        result =
            text.empty() ? o->delete_property(property_id) : o->set_property(property_id, opf::bool_property(value));
    }
    return finish(transaction, result);
}

bool NBXObjects::setPropFromTranslatedString(const selection& objs, std::uint32_t property_id,
                                             const std::string& text) {
    if (objs.empty()) return true;
    opf::object* first = objs.front();
    opf::transaction_object transaction(first->model(), "Change " + propertyName(first, property_id));
    const std::uint32_t kind = services::databaseKind(first);
    const std::uint32_t type = first->type();
    const std::uint32_t datatype = services::propertyDatatype(first, type, property_id);
    const NBXPropertyTranslator& translator = NBXPropertyTranslator::instance();
    bool boolValue = false;
    std::int16_t shortValue = 0;
    std::int32_t intValue = 0;
    bool result = true;
    switch (datatype) {
    case opf::datatype::boolean: result = translator.getBoolKeyValue(type, property_id, text, boolValue, kind); break;
    case opf::datatype::short_int:
        result = translator.getShortKeyValue(type, property_id, text, shortValue, kind);
        break;
    case opf::datatype::integer: result = translator.getIntKeyValue(type, property_id, text, intValue, kind); break;
    default: break;
    }
    for (opf::object* o : objs) {
        if (!result) break;
        const bool local = o->has_local_property(property_id);
        switch (datatype) {
        case opf::datatype::boolean:
            if (!(local && opf::value_of<bool>(*o, property_id, !boolValue) == boolValue))
                result = o->set_property(property_id, opf::bool_property(boolValue));
            break;
        case opf::datatype::short_int:
            if (!(local && opf::value_of<std::int16_t>(*o, property_id, -1) == shortValue))
                result = o->set_property(property_id, opf::short_property(shortValue));
            break;
        case opf::datatype::integer:
            if (!(local && o->has_property(property_id) &&
                  opf::value_of<std::int32_t>(*o, property_id, intValue - 1) == intValue))
                result = o->set_property(property_id, opf::int_property(intValue));
            break;
        default: break;
        }
    }
    return finish(transaction, result);
}

bool NBXObjects::setStringProp(const selection& objs, std::uint32_t property_id, const std::string& value,
                               bool allowEmpty, bool storeEmpty) {
    if (objs.empty()) return true;
    const std::string property = propertyName(objs.front(), property_id);
    opf::transaction_object transaction(objs.front()->model(), "Change " + property);
    bool result = true;
    bool changed = false;
    for (opf::object* o : objs) {
        if (opf::value_of<std::string>(*o, property_id) == value) continue;
        changed = true;
        if (!value.empty() || storeEmpty) {
            result = o->set_property(property_id, opf::string_property(value));
        } else if (allowEmpty) {
            result = o->delete_property(property_id);
        } else {
            NBXException::showWarning(
                "The " + property + " property is not allowed to be empty.  Please enter a value.",
                NBXException::MsgBoxExclamationOk);
            return false;
        }
        if (!result) break;
    }
    return finish(transaction, result, changed);
}

bool NBXObjects::setReferenceProp(const selection& objs, std::uint32_t property_id, opf::object* target) {
    if (objs.empty()) return true;
    opf::transaction_object transaction(objs.front()->model(), "Change " + propertyName(objs.front(), property_id));
    bool result = true;
    bool changed = false;
    for (opf::object* o : objs) {
        opf::object* current = opf::value_of<opf::object*>(*o, property_id, nullptr);
        if (current == target) continue;
        changed = true;
        if (target != nullptr) {
            result = o->set_property(property_id, opf::reference_property(target));
        } else {
            if (o->has_local_property(property_id)) {
                result = o->delete_property(property_id);
                if (!result) break;
                current = opf::value_of<opf::object*>(*o, property_id, nullptr);
            }
            // What is left comes from a template: block it.
            if (current != nullptr) result = o->set_not_inheritable(property_id, true);
        }
        if (!result) break;
    }
    return finish(transaction, result, changed);
}

bool NBXObjects::setInheritsFrom(const selection& objs, opf::object* templateObject, bool) {
    if (objs.empty()) return true;
    opf::transaction_object transaction(objs.front()->model(), "Change " + typeName(objs.front()) + " Inheritance");
    for (opf::object* o : objs)
        if (!NBXObject::setInheritsFrom(o, templateObject)) return false;
    return transaction.commit();
}

bool NBXObjects::deleteInheritsFrom(const selection& objs) {
    if (objs.empty()) return true;
    const selection copy = objs;
    opf::transaction_object transaction(copy.front()->model(), "Remove " + typeName(copy.front()) + " Inheritance");
    for (opf::object* o : copy)
        if (!o->cancel_inherits_from()) return false;
    return transaction.commit();
}

bool NBXObjects::deleteObjs(const selection& objs) {
    if (objs.empty()) return true;
    const selection copy = objs;
    std::string name = "Delete";
    for (std::size_t i = 0; i < copy.size(); ++i)
        name += (i == 0 ? " " : ", ") + opf::object_type_as_string(copy[i]) + " " + opf::object_full_path_name(copy[i]);
    opf::model* m = copy.front()->model();
    opf::transaction_object transaction(m, name);
    // The marks tell the hooks of related objects that these objects are going.
    for (opf::object* o : copy)
        if (!NBXObject::markForDeletion(o)) return false;
    std::vector<std::uint32_t> ids;
    opf::objs_to_ids(copy, ids);
    for (const std::uint32_t id : ids) {
        opf::object* o = m->find_object(id);
        if (o == nullptr || !isNormal(o)) continue;  // it went with an object before it
        if (!opf::framework::instance().delete_object(o)) return false;
    }
    return transaction.commit();
}

bool NBXObjects::allowsPropToBeSet(const selection& objs, std::uint32_t property_id, const opf::meta_filter* filter) {
    if (objs.empty()) return true;
    const opf::object* first = objs.front();
    const opf::meta_object* type = services::metaTypeOf(first);
    if (type == nullptr || !type->has_property(property_id)) return false;
    // Without a filter of the caller's, what belongs in a model of the
    // model's database decides.
    opf::meta_filter_ptr model_filter;
    if (filter == nullptr) {
        model_filter = NBXModel::shouldBeInModelFilter(services::databaseKind(first));
        filter = model_filter.get();
    }
    if (filter != nullptr) {
        const opf::meta_property* property = type->property(property_id);
        if (!filter->evaluate(*type) || !filter->evaluate(*property)) return false;
    }
    for (const opf::object* o : objs)
        if (!NBXObject::allowsPropToBeSet(o, property_id)) return false;
    return true;
}

bool NBXObjects::allowsPropToHaveValue(const selection& objs, std::uint32_t property_id,
                                       const opf::abstract_property& value) {
    const auto* flag = dynamic_cast<const opf::short_property*>(&value);
    if (property_id != using_property || flag == nullptr || flag->value() != 1) return true;
    for (const opf::object* o : objs)
        if ((o->type() == tablespace_template_type || o->type() == tablespace_type) &&
            o->has_property(max_partitions_property))
            return false;
    return true;
}

}  // namespace nbx
