#include "mysql_reverse_engineer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "dbf/re_context.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"

namespace dbf::reverse {
namespace {

namespace mt = nbx::meta_type;

// The index a key constraint makes for itself.
constexpr std::uint32_t key_index_property = 308;

const char* const owners_query =
    "select schema_name from information_schema.schemata "
    "where schema_name not in ('mysql', 'information_schema', 'performance_schema', 'sys') order by schema_name";

// Each catalog table is read on its own, once for the database (or for the
// one table asked for), the database and the table named as constants: a
// join of two information_schema tables, or a subquery over one, makes the
// server fill the inner table again (for every row of the outer one when it
// is correlated), opening every table of the database each time.
#define QM_MYSQL_QUERY(select, schema, table, rest) \
    { select " where " schema " = ? " rest, select " where " schema " = ? and " table " = ? " rest }

const scoped_query tables_query =
    QM_MYSQL_QUERY("select table_name, table_comment from information_schema.tables", "table_schema", "table_name",
                   "and table_type = 'BASE TABLE' order by table_name");

const scoped_query columns_query = QM_MYSQL_QUERY(
    "select table_name, column_name, data_type, character_maximum_length, numeric_precision, "
    "numeric_scale, is_nullable, column_default, column_comment, column_type, extra, "
    "datetime_precision from information_schema.columns",
    "table_schema", "table_name", "order by table_name, ordinal_position");

// The constraints of the tables, their columns, and the rules of the
// foreign keys among them: read once, they give the keys, the checks, the
// foreign keys and which indexes the keys and foreign keys made.
const scoped_query constraints_query =
    QM_MYSQL_QUERY("select table_name, constraint_name, constraint_type from information_schema.table_constraints",
                   "table_schema", "table_name", "order by table_name, constraint_name");

const scoped_query constraint_columns_query = QM_MYSQL_QUERY(
    "select table_name, constraint_name, column_name, position_in_unique_constraint, "
    "referenced_table_schema, referenced_table_name, referenced_column_name "
    "from information_schema.key_column_usage",
    "table_schema", "table_name", "order by table_name, constraint_name, ordinal_position");

const scoped_query referential_query = QM_MYSQL_QUERY(
    "select table_name, constraint_name, unique_constraint_name, update_rule, delete_rule "
    "from information_schema.referential_constraints",
    "constraint_schema", "table_name", "order by table_name, constraint_name");

// MariaDB names a check within its table, and says whether it files it at
// a column or at the table (since 10.5.10; before, every row reads 'Table').
const scoped_query mariadb_checks_query =
    QM_MYSQL_QUERY("select table_name, constraint_name, check_clause, level from information_schema.check_constraints",
                   "constraint_schema", "table_name", "order by table_name, constraint_name");
const scoped_query mariadb_checks_without_level_query = QM_MYSQL_QUERY(
    "select table_name, constraint_name, check_clause, 'Table' from information_schema.check_constraints",
    "constraint_schema", "table_name", "order by table_name, constraint_name");

// MySQL names a check within its database; its table is the constraint's.
const char* const mysql_checks_query =
    "select constraint_name, check_clause from information_schema.check_constraints where constraint_schema = ? "
    "order by constraint_name";

const scoped_query indexes_query = QM_MYSQL_QUERY(
    "select table_name, index_name, non_unique, column_name, collation, sub_part, index_type, "
    "index_comment from information_schema.statistics",
    "table_schema", "table_name", "order by table_name, index_name, seq_in_index");

const scoped_query triggers_query = QM_MYSQL_QUERY(
    "select event_object_table, trigger_name, action_timing, event_manipulation, action_statement "
    "from information_schema.triggers",
    "trigger_schema", "event_object_table", "order by event_object_table, trigger_name");

#undef QM_MYSQL_QUERY

const char* const views_query =
    "select table_name, view_definition from information_schema.views where table_schema = ? order by table_name";

const char* const routines_query =
    "select routine_name, routine_type, routine_definition, routine_comment, specific_name "
    "from information_schema.routines where routine_schema = ? order by routine_type, routine_name";

// The routines' parameters a row each; position 0 is a function's result.
const char* const parameters_query =
    "select routine_type, specific_name, ordinal_position, parameter_mode, parameter_name, dtd_identifier "
    "from information_schema.parameters where specific_schema = ? "
    "order by routine_type, specific_name, ordinal_position";

const char* const server_query = "select version()";

// The users, each with its global privileges (USAGE for none).
const char* const users_query =
    "select grantee, privilege_type, is_grantable from information_schema.user_privileges "
    "order by grantee, privilege_type";

// The privileges held on one database, on its tables, and on their columns.
const char* const privileges_query =
    "select grantee, 'd', null, null, privilege_type, is_grantable from information_schema.schema_privileges "
    "where table_schema = ? "
    "union all select grantee, 't', table_name, null, privilege_type, is_grantable "
    "from information_schema.table_privileges where table_schema = ? "
    "union all select grantee, 'c', table_name, column_name, privilege_type, is_grantable "
    "from information_schema.column_privileges where table_schema = ? order by 1, 2, 3, 4, 5";

// Rights that let a user see every table of a database.
const char* const database_rights_query =
    "select grantee from information_schema.user_privileges where privilege_type <> 'USAGE' "
    "union all select grantee from information_schema.schema_privileges where table_schema = ?";

// The sequences of a MariaDB database, which the model does not hold.
const char* const sequences_query =
    "select table_name from information_schema.tables where table_schema = ? and table_type = 'SEQUENCE' order by 1";

// The model's numbers of the privilege keywords, in its order.
const char* const privilege_keywords[] = {
    "", "ALL PRIVILEGES", "ALTER", "DELETE", "INDEX", "INSERT", "REFERENCES", "SELECT", "UPDATE", "UNDER",
    "ON COMMIT REFRESH", "QUERY REWRITE", "DEBUG", "EXECUTE", "MERGE", "CONTROL", "RECEIVE", "TAKE OWNERSHIP",
    "VIEW CHANGE TRACKING", "VIEW DEFINITION", "CREATE SEQUENCE", "IMPERSONATE", "FLASHBACK", "TRIGGER", "TRUNCATE",
    "USAGE", "CREATE", "CONNECT", "TEMPORARY", "READ", "WRITE", "DEQUEUE", "MERGE VIEW", "ALTER ROUTINE",
    "CREATE ROUTINE", "CREATE TABLESPACE", "CREATE TEMPORARY TABLES", "CREATE USER", "CREATE VIEW", "DROP", "EVENT",
    "FILE", "LOCK TABLES", "PROCESS", "PROXY", "RELOAD", "REPLICATION CLIENT", "REPLICATION SLAVE", "SHOW DATABASES",
    "SHOW VIEW", "SHUTDOWN", "SUPER"};

const char* const names_queries[] = {
    "select table_name from information_schema.tables where table_schema = ? and table_type = 'BASE TABLE' "
    "order by 1",
    "select table_name from information_schema.views where table_schema = ? order by 1",
    "select routine_name from information_schema.routines where routine_schema = ? and routine_type = 'FUNCTION' "
    "order by 1",
    "select routine_name from information_schema.routines where routine_schema = ? and routine_type = 'PROCEDURE' "
    "order by 1",
};

std::optional<std::int64_t> privilege_number(const std::string& keyword) {
    for (std::size_t i = 1; i < std::size(privilege_keywords); ++i)
        if (keyword == privilege_keywords[i]) return static_cast<std::int64_t>(i);
    return std::nullopt;
}

// A MariaDB role is an account without a host: 'name'@''.
bool role_account(const std::string& grantee) {
    const std::string no_host = "'@''";
    return grantee.size() > no_host.size() &&
           grantee.compare(grantee.size() - no_host.size(), no_host.size(), no_host) == 0;
}

// An account the model holds as a user: not one of the server's own, which
// every server makes itself, nor the one the reader logs in with, which a
// script run on the same server cannot make again.
bool model_account(const std::string& name, const std::string& host, const std::pair<std::string, std::string>& own) {
    return !name.empty() && !(name == own.first && host == own.second) && name != "root" && name != "PUBLIC" &&
           name.rfind("mariadb.", 0) != 0 && name.rfind("mysql.", 0) != 0;
}

// The name and host of an account as the server writes it: 'name'@'host',
// or name@host as current_user() gives it.
std::pair<std::string, std::string> account_parts(const std::string& grantee) {
    std::pair<std::string, std::string> parts;
    std::string* into = &parts.first;
    bool quoted = false;
    for (std::size_t i = 0; i < grantee.size(); ++i) {
        const char c = grantee[i];
        if (c == '\'' && quoted && i + 1 < grantee.size() && grantee[i + 1] == '\'') {
            *into += '\'';
            ++i;
        } else if (c == '\'') {
            quoted = !quoted;
        } else if (c == '@' && !quoted && into == &parts.first) {
            into = &parts.second;
        } else {
            *into += c;
        }
    }
    return parts;
}

std::optional<std::int64_t> referential_rule(const std::string& rule) {
    // RESTRICT is what a foreign key does when it names no rule.
    if (rule == "SET NULL") return 1;
    if (rule == "CASCADE") return 2;
    if (rule == "SET DEFAULT") return 4;
    if (rule == "NO ACTION") return 0;
    return std::nullopt;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The values of "enum('a','it''s')" as the server writes the column type.
std::vector<std::string> enum_values(const std::string& column_type) {
    std::vector<std::string> values;
    const std::size_t open = column_type.find('(');
    if (open == std::string::npos) return values;
    for (std::size_t i = open + 1; i < column_type.size(); ++i) {
        if (column_type[i] != '\'') continue;
        std::string value;
        for (++i; i < column_type.size(); ++i) {
            if (column_type[i] == '\'' && i + 1 < column_type.size() && column_type[i + 1] == '\'') {
                value += '\'';
                ++i;
            } else if (column_type[i] == '\'') {
                break;
            } else {
                value += column_type[i];
            }
        }
        values.push_back(value);
    }
    return values;
}

std::string quoted_identifier(const std::string& name) {
    std::string text = "`";
    for (const char c : name) {
        text += c;
        if (c == '`') text += '`';
    }
    return text + "`";
}

// An integer type without the display width MariaDB writes after it
// ("int(11)" as "int"), which says nothing of its values.
std::string without_display_width(const std::string& datatype) {
    const std::size_t open = datatype.find('(');
    if (open == std::string::npos) return datatype;
    const std::string base = lower(datatype.substr(0, open));
    if (base != "tinyint" && base != "smallint" && base != "mediumint" && base != "int" && base != "bigint")
        return datatype;
    const std::size_t close = datatype.find(')', open);
    if (close == std::string::npos) return datatype;
    for (std::size_t i = open + 1; i < close; ++i)
        if (!std::isdigit(static_cast<unsigned char>(datatype[i]))) return datatype;
    return datatype.substr(0, open) + datatype.substr(close + 1);
}

// The display width of an integer column's type ("int(5) unsigned": 5); none
// when the type names none, as MySQL 8.0 writes most of them.
std::optional<long> display_width(const std::string& column_type) {
    const std::size_t open = column_type.find('(');
    const std::size_t close = column_type.find(')', open);
    if (open == std::string::npos || close == std::string::npos || close == open + 1) return std::nullopt;
    const std::string base = column_type.substr(0, open);
    if (base != "tinyint" && base != "smallint" && base != "mediumint" && base != "int" && base != "bigint")
        return std::nullopt;
    long width = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(column_type[i]))) return std::nullopt;
        width = width * 10 + (column_type[i] - '0');
    }
    return width;
}

