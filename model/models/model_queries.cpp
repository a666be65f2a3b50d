// The questions almost every part asks of a model, answered from the
// properties of its root: its database kind and object, names, schemas,
// option sets, state, notation, the names of meta types for its database,
// and the model sources and compare filters among its children.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "models/model_ids.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_filters.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

namespace property = model_ops::property;

opf::object* root_of(const opf::model* m) { return m != nullptr ? const_cast<opf::model*>(m)->as_object() : nullptr; }

std::vector<opf::object*> top_level(const opf::model* m, std::uint32_t type) {
    std::vector<opf::object*> found;
    if (opf::object* root = root_of(m)) opf::children_by_type(root, found, type);
    return found;
}

opf::object* first_top_level(const opf::model* m, std::uint32_t type) {
    opf::object* root = root_of(m);
    return root != nullptr ? root->child_at(type, 0) : nullptr;
}

bool same_name_ignoring_case(const opf::object* o, const std::string& name) {
    return opf::compare_no_case(opf::value_of<std::string>(*o, property::name), name) == 0;
}

}  // namespace

bool NBXModel::isModel(const opf::object* o) { return o != nullptr && o->type() == opf::meta_type::model; }

opf::object* NBXModel::database(const opf::model* m) {
    const opf::object* root = root_of(m);
    return root != nullptr ? opf::value_of<opf::object*>(*root, property::current_database, nullptr) : nullptr;
}

std::uint32_t NBXModel::databaseType(const opf::model* m) {
    const opf::object* db = database(m);
    return db != nullptr ? db->type() : meta_type::generic_database;
}

// The catalog the database object holds or reads from its version type, else
// what the database catalog answers for its kind (a kind without a catalog of
// its own, such as the generic database).
std::shared_ptr<opf::abstract_property> NBXModel::datatypes(const opf::model* m) {
    const opf::object* db = database(m);
    if (db == nullptr) return nullptr;
    if (std::shared_ptr<opf::abstract_property> own = db->get_property(property::database_datatype)) return own;
    return std::make_shared<opf::vector_property>(NBXDatabase::databaseDatatypes(db->type()));
}

// Among the top-level Types of that name, from the last to the first: the
// first whose datatype belongs to a kind of the model's family; failing
// that, the earliest of that name without a datatype that is not built in.
opf::object* NBXModel::modelDefaultDatatype(const opf::model* m) {
    const opf::object* db = database(m);
    if (db == nullptr || !db->has_property(property::default_type_name)) return nullptr;
    const std::string name = opf::value_of<std::string>(*db, property::default_type_name);
    const std::uint32_t kind = db->type();
    const std::vector<opf::object*> types = top_level(m, meta_type::type);
    opf::object* user_type = nullptr;
    for (auto t = types.rbegin(); t != types.rend(); ++t) {
        if (!same_name_ignoring_case(*t, name)) continue;
        const opf::value_ref datatype = (*t)->read_property(property::meta_datatype);
        if (const auto* d = datatype.as<NBXMetaDatatype>()) {
            if (d->metaObj() != nullptr && NBXDatabase::isSameDatabaseFamily(d->metaObj()->id(), kind)) return *t;
        } else if (!opf::value_of<bool>(**t, property::built_in, false)) {
            user_type = *t;
        }
    }
    return user_type;
}

bool NBXModel::usesOMF(const opf::model* m) {
    const opf::object* root = root_of(m);
    return root != nullptr && opf::value_of<bool>(*root, property::uses_omf, false);
}

int NBXModel::maxNameLen(const opf::model* m, std::uint32_t type) {
    const opf::object* root = root_of(m);
    if (root == nullptr) return 1;
    const opf::value_ref options = root->read_property(property::unique_name_options);
    const auto* list = options.as_vector();
    if (list == nullptr) return 1;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* option = dynamic_cast<const unique_name_option_property*>(element);
            option != nullptr && option->value().objectType == type)
            return option->value().maxLength;
    return NBXDatabase::maximumNameLength(databaseType(m), 0);
}

opf::object* NBXModel::schema(const opf::model* m, const std::string& name) {
    for (opf::object* s : top_level(m, meta_type::schema))
        if (same_name_ignoring_case(s, name)) return s;
    return nullptr;
}

