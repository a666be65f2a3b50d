#include "catalog_reader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "dbf/action_cancelled_exception.h"
#include "dbf/parser.h"
#include "dbf/re_context.h"
#include "nbx/database_interfaces.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace dbf::reverse {
namespace {

constexpr std::uint32_t table_type = 6;
constexpr std::uint32_t schema_type = 9;
constexpr std::uint32_t relation_type = 12;
constexpr std::uint32_t datatype_type = 55;
constexpr std::uint32_t option_set_type = 60;
// Whether an option set writes alter scripts.
constexpr std::uint32_t alter_script_option = 30;

}  // namespace

catalog_reader::catalog_reader(std::uint32_t kind, std::string family, database* connection)
    : kind_(kind), family_(std::move(family)), connection_(connection) {}

bool catalog_reader::plugin_request(const std::string& request) {
    last_error_ = "The reader takes no request \"" + request + "\".";
    return false;
}

bool catalog_reader::plugin_object_request(opf::object*) {
    last_error_ = "The reader takes no object requests.";
    return false;
}

void catalog_reader::log_file_name(std::string& path) {
    // In the user's own data folder, beside the scripts folder: a fixed name
    // in a folder every user may write would let another user's link decide
    // what the log overwrites. Without a data folder, the working folder.
    const std::filesystem::path scripts = nbx::NBXModel::standardUserScriptsFolder();
    const std::string name = "RE_" + family_ + ".log";
    if (scripts.empty()) {
        path = name;
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(scripts.parent_path(), ignored);
    path = (scripts.parent_path() / name).string();
}

void catalog_reader::remember_name(const opf::object* column, const std::string& name) {
    read_names_.emplace_back(column->id(), name);
}

bool catalog_reader::post_process(opf::model* model) {
    // A foreign-key column may come to inherit its parent column's name as
    // its relation is wired; the database says what it is called.
    for (const auto& [id, name] : read_names_) {
        opf::object* column = model->find_object(id);
        if (column == nullptr || opf::object_name(column) == name) continue;
        if (!column->set_property(1, opf::string_property(name)) || run_undone()) {
            last_error_ = "The model refused the name " + name + " of a column read.";
            reverse_context()->write_error(last_error_);
            return false;
        }
    }
    read_names_.clear();
    return base_reverse_engineer::post_process(model);
}

bool catalog_reader::load_objects(opf::model* model, const opf::meta_types_filter::filter_item& selection) {
    read_names_.clear();
    if (connection_ == nullptr || !connection_->is_connected()) {
        last_error_ = "Not connected to a database.";
        reverse_context()->write_error(last_error_);
        return false;
    }
    try {
        build_model_map(model);
        load_types_from_model(model->as_object());
        read_catalog(model, selection);
        if (run_undone()) return false;
        create_schemas_in_scripts(model);
        reverse_context()->write_message("Resolving Datatypes...");
        stand_in_for_missing_types();
        const std::size_t count = pending_types.size();
        if (!resolve_types(pending_types)) {
            // A datatype the model has no Type for leaves its column without one.
            reverse_context()->write_warning(last_error_ + (count > 1 ? " (and maybe more)" : ""));
        }
        return !run_undone();
    } catch (const catalog_failure& failure) {
        last_error_ = failure.message;
        reverse_context()->write_error(last_error_);
        return false;
    }
}

std::vector<odbc_row> catalog_reader::rows(const char* what, const std::string& sql,
                                           const std::vector<std::optional<std::string>>& parameters) {
    check_cancelled();
    std::vector<odbc_row> result;
    if (logging()) log(sql);
    if (!connection_->query(sql, parameters, result))
        throw catalog_failure{std::string("Reading the ") + what + " failed: " + connection_->last_error()};
    return result;
}

void catalog_reader::check_cancelled() const {
    // Names are listed before a run has a context: nothing can cancel them.
    if (reverse_context() != nullptr && reverse_context()->is_cancelled()) throw action_cancelled_exception();
}

std::vector<std::string> catalog_reader::restricted_owners(const std::vector<std::string>& owners) {
    re_context* context = reverse_context();
    if (!context->use_owner_list()) return owners;
    std::vector<std::string> kept;
    for (const std::string& wanted : context->owner_list()) {
        if (std::find(owners.begin(), owners.end(), wanted) == owners.end())
            throw catalog_failure{missing_owner(wanted)};
        if (std::find(kept.begin(), kept.end(), wanted) == kept.end()) kept.push_back(wanted);
    }
    return kept;
}

bool catalog_reader::reads_object_type(unsigned type) {
    const std::vector<std::uint32_t>& types = object_types();
    return std::find(types.begin(), types.end(), type) != types.end();
}

void catalog_reader::stand_in_for_missing_types() {
    const auto named = [](const dbf_resolve_type_info& t) {
        std::string text = t.type_name;
        if (!t.length_is_null && t.length > 0) text += "(" + std::to_string(t.length) + ")";
        return text;
    };
    for (dbf_resolve_type_info& datatype : pending_types) {
        if (datatype.object == nullptr || is_object_in_map(datatype_type, datatype.schema + "." + datatype.type_name))
            continue;
        const dbf_resolve_type_info stand_in = stand_in_type(datatype);
        // Without the stand-in either, the resolution says what is missing.
        if (!is_object_in_map(datatype_type, stand_in.schema + "." + stand_in.type_name)) continue;
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(datatype.object->type());
        const std::string was =
            (datatype.schema.empty() || datatype.schema == "pg_catalog" ? std::string() : datatype.schema + ".") +
            datatype.type_name;
        reverse_context()->write_warning((meta != nullptr ? meta->name() + " " : std::string()) +
                                         opf::object_full_path_name(datatype.object, nullptr, false) + " is " + was +
                                         " in the database, a datatype the model does not have: read as " +
                                         named(stand_in) + ".");
        datatype = stand_in;
    }
}

void catalog_reader::create_schemas_in_scripts(opf::model* model) {
    if (!reverse_context()->into_new_model()) return;
    std::vector<opf::object*> schemas;
    opf::children_by_type(model->as_object(), schemas, schema_type);
    if (schemas.empty()) return;
    std::vector<opf::object*> option_sets;
    opf::children_by_type(model->as_object(), option_sets, option_set_type);
    for (opf::object* options : option_sets)
        if (!opf::value_of<bool>(*options, alter_script_option, false)) set_bool(options, "Create Schema", true);
}

bool catalog_reader::catalog_names(std::vector<std::string>& names,
                                   const std::function<std::vector<std::string>()>& read) {
    names.clear();
    if (connection() == nullptr || !connection()->is_connected()) {
        last_error_ = "Not connected to a database.";
        return false;
    }
    try {
        names = read();
        return true;
    } catch (const catalog_failure& failure) {
        last_error_ = failure.message;
        return false;
    }
}

std::vector<std::string> catalog_reader::owned_names(const std::vector<std::string>& owners, const char* query) {
    // Listing names needs no run: without a context every owner counts.
    const std::vector<std::string> covered = reverse_context() != nullptr ? restricted_owners(owners) : owners;
    if (query == nullptr) return covered;
    std::vector<std::string> names;
    for (const std::string& owner : covered)
        for (const odbc_row& row : rows("object names", query, {owner}))
            names.push_back(key_of(owner, catalog_text(row[0])));
    return names;
}

opf::object* catalog_reader::make(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::object* o = opf::framework::instance().create_object(type, owner);
    if (o == nullptr || run_undone())
        throw catalog_failure{"The model refused a new " + std::to_string(type) + " object " + name + "."};
    if (!name.empty()) set(o, 1, opf::string_property(name), "Name");
    return o;
}

std::uint32_t catalog_reader::property_id(const opf::object* o, const char* property) const {
    const auto key = std::make_pair(o->type(), std::string(property));
    if (const auto found = property_ids_.find(key); found != property_ids_.end()) return found->second;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    const opf::meta_property* p = meta != nullptr ? meta->property_by_name(property) : nullptr;
    const std::uint32_t id = p != nullptr ? p->id() : 0;
    property_ids_.emplace(key, id);
    return id;
}

bool catalog_reader::has_property(const opf::object* o, const char* property) const {
    return property_id(o, property) != 0;
}

void catalog_reader::set(opf::object* o, std::uint32_t id, const opf::abstract_property& value, const char* property) {
    if (!o->set_property(id, value) || run_undone())
        throw catalog_failure{"The model refused the " + std::string(property) + " of " +
                              opf::object_full_path_name(o, nullptr, false) + "."};
}

void catalog_reader::set_text(opf::object* o, const char* property, const std::string& text) {
    if (const std::uint32_t id = property_id(o, property)) set(o, id, opf::string_property(text), property);
}

void catalog_reader::set_bool(opf::object* o, const char* property, bool value) {
    if (const std::uint32_t id = property_id(o, property)) set(o, id, opf::bool_property(value), property);
}

void catalog_reader::set_number(opf::object* o, const char* property, std::int64_t value) {
    const std::uint32_t id = property_id(o, property);
    if (id == 0) return;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    switch (meta->property(id)->datatype()) {
    case opf::datatype::short_int: set(o, id, opf::short_property(static_cast<std::int16_t>(value)), property); break;
    case opf::datatype::integer: set(o, id, opf::int_property(static_cast<std::int32_t>(value)), property); break;
    case opf::datatype::long_long: set(o, id, opf::long_long_property(value), property); break;
    default: set(o, id, opf::long_property(static_cast<opf::long_int>(value)), property);
    }
}

void catalog_reader::set_reference(opf::object* o, const char* property, opf::object* target) {
    if (const std::uint32_t id = property_id(o, property)) set(o, id, opf::reference_property(target), property);
}

void catalog_reader::add_reference(opf::object* o, const char* property, opf::object* target) {
    const std::uint32_t id = property_id(o, property);
    if (id == 0) return;
    if (!o->append_vecprop_element(id, opf::reference_property(target)) || run_undone())
        throw catalog_failure{"The model refused the " + std::string(property) + " of " +
                              opf::object_full_path_name(o, nullptr, false) + "."};
}

void catalog_reader::set_texts(opf::object* o, const char* property, const std::vector<std::string>& texts) {
    const std::uint32_t id = property_id(o, property);
    if (id == 0) return;
    opf::vector_property list;
    for (const std::string& text : texts) list.push_back(new opf::string_property(text));
    set(o, id, list, property);
}

void catalog_reader::refer_later(opf::object* holder, const char* property, std::uint32_t target_type,
                                 const std::string& target) {
    if (const std::uint32_t id = property_id(holder, property))
        pending_references.push_back({holder, id, target, target_type});
}

void catalog_reader::set_from_text(opf::object* o, const char* property, const std::string& text) {
    const std::uint32_t id = property_id(o, property);
    if (id == 0) return;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(o->type());
    std::unique_ptr<opf::abstract_property> value(
        opf::framework::instance().create_property(meta->property(id)->datatype()));
    if (value == nullptr) return;
    value->from_string(text, *o->model());
    set(o, id, *value, property);
}

bool catalog_reader::chosen(const opf::meta_types_filter::filter_item& selection, std::uint32_t type) {
    return selection.child(type) != nullptr;
}

bool catalog_reader::chosen(const opf::meta_types_filter::filter_item& selection, std::uint32_t type,
                            std::uint32_t sub_type) {
    const opf::meta_types_filter::filter_item* item = selection.child(type);
    return item != nullptr && item->has_child(sub_type);
}

std::string catalog_reader::key_of(const std::string& schema, const std::string& name) const {
    return schema.empty() || schema == default_owner_ ? name : schema + "." + name;
}

void catalog_reader::place(opf::object* o, const std::string& schema) {
    if (schema.empty() || schema == default_owner_) return;
    std::string name = schema;
    if (!set_schema(name, o) || run_undone())
        throw catalog_failure{"The model refused the schema " + schema + " of " + opf::object_name(o) + "."};
}

void catalog_reader::set_comment(opf::object* o, const std::optional<std::string>& comment) {
    if (comment && !comment->empty()) set_text(o, "Comment", *comment);
}

opf::object* catalog_reader::make_table(opf::model* model, const std::string& schema, const std::string& name) {
    const std::string key = key_of(schema, name);
    if (tables_.count(key) != 0) return nullptr;
    opf::object* table = make(table_type, model->as_object(), name);
    place(table, schema);
    add_object_to_map(table_type, key, table);
    tables_[key] = table;
    return table;
}

opf::object* catalog_reader::table_in_read(const std::string& schema, const std::string& table) const {
    const auto found = tables_.find(key_of(schema, table));
    return found != tables_.end() ? found->second : nullptr;
}

base_reverse_engineer::relation_info& catalog_reader::relation_row(opf::object* table, const std::string& name,
                                                                   const std::string& parent_schema,
                                                                   const std::string& parent_table,
                                                                   const std::optional<std::string>& parent_key,
                                                                   bool& made) {
    const std::string id = std::to_string(table->id()) + '\n' + name;
    made = pending_relations.empty() || id != last_relation_ || pending_relations.back().relation == nullptr;
    if (!made) return pending_relations.back();
    last_relation_ = id;
    relation_info info;
    info.relation = make(relation_type, table, name);
    info.parent_table = key_of(parent_schema, parent_table);
    info.parent_table_display = parent_schema + "." + parent_table;
    if (parent_key) info.parent_key = key_of(parent_schema, *parent_key);
    pending_relations.push_back(std::move(info));
    return pending_relations.back();
}

void catalog_reader::add_relation_columns(relation_info& record, const std::string& child, const std::string& parent,
                                          const std::optional<std::string>& position) {
    record.child_columns.push_back(child);
    const std::int64_t place_in_key =
        catalog_number(position, static_cast<std::int64_t>(record.parent_columns.size()) + 1);
    record.parent_columns.push_back({parent, static_cast<unsigned>(std::max<std::int64_t>(place_in_key - 1, 0))});
}

void catalog_reader::build_view(opf::object* view, const std::string& statement, const std::string& query) {
    boost::shared_ptr<parser> view_parser;
    if (!nbx::NBXDBFInterfaces::loadDBParserInterface(database_type(), view_parser))
        throw catalog_failure{"No SQL parser for the model's database: views cannot be read."};
    std::vector<parser::view_reference> references;
    std::vector<parser::sql_expression_text_info> expressions;
    std::string select_text;
    const bool built = view_parser->parse_view_statement(view, statement, references, expressions, &select_text, 0);
    if (run_undone()) throw catalog_failure{"The model refused the view " + opf::object_name(view) + "."};
    if (!built) {
        // A query the model cannot hold as selects (joins among them) stays the view's own SQL.
        if (!make_view_user_defined(view, query) || run_undone())
            throw catalog_failure{"The model refused the view " + opf::object_name(view) + "."};
        return;
    }
    for (const parser::view_reference& reference : references) {
        // "schema.name", the dot standing also without a schema.
        const std::size_t dot = reference.second.find('.');
        const std::string parent = dot == std::string::npos
                                       ? reference.second
                                       : key_of(reference.second.substr(0, dot), reference.second.substr(dot + 1));
        pending_view_relations.push_back({reference.first, parent});
    }
    for (const parser::sql_expression_text_info& expression : expressions)
        pending_sql_expressions.push_back({expression.object_id, expression.alias, expression.sql_text});
}

std::optional<std::set<std::string>> catalog_reader::picked_names(std::uint32_t type, const std::string& schema) const {
    const std::vector<std::string>* listed =
        reverse_context() != nullptr ? reverse_context()->instance_names(type) : nullptr;
    if (listed == nullptr) return std::nullopt;
    std::set<std::string> names;
    for (const std::string& entry : *listed) {
        // The owner is what stands before the last dot; a bare name is of the default owner.
        const std::size_t dot = entry.rfind('.');
        const std::string owner = dot == std::string::npos ? default_owner_ : entry.substr(0, dot);
        const std::string name = dot == std::string::npos ? entry : entry.substr(dot + 1);
        if (owner != schema && !(owner.empty() && schema == default_owner_)) continue;
        if (name == "*") return std::nullopt;
        if (!name.empty()) names.insert(name);
    }
    return names;
}

void catalog_reader::read_tables(opf::model* model, const scope& where, bool indexes, bool relations, bool triggers) {
    // Tables picked by name are asked of the server one by one, so that no
    // other table of the owner is read; past a few, one read of the owner
    // costs less than the round trips, and only the picked ones are made.
    constexpr std::size_t one_by_one = 64;
    std::optional<std::set<std::string>> picks;
    if (!where.table) picks = picked_names(table_type, where.schema);
    if (picks && picks->size() <= one_by_one) {
        for (const std::string& table : *picks) read_tables(model, {where.schema, table}, indexes, relations, triggers);
        return;
    }
    for (const odbc_row& row : table_list(where)) {
        check_cancelled();
        if (!kept(picks, catalog_text(row[0]))) continue;
        if (opf::object* table = make_table(model, where.schema, catalog_text(row[0]))) set_comment(table, row[1]);
    }
    read_columns(where);
    read_keys(where);
    read_checks(where);
    if (indexes) read_indexes(where);
    if (relations) read_relations(where);
    if (triggers) read_triggers(where);
}

std::vector<std::pair<opf::object*, odbc_row>> catalog_reader::table_rows(const char* what, const std::string& sql,
                                                                          const scope& where) {
    std::vector<std::pair<opf::object*, odbc_row>> kept;
    for (odbc_row& row : rows(what, sql, {where.schema, where.table, where.table}))
        if (opf::object* table = table_in_read(where.schema, catalog_text(row[0])))
            kept.emplace_back(table, std::move(row));
    return kept;
}

std::vector<odbc_row> catalog_reader::scope_rows(const char* what, const scoped_query& sql, const scope& where) {
    if (where.table) return rows(what, sql.table, {where.schema, where.table});
    return rows(what, sql.owner, {where.schema});
}

std::vector<std::pair<opf::object*, odbc_row>> catalog_reader::table_rows(const char* what, const scoped_query& sql,
                                                                          const scope& where) {
    std::vector<std::pair<opf::object*, odbc_row>> kept;
    for (odbc_row& row : scope_rows(what, sql, where))
        if (opf::object* table = table_in_read(where.schema, catalog_text(row[0])))
            kept.emplace_back(table, std::move(row));
    return kept;
}

opf::object* catalog_reader::load_object(opf::object* owner, unsigned kind, const std::string& name) {
    if (kind != table_type || owner == nullptr) return nullptr;
    const std::size_t dot = name.rfind('.');
    const std::string schema = dot == std::string::npos ? default_owner_ : name.substr(0, dot);
    const std::string table = dot == std::string::npos ? name : name.substr(dot + 1);
    if (opf::object* known = table_in_read(schema, table)) return known;
    try {
        // A parent read on demand comes with its own keys; its relations are not followed.
        read_tables(owner->model(), {schema, table}, false, false, false);
    } catch (const catalog_failure& failure) {
        last_error_ = failure.message;
        reverse_context()->write_error(last_error_);
        return nullptr;
    }
    return table_in_read(schema, table);
}

opf::object* catalog_reader::load_referenced_object(opf::object* owner, unsigned kind, const std::string& name) {
    return load_object(owner, kind, name);
}

bool catalog_reader::load_relations(opf::object* table_or_view, bool) {
    if (table_or_view == nullptr || table_or_view->type() != table_type) return true;
    std::string schema;
    if (!nbx::NBXObject::dbOwner(table_or_view, schema) || schema.empty()) schema = default_owner_;
    const std::string name = opf::object_name(table_or_view);
    tables_[key_of(schema, name)] = table_or_view;
    try {
        read_relations({schema, name});
    } catch (const catalog_failure& failure) {
        last_error_ = failure.message;
        reverse_context()->write_error(last_error_);
        return false;
    }
    return !run_undone();
}

bool catalog_true(const std::optional<std::string>& value) {
    if (!value || value->empty()) return false;
    const char c = (*value)[0];
    return c == 't' || c == 'T' || c == '1' || c == 'y' || c == 'Y';
}

std::int64_t catalog_number(const std::optional<std::string>& value, std::int64_t otherwise) {
    if (!value) return otherwise;
    std::int64_t number = 0;
    const char* first = value->data();
    const char* last = first + value->size();
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc{} && end == last ? number : otherwise;
}

const std::string& catalog_text(const std::optional<std::string>& value) {
    static const std::string none;
    return value ? *value : none;
}

}  // namespace dbf::reverse
