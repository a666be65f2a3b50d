#pragma once
// The PostgreSQL reader: reads a live PostgreSQL database from its system
// catalogs (pg_catalog, whose every row the connected user may read) into a
// model of a PostgreSQL kind. Every value in a catalog query is a bound
// parameter.
//
// The schema "public", where objects without a schema are made, stands for
// no schema: its objects are read without one, so that the model's create
// script makes them where they were.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog_reader.h"

namespace dbf::reverse {

class psql_reverse_engineer : public catalog_reader {
public:
    psql_reverse_engineer(std::uint32_t kind, database* connection);

    bool query_object_type_names(opf::object* owner, unsigned kind, std::vector<std::string>& names) override;

protected:
    void read_catalog(opf::model* model, const opf::meta_types_filter::filter_item& selection) override;
    std::vector<odbc_row> table_list(const scope& where) override;
    const std::vector<std::uint32_t>& object_types() const override;
    std::string missing_owner(const std::string& owner) const override {
        return "The database has no schema \"" + owner + "\".";
    }
    // text: every value of a type the model lacks (json, arrays, a type of
    // an extension) has its text form.
    dbf_resolve_type_info stand_in_type(const dbf_resolve_type_info& missing) const override;
    void read_columns(const scope& where) override;
    void read_keys(const scope& where) override;
    void read_checks(const scope& where) override;
    void read_indexes(const scope& where) override;
    void read_relations(const scope& where) override;
    void read_triggers(const scope& where) override;

private:
    // What one read covers: a schema, and within it every table or one.
    std::vector<std::string> schemas();
    opf::object* schema_object(const std::string& schema);
    void read_schema(const std::string& schema);
    void read_views(opf::model* model, const std::string& schema);
    void read_sequences(opf::model* model, const std::string& schema);
    void read_routines(opf::model* model, const std::string& schema, bool functions, bool procedures);
    void read_roles(opf::model* model);
    void read_memberships();
    void read_tablespaces(opf::model* model);
    void read_privileges(const std::string& schema);
    // A server access list ({role=rw/owner,...}) as the object privileges of the model's roles.
    void read_access_list(opf::object* o, const std::string& name, std::string list);
    void read_types(opf::model* model, const std::string& schema);
    opf::object* new_type(opf::model* model, const std::string& schema, const std::string& name, std::int64_t kind);
    void read_domains(opf::model* model, const std::string& schema);
    void read_table_storage(const std::string& schema);
    void read_materialized_views(opf::model* model, const std::string& schema);
    void read_rules(const std::string& schema);
    // The datatype of a column, attribute, parameter or domain, resolved once
    // every type is read: a built-in one by the name the server formats it
    // with, one of the database's own by its name in its schema.
    void expect_type(opf::object* o, const std::string& type_name, const std::string& type_schema,
                     const std::string& internal_name, std::int64_t typmod);
    std::string type_key(const std::string& schema, const std::string& name) const;
    // The sequences the server made for serial columns: part of their columns.
    std::set<std::string> serial_sequences_;
};

}  // namespace dbf::reverse