opf::object* NBXModel::collationByName(const opf::model* m, const std::string& name) {
    for (const opf::object* set : top_level(m, meta_type::character_set))
        if (opf::object* collation = opf::child_by_name(set, name, meta_type::collation, true)) return collation;
    return nullptr;
}

opf::object* NBXModel::currentSchemaGenOptionSet(opf::model* m, bool forward) {
    const opf::object* root = root_of(m);
    if (root == nullptr) return nullptr;
    const std::uint32_t current = forward ? property::current_forward_option_set : property::current_alter_option_set;
    if (opf::object* set = opf::value_of<opf::object*>(*root, current, nullptr)) return set;
    const std::uint32_t kind = databaseType(m);
    if (kind == meta_type::logical || kind == meta_type::conceptual) return nullptr;
    for (opf::object* set : top_level(m, meta_type::schema_gen_option_set)) {
        const bool alter = opf::value_of<bool>(*set, property::is_alter_script_option_set, false);
        if (alter == forward) continue;
        opf::transaction_object transaction(m, "Set Current Option Set");
        if (!setCurrentSchemaGenOptionSet(m, set, forward)) return nullptr;  // the handle rolls back
        if (!transaction.commit()) return nullptr;
        return set;
    }
    return nullptr;
}

bool NBXModel::setCurrentSchemaGenOptionSet(opf::model* m, opf::object* optionSet, bool forward) {
    opf::object* root = root_of(m);
    const std::uint32_t current = forward ? property::current_forward_option_set : property::current_alter_option_set;
    return root != nullptr && root->set_property(current, opf::reference_property(optionSet));
}

NBXModel::MODEL_STATE NBXModel::modelState(const opf::model* m) {
    const opf::object* root = root_of(m);
    return root != nullptr ? static_cast<MODEL_STATE>(opf::value_of<std::int16_t>(*root, property::state, 0)) : Normal;
}

bool NBXModel::autoCreateFKIndex(const opf::model* m) {
    const opf::object* root = root_of(m);
    return root != nullptr && opf::value_of<bool>(*root, property::auto_create_fks, false);
}

NBXModel::MODEL_STATE NBXModel::setModelState(opf::model* m, MODEL_STATE state) {
    opf::object* root = root_of(m);
    if (root == nullptr) return Normal;
    opf::transaction_object transaction;
    if (!m->in_transaction()) transaction.open(m, "Set Model State");
    const MODEL_STATE previous = modelState(m);
    // The state is not the user's data: a refused change leaves it as it was,
    // and the answer is the state found either way.
    if (state != Normal)
        (void)root->set_property(property::state, opf::short_property(static_cast<std::int16_t>(state)));
    else
        (void)root->delete_property(property::state);
    if (transaction.is_open()) (void)transaction.commit();  // see above
    return previous;
}

NBXModel::NOTATION NBXModel::notation(const opf::object* o) {
    return o != nullptr ? static_cast<NOTATION>(opf::value_of<std::int16_t>(*o, property::notation, 0)) : IDEF1X;
}

bool NBXModel::setNotation(opf::object* o, NOTATION notation) {
    return o != nullptr &&
           o->set_property(property::notation, opf::short_property(static_cast<std::int16_t>(notation)));
}

opf::meta_object* NBXModel::metaObject(opf::model* m, std::uint32_t type) {
    return m != nullptr ? m->meta_model().meta_object(type) : nullptr;
}

