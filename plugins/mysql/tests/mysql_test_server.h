#pragma once
// The MariaDB server of the MySQL front end's server tests: one for the whole
// program, since starting one costs seconds of CPU. The tests stay apart on
// it: each SQL text a test runs first drops and makes the database qm_test
// again, and what a test makes outside it (users, other databases) has names
// of its own and is dropped by the same text.

#include "test_servers.h"

inline qm_testing::mariadb_server& mysql_test_server() {
    static qm_testing::mariadb_server running;
    return running;
}