// The width the server gives an integer type written without one.
long default_display_width(const std::string& type, bool is_unsigned) {
    if (type == "tinyint") return is_unsigned ? 3 : 4;
    if (type == "smallint") return is_unsigned ? 5 : 6;
    if (type == "mediumint") return is_unsigned ? 8 : 9;
    if (type == "int") return is_unsigned ? 10 : 11;
    return 20;
}

// A text without the qualifier "`database`." the server puts before every
// name of the database: the model's objects live in the database its script runs in.
std::string unqualified(std::string text, const std::string& database) {
    const std::string qualifier = quoted_identifier(database) + ".";
    for (std::size_t at = text.find(qualifier); at != std::string::npos; at = text.find(qualifier, at))
        text.erase(at, qualifier.size());
    return text;
}

}  // namespace

mysql_reverse_engineer::mysql_reverse_engineer(std::uint32_t kind, database* connection)
    : catalog_reader(kind, "MySQL", connection) {}

void mysql_reverse_engineer::learn_current_database() {
    const std::vector<odbc_row> current = rows("current database", "select database()");
    set_default_owner(!current.empty() ? catalog_text(current[0][0]) : std::string());
}

std::vector<std::string> mysql_reverse_engineer::owners() {
    learn_current_database();
    const std::string& current = default_owner();
    std::vector<std::string> names;
    for (const odbc_row& row : rows("databases", owners_query)) names.push_back(catalog_text(row[0]));
    // Without an owner restriction the database connected to is read.
    if (!reverse_context()->use_owner_list()) return current.empty() ? names : std::vector{current};
    return restricted_owners(names);
}

