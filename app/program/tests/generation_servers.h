#pragma once
// The PostgreSQL and MariaDB servers the generation tests run their scripts
// on: one of each for the whole test program, started when a case first
// asks for it (inline, so that every file of the program shares them).

#include "test_servers.h"

namespace qm::program::generation_servers {

inline qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

inline qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

}  // namespace qm::program::generation_servers
