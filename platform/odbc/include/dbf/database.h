#pragma once
// The connection layer: a live database reached through unixODBC, the lists
// of the ODBC drivers and data sources installed, and statements with bound
// parameters. The reverse-engineering readers and the wizard's database
// pages read a database only through it.
//
// Texts are UTF-8; they cross to the driver as UTF-16 through the driver
// manager's wide calls, so names outside ASCII arrive whole whatever the
// process's locale.
//
// A password passes through connect into the driver's connection string and
// nowhere else: it is never kept, logged or shown.
//
// Objects cross library boundaries through their virtual tables: the order
// of the virtual operations is part of the interface and every
// implementation keeps it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dbf {

// One row of a result: a value per column, none for SQL NULL.
using odbc_row = std::vector<std::optional<std::string>>;

// The lists the driver manager keeps of what is installed.
class odbc_database {
public:
    // The names of the installed ODBC drivers, as odbcinst lists them.
    static std::vector<std::string> odbc_drivers();
    // The names of the data sources (user and system), sorted ascending.
    static std::vector<std::string> odbc_data_sources();
};

// One attribute of a connection string, KEY=value or KEY={value} with a
// closing brace in it doubled: a password always braced, another value
// whenever it holds ";", a brace or a blank at an edge, so that no value can
// end the attribute early or add another.
std::string odbc_attribute(const std::string& key, const std::string& value);

// A connection string as it may be kept or shown: the password attributes
// (PWD, PASSWORD, in any case) taken out, every other attribute as it was
// written. A braced value is read to its closing brace (a doubled one is
// part of the value), so a ";" inside it does not end the attribute.
std::string odbc_without_password(const std::string& connection);

// The connection string a login with a user and password opens:
// `connection` (a data-source name without "=" becomes DSN=name), then the
// user, the password and a port other than -1, each an attribute of its own.
std::string odbc_login(const std::string& connection, const std::string& user, const std::string& password,
                       int port);

class database {
public:
    // `kind` is the database kind the connection serves. `storage_query`
    // lists the storage objects of a database (tablespaces) in its first
    // column; empty when the database has none.
    database(std::uint32_t kind, std::string storage_query);
    virtual ~database();
    database(const database&) = delete;
    database& operator=(const database&) = delete;

    // Connects with a user and password. `connection` is a data-source name
    // or a connection string (it holds a "="); the user, the password and a
    // port other than -1 are added as attributes of their own. `role` is for
    // the databases that log in under a role; an ODBC driver takes none, so
    // a role that is not empty is refused. False with last_error when the
    // driver refuses; a connection already open is closed first.
    virtual bool connect(const std::string& user, const std::string& password, const std::string& connection,
                         const std::string& role, int port);
    // Connects with the driver's own login (the operating-system account,
    // a Kerberos ticket or what the data source holds): no user, no password.
    virtual bool integrated_connect(const std::string& connection);
    virtual void disconnect();
    virtual bool is_connected() const;
    // The user the server says the connection runs as; empty when not connected.
    virtual std::string user_name() const;
    // The last failure as the driver manager and the driver gave it
    // ("[SQLSTATE] text" lines); empty after a success.
    virtual const std::string& last_error() const;
    virtual std::uint32_t database_type() const;
    // The owners (schemas), catalogs (databases) and storage objects the
    // connection sees, sorted ascending. False with last_error on failure.
    virtual bool owners(std::vector<std::string>& names);
    virtual bool catalogs(std::vector<std::string>& names);
    virtual bool storage_objects(std::vector<std::string>& names);
    // Runs one statement with its "?" markers bound, in order, to the
    // parameters (texts; none for NULL) and answers every row. False with
    // last_error on failure; `rows` is then empty.
    virtual bool query(const std::string& sql, const std::vector<std::optional<std::string>>& parameters,
                       std::vector<odbc_row>& rows);

private:
    struct statement;
    bool open(const std::string& connection_string);
    // A new statement on the open connection; false with last_error when none.
    bool new_statement(statement& s);
    bool catalog_list(int which, std::vector<std::string>& names);

    struct handles;
    std::unique_ptr<handles> handles_;
    std::uint32_t kind_;
    std::string storage_query_;
    std::string last_error_;
};

}  // namespace dbf