void mysql_reverse_engineer::read_catalog(opf::model* model, const opf::meta_types_filter::filter_item& selection) {
    re_context& context = *reverse_context();
    forget_tables();
    constraints_ = constraint_catalog{};
    learn_server();
    const std::vector<std::string> schemas = owners();
    const bool functions = chosen(selection, mt::function);
    const bool procedures = chosen(selection, mt::procedure);
    const bool users = chosen(selection, mt::user);
    context.set_new_progress_range(std::max(static_cast<long>(schemas.size()) * 3, 1L) + (users ? 1 : 0), 1);
    users_.clear();
    roles_said_.clear();
    if (users) {
        context.write_message("Loading Users...");
        read_users(model);
        context.advance_progress(1);
    }
    for (const std::string& schema : schemas) {
        if (chosen(selection, mt::schema) && schema != default_owner() &&
            object_from_map(mt::schema, schema) == nullptr)
            add_schema(database_type(), schema.c_str());
        if (chosen(selection, mt::table)) {
            context.write_message("Loading Tables of " + schema + "...");
            report_hidden_tables(schema);
            read_tables(model, {schema, std::nullopt}, chosen(selection, mt::table, mt::index),
                        chosen(selection, mt::table, mt::relation),
                        chosen(selection, mt::table, mt::trigger) || chosen(selection, mt::trigger));
        }
        context.advance_progress(1);
        if (chosen(selection, mt::view)) {
            context.write_message("Loading Views of " + schema + "...");
            read_views(model, schema);
        }
        context.advance_progress(1);
        if (functions || procedures) {
            context.write_message("Loading Functions and Procedures of " + schema + "...");
            read_routines(model, schema, functions, procedures);
        }
        if (chosen(selection, mt::sequence)) report_sequences(schema);
        if (users) read_privileges(schema);
        context.advance_progress(1);
    }
}

