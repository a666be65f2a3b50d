#pragma once
// The first model of the MySQL server tests: customers and their orders, with
// keys, a relation, an index and a check, and the script that makes its
// database and fills it with rows.

#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"

struct mysql_first_model {
    explicit mysql_first_model(plugin_test::plugin_model& m) {
        for (const char* option : {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate UK Constraint Name",
                                   "Generate FK Constraint Name", "Generate Comments", "Generate FK With Alter"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        customer = m.create(nbx::meta_type::table, nullptr, "CUSTOMER");
        id = m.column(customer, "ID", "INT");
        m.set_bool(id, "Not Null", true);
        name = m.column(customer, "NAME", "VARCHAR");
        m.set_int(name, "Datatype Length", 40);
        city = m.column(customer, "CITY", "VARCHAR");
        m.set_int(city, "Datatype Length", 20);
        m.set_text(city, "Default Expression", "'Ely'");
        m.set_bool(city, "Not Null", true);
        pk = m.key(customer, "PK_CUSTOMER", true, {id});
        uk = m.key(customer, "UK_CUSTOMER_NAME", false, {name});
        check = m.create(nbx::meta_type::column_check_constraint, name, "CK_NAME");
        m.set_text(check, "Search Condition", "NAME <> ''");
        orders = m.create(nbx::meta_type::table, nullptr, "ORDERS");
        order_id = m.column(orders, "ORDER_ID", "INT");
        m.set_bool(order_id, "Not Null", true);
        placed = m.column(orders, "PLACED", "DATE");
        m.key(orders, "PK_ORDERS", true, {order_id});
        relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        index = m.create(nbx::meta_type::index, orders, "IX_PLACED");
        member = m.create(nbx::meta_type::index_member, index, "");
        m.set_reference(member, "Column", placed);
        m.commit();
        script = m.evaluate(customer, "Create Script") + m.evaluate(orders, "Create Script") + rows;
    }
    // The rows the tests fill the first database with.
    static constexpr const char* rows =
        "INSERT INTO CUSTOMER (ID, NAME) VALUES (1, 'Ann'), (2, 'Bo'), (3, 'Cy');\n"
        "INSERT INTO ORDERS (ORDER_ID, PLACED, CUSTOMER_ID) VALUES (10, '2026-01-02', 1), (11, NULL, 2);\n";
    opf::object *customer, *id, *name, *city, *pk, *uk, *check, *orders, *order_id, *placed, *relation, *index, *member;
    std::string script;
};
