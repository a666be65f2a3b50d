#pragma once
// The Oracle model the template tests generate from: every object type the
// plug-in writes, with the names, comments and settings that exercise its
// quoting and escaping.

#include <string>

#include "nbx/meta_type_ids.h"
#include "plugin_test_model.h"

struct oracle_first_model {
    explicit oracle_first_model(plugin_test::plugin_model& m) {
        namespace type = nbx::meta_type;
        for (const char* option : {"Create Tables", "Generate PK", "Generate UK", "Generate FK", "Create Indexes",
                                   "Generate PK Constraint Name", "Generate UK Constraint Name",
                                   "Generate FK Constraint Name", "Generate Comments", "Generate FK With Alter",
                                   "Create Views", "Create Triggers", "Generate Table Storage"})
            m.set_option(option, true);
        tablespace = m.create(type::tablespace, nullptr, "TS_DATA");
        datafile = m.create(type::datafile, tablespace, "ts_data.dbf");
        m.set_int(datafile, "SIZE", 10);
        m.set_text(datafile, "SIZE MODIFIER", "M");
        sequence = m.create(type::sequence, nullptr, "SEQ_ORDER");
        m.set_from_text(sequence, "Increment By", "1");
        m.set_from_text(sequence, "Start With", "100");
        m.set_from_text(sequence, "Cache Size", "0");
        customer = m.create(type::table, nullptr, "CUSTOMER");
        m.set_text(customer, "Comment", "who 'buys'");
        id = m.column(customer, "ID", "NUMBER");
        m.set_bool(id, "Not Null", true);
        name = m.column(customer, "NAME", "VARCHAR2");
        m.set_int(name, "Datatype Length", 40);
        m.set_bool(name, "Not Null", true);
        city = m.column(customer, "CITY", "VARCHAR2");
        m.set_int(city, "Datatype Length", 20);
        m.set_text(city, "Default Expression", "'Ely'");
        level = m.column(customer, "LEVEL", "NUMBER");
        pk = m.key(customer, "PK_CUSTOMER", true, {id});
        uk = m.key(customer, "UK_CUSTOMER_NAME", false, {name});
        check = m.create(type::column_check_constraint, name, "CK_NAME");
        m.set_text(check, "Search Condition", "NAME <> 'x'");
        orders = m.create(type::table, nullptr, "ORDERS");
        order_id = m.column(orders, "ORDER_ID", "NUMBER");
        m.set_bool(order_id, "Not Null", true);
        placed = m.column(orders, "PLACED", "DATE");
        m.key(orders, "PK_ORDERS", true, {order_id});
        relation = m.relation(orders, customer, "FK_ORDERS_CUSTOMER");
        index = m.create(type::index, orders, "IX_PLACED");
        member = m.create(type::index_member, index, "");
        m.set_reference(member, "Column", placed);
        quoted = m.create(type::table, nullptr, "ODD\"NAME");
        m.column(quoted, "A\"B", "NUMBER");
        view = m.create(type::view, nullptr, "V_CUSTOMER");
        m.set_text(view, "User Defined View SQL", "SELECT ID, NAME FROM CUSTOMER");
        synonym = m.create(type::synonym, nullptr, "CLIENTS");
        m.set_reference(synonym, "Referenced Object", customer);
        procedure = m.create(type::procedure, nullptr, "TOUCH_CUSTOMER");
        m.set_text(procedure, "Text", "(P_ID IN NUMBER) AS\nBEGIN\n  UPDATE CUSTOMER SET CITY = CITY WHERE ID = P_ID;");
        function = m.create(type::function, nullptr, "CUSTOMER_COUNT");
        m.set_text(function, "Text",
                   "RETURN NUMBER AS\n  N NUMBER;\nBEGIN\n  SELECT COUNT(*) INTO N FROM CUSTOMER;\n  RETURN N;");
        package = m.create(type::package, nullptr, "ORDER_API");
        m.set_text(package, "Text", "AS\n  PROCEDURE PING;");
        m.set_text(package, "Body", "AS\n  PROCEDURE PING IS BEGIN NULL; END PING;");
        trigger = m.create(type::trigger, orders, "TR_ORDERS_ID");
        m.set_int(trigger, "Trigger Type", 1);   // BEFORE
        m.set_int(trigger, "Trigger Level", 2);  // each row
        m.set_text(trigger, "Trigger Body Text", "BEGIN\n  :NEW.PLACED := SYSDATE;\nEND;");
        role = m.create(type::role, nullptr, "CLERK");
        user = m.create(type::user, nullptr, "APP_USER");
        m.set_text(user, "Password", "s3cret'pw");
        m.set_reference(user, "Default Tablespace", tablespace);
        profile = m.create(type::profile, nullptr, "CLERKS");
        m.set_text(profile, "SESSIONS_PER_USER", "2");
        m.set_text(profile, "FAILED_LOGIN_ATTEMPTS", "5");
        m.set_reference(user, "Profile", profile);
        opf::object* system = m.create(type::system_privilege, user, "");
        m.set_text(system, "Privilege Type", "CREATE SESSION");
        opf::object* grant = m.create(type::object_privilege, user, "");
        m.set_reference(grant, "Object", customer);
        m.set_text(grant, "Privilege Type", "SELECT");
        opf::object* member_of = m.create(type::role_privilege, user, "");
        m.set_reference(member_of, "Role", role);
        m.set_bool(member_of, "As Default", true);
        schema = m.create(type::schema, nullptr, "SALES");
        m.set_text(schema, "Password", "own\"er");
        m.set_reference(schema, "Default Tablespace", tablespace);
        address = m.create(type::type, nullptr, "ADDRESS_T");
        opf::object* street = m.create(type::type_attribute, address, "STREET");
        m.set_type(street, "VARCHAR2");
        note = m.column(customer, "NOTE", "CLOB");
        m.set_text(note, "Comment", "free text");
        lob = m.create(type::lob_storage, note, "NOTE_SEG");
        m.set_reference(lob, "TABLESPACE", tablespace);
        m.set_int(lob, "CHUNK", 8192);
        mview = m.create(type::materialized_view, nullptr, "MV_ORDER_COUNT");
        m.set_text(mview, "User Defined View SQL", "SELECT CUSTOMER_ID, COUNT(*) N FROM ORDERS GROUP BY CUSTOMER_ID");
        log = m.create(type::materialized_view_log, orders, "MLOG_ORDERS");
        m.set_bool(log, "WITH ROWID", true);
        sales = m.create(type::table, nullptr, "SALES_FACT");
        opf::object* sold = m.column(sales, "SOLD_ON", "DATE");
        m.column(sales, "AMOUNT", "NUMBER");
        m.set_text(sales, "Partitioning Type", "RANGE");
        opf::object* key_column = m.create(type::partitioning_key_column, sales, "");
        m.set_reference(key_column, "Column", sold);
        opf::object* early = m.create(type::partition, sales, "P_2025");
        m.set_text(early, "Range Values", "DATE '2026-01-01'");
        opf::object* rest = m.create(type::partition, sales, "P_REST");
        m.set_text(rest, "Range Values", "MAXVALUE");
        m.commit();
    }

    opf::object *tablespace, *datafile, *sequence, *customer, *id, *name, *city, *level, *pk, *uk, *check, *orders,
        *order_id, *placed, *relation, *index, *member, *quoted, *view, *synonym, *procedure, *function, *package,
        *trigger, *role, *user, *profile, *schema, *address, *note, *lob, *mview, *log, *sales;
};