std::pair<std::string, std::string> mysql_reverse_engineer::own_account() {
    const std::vector<odbc_row> me = rows("current user", "select current_user()");
    return account_parts(!me.empty() ? catalog_text(me[0][0]) : std::string());
}

std::vector<std::string> mysql_reverse_engineer::user_names() {
    const auto own = own_account();
    std::set<std::string> names;
    for (const odbc_row& row : rows("users", users_query)) {
        const std::string& grantee = catalog_text(row[0]);
        const auto [name, host] = account_parts(grantee);
        if (!role_account(grantee) && model_account(name, host, own)) names.insert(name);
    }
    return {names.begin(), names.end()};
}

void mysql_reverse_engineer::read_users(opf::model* model) {
    const auto own = own_account();
    opf::object* user = nullptr;
    std::string current;
    for (const odbc_row& row : rows("users", users_query)) {
        check_cancelled();
        const std::string& grantee = catalog_text(row[0]);
        const auto [name, host] = account_parts(grantee);
        if (said_role(grantee) || !model_account(name, host, own)) continue;
        if (user == nullptr || grantee != current) {
            current = grantee;
            // The password the server keeps hashed is never read.
            user = make(mt::user, model->as_object(), name);
            set_text(user, "Host", host);
            users_[grantee] = user;
        }
        grant(user, model->as_object(), catalog_text(row[1]), catalog_text(row[2]));
    }
}

bool mysql_reverse_engineer::said_role(const std::string& grantee) {
    if (!role_account(grantee)) return false;
    const std::string name = account_parts(grantee).first;
    if (roles_said_.insert(name).second)
        reverse_context()->write_warning("Role " + name + " not read: the model's MySQL kinds hold users, not roles.");
    return true;
}

void mysql_reverse_engineer::grant(opf::object* user, opf::object* target, const std::string& keyword,
                                   const std::string& grantable) {
    if (keyword == "USAGE") {
        // No privilege but the grant option, which the user then holds on everything.
        if (grantable == "YES") set_bool(user, "With Grant Option", true);
        return;
    }
    const std::optional<std::int64_t> number = privilege_number(keyword);
    if (!number) {
        reverse_context()->write_warning("The privilege " + keyword + " of " + opf::object_name(user) +
                                         " was not read: the model has no such privilege.");
        return;
    }
    opf::object* privilege = make(mt::object_privilege, user, "");
    set_reference(privilege, "Object", target);
    set_number(privilege, "Privilege Type", *number);
    if (grantable == "YES") set_number(privilege, "State", 1);  // Grant w/Grant
}

void mysql_reverse_engineer::read_privileges(const std::string& schema) {
    for (const odbc_row& row : rows("privileges", privileges_query, {schema, schema, schema})) {
        check_cancelled();
        const auto user = users_.find(catalog_text(row[0]));
        if (said_role(catalog_text(row[0])) || user == users_.end()) continue;  // an account the read leaves out
        const std::string& kind = catalog_text(row[1]);
        opf::object* target = nullptr;
        if (kind == "d") {
            // The database the connection opened is the model's own, not one of its schemas.
            target = schema == default_owner() ? nullptr : object_from_map(mt::schema, schema);
            if (target == nullptr) {
                reverse_context()->write_warning("The privilege " + catalog_text(row[4]) + " of " +
                                                 opf::object_name(user->second) + " on the database " + schema +
                                                 " was not read: the model holds no object for the database.");
                continue;
            }
        } else {
            target = table_in_read(schema, catalog_text(row[2]));
            if (target == nullptr) target = object_from_map(mt::view, key_of(schema, catalog_text(row[2])));
            if (target != nullptr && kind == "c")
                target = opf::child_by_name(target, catalog_text(row[3]), mt::column, true);
        }
        if (target == nullptr) continue;  // an object the run does not read
        grant(user->second, target, catalog_text(row[4]), catalog_text(row[5]));
    }
}

