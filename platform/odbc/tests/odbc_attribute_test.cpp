// Connection-string attributes: whatever a value holds, it stays one value
// of its own attribute.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "dbf/database.h"

namespace {

struct attribute_case {
    const char* key;
    const char* value;
    const char* attribute;
};

TEST(OdbcAttribute, KeepsEveryValueInsideItsOwnAttribute) {
    const attribute_case cases[] = {
        // A password is always braced: the drivers read it braced.
        {"PWD", "secret", "PWD={secret}"},
        {"pwd", "", "pwd={}"},
        {"PWD", "a;UID=admin", "PWD={a;UID=admin}"},
        {"PWD", "x}y", "PWD={x}}y}"},
        {"PWD", "}", "PWD={}}}"},
        {"PWD", "}};DRIVER={evil", "PWD={}}}};DRIVER={evil}"},
        {"PWD", "{open", "PWD={{open}"},
        // Other values are braced when they could end the attribute or open another.
        {"UID", "postgres", "UID=postgres"},
        {"SERVERNAME", "/tmp/socket folder", "SERVERNAME=/tmp/socket folder"},
        {"UID", "a;DATABASE=other", "UID={a;DATABASE=other}"},
        {"DATABASE", "x}y", "DATABASE={x}}y}"},
        {"DATABASE", "{x", "DATABASE={{x}"},
        {"UID", " padded", "UID={ padded}"},
        {"UID", "padded\t", "UID={padded\t}"},
        {"DSN", "", "DSN="},
    };
    for (const attribute_case& c : cases) EXPECT_EQ(dbf::odbc_attribute(c.key, c.value), c.attribute) << c.value;
}

// What is kept of a connection string typed with a password in it: the
// password attribute goes, braced or not, whatever it holds; the rest stays
// as it was written.
TEST(OdbcWithoutPassword, TakesOutThePasswordAndKeepsTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"DRIVER={PostgreSQL Unicode};UID=me;PWD=secret;DATABASE=orders",
         "DRIVER={PostgreSQL Unicode};UID=me;DATABASE=orders"},
        {"PWD={a;b}}c};SERVER=db", "SERVER=db"},
        {"Server=db; Password = {x;UID=admin} ;Database=d", "Server=db;Database=d"},
        {"pwd=;DSN=orders", "DSN=orders"},
        {"DSN=orders;PWD=secret", "DSN=orders"},
        {"orders", "orders"},
        {"UID={PWD=not a password};DSN=x", "UID={PWD=not a password};DSN=x"},
        {"PWD={never closed;DSN=x", ""},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(dbf::odbc_without_password(typed), kept) << typed;
}

// The drivers the readers connect through are installed by the dependency script.
TEST(OdbcDrivers, ListsThePostgreSQLAndMariaDBDrivers) {
    const std::vector<std::string> drivers = dbf::odbc_database::odbc_drivers();
    for (const char* wanted : {"PostgreSQL Unicode", "MariaDB Unicode"}) {
        const bool found = std::find(drivers.begin(), drivers.end(), wanted) != drivers.end();
        if (!found && std::getenv("CI") == nullptr) GTEST_SKIP() << "no ODBC driver " << wanted;
        EXPECT_TRUE(found) << wanted;
    }
}

TEST(OdbcDataSources, AreSortedAndUnique) {
    const std::vector<std::string> sources = dbf::odbc_database::odbc_data_sources();
    EXPECT_TRUE(std::is_sorted(sources.begin(), sources.end()));
    EXPECT_EQ(std::adjacent_find(sources.begin(), sources.end()), sources.end());
}

TEST(OdbcDatabase, RefusesWorkWhileNotConnected) {
    dbf::database connection(356, "select 1");
    std::vector<dbf::odbc_row> rows;
    std::vector<std::string> names;
    EXPECT_FALSE(connection.is_connected());
    EXPECT_TRUE(connection.user_name().empty());
    EXPECT_FALSE(connection.query("select 1", {}, rows));
    EXPECT_EQ(connection.last_error(), "Not connected to a database.");
    EXPECT_FALSE(connection.owners(names));
    EXPECT_FALSE(connection.storage_objects(names));
    EXPECT_EQ(connection.database_type(), 356u);
}

}  // namespace
