#pragma once
// The PostgreSQL and MariaDB servers of the view pages' program tests: one
// of each for the whole test program, started when first asked for, shared
// by its files.

#include "test_servers.h"

namespace qm::program {

inline qm_testing::postgres_server& viewPagesPostgres() {
    static qm_testing::postgres_server running;
    return running;
}

inline qm_testing::mariadb_server& viewPagesMariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

}  // namespace qm::program