void mysql_reverse_engineer::report_hidden_tables(const std::string& schema) {
    // information_schema shows a user only the tables it has a right on, and
    // of those no foreign key to a table it cannot see; a right on the whole
    // database or on every database shows them all.
    const auto own = own_account();
    for (const odbc_row& row : rows("rights on the database", database_rights_query, {schema}))
        if (account_parts(catalog_text(row[0])) == own) return;
    reverse_context()->write_warning("The user " + own.first + "@" + own.second + " has rights on some tables of " +
                                     schema +
                                     " only: the server shows it no other table of the database and no foreign key "
                                     "to one, so the model holds only the tables it shows and their foreign keys "
                                     "among them.");
}

void mysql_reverse_engineer::report_sequences(const std::string& schema) {
    for (const odbc_row& row : rows("sequences", sequences_query, {schema}))
        reverse_context()->write_warning("Sequence " + key_of(schema, catalog_text(row[0])) +
                                         " not read: the model's MySQL kinds hold no sequences.");
}

std::vector<odbc_row> mysql_reverse_engineer::table_list(const scope& where) {
    return scope_rows("tables", tables_query, where);
}

const std::vector<std::uint32_t>& mysql_reverse_engineer::object_types() const {
    // Sequences and roles the model cannot hold are named, not read.
    static const std::vector<std::uint32_t> types = {mt::schema,  mt::table,    mt::index,    mt::relation,
                                                     mt::trigger, mt::view,     mt::function, mt::procedure,
                                                     mt::user,    mt::sequence, mt::role};
    return types;
}

base_reverse_engineer::dbf_resolve_type_info mysql_reverse_engineer::stand_in_type(
    const dbf_resolve_type_info& missing) const {
    dbf_resolve_type_info text;
    text.object = missing.object;
    const std::string name = lower(missing.type_name);
    const long length = name == "uuid" ? 36 : name == "inet6" ? 39 : name == "inet4" ? 15 : 0;
    text.type_name = length == 0 ? "LONGTEXT" : name == "uuid" ? "CHAR" : "VARCHAR";
    text.length = length;
    text.length_is_null = length == 0;
    return text;
}

void mysql_reverse_engineer::learn_server() {
    const std::vector<odbc_row> answer = rows("server version", server_query);
    const std::string version = !answer.empty() ? catalog_text(answer[0][0]) : std::string();
    mariadb_ = version.find("MariaDB") != std::string::npos;
    int major = 0;
    int minor = 0;
    int patch = 0;
    (void)std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &patch);
    // information_schema.check_constraints came with MariaDB 10.2 and MySQL 8.0.16.
    const auto since = [&](int a, int b, int c) {
        return major != a ? major > a : minor != b ? minor > b : patch >= c;
    };
    has_checks_ = mariadb_ ? since(10, 2, 1) : since(8, 0, 16);
    has_check_levels_ = mariadb_ && since(10, 5, 10);
}

const mysql_reverse_engineer::constraint_catalog& mysql_reverse_engineer::constraints(const scope& where) {
    if (constraints_.read && constraints_.schema == where.schema && constraints_.table == where.table)
        return constraints_;
    constraints_ = constraint_catalog{};
    for (const odbc_row& row : scope_rows("constraints", constraints_query, where))
        constraints_.kinds[catalog_text(row[0]) + '\n' + catalog_text(row[1])] = catalog_text(row[2]);
    constraints_.columns = scope_rows("key columns", constraint_columns_query, where);
    for (odbc_row& row : scope_rows("foreign key rules", referential_query, where)) {
        const std::string id = catalog_text(row[0]) + '\n' + catalog_text(row[1]);
        constraints_.rules.emplace(id, std::move(row));
    }
    constraints_.schema = where.schema;
    constraints_.table = where.table;
    constraints_.read = true;
    return constraints_;
}

