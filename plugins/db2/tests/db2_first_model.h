#pragma once
// The first model of the DB2 tests: customers and their orders with keys, a
// relation, an index and checks, and around them one object of every other
// type the DB2 front end generates: a tablespace, a schema, a sequence, a
// distinct type, a view, a materialized query table, an alias, a procedure,
// a function and a trigger.
// Names and comments hold quotes, so their escaping shows.

#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"

struct db2_first_model {
    explicit db2_first_model(plugin_test::plugin_model& m) {
        for (const char* option : {"Create Tables",
                                   "Generate PK",
                                   "Generate UK",
                                   "Generate FK",
                                   "Create Indexes",
                                   "Generate PK Constraint Name",
                                   "Generate UK Constraint Name",
                                   "Generate FK Constraint Name",
                                   "Generate Comments",
                                   "Generate FK With Alter",
                                   "Create Views",
                                   "Create Triggers",
                                   "Create Sequences",
                                   "Create Schema",
                                   "Create Types",
                                   "Create Synonyms",
                                   "Create Alias",
                                   "Create Procedures",
                                   "Create Functions",
                                   "Create Tablespaces",
                                   "Generate Table Storage"})
            m.set_option(option, true);
        m.set_option("Generate Headers", false);
        space = m.create(nbx::meta_type::tablespace, nullptr, "TS_DATA");
        m.set_int(space, "Managed By", 1);  // automatic storage
        m.set_int(space, "Page Size", 8192);
        m.set_text(space, "Comment", "the data's space");
        schema = m.create(nbx::meta_type::schema, nullptr, "SALES");
        sequence = m.create(nbx::meta_type::sequence, nullptr, "SEQ_ORDERS");
        m.set_from_text(sequence, "Start With", "100");
        m.set_from_text(sequence, "Increment By", "5");
        m.set_from_text(sequence, "Cache Size", "0");
        m.set_bool(sequence, "Cycle Flag", false);
        money = m.create(nbx::meta_type::type, nullptr, "MONEY");
        m.set_type(money, "DECIMAL");
        m.set_int(money, "Datatype Precision", 12);
        m.set_int(money, "Datatype Scale", 2);
        customer = m.create(nbx::meta_type::table, nullptr, "CUSTOMER");
        m.set_text(customer, "Comment", "who 'buys'");
        m.set_reference(customer, "TABLESPACE", space);
        id = m.column(customer, "ID", "INTEGER");
        m.set_bool(id, "Not Null", true);
        m.set_bool(id, "Auto Increment", true);
        m.set_from_text(id, "Identity Seed", "1");
        m.set_from_text(id, "Identity Increment", "1");
        name = m.column(customer, "NAME", "VARCHAR");
        m.set_int(name, "Datatype Length", 40);
        city = m.column(customer, "CITY", "VARCHAR");
        m.set_int(city, "Datatype Length", 20);
        m.set_text(city, "Default Expression", "'Ely'");
        m.set_bool(city, "Not Null", true);
        m.set_text(city, "Comment", "where they live");
        pk = m.key(customer, "PK_CUSTOMER", true, {id});
        uk = m.key(customer, "UK_CUSTOMER_NAME", false, {name});
        check = m.create(nbx::meta_type::column_check_constraint, name, "CK_NAME");
        m.set_text(check, "Search Condition", "NAME <> ''");
        orders = m.create(nbx::meta_type::table, nullptr, "ORDERS");
        order_id = m.column(orders, "ORDER_ID", "INTEGER");
        m.set_bool(order_id, "Not Null", true);
        placed = m.column(orders, "PLACED", "DATE");
        total = m.column(orders, "TOTAL", "DECIMAL");
        m.set_int(total, "Datatype Precision", 12);
        m.set_int(total, "Datatype Scale", 2);
        m.key(orders, "PK_ORDERS", true, {order_id});
        relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        table_check = m.create(nbx::meta_type::table_check_constraint, orders, "CK_TOTAL");
        m.set_text(table_check, "Search Condition", "TOTAL >= 0");
        index = m.create(nbx::meta_type::index, orders, "IX_PLACED");
        member = m.create(nbx::meta_type::index_member, index, "");
        m.set_reference(member, "Column", placed);
        odd = m.create(nbx::meta_type::table, nullptr, "Odd Name");
        m.set_text(odd, "Comment", "it's odd");
        odd_column = m.column(odd, "a b", "CHAR");
        m.set_int(odd_column, "Datatype Length", 1);
        view = m.create(nbx::meta_type::view, nullptr, "V_CUSTOMER");
        m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER WHERE CITY <> 'Ely'");
        query_table = m.create(nbx::meta_type::materialized_view, nullptr, "MQT_CITY_COUNT");
        m.set_text(query_table, "User Defined View SQL", "SELECT CITY, COUNT(*) AS N FROM CUSTOMER GROUP BY CITY");
        m.set_bool(query_table, "Refresh Immediate", true);
        m.set_bool(query_table, "Enable Query Optimization", true);
        m.set_int(query_table, "Maintained By", 0);  // SYSTEM
        m.set_reference(query_table, "TABLESPACE", space);
        m.set_reference(query_table, "INDEX TABLESPACE", space);
        m.set_int(query_table, "Distribute By", 2);  // REPLICATION
        m.set_text(query_table, "Comment", "customers by 'city'");
        alias = m.create(nbx::meta_type::synonym, nullptr, "CLIENTS");
        m.set_reference(alias, "Referenced Object", customer);
        procedure = m.create(nbx::meta_type::procedure, nullptr, "TOUCH_ORDERS");
        m.set_text(procedure, "Text",
                   "(IN P_ID INTEGER)\nLANGUAGE SQL\nBEGIN\n  UPDATE ORDERS SET PLACED = CURRENT DATE WHERE ORDER_ID = "
                   "P_ID;\nEND");
        function = m.create(nbx::meta_type::function, nullptr, "ORDER_COUNT");
        m.set_text(function, "Text",
                   "(P_ID INTEGER)\nRETURNS INTEGER\nLANGUAGE SQL\nREADS SQL DATA\nRETURN (SELECT COUNT(*) FROM ORDERS "
                   "WHERE CUSTOMER_ID = P_ID)");
        trigger = m.create(nbx::meta_type::trigger, orders, "TR_ORDERS_PLACED");
        m.set_int(trigger, "Trigger Type", 1);
        m.set_int(trigger, "Trigger Level", 2);
        m.add_text(trigger, "Triggering Event", "INSERT");
        m.set_text(trigger, "Referencing New As", "N");
        m.set_text(trigger, "Trigger Body Text", "SET N.PLACED = COALESCE(N.PLACED, CURRENT DATE)");
        m.commit();
    }
    opf::object *space, *schema, *sequence, *money, *customer, *id, *name, *city, *pk, *uk, *check, *orders, *order_id,
        *placed, *total, *relation, *table_check, *index, *member, *odd, *odd_column, *view, *query_table, *alias,
        *procedure, *function, *trigger;
};