std::uint32_t NBXModel::metaPropRefType(opf::model* m, std::uint32_t type, std::uint32_t property) {
    const opf::meta_object* meta = metaObject(m, type);
    const opf::meta_property* p = meta != nullptr ? meta->property(property) : nullptr;
    if (p == nullptr) return 0;
    const std::shared_ptr<opf::abstract_property> value =
        p->attribute_value(model_ops::attribute::reference_prop_object_type);
    if (value == nullptr) return 0;
    std::string text;
    value->to_string(text);
    return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

std::string NBXModel::metaNameObj(opf::model* m, const opf::meta_object* meta, std::uint32_t kind) {
    if (meta == nullptr) return {};
    return NBXDatabase::metaName(kind != 0 ? kind : databaseType(m), *meta);
}

std::string NBXModel::metaNameObj(opf::model* m, std::uint32_t type, std::uint32_t kind) {
    const opf::meta_object* meta =
        m != nullptr ? metaObject(m, type) : opf::framework::instance().meta_model().meta_object(type);
    return metaNameObj(m, meta, kind);
}

std::string NBXModel::metaNameProp(opf::model* m, std::uint32_t type, std::uint32_t property, std::uint32_t kind) {
    const opf::meta_object* meta =
        m != nullptr ? metaObject(m, type) : opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* p = meta != nullptr ? meta->property(property) : nullptr;
    if (p == nullptr) return {};
    return NBXDatabase::metaName(kind != 0 ? kind : databaseType(m), *p);
}

bool NBXModel::usesObjectType(opf::model* m, std::uint32_t type) { return usesObjectType(m, type, databaseType(m)); }

bool NBXModel::usesObjectType(opf::model* m, std::uint32_t type, std::uint32_t kind) {
    const opf::meta_object* meta = metaObject(m, type);
    return meta != nullptr && NBXModelFilters::instance().metaFilter(kind)->evaluate(*meta);
}

bool NBXModel::objectTypeUsesSchema(opf::model* m, std::uint32_t type) {
    return objectTypeUsesSchema(m, databaseType(m), metaObject(m, type));
}

bool NBXModel::objectTypeUsesSchema(opf::model* m, std::uint32_t kind, const opf::meta_object* meta) {
    const opf::meta_filter* filter = NBXModelFilters::instance().metaFilter(kind);
    const opf::meta_object* schema_type = metaObject(m, meta_type::schema);
    if (meta == nullptr || schema_type == nullptr || !filter->evaluate(*schema_type)) return false;
    const opf::meta_property* schema_property = meta->property(property::schema);
    return schema_property != nullptr && filter->evaluate(*schema_property);
}

bool NBXModel::modelSubsets(const opf::object* o, std::vector<opf::object*>& out) {
    if (o != nullptr) opf::children_by_type(o, out, meta_type::model_subset);
    return !out.empty();
}

bool NBXModel::modelSubsetContainsObject(const opf::object* subset, const opf::object* o) {
    return diagrams::NBXModelSubset::containsObject(subset, o);
}

bool NBXModel::removeFromModelSubset(opf::object* subset, const opf::object* o) {
    return diagrams::NBXModelSubset::removeObject(subset, o);
}

opf::object* NBXModel::defaultModelSource(const opf::model* m) { return first_top_level(m, meta_type::model_source); }

bool NBXModel::setDefaultModelSource(opf::model* m, opf::object* source) {
    opf::object* root = root_of(m);
    if (root == nullptr || source == nullptr) return false;
    if (defaultModelSource(m) == source) return true;
    return root->set_child_order(source, 0);
}

opf::object* NBXModel::defaultDatabaseCompareFilter(const opf::model* m) {
    return first_top_level(m, meta_type::database_compare_filter);
}

bool NBXModel::setDefaultDatabaseCompareFilter(opf::model* m, opf::object* filter) {
    opf::object* root = root_of(m);
    if (root == nullptr || filter == nullptr || filter->type() != meta_type::database_compare_filter ||
        filter->owner() != root)
        return false;
    if (defaultDatabaseCompareFilter(m) == filter) return true;
    return root->set_child_order(filter, 0);
}

opf::object* NBXModel::defaultModelCompareFilter(const opf::model* m) {
    return first_top_level(m, meta_type::model_compare_filter);
}

std::uint32_t NBXModel::RECompareFilters(const opf::model* m, std::vector<opf::object*>& out) {
    out = top_level(m, meta_type::database_compare_filter);
    const opf::obj_sort_name_no_case by_name;
    std::stable_sort(out.begin(), out.end(),
                     [&](const opf::object* a, const opf::object* b) { return by_name.do_it(a, b); });
    return static_cast<std::uint32_t>(out.size());
}

std::shared_ptr<opf::delta> NBXModel::transactionSummaryByID(opf::model* m, std::uint32_t transactionId) {
    if (m == nullptr || m->history_size() == 0) return nullptr;
    if (transactionId == 0) return m->transaction_delta(nullptr);
    // An id the history does not hold (undone and dropped, or never given)
    // is no request for the whole history: an alter script made from that
    // would re-create every object of the model.
    const opf::tran_begin_message* begin = m->find_transaction(transactionId);
    return begin != nullptr ? m->transaction_delta(begin) : nullptr;
}

}  // namespace nbx