void mysql_reverse_engineer::read_columns(const scope& where) {
    for (const auto& [table, row] : table_rows("columns", columns_query, where)) {
        const std::string& name = catalog_text(row[1]);
        opf::object* column = make(mt::column, table, name);
        remember_name(column, name);
        const std::string type_name = lower(catalog_text(row[2]));
        const std::string column_type = lower(catalog_text(row[9]));
        const bool is_unsigned = column_type.find(" unsigned") != std::string::npos;
        const bool zerofill = column_type.find(" zerofill") != std::string::npos;
        dbf_resolve_type_info datatype;
        datatype.object = column;
        datatype.type_name = type_name;
        if (type_name == "char" || type_name == "varchar" || type_name == "binary" || type_name == "varbinary") {
            datatype.length = static_cast<long>(catalog_number(row[3]));
            datatype.length_is_null = !row[3];
        } else if (type_name == "bit") {
            datatype.length = static_cast<long>(catalog_number(row[4]));
            datatype.length_is_null = !row[4];
        } else if (type_name == "decimal" || type_name == "numeric") {
            datatype.precision = static_cast<long>(catalog_number(row[4]));
            datatype.precision_is_null = !row[4];
            datatype.scale = static_cast<long>(catalog_number(row[5]));
            datatype.scale_is_null = !row[5];
        } else if ((type_name == "datetime" || type_name == "time" || type_name == "timestamp") &&
                   catalog_number(row[11]) > 0) {
            // The fraction digits, which the model keeps as the one the type allows.
            datatype.length = datatype.precision = static_cast<long>(catalog_number(row[11]));
            datatype.length_is_null = datatype.precision_is_null = false;
        } else if (const std::optional<long> width = display_width(column_type)) {
            if (type_name == "tinyint" && *width == 1 && !is_unsigned && !zerofill) {
                // What the server makes of BOOL.
                datatype.type_name = "bool";
            } else if (*width != default_display_width(type_name, is_unsigned || zerofill)) {
                datatype.precision = *width;
                datatype.precision_is_null = false;
            }
        }
        pending_types.push_back(datatype);
        if (type_name == "enum" || type_name == "set") {
            // The values are a list of valid values the column refers to.
            opf::object* list =
                make(mt::valid_values_list, table->model()->as_object(), catalog_text(row[0]) + "_" + name + "_values");
            set_bool(list, "Quote Values", true);
            for (const std::string& value : enum_values(catalog_text(row[9]))) make(mt::valid_value, list, value);
            set_reference(column, "Enum Values", list);
        }
        if (is_unsigned) set_bool(column, "Unsigned", true);
        if (zerofill) set_bool(column, "Zerofill", true);
        if (catalog_text(row[6]) == "NO") set_bool(column, "Not Null", true);
        if (lower(catalog_text(row[10])).find("auto_increment") != std::string::npos)
            set_bool(column, "Auto Increment", true);
        // The server writes no default as NULL.
        if (row[7] && *row[7] != "NULL") set_text(column, "Default Expression", *row[7]);
        set_comment(column, row[8]);
    }
}

void mysql_reverse_engineer::read_keys(const scope& where) {
    const constraint_catalog& catalog = constraints(where);
    opf::object* key = nullptr;
    std::string current;
    std::vector<std::pair<std::string, opf::object*>> keys;
    for (const odbc_row& row : catalog.columns) {
        opf::object* table = table_in_read(where.schema, catalog_text(row[0]));
        if (table == nullptr) continue;
        const std::string& name = catalog_text(row[1]);
        const std::string id = catalog_text(row[0]) + '\n' + name;
        const auto kind = catalog.kinds.find(id);
        if (kind == catalog.kinds.end() || (kind->second != "PRIMARY KEY" && kind->second != "UNIQUE")) continue;
        if (key == nullptr || id != current) {
            current = id;
            key = make(mt::key_constraint, table, name);
            set_number(key, "Type", kind->second == "PRIMARY KEY" ? 1 : 0);
            // A key is named within its table; a foreign key finds it by its index.
            const std::string key_name = key_of(where.schema, catalog_text(row[0]) + "." + name);
            add_object_to_map(mt::key_constraint, key_name, key);
            keys.emplace_back(key_name, key);
        }
        opf::object* column = opf::child_by_name(table, catalog_text(row[2]), mt::column, true);
        if (column != nullptr) add_reference(key, "Columns", column);
    }
    for (const auto& [name, made] : keys)
        if (opf::object* index = opf::value_of<opf::object*>(*made, key_index_property, nullptr))
            add_object_to_map(mt::index, name, index);
}

