#pragma once
// The SQL Server model that holds every kind of object the front end
// generates: a schema, tables with an identity, a computed column, defaults
// and checks, keys, an index, a relation, a sequence, an alias type, a view
// over a select, a synonym, a procedure, a function, a trigger, a role and a
// user with privileges, a template default and a rule, and an XML schema
// collection. Names and a comment hold the characters that must be escaped.

#include <string>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "plugin_test_model.h"
#include "sqs_first_model.h"

struct sqs_full_model : sqs_first_model {
    explicit sqs_full_model(plugin_test::plugin_model& m) : sqs_first_model(m) {
        namespace type = nbx::meta_type;
        for (const char* option :
             {"Create Triggers", "Create Procedures", "Create Functions", "Create Sequences", "Create Synonyms",
              "Create Types", "Create Schema", "Create User", "Create Roles", "Create DEFAULT", "Create RULE"})
            m.set_option(option, true);
        sales = m.create(type::schema, nullptr, "sales");
        m.set_reference(customer, "Schema", sales);
        m.set_reference(orders, "Schema", sales);
        m.set_text(customer, "Comment", "who 'buys'");
        m.set_text(city, "Comment", "where");
        m.set_bool(order_id, "Auto Increment", true);
        m.set_int(order_id, "Identity Seed", 100);
        m.set_int(order_id, "Identity Increment", 1);
        total = m.column(orders, "TOTAL", "decimal");
        m.set_int(total, "Datatype Precision", 10);
        m.set_int(total, "Datatype Scale", 2);
        order_check = m.create(type::table_check_constraint, orders, "CK_ORDERS_TOTAL");
        m.set_text(order_check, "Search Condition", "TOTAL >= 0");
        numbers = m.create(type::sequence, nullptr, "ORDER_NUMBERS");
        m.set_reference(numbers, "Schema", sales);
        m.set_from_text(numbers, "Start Value", "1000");
        m.set_from_text(numbers, "Increment", "10");
        names = m.create(type::view, nullptr, "CUSTOMER_NAMES");
        m.set_reference(names, "Schema", sales);
        m.set_bool(names, "User Defined View", true);
        m.set_text(names, "User Defined View SQL", "SELECT ID, NAME FROM sales.CUSTOMER");
        synonym = m.create(type::synonym, nullptr, "CLIENTS");
        m.set_reference(synonym, "Schema", sales);
        m.set_reference(synonym, "Referenced Object", customer);
        procedure = m.create(type::procedure, nullptr, "COUNT_ORDERS");
        m.set_reference(procedure, "Schema", sales);
        m.set_text(procedure, "Text", "BEGIN\n\tSELECT COUNT(*) FROM sales.ORDERS;\nEND");
        function = m.create(type::function, nullptr, "ORDER_TOTAL");
        m.set_reference(function, "Schema", sales);
        m.set_text(function, "Return Datatype", "decimal(10,2)");
        m.set_text(function, "Text", "BEGIN\n\tRETURN 0;\nEND");
        trigger = m.create(type::trigger, orders, "TR_ORDERS");
        m.set_reference(trigger, "Schema", sales);
        m.set_int(trigger, "Trigger Type", 2);  // AFTER
        m.add_text(trigger, "Triggering Event", "INSERT");
        m.set_text(trigger, "Trigger Body Text", "BEGIN\n\tSET NOCOUNT ON;\nEND");
        reader = m.create(type::role, nullptr, "READER");
        clerk = m.create(type::user, nullptr, "CLERK");
        m.set_text(clerk, "Password", "pa'ss");
        grant = m.create(type::object_privilege, clerk, "");
        m.set_reference(grant, "Object", customer);
        m.set_int(grant, "Privilege Type", 7);  // SELECT
        membership = m.create(type::role_privilege, clerk, "");
        m.set_reference(membership, "Role", reader);
        m.commit();
    }
    opf::object *sales, *total, *order_check, *numbers, *names, *synonym, *procedure, *function, *trigger, *reader,
        *clerk, *grant, *membership;
};
