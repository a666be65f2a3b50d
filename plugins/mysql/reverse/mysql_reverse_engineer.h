#pragma once
// The MySQL reader (its MariaDB server too): reads a live database from
// information_schema, which shows a user only what the user has some right
// on, into a model of a MySQL kind. Every value in a catalog query is a
// bound parameter.
//
// The database the connection opened stands for no schema: its objects are
// read without one; another database read beside it becomes a schema.

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "catalog_reader.h"

namespace dbf::reverse {

class mysql_reverse_engineer : public catalog_reader {
public:
    mysql_reverse_engineer(std::uint32_t kind, database* connection);

    bool query_object_type_names(opf::object* owner, unsigned kind, std::vector<std::string>& names) override;

protected:
    void read_catalog(opf::model* model, const opf::meta_types_filter::filter_item& selection) override;
    const char* tables_query() const override;
    void read_columns(const scope& where) override;
    void read_keys(const scope& where) override;
    void read_checks(const scope& where) override;
    void read_indexes(const scope& where) override;
    void read_relations(const scope& where) override;
    void read_triggers(const scope& where) override;

private:
    std::vector<std::string> owners();
    // The database the connection opened: its objects have no schema.
    void learn_current_database();
    void read_views(opf::model* model, const std::string& schema);
    void read_routines(opf::model* model, const std::string& schema, bool functions, bool procedures);
    // The account the reader logs in with, as name and host.
    std::pair<std::string, std::string> own_account();
    // The names of the users a read makes, for the instance filter.
    std::vector<std::string> user_names();
    // The server's accounts with their global privileges; the privileges on
    // a database's objects once these are read.
    void read_users(opf::model* model);
    void read_privileges(const std::string& schema);
    void grant(opf::object* user, opf::object* target, const std::string& keyword, const std::string& grantable);
    // Says when the user sees only some tables of the database, and so no
    // foreign key to the others.
    void report_hidden_tables(const std::string& schema);
    // MariaDB's sequences, which a MySQL model cannot hold: said, not read.
    void report_sequences(const std::string& schema);
    // Says once that a role, which the model cannot hold, is not read.
    bool said_role(const std::string& grantee);
    // The users of the read by the account the server names them with.
    std::map<std::string, opf::object*> users_;
    std::set<std::string> roles_said_;
    // The unique and primary keys of the read, by table and name: their
    // indexes are the keys' own.
    std::set<std::string> key_names_;
};

}  // namespace dbf::reverse