void mysql_reverse_engineer::read_checks(const scope& where) {
    if (!has_checks_) return;
    const auto make_check = [&](opf::object* table, const std::string& name, const std::string& condition) {
        // A check named after a column of its table is that column's: the
        // server names a column's own check so, and the create script writes
        // a column's named check as a constraint of its table under its name
        // (one the server can drop by that name).
        opf::object* column = opf::child_by_name(table, name, mt::column, false);
        opf::object* check = column != nullptr ? make(mt::column_check_constraint, column, name)
                                               : make(mt::table_check_constraint, table, name);
        set_text(check, "Search Condition", condition);
        return column != nullptr ? check : nullptr;
    };
    if (mariadb_) {
        const scoped_query& query = has_check_levels_ ? mariadb_checks_query : mariadb_checks_without_level_query;
        for (const auto& [table, row] : table_rows("check constraints", query, where)) {
            opf::object* of_column = make_check(table, catalog_text(row[1]), catalog_text(row[2]));
            // One the server keeps at its column was written in the column's
            // line, without a name of its own: so the script writes it again,
            // and an alter script changes it through the column's line (the
            // server drops no such check by its name).
            if (of_column != nullptr && catalog_text(row[3]) == "Column") set_bool(of_column, "Generate Name", false);
        }
        return;
    }
    // MySQL names a check within its database: its table is its constraint's.
    std::map<std::string, opf::object*> tables;
    for (const auto& [id, kind] : constraints(where).kinds) {
        if (kind != "CHECK") continue;
        const std::size_t cut = id.find('\n');
        if (opf::object* table = table_in_read(where.schema, id.substr(0, cut))) tables[id.substr(cut + 1)] = table;
    }
    for (const odbc_row& row : rows("check constraints", mysql_checks_query, {where.schema}))
        if (const auto found = tables.find(catalog_text(row[0])); found != tables.end())
            make_check(found->second, catalog_text(row[0]), catalog_text(row[1]));
}

void mysql_reverse_engineer::read_indexes(const scope& where) {
    const constraint_catalog& catalog = constraints(where);
    opf::object* index = nullptr;
    std::string current;
    std::set<std::string> said;
    for (const auto& [table, row] : table_rows("indexes", indexes_query, where)) {
        const std::string& name = catalog_text(row[1]);
        const std::string id = catalog_text(row[0]) + '\n' + name;
        const std::string where_named = key_of(where.schema, catalog_text(row[0]));
        // The index of a primary or unique key is the key's own, the one of a
        // foreign key the server's.
        if (const auto kind = catalog.kinds.find(id); kind != catalog.kinds.end() && kind->second != "CHECK") {
            if (row[5] && kind->second != "FOREIGN KEY" && said.insert(id).second)
                reverse_context()->write_warning("The key " + name + " of " + where_named +
                                                 " holds a column by its first characters, which the model's keys "
                                                 "do not: read as a key of the whole column.");
            continue;
        }
        if (index == nullptr || id != current) {
            current = id;
            index = make(mt::index, table, name);
            if (catalog_number(row[2], 1) == 0) set_bool(index, "Unique", true);
            const std::string& method = catalog_text(row[6]);
            if (method == "FULLTEXT") set_bool(index, "FULLTEXT", true);
            if (method == "SPATIAL")
                reverse_context()->write_warning("The index " + name + " of " + where_named +
                                                 " is SPATIAL, which the model's MySQL indexes cannot be: read as "
                                                 "a plain index.");
            if (!catalog_text(row[7]).empty())
                reverse_context()->write_warning("The comment of the index " + name + " of " + where_named +
                                                 " was not read: the model's MySQL indexes hold none.");
            add_object_to_map(mt::index, key_of(where.schema, catalog_text(row[0]) + "." + name), index);
        }
        if (!row[3]) {
            // An expression the model cannot hold as a member.
            reverse_context()->write_warning("A part of the index " + name + " of " + where_named +
                                             " is an expression, which the model's MySQL indexes cannot hold: the "
                                             "index is read without it.");
            continue;
        }
        opf::object* member = make(mt::index_member, index, "");
        opf::object* column = opf::child_by_name(table, *row[3], mt::column, true);
        if (column != nullptr) set_reference(member, "Column", column);
        if (catalog_text(row[4]) == "D") set_bool(member, "Descending", true);
        if (row[5]) set_number(member, "Prefix Length", catalog_number(row[5]));
    }
}

void mysql_reverse_engineer::read_relations(const scope& where) {
    const constraint_catalog& catalog = constraints(where);
    for (const odbc_row& row : catalog.columns) {
        if (!row[5]) continue;  // a key's column, no foreign key's
        opf::object* table = table_in_read(where.schema, catalog_text(row[0]));
        const auto rules = catalog.rules.find(catalog_text(row[0]) + '\n' + catalog_text(row[1]));
        if (table == nullptr || rules == catalog.rules.end()) continue;
        const odbc_row& rule = rules->second;
        // A parent key is named within its table.
        const std::optional<std::string> parent_key =
            rule[2] ? std::optional<std::string>(catalog_text(row[5]) + "." + *rule[2]) : std::nullopt;
        bool made = false;
        relation_info& record =
            relation_row(table, catalog_text(row[1]), catalog_text(row[4]), catalog_text(row[5]), parent_key, made);
        if (made) {
            if (const auto action = referential_rule(catalog_text(rule[3])))
                set_number(record.relation, "Update Rule", *action);
            if (const auto action = referential_rule(catalog_text(rule[4])))
                set_number(record.relation, "Delete Rule", *action);
        }
        add_relation_columns(record, catalog_text(row[2]), catalog_text(row[6]), row[3]);
    }
}

