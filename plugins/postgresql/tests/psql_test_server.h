#pragma once
// The PostgreSQL server of the PostgreSQL front end's server tests: one for
// the whole program, since starting one costs seconds of CPU. The tests stay
// apart on it: each SQL text a test runs first drops and makes the schema
// public again (and any other schema it makes), and the roles, tablespaces
// and server folders a test makes have names of its own and are dropped
// again by the test.

#include "test_servers.h"

inline qm_testing::postgres_server& psql_test_server() {
    static qm_testing::postgres_server running;
    return running;
}
