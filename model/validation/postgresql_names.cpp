// The names a PostgreSQL server refuses although the model holds them
// (nbx/postgresql_names.h), and the validation check that lists them.

#include "nbx/postgresql_names.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/utf8.h"
#include "validation/postgresql_checks.h"
#include "validation/validation_scans.h"

namespace nbx {
namespace {

namespace type = meta_type;

constexpr std::uint32_t pg_names_generate = 76;
constexpr std::uint32_t pg_names_quote_names = 263;
constexpr std::uint32_t pg_names_schema_names = 298;
constexpr std::uint32_t pg_names_generated_by_key = 325;

// The types whose names the PostgreSQL templates write into a script.
constexpr std::uint32_t written_types[] = {type::schema,
                                           type::tablespace,
                                           type::type,
                                           type::type_attribute,
                                           type::column_template,
                                           type::pgsql_sequence,
                                           type::table,
                                           type::column,
                                           type::key_constraint,
                                           type::relation,
                                           type::index,
                                           type::table_check_constraint,
                                           type::column_check_constraint,
                                           type::view,
                                           type::view_column,
                                           type::materialized_view,
                                           type::mview_column,
                                           type::function,
                                           type::param,
                                           type::trigger,
                                           type::pgsql_rule,
                                           type::role,
                                           type::user};

// The types that share one name space in a schema (the server's relations),
// in the order their holders are told: the first holder keeps the name.
constexpr std::uint32_t relation_types[] = {type::table, type::view, type::materialized_view, type::pgsql_sequence};

bool writtenType(std::uint32_t t) {
    for (const std::uint32_t w : written_types)
        if (w == t) return true;
    return false;
}

bool isGenerated(const opf::object* o) {
    return !NBXObject::boolProp(o, validation::check_prop::built_in, false) &&
           NBXObject::boolProp(o, pg_names_generate, true);
}

// The schema a relation of the script is made in, as the server keeps its
// name ("public" for none, and for every object when the script writes no
// schema names).
std::string catalogSchemaOf(const opf::object* relation, bool quote_names, bool schema_names) {
    std::string schema;
    if (!schema_names || !NBXObject::dbOwner(relation, schema) || schema.empty()) return "public";
    return NBXPostgreSQLNames::catalogName(schema, quote_names);
}

class relation_names {
public:
    relation_names(bool quote_names, bool schema_names) : quote_(quote_names), schemas_(schema_names) {}

    // The holder before `o` of the name `o` has in the schema of `table`;
    // null when `o` is the first.
    const opf::object* take(const opf::object* o, const opf::object* table) {
        std::string key = catalogSchemaOf(table, quote_, schemas_);
        key += '\0';
        key += NBXPostgreSQLNames::catalogName(opf::object_name(o), quote_);
        const auto [at, first] = holders_.try_emplace(key, o);
        return first ? nullptr : at->second;
    }

private:
    bool quote_;
    bool schemas_;
    std::unordered_map<std::string, const opf::object*> holders_;
};

}  // namespace

std::string NBXPostgreSQLNames::shownObject(const opf::object* o) {
    std::string shown;
    if (opf::model* m = o->model())
        if (const opf::meta_object* meta = m->meta_model().meta_object(o->type())) shown = meta->name() + " ";
    std::string schema;
    if (o->owner() != nullptr && o->owner()->type() == opf::meta_type::model && NBXObject::dbOwner(o, schema) &&
        !schema.empty())
        shown += schema + ".";
    return shown + opf::object_full_path_name(o);
}

std::string NBXPostgreSQLNames::catalogName(const std::string& name, bool quote_names) {
    if (quote_names || !NBXDatabase::isPlainIdentifier(type::postgresql_13, name)) return name;
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::vector<NBXRefusedName> NBXPostgreSQLNames::refusedNames(opf::model* m, const opf::object* option_set,
                                                             const std::function<bool(const opf::object*)>& generated) {
    std::vector<NBXRefusedName> refused;
    if (m == nullptr) return refused;
    if (option_set == nullptr) option_set = NBXModel::currentSchemaGenOptionSet(m, true);
    const bool quote_names = NBXObject::boolProp(option_set, pg_names_quote_names, false);
    const bool schema_names = NBXObject::boolProp(option_set, pg_names_schema_names, false);
    const auto inRun = [&generated](const opf::object* o) { return !generated || generated(o); };

    // Every object's name is looked at (a large model holds hundreds of
    // thousands): the few that are no UTF-8 are asked the rest.
    for (opf::object* o : validation::everyObject(m)) {
        if (opf::is_utf8(opf::fast_unsafe_object_name(o)) || !writtenType(o->type()) || !isGenerated(o) || !inRun(o))
            continue;
        refused.push_back({o, "the name is no well-formed UTF-8, which the server's encoding refuses"});
    }

    relation_names names(quote_names, schema_names);
    const auto clash = [&](const opf::object* o, const opf::object* table) {
        const opf::object* first = names.take(o, table);
        if (first == nullptr || (!inRun(o) && !inRun(first))) return;
        refused.push_back({const_cast<opf::object*>(o),
                           "the server keeps one name for the tables, views, materialized views, sequences and "
                           "indexes of a schema, and \"" +
                               catalogName(opf::object_name(o), quote_names) + "\" is the name of " +
                               shownObject(first) + " there"});
    };
    opf::object* root = m->as_object();
    std::vector<opf::object*> relations;
    for (const std::uint32_t t : relation_types) {
        relations.clear();
        opf::children_by_type(root, relations, t);
        for (const opf::object* relation : relations)
            if (isGenerated(relation)) clash(relation, relation);
    }
    // An index is made in its table's schema; a key's index is the key's.
    for (const std::uint32_t t : {type::table, type::materialized_view}) {
        relations.clear();
        opf::children_by_type(root, relations, t);
        for (const opf::object* relation : relations) {
            if (!isGenerated(relation)) continue;
            for (const opf::object* index : validation::childrenOfType(relation, type::index))
                if (isGenerated(index) && !NBXObject::boolProp(index, pg_names_generated_by_key, false))
                    clash(index, relation);
        }
    }
    return refused;
}

namespace validation {

std::size_t NBXPostgreSQLRefusedNames::run(opf::model* m, std::vector<NBXValidationFinding>& findings) const {
    for (NBXRefusedName& refused : NBXPostgreSQLNames::refusedNames(m, nullptr))
        findings.emplace_back(refused.object, std::move(refused.reason));
    return findings.size();
}

}  // namespace validation
}  // namespace nbx
