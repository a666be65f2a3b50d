#pragma once
// The database-neutral half of reverse engineering. A database reader's
// plug-in derives its engine from this class and supplies the read step
// (load_objects) and the on-demand reads (load_object, ...); while it reads it
// enters the objects it makes into the object map (by meta type and
// qualified name) and records by name what it cannot wire yet: relations,
// references, view relations, SQL texts and datatypes. The run brackets
// everything in one transaction, resolves the records in a fixed order,
// finishes the new tables and views and commits; a failure or a
// cancellation rolls the whole run back.
//
// Where the work lives (frontend/reverse/):
//   reverse_engineer_state.cpp     construction, context, reset, the object map, schemas
//   reverse_engineer_run.cpp       the run, its log, the relations of existing tables
//   reverse_engineer_finish.cpp    finishing new tables, views and columns
//   relation_resolution.cpp        pending relations to parents, keys and column pairs
//   pending_resolution.cpp         view relations, SQL texts, reference properties
//   datatype_resolution.cpp        datatypes by name, length, precision and scale
//   catalog_clauses.cpp            the WHERE clauses of the readers' catalog queries

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbf/reverse_engineer.h"
#include "opf/meta_types_filter.h"

namespace opf {
class filter;
class model;
class object;
class opf_logger;
}  // namespace opf

namespace dbf {

class re_context;

class base_reverse_engineer : public reverse_engineer {
public:
    // Names are map keys: the qualified name of an object (OWNER.TABLE, the
    // bare name without owner, .TABLE.COLUMN for a column of an ownerless
    // table), compared ignoring case.
    struct map_key_less {
        bool operator()(const std::pair<std::uint32_t, std::string>& a,
                        const std::pair<std::uint32_t, std::string>& b) const;
    };
    using object_map_type = std::map<std::pair<std::uint32_t, std::string>, opf::object*, map_key_less>;

    struct parent_column_info {
        std::string name;
        // 0-based position in the parent key.
        unsigned position = 0;
    };

    // A relation made under its child table whose parent side is to be wired.
    struct relation_info {
        opf::object* relation = nullptr;
        std::vector<std::string> child_columns;
        std::string parent_table;          // map-key name
        std::string parent_table_display;  // shown in messages when not empty
        std::string parent_key;            // map-key name; empty: found from the parent columns
        std::string parent_key_display;
        std::vector<parent_column_info> parent_columns;
        // A REF relation whose REF column carries a referential constraint.
        bool references_constraint = false;
    };

    // An object-reference property to set once its target is known.
    struct reference_info {
        opf::object* holder = nullptr;
        unsigned property_id = 0;
        std::string target_name;  // map-key name
        unsigned target_type = 0;
    };

    // A View Relation (by id) whose parent is to be set.
    struct view_relation_info {
        std::uint32_t relation_id = 0;
        std::string parent_name;  // map-key name
    };

    // An SQL text to store on its object once every object exists.
    struct sql_expression_info {
        std::uint32_t object_id = 0;
        std::string name;  // may be empty
        std::string sql_text;
    };

    // A datatype known by schema and name, with its length, precision and scale.
    struct dbf_resolve_type_info {
        opf::object* object = nullptr;
        std::string schema;
        std::string type_name;
        long length = 0;
        bool length_is_null = true;
        long precision = 0;
        bool precision_is_null = true;
        long scale = 0;
        bool scale_is_null = true;
    };

    // Input of add_owner_name.
    struct name_owner_info {
        bool use_and = false;  // continue a WHERE (" and ") instead of opening one (" where ")
        std::string name_column;
        std::vector<std::string> names;
        std::string owner_column;
        std::string owner;
    };

    // Input of add_context.
    struct context_info {
        bool use_and = false;
        std::string owner_column;
        bool use_secondary_filter = false;
        std::string secondary_column;
        std::string name_patterns;  // comma-separated LIKE patterns; "!" before one excludes
        std::string name_column;
        bool use_owner_filter = false;
        // owner.name, .name, name or owner.*
        const std::vector<std::string>* qualified_names = nullptr;
    };

    base_reverse_engineer();
    // A copy carries the state but no run log: that exists only during a run.
    base_reverse_engineer(const base_reverse_engineer& other);
    base_reverse_engineer& operator=(const base_reverse_engineer& other);
    ~base_reverse_engineer() override;

    // --- the engine as the program drives it ---------------------------------
    void set_context(context* context) override;
    void reset() override;
    bool do_reverse_engineer() override;
    unsigned database_type() override = 0;
    void logging_on(bool on) override;
    bool plugin_request(const std::string& request) override = 0;
    void set_database(database* connection) override = 0;
    // Answers true and leaves the names as they are.
    bool query_object_type_names(opf::object* owner, unsigned type, std::vector<std::string>& names) override;

