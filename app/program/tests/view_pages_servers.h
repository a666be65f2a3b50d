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

// A view of the user's own SQL over the orders samples' tables, and the rows
// that make it answer "Bob 11" and "Ann 12".
inline constexpr const char* kOrdersViewSql =
    "SELECT C.NAME, O.ORDER_ID FROM CUSTOMER C, ORDERS O WHERE C.CUSTOMER_ID = O.CUSTOMER_CUSTOMER_ID AND "
    "O.ORDER_ID > 10 ORDER BY O.ORDER_ID";
inline constexpr const char* kOrdersRows =
    "INSERT INTO CUSTOMER (CUSTOMER_ID, NAME) VALUES (1, 'Ann'), (2, 'Bob');\n"
    "INSERT INTO ORDERS (ORDER_ID, CUSTOMER_CUSTOMER_ID) VALUES (10, 1), (11, 2), (12, 1);\n";

inline qm_testing::mariadb_server& viewPagesMariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

}  // namespace qm::program
