#pragma once
// What the database readers of the PostgreSQL and MySQL families share: a
// reverse-engineering engine that reads a live database through the
// connection layer (OdbcBridge) with catalog queries whose every value is a
// bound parameter, and makes model objects by property name while it reads.
// A family's reader supplies the queries and what they mean.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbf/base_reverse_engineer.h"
#include "dbf/database.h"

namespace opf {
class abstract_property;
}

namespace dbf::reverse {

// Thrown by a step whose catalog query failed; the run turns it into its
// error and rolls everything back.
struct catalog_failure {
    std::string message;
};

// A catalog query in the two forms a read of tables asks for: over every
// table of an owner (binding the owner) and over one table (the owner, then
// the table), so that each form names its values as constants the server
// can look its catalog up by.
struct scoped_query {
    const char* owner;
    const char* table;
};

class catalog_reader : public base_reverse_engineer {
public:
    // `family` names the reader in its log file.
    catalog_reader(std::uint32_t kind, std::string family, database* connection);

    unsigned database_type() override { return kind_; }
    // The readers take no requests of their own.
    bool plugin_request(const std::string& request) override;
    bool plugin_object_request(opf::object* object) override;
    void set_database(database* connection) override { connection_ = connection; }
    void log_file_name(std::string& path) override;
    // Reads the database into the model: the model map first, then the
    // family's read; a failed catalog query fails the run with its text.
    bool load_objects(opf::model* model, const opf::meta_types_filter::filter_item& selection) final;
    // Gives back a column read its name when wiring a relation took it away.
    bool post_process(opf::model* model) override;
    // A parent table read on demand, by map-key name, with its columns and keys.
    opf::object* load_object(opf::object* owner, unsigned kind, const std::string& name) override;
    opf::object* load_referenced_object(opf::object* owner, unsigned kind, const std::string& name) override;
    // The foreign keys of a table of the model that the run did not make.
    bool load_relations(opf::object* table_or_view, bool flag) override;

    // The map-key name of an object of an owner: the bare name in the default owner.
    std::string key_of(const std::string& schema, const std::string& name) const;
    // The object types the family's databases have: those the reader reads,
    // and those it names in a warning as the model cannot hold them.
    bool reads_object_type(unsigned type) override;

protected:
    virtual const std::vector<std::uint32_t>& object_types() const = 0;
    // The error of an owner asked for that the database does not have.
    virtual std::string missing_owner(const std::string& owner) const = 0;
    // The datatype a column takes whose own the model does not have: the
    // family's nearest (text, CHAR(36) for a uuid...).
    virtual dbf_resolve_type_info stand_in_type(const dbf_resolve_type_info& missing) const = 0;
    // The family's read step, with the map built and the model's datatypes findable.
    virtual void read_catalog(opf::model* model, const opf::meta_types_filter::filter_item& selection) = 0;
    // What one read of tables covers: an owner, and within it every table or one.
    struct scope {
        std::string schema;
        std::optional<std::string> table;
    };
    // The tables of the scope with their columns, keys and checks, and what
    // else is asked for. The family gives the queries and reads the rows.
    void read_tables(opf::model* model, const scope& where, bool indexes, bool relations, bool triggers);
    // The tables of a scope, a row each: its name, then its comment.
    virtual std::vector<odbc_row> table_list(const scope& where) = 0;
    virtual void read_columns(const scope& where) = 0;
    virtual void read_keys(const scope& where) = 0;
    virtual void read_checks(const scope& where) = 0;
    virtual void read_indexes(const scope& where) = 0;
    virtual void read_relations(const scope& where) = 0;
    virtual void read_triggers(const scope& where) = 0;
    // The rows of a per-table query of the scope (the table's name first, the
    // parameters bound as tables_query's), each with its table of the read;
    // rows of tables the read does not hold are left out.
    std::vector<std::pair<opf::object*, odbc_row>> table_rows(const char* what, const std::string& sql,
                                                              const scope& where);
    std::vector<odbc_row> scope_rows(const char* what, const scoped_query& sql, const scope& where);
    // The rows of a scoped query whose first field names a table of the read,
    // each with its table.
    std::vector<std::pair<opf::object*, odbc_row>> table_rows(const char* what, const scoped_query& sql,
                                                              const scope& where);

    // The owner whose objects have no schema in the model.
    void set_default_owner(std::string owner) { default_owner_ = std::move(owner); }
    const std::string& default_owner() const { return default_owner_; }
    // Puts the object into its owner's schema (none for the default owner).
    void place(opf::object* o, const std::string& schema);
    void set_comment(opf::object* o, const std::optional<std::string>& comment);
    // A new table of the read, placed and entered into the map; null when the read has it already.
    opf::object* make_table(opf::model* model, const std::string& schema, const std::string& name);
    opf::object* table_in_read(const std::string& schema, const std::string& table) const;
    void forget_tables() { tables_.clear(); }
    // The relation of a foreign key, a row a column pair: a new one when the
    // row's table and name differ from the last row's.
    relation_info& relation_row(opf::object* table, const std::string& name, const std::string& parent_schema,
                                const std::string& parent_table, const std::optional<std::string>& parent_key,
                                bool& made);
    void add_relation_columns(relation_info& record, const std::string& child, const std::string& parent,
                              const std::optional<std::string>& position);
    // A view's statement read into its selects, or kept as its query where
    // the model cannot hold it as selects; what the selects name is resolved later.
    void build_view(opf::object* view, const std::string& statement, const std::string& query);

