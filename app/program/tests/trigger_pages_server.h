#pragma once
// The PostgreSQL server that the trigger and SQL page tests of one
// executable share, started on first use.

#include "test_servers.h"

namespace qm::program::test_support {

inline qm_testing::postgres_server& triggerPagesPostgres() {
    static qm_testing::postgres_server running;
    return running;
}

}  // namespace qm::program::test_support
