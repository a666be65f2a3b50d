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
#include <string>
#include <utility>
#include <vector>

#include "catalog_reader.h"

namespace dbf::reverse {

class mysql_reverse_engineer : public catalog_reader {
public:
    mysql_reverse_engineer(std::uint32_t kind, database* connection);

    bool query_object_type_names(opf::object* owner, unsigned kind, std::vector<std::string>& names) override;

protected:
    void read_catalog(opf::model* model, const opf::meta_types_filter::filter_item& selection) override;
    std::vector<odbc_row> table_list(const scope& where) override;
    const std::vector<std::uint32_t>& object_types() const override;
    std::string missing_owner(const std::string& owner) const override {
        return "The server has no database \"" + owner + "\".";
    }
    // A uuid or an address of MariaDB as the text the server writes it as,
    // anything else (MySQL's JSON) as LONGTEXT.
    dbf_resolve_type_info stand_in_type(const dbf_resolve_type_info& missing) const override;
    void read_columns(const scope& where) override;
    void read_keys(const scope& where) override;
    void read_checks(const scope& where) override;
    void read_indexes(const scope& where) override;
    void read_relations(const scope& where) override;
    void read_triggers(const scope& where) override;

private:
    // The constraints of the tables of a scope as the catalog lists them:
    // read once, they give the keys, the checks, the foreign keys and which
    // indexes the keys and foreign keys made.
    struct constraint_catalog {
        bool read = false;
        std::string schema;
        std::optional<std::string> table;
        // The kind of each constraint (PRIMARY KEY, UNIQUE, FOREIGN KEY,
        // CHECK) by its table, a line end and its name.
        std::map<std::string, std::string> kinds;
        // The columns of the keys and foreign keys, in order.
        std::vector<odbc_row> columns;
        // The rules of the foreign keys, by table and name.
        std::map<std::string, odbc_row> rules;
    };
    const constraint_catalog& constraints(const scope& where);
    // What the server is: MariaDB or MySQL, and whether it has check constraints.
    void learn_server();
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
    constraint_catalog constraints_;
    bool mariadb_ = false;
    bool has_checks_ = true;
    // Whether MariaDB's check_constraints says at which level a check is kept.
    bool has_check_levels_ = false;
};

}  // namespace dbf::reverse
