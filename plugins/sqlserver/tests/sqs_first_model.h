#pragma once
// The first model of the SQL Server tests: customers and their orders, with
// keys, a relation, an index, checks and a default, in schema dbo.

#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"

struct sqs_first_model {
    explicit sqs_first_model(plugin_test::plugin_model& m) {
        for (const char* option :
             {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
              "Generate PK Constraint Name", "Generate UK Constraint Name", "Generate FK Constraint Name",
              "Generate Comments", "Generate FK With Alter", "Quote Names", "Use Bracket Quotes",
              "Generate Schema Names", "Create Views", "Generate Alter Column for NOT NULL"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        m.set_option_text("Delim", "\\nGO\\n");
        m.set_option_text("Prog Delim", "GO");
        customer = m.create(nbx::meta_type::table, nullptr, "CUSTOMER");
        id = m.column(customer, "ID", "int");
        m.set_bool(id, "Not Null", true);
        name = m.column(customer, "NAME", "varchar");
        m.set_int(name, "Datatype Length", 40);
        city = m.column(customer, "CITY", "varchar");
        m.set_int(city, "Datatype Length", 20);
        m.set_text(city, "Default Expression", "'Ely'");
        m.set_bool(city, "Not Null", true);
        pk = m.key(customer, "PK_CUSTOMER", true, {id});
        uk = m.key(customer, "UK_CUSTOMER_NAME", false, {name});
        check = m.create(nbx::meta_type::column_check_constraint, name, "CK_NAME");
        m.set_text(check, "Search Condition", "NAME <> ''");
        orders = m.create(nbx::meta_type::table, nullptr, "ORDERS");
        order_id = m.column(orders, "ORDER_ID", "int");
        m.set_bool(order_id, "Not Null", true);
        placed = m.column(orders, "PLACED", "date");
        m.key(orders, "PK_ORDERS", true, {order_id});
        relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        index = m.create(nbx::meta_type::index, orders, "IX_PLACED");
        member = m.create(nbx::meta_type::index_member, index, "");
        m.set_reference(member, "Column", placed);
        m.commit();
    }
    opf::object *customer, *id, *name, *city, *pk, *uk, *check, *orders, *order_id, *placed, *relation, *index, *member;
};
