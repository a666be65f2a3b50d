#pragma once
// The PostgreSQL and MariaDB servers of the view server tests, started once
// for the program on first use, and the guard that fails a test without its
// server where CI is set and skips it elsewhere.

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_servers.h"

namespace views_servers {

inline qm_testing::postgres_server& postgres() {
    static qm_testing::postgres_server running;
    return running;
}

inline qm_testing::mariadb_server& mariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

}  // namespace views_servers

#define REQUIRE_SERVER(server, what)                                                                  \
    do {                                                                                              \
        if (!(server).running()) {                                                                    \
            if (std::getenv("CI") != nullptr) FAIL() << "no " what " server: " << (server).why_not(); \
            GTEST_SKIP() << "no " what " server: " << (server).why_not();                             \
        }                                                                                             \
    } while (false)