    database* connection() const { return connection_; }
    // Runs a catalog query with its parameters bound; a failure throws
    // catalog_failure saying what was being read and what the driver said.
    std::vector<odbc_row> rows(const char* what, const std::string& sql,
                               const std::vector<std::optional<std::string>>& parameters = {});
    // Stops the run when the user asked to.
    void check_cancelled() const;

    // The owners (schemas, databases) to read: those the database has, less
    // those the owner restriction leaves out, in the order given. An owner
    // the restriction names that the database does not have fails the read.
    std::vector<std::string> restricted_owners(const std::vector<std::string>& owners);
    // Of an owner's objects of a type, the names the user picked by name
    // (the context's instance names); none (nullopt) when the type, or the
    // whole owner ("OWNER.*"), is not restricted. An empty set: nothing of
    // the owner is read.
    std::optional<std::set<std::string>> picked_names(std::uint32_t type, const std::string& schema) const;
    static bool kept(const std::optional<std::set<std::string>>& picks, const std::string& name) {
        return !picks || picks->count(name) != 0;
    }
    // The names the instance filter lists for a type: what `read` answers,
    // run on the open connection; false, with the reason kept as the last
    // error, when there is none or a catalog query fails.
    bool catalog_names(std::vector<std::string>& names, const std::function<std::vector<std::string>()>& read);
    // Of the owners, those the read covers; with a query (binding the owner),
    // the objects it lists in each of them instead, as map keys.
    std::vector<std::string> owned_names(const std::vector<std::string>& owners, const char* query);

    // --- making objects ------------------------------------------------------
    // A new object of the type under the owner, with its name when not empty.
    // A refused name or value fails the run (catalog_failure).
    opf::object* make(std::uint32_t type, opf::object* owner, const std::string& name);
    // Sets a property by its name for the object's type; a name the type does
    // not have is ignored (another family's model may lack it).
    void set_text(opf::object* o, const char* property, const std::string& text);
    void set_bool(opf::object* o, const char* property, bool value);
    void set_number(opf::object* o, const char* property, std::int64_t value);
    void set_reference(opf::object* o, const char* property, opf::object* target);
    void add_reference(opf::object* o, const char* property, opf::object* target);
    // Replaces a list of texts (a trigger's events) with these.
    void set_texts(opf::object* o, const char* property, const std::vector<std::string>& texts);
    // A reference to an object that may be read later: set once every object exists.
    void refer_later(opf::object* holder, const char* property, std::uint32_t target_type, const std::string& target);
    // The value read from its text, as a value typed into the model is read.
    void set_from_text(opf::object* o, const char* property, const std::string& text);
    bool has_property(const opf::object* o, const char* property) const;

    // The chosen types: top-level ones, and sub-types chosen under them.
    static bool chosen(const opf::meta_types_filter::filter_item& selection, std::uint32_t type);
    static bool chosen(const opf::meta_types_filter::filter_item& selection, std::uint32_t type,
                       std::uint32_t sub_type);

    std::vector<dbf_resolve_type_info> pending_types;
    // The columns of the run with the names the database gives them.
    void remember_name(const opf::object* column, const std::string& name);

private:
    // Every datatype read that the model has no Type for becomes the
    // family's stand-in, each said in a warning naming its object.
    void stand_in_for_missing_types();
    // A model made by the read creates the schemas it holds in its create script.
    void create_schemas_in_scripts(opf::model* model);
    std::uint32_t property_id(const opf::object* o, const char* property) const;
    void set(opf::object* o, std::uint32_t id, const opf::abstract_property& value, const char* property);

    std::uint32_t kind_;
    std::string family_;
    database* connection_;
    mutable std::map<std::pair<std::uint32_t, std::string>, std::uint32_t> property_ids_;
    std::vector<std::pair<std::uint32_t, std::string>> read_names_;
    std::string default_owner_;
    std::map<std::string, opf::object*> tables_;
    std::string last_relation_;
};

// The text to a single-character field's value ('t' or 'f', 'YES' or 'NO').
bool catalog_true(const std::optional<std::string>& value);
std::int64_t catalog_number(const std::optional<std::string>& value, std::int64_t otherwise = 0);
const std::string& catalog_text(const std::optional<std::string>& value);

}  // namespace dbf::reverse