void mysql_reverse_engineer::read_triggers(const scope& where) {
    for (const auto& [table, row] : table_rows("triggers", triggers_query, where)) {
        opf::object* trigger = make(mt::trigger, table, catalog_text(row[1]));
        const std::string& timing = catalog_text(row[2]);
        set_number(trigger, "Trigger Type", timing == "BEFORE" ? 1 : 2);
        set_number(trigger, "Trigger Level", 2);  // every MySQL trigger runs for each row
        set_texts(trigger, "Triggering Event", {catalog_text(row[3])});
        set_text(trigger, "Trigger Body Text", unqualified(catalog_text(row[4]), default_owner()));
    }
}

void mysql_reverse_engineer::read_views(opf::model* model, const std::string& schema) {
    const std::optional<std::set<std::string>> picks = picked_names(mt::view, schema);
    if (picks && picks->empty()) return;
    for (const odbc_row& row : rows("views", views_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        if (!kept(picks, name)) continue;
        opf::object* view = make(mt::view, model->as_object(), name);
        place(view, schema);
        add_object_to_map(mt::view, key_of(schema, name), view);
        const std::string query = unqualified(catalog_text(row[1]), default_owner());
        build_view(view, "CREATE VIEW " + quoted_identifier(name) + " AS " + query, query);
    }
}

void mysql_reverse_engineer::read_routines(opf::model* model, const std::string& schema, bool functions,
                                           bool procedures) {
    const std::optional<std::set<std::string>> picked_functions = picked_names(mt::function, schema);
    const std::optional<std::set<std::string>> picked_procedures = picked_names(mt::procedure, schema);
    // The parameters of every routine of the database, by its kind and specific name.
    std::map<std::string, std::vector<odbc_row>> parameters_of;
    for (odbc_row& row : rows("parameters", parameters_query, {schema}))
        parameters_of[catalog_text(row[0]) + '\n' + catalog_text(row[1])].push_back(std::move(row));
    for (const odbc_row& row : rows("functions and procedures", routines_query, {schema})) {
        check_cancelled();
        const bool procedure = catalog_text(row[1]) == "PROCEDURE";
        if (procedure ? !procedures : !functions) continue;
        const std::string& name = catalog_text(row[0]);
        if (!kept(procedure ? picked_procedures : picked_functions, name)) continue;
        opf::object* routine = make(procedure ? mt::procedure : mt::function, model->as_object(), name);
        place(routine, schema);
        add_object_to_map(routine->type(), key_of(schema, name), routine);
        set_text(routine, "Text", unqualified(catalog_text(row[2]), default_owner()));
        set_comment(routine, row[3]);
        std::string parameters;
        const auto found = parameters_of.find(catalog_text(row[1]) + '\n' + catalog_text(row[4]));
        if (found == parameters_of.end()) continue;
        for (const odbc_row& parameter : found->second) {
            const std::string datatype = without_display_width(catalog_text(parameter[5]));
            if (catalog_number(parameter[2]) == 0) {
                set_text(routine, "Return Code", datatype);
                continue;
            }
            if (!parameters.empty()) parameters += ", ";
            if (procedure) parameters += catalog_text(parameter[3]) + " ";
            parameters += quoted_identifier(catalog_text(parameter[4])) + " " + datatype;
        }
        if (!parameters.empty()) set_text(routine, "Parameters", parameters);
    }
}

bool mysql_reverse_engineer::query_object_type_names(opf::object*, unsigned kind, std::vector<std::string>& names) {
    const char* query = nullptr;
    switch (kind) {
    case mt::table: query = names_queries[0]; break;
    case mt::view: query = names_queries[1]; break;
    case mt::function: query = names_queries[2]; break;
    case mt::procedure: query = names_queries[3]; break;
    case mt::schema:
    case mt::user: break;
    default: return true;  // a type the database has no objects of
    }
    return catalog_names(names, [&] {
        if (kind == mt::user) return user_names();
        std::vector<std::string> schemas;
        for (const odbc_row& row : rows("databases", owners_query)) schemas.push_back(catalog_text(row[0]));
        learn_current_database();
        return owned_names(schemas, query);
    });
}

}  // namespace dbf::reverse