    virtual const std::string& last_error() const;
    // The read step: creates the selected objects in the model, enters them
    // into the map and fills the pending lists; false stops the run.
    virtual bool load_objects(opf::model* model, const opf::meta_types_filter::filter_item& selection) = 0;
    // Reads one object of a type by map-key name and creates it under the
    // owner (the model's root object); null when the database has none.
    virtual opf::object* load_object(opf::object* owner, unsigned type, const std::string& name) = 0;
    // The same for the target of a pending reference property.
    virtual opf::object* load_referenced_object(opf::object* owner, unsigned type, const std::string& name) = 0;
    // An operation of the database readers of their own; nothing here calls it.
    virtual bool plugin_object_request(opf::object* object) = 0;
    // The path of the run's log file.
    virtual void log_file_name(std::string& path) = 0;
    // A reader adds its own meta types to the types whose existing objects
    // enter the map.
    virtual void add_object_types_for_map();
    virtual void build_model_map(opf::model* model);
    virtual bool pre_process(opf::model* model);
    virtual bool post_process(opf::model* model);
    // Makes the owner's Types findable by owner + "." + name (and by their
    // alternative names).
    virtual void load_types_from_model(opf::object* owner);
    virtual void set_obj_type(opf::object* user, opf::object* datatype, long length, bool length_is_null,
                              long precision, bool precision_is_null, long scale, bool scale_is_null);
    // Reads the relations of one table or view that existed before the run.
    virtual bool load_relations(opf::object* table_or_view, bool flag) = 0;
    // Resolves and empties the records; false when one stayed unresolved.
    virtual bool resolve_types(std::vector<dbf_resolve_type_info>& records);
    virtual bool resolve_relations();
    virtual bool load_relations_for_existing_tables();

protected:
    re_context* reverse_context() const { return context_; }

    // --- the object map ------------------------------------------------------
    void add_object_to_map(unsigned type, const std::string& name, opf::object* object);
    bool is_object_in_map(unsigned type, const std::string& name) const;
    void remove_object_from_map(unsigned type, const std::string& name);
    opf::object* object_from_map(unsigned type, const std::string& name) const;
    opf::object* retrieve_object(unsigned type, const std::string& name);
    // The first entry in key order whose name equals the text exactly.
    opf::object* find_in_map_by_id(const std::string& text);
    // True when the object existed before the run.
    bool original_object(opf::object* object);
    opf::object* is_object_in_model(opf::object* owner, unsigned type, const std::string& schema,
                                    const std::string& name) const;
    opf::object* is_object_in_model(opf::object* owner, unsigned type, const std::string& catalog,
                                    const std::string& schema, const std::string& name) const;
    // The map-key name of an object of an ODBC model known by catalog and
    // name: the two joined by a character no catalog or name holds.
    static std::string odbc_catalog_key(const std::string& catalog, const std::string& name);
    opf::object* add_schema(unsigned database_type, const char* name);
    opf::object* add_schema(unsigned database_type, std::string& name);
    bool set_schema(std::string& schema_name, opf::object* object);
    void add_filtered_objects_to_map(opf::object* owner, opf::filter& filter);
    relation_info* find_rel_info(const opf::object* relation);

    // --- relations -----------------------------------------------------------
    bool resolve_relation(opf::object* relation, opf::object* parent, opf::object* key,
                          const std::vector<opf::object*>& key_columns, const std::vector<opf::object*>& child_columns);
    opf::object* retrive_table_or_view_from_synonym(const std::string& name, opf::object* synonym);
    bool verify_parent_key(opf::object* key, const std::vector<opf::object*>& columns);
    bool identifying_rel(const std::vector<opf::object*>& columns);

    // --- view relations, SQL texts, references ------------------------------
    bool resolve_view_relations();
    bool resolve_sql_expressions_objects();
    bool resolve_reference_properties();
    bool make_view_user_defined(opf::object* view, const std::string& sql_text);

    // --- finishing -----------------------------------------------------------
    bool finish_process();
    bool post_process_columns(opf::object* owner);

    // --- catalog query clauses ----------------------------------------------
    // Values are written between single quotes with their quotes doubled.
    void add_owner_name(std::string& query, const name_owner_info& info) const;
    void add_context(std::string& query, const context_info& info, bool owner_may_be_null,
                     bool secondary_may_be_null) const;

    // Writes one line to the run's log when there is one.
    void log(const std::string& text) const;
    bool logging() const { return run_log_ != nullptr; }

    std::string last_error_;
    object_map_type object_map;
    std::vector<relation_info> pending_relations;
    std::vector<reference_info> pending_references;
    std::vector<view_relation_info> pending_view_relations;
    std::vector<sql_expression_info> pending_sql_expressions;
    std::set<std::uint32_t> existing_object_ids;
    std::set<std::uint32_t> map_types;

private:
    bool open_run_log();
    bool run_steps(opf::model* model);
    void release_run_log();
    opf::object* find_parent_table(const relation_info& record, opf::object* relation);
    opf::object* load_table_or_view(const std::string& name);
    bool resolve_one_relation(relation_info& record);

    re_context* context_ = nullptr;
    bool logging_ = false;
    std::unique_ptr<opf::opf_logger> run_log_;
};

}  // namespace dbf
