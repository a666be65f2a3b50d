// quillmarsh-reverse on a throwaway PostgreSQL server, as a user runs it: a
// database made by hand in SQL (not by our generator) is read into a model
// whose create script, written by quillmarsh-ddl and run in an empty
// database, makes the same catalog, fact by fact; and what goes wrong (a
// server that is not there, a database that does not exist, a user without
// rights) is said in one clear line, with no model file written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dbf/database.h"
#include "dbf/reverse_engineer.h"
#include "domain_framework.h"
#include "nbx/database_interfaces.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"
#include "program_run.h"
#include "require_server.h"
#include "reverse_model_differences.h"
#include "test_servers.h"

namespace {

qm_testing::postgres_server& reverseServer() {
    static qm_testing::postgres_server running;
    return running;
}

qm_testing::mariadb_server& reverseMariadb() {
    static qm_testing::mariadb_server running;
    return running;
}

// A MariaDB database made by hand: keys of one and two columns, self-
// referencing keys of one and two columns, cascades, enumerations and sets
// with a quote, unsigned, auto-increment and BOOL columns, integer display
// widths, fraction digits of a time, table and column checks (one of the
// table named after a column), indexes in
// descending order and on the first characters of a column, comments with
// quotes and line ends (a table's longer than sixty characters), unicode and
// spaced names, JSON, views over one table and over a join, a trigger and a
// function; and what the model has no place for: a uuid and an inet6 column
// and a sequence.
const char* const handmade_mariadb_sql = R"sql(
create table region (region_id int primary key, name varchar(30) not null unique) comment 'Regions; it''s "ours"';
create table customer (customer_id int auto_increment primary key,
  name varchar(80) not null comment 'O''Brien''s "name"', region_id int, referrer_id int,
  rating decimal(4,1) check (rating >= 0), kind enum('a','it''s') not null default 'a',
  joined datetime(3) default current_timestamp(3), flags int unsigned default 0,
  foreign key (region_id) references region (region_id) on delete cascade,
  constraint fk_ref foreign key (referrer_id) references customer (customer_id) on delete set null);
create index ix_name on customer (name desc, region_id);
create table orders (order_id int not null, line_no smallint not null, customer_id int not null,
  placed date, primary key (order_id, line_no), constraint line_no check (line_no > 0),
  foreign key (customer_id) references customer (customer_id) on update cascade);
create table order_note (order_id int not null, line_no smallint not null, note text,
  primary key (order_id, line_no), foreign key (order_id, line_no) references orders (order_id, line_no)
  on delete cascade);
create view v_customer as select customer_id, name from customer;
create view v_orders as select o.order_id, c.name from orders o join customer c on c.customer_id = o.customer_id;
create trigger tr_orders before insert on orders for each row set new.placed = coalesce(new.placed, curdate());
create function twice(x int) returns int deterministic return x * 2;
create table `Prüf Tabelle` (`Größe in cm` decimal(5,1) not null comment 'Größe; it''s\r\n"quoted"',
  `Läuft` bool default 1, id int primary key, mood enum('sad','ok','it''s') not null default 'ok',
  perms set('r','w','x') default 'r,w', doc json, uid uuid, addr inet6, note text, tiny tinyint(3) unsigned,
  narrow int(5), key note_prefix (note(20), `Größe in cm`), key `ix Größe` (`Größe in cm` desc),
  check (`Größe in cm` > 0))
  comment = 'Zeile eins\nline two\r\nit''s "three", and on past sixty characters: the server keeps two thousand';
create table pair (a int, b int, label text, primary key (a, b), parent_a int, parent_b int,
  foreign key (parent_a, parent_b) references pair (a, b) on delete cascade);
create view `Läufer` as select id, `Größe in cm` from `Prüf Tabelle` where `Läuft`;
create sequence tickets start with 100;
)sql";

// The facts of a MariaDB database's catalog, one a line, sorted; a line end
// in a text is shown as \r or \n. A check is its table, name, the level the
// server files it at (its column's or its table's) and condition.
const char* const mariadb_facts_sql = R"sql(
select concat_ws('|', 'column', table_name, ordinal_position, column_name, column_type, is_nullable,
  coalesce(column_default, ''), replace(replace(column_comment, '\r', '\\r'), '\n', '\\n'), extra)
  from information_schema.columns where table_schema = database()
union all select concat_ws('|', 'constraint', table_name, constraint_name, constraint_type)
  from information_schema.table_constraints where table_schema = database() and constraint_type <> 'CHECK'
union all select concat_ws('|', 'key column', table_name, constraint_name, column_name, ordinal_position,
  coalesce(referenced_table_name, ''), coalesce(referenced_column_name, ''))
  from information_schema.key_column_usage where table_schema = database()
union all select concat_ws('|', 'rule', table_name, constraint_name, update_rule, delete_rule)
  from information_schema.referential_constraints where constraint_schema = database()
union all select concat_ws('|', 'index', table_name, index_name, non_unique, seq_in_index, column_name,
  coalesce(collation, ''), coalesce(sub_part, '')) from information_schema.statistics where table_schema = database()
union all select concat_ws('|', 'check', table_name, constraint_name, level, check_clause)
  from information_schema.check_constraints where constraint_schema = database()
union all select concat_ws('|', 'table', table_name, table_type,
  replace(replace(table_comment, '\r', '\\r'), '\n', '\\n'))
  from information_schema.tables where table_schema = database()
union all select concat_ws('|', 'view', table_name, replace(view_definition, concat('`', database(), '`.'), ''))
  from information_schema.views where table_schema = database()
union all select concat_ws('|', 'trigger', trigger_name, event_manipulation, event_object_table, action_timing,
  action_statement) from information_schema.triggers where trigger_schema = database()
union all select concat_ws('|', 'routine', routine_name, routine_type, dtd_identifier, routine_definition)
  from information_schema.routines where routine_schema = database()
order by 1;
)sql";

// Two dozen tables: composite keys, self-referencing keys of one and two
// columns, every referential action, checks, defaults, serial columns,
// partial and expression indexes, views over a join and over a table, a
// sequence, a trigger and its function, comments with both kinds of quotes
// and line ends, unicode and spaced names, an enumeration, a uuid, a schema
// beside public; and what the model has no type for: json, jsonb and an array.
const char* const handmade_sql = R"sql(
create schema shop;
comment on schema shop is 'Shop''s "own" schema';
create table shop.region (region_id integer primary key, name varchar(30) not null unique);
create table shop.country (country_code char(2) primary key,
  region_id integer not null references shop.region on delete cascade, name varchar(60) not null);
create table customer (customer_id serial primary key, name varchar(80) not null,
  country_code char(2) references shop.country on update cascade,
  referrer_id integer references customer (customer_id) on delete set null,
  rating numeric(4,1) check (rating between 0 and 10), joined date not null default current_date);
comment on table customer is 'People who buy; it''s "them"';
comment on column customer.name is 'O''Brien''s "full" name';
create table category (category_id integer primary key, parent_id integer references category on delete cascade,
  title text not null);
create table product (product_id bigint primary key, category_id integer not null references category,
  sku varchar(20) not null unique, price numeric(10,2) not null check (price >= 0),
  discontinued boolean not null default false);
create index ix_product_live on product (category_id, price desc) where not discontinued;
create unique index ux_product_sku_lower on product (lower(sku));
create table warehouse (warehouse_id smallint primary key, country_code char(2) not null references shop.country);
create table stock (warehouse_id smallint references warehouse on delete cascade,
  product_id bigint references product on delete cascade, quantity integer not null default 0,
  primary key (warehouse_id, product_id));
create table orders (order_id bigint primary key, customer_id integer not null references customer on delete restrict,
  placed timestamp(3) not null default now(), note text);
create table order_line (order_id bigint references orders on delete cascade, line_no smallint,
  product_id bigint not null references product, quantity integer not null check (quantity > 0),
  primary key (order_id, line_no));
create table shipment (shipment_id bigint primary key, order_id bigint not null references orders,
  warehouse_id smallint not null references warehouse, shipped date);
create table shipment_line (shipment_id bigint, order_id bigint, line_no smallint, quantity integer not null,
  primary key (shipment_id, order_id, line_no), foreign key (shipment_id) references shipment on delete cascade,
  foreign key (order_id, line_no) references order_line on delete cascade on update set default);
create table invoice (invoice_id bigint primary key, order_id bigint not null unique references orders,
  total numeric(12,2) not null);
create table payment (payment_id bigint primary key, invoice_id bigint not null references invoice,
  paid_on date not null, amount numeric(12,2) not null);
create table employee (employee_id integer primary key, manager_id integer references employee,
  name varchar(80) not null, hired date);
create table department (department_id integer primary key, head_id integer references employee,
  name varchar(40) not null unique);
create table assignment (employee_id integer references employee, department_id integer references department,
  since date not null, primary key (employee_id, department_id));
create table supplier (supplier_id integer primary key, name varchar(80) not null);
create table supply (supplier_id integer references supplier, product_id bigint references product,
  cost numeric(10,2), primary key (supplier_id, product_id));
create table review (review_id integer primary key, product_id bigint not null references product on delete cascade,
  customer_id integer references customer on delete set null, stars smallint not null check (stars between 1 and 5),
  body text);
create table audit_log (entry_id bigserial primary key, happened timestamp not null default now(), what text not null);
comment on column audit_log.what is 'What happened -- "quoted", it''s said';
create sequence shop.ticket_no start 1000 increment 10;
create view order_totals as
  select o.order_id, c.name, sum(l.quantity) as items
  from orders o join customer c on c.customer_id = o.customer_id join order_line l on l.order_id = o.order_id
  group by o.order_id, c.name;
create view shop.big_regions as select region_id, name from shop.region where region_id > 10;
create function stamp_order() returns trigger language plpgsql as $$ begin new.placed := now(); return new; end $$;
create trigger tr_stamp before insert or update on orders for each row execute function stamp_order();
create type mood as enum ('sad', 'ok', 'it''s fine');
create table "Prüf Tabelle" ("Größe in cm" numeric(5,1) not null check ("Größe in cm" > 0),
  "Läuft" boolean default true, id uuid primary key, mood mood not null default 'ok', doc json, data jsonb,
  tags text[] not null default '{}', note text);
comment on table "Prüf Tabelle" is E'Zeile eins\nline two\r\nit''s "three"';
comment on column "Prüf Tabelle"."Größe in cm" is 'Größe; it''s';
create index "ix Größe" on "Prüf Tabelle" ("Größe in cm" desc nulls last) where "Läuft";
create view "Läufer" as select id, "Größe in cm" from "Prüf Tabelle" where "Läuft";
create table pair (a integer, b integer, label text, parent_a integer, parent_b integer, primary key (a, b),
  foreign key (parent_a, parent_b) references pair (a, b) on delete cascade);
)sql";

// Every fact of the catalog the create script can make, one a line, sorted:
// columns with their types, nullability and defaults, constraints with their
// definitions, indexes, views, comments, triggers, functions and sequences.
const char* const catalog_facts_sql = R"sql(
select 'column|' || table_schema || '|' || table_name || '|' || ordinal_position || '|' || column_name || '|' ||
  data_type || '|' || coalesce(character_maximum_length::text, '') || '|' || coalesce(numeric_precision::text, '') ||
  '|' || coalesce(numeric_scale::text, '') || '|' || coalesce(datetime_precision::text, '') || '|' || is_nullable ||
  '|' || coalesce(column_default, '')
  from information_schema.columns where table_schema in ('public', 'shop')
union all
select 'constraint|' || n.nspname || '|' || c.relname || '|' || con.conname || '|' || pg_get_constraintdef(con.oid)
  from pg_constraint con join pg_class c on c.oid = con.conrelid join pg_namespace n on n.oid = c.relnamespace
  where n.nspname in ('public', 'shop')
union all
select 'index|' || schemaname || '|' || tablename || '|' || indexname || '|' || indexdef
  from pg_indexes where schemaname in ('public', 'shop')
union all
select 'view|' || schemaname || '|' || viewname || '|' || regexp_replace(definition, '\s+', ' ', 'g')
  from pg_views where schemaname in ('public', 'shop')
union all
select 'comment|' || n.nspname || '|' || c.relname || '|' || coalesce(a.attname, '') || '|' ||
  replace(replace(d.description, chr(13), '\r'), chr(10), '\n')
  from pg_description d join pg_class c on c.oid = d.objoid join pg_namespace n on n.oid = c.relnamespace
  left join pg_attribute a on a.attrelid = c.oid and a.attnum = d.objsubid and d.objsubid > 0
  where d.classoid = 'pg_class'::regclass and n.nspname in ('public', 'shop')
union all
select 'schema|' || n.nspname || '|' ||
  replace(replace(coalesce(obj_description(n.oid, 'pg_namespace'), ''), chr(13), '\r'), chr(10), '\n')
  from pg_namespace n where n.nspname in ('public', 'shop')
union all
select 'trigger|' || c.relname || '|' || pg_get_triggerdef(t.oid)
  from pg_trigger t join pg_class c on c.oid = t.tgrelid join pg_namespace n on n.oid = c.relnamespace
  where not t.tgisinternal and n.nspname in ('public', 'shop')
union all
select 'function|' || n.nspname || '|' || p.proname || '|' || format_type(p.prorettype, null) || '|' || l.lanname ||
  '|' || btrim(p.prosrc, E' \r\n')
  from pg_proc p join pg_namespace n on n.oid = p.pronamespace join pg_language l on l.oid = p.prolang
  where n.nspname in ('public', 'shop')
union all
select 'sequence|' || schemaname || '|' || sequencename || '|' || data_type || '|' || start_value || '|' ||
  increment_by || '|' || min_value || '|' || max_value || '|' || cache_size || '|' || cycle
  from pg_sequences where schemaname in ('public', 'shop')
order by 1;
)sql";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// A few hundred tables in a chain of foreign keys, each with a key, a
// default, a check and an index (on MariaDB, on the first characters of a
// column).
std::string chainOfTables(int count, bool mariadb) {
    std::string sql;
    for (int i = 1; i <= count; ++i) {
        const std::string name = "chain_" + std::to_string(i);
        sql += "create table " + name + " (id integer primary key, prev_id integer, label varchar(20) not null " +
               "default 'x', amount numeric(8,2) check (amount >= 0)";
        if (i > 1)
            sql += ", constraint " + name + "_prev foreign key (prev_id) references chain_" + std::to_string(i - 1) +
                   " (id)";
        if (mariadb) sql += ", index " + name + "_ix (label(5), amount)";
        sql += ");\n";
        if (!mariadb) sql += "create index " + name + "_ix on " + name + " (label, amount);\n";
    }
    return sql;
}

// The warnings of a run, a line each.
std::vector<std::string> warningLines(const std::string& err) {
    std::vector<std::string> warnings;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("quillmarsh-reverse: warning: ", 0) == 0) warnings.push_back(line);
    return warnings;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '|')) out.push_back(field);
    return out;
}

// The lines of one sorted list that the other lacks, both ways, as a
// report, but for the facts whose object a warning of the read names as the
// reader names it (`subjects` gives the names of a fact's object and of what
// holds it: "Column t.c", "Sequence s" are named by " t.c ", " s ").
std::string catalogDifferences(const std::vector<std::string>& original, const std::vector<std::string>& recreated,
                               const std::vector<std::string>& warnings,
                               std::vector<std::string> (*subjects)(const std::vector<std::string>&)) {
    std::vector<std::string> lost;
    std::vector<std::string> gained;
    std::set_difference(original.begin(), original.end(), recreated.begin(), recreated.end(), std::back_inserter(lost));
    std::set_difference(recreated.begin(), recreated.end(), original.begin(), original.end(),
                        std::back_inserter(gained));
    const auto named = [&](const std::string& line) {
        for (const std::string& subject : subjects(fields(line)))
            for (const std::string& warning : warnings)
                if (warning.find(" " + subject + " ") != std::string::npos) return true;
        return false;
    };
    std::string differences;
    for (const std::string& line : lost)
        if (!named(line)) differences += "only in the database read: " + line + "\n";
    for (const std::string& line : gained)
        if (!named(line)) differences += "only in the one recreated: " + line + "\n";
    return differences;
}

// The object of a PostgreSQL fact: its table, or its table's column and the table.
std::vector<std::string> postgresSubjects(const std::vector<std::string>& f) {
    if (f.size() < 3) return {};
    if (f.size() > 4 && f[0] == "column") return {f[2] + "." + f[4], f[2]};
    if (f.size() > 3 && f[0] == "comment" && !f[3].empty()) return {f[2] + "." + f[3], f[2]};
    return {f[2]};
}

// The object of a MariaDB fact: its table, or its table's column and the table.
std::vector<std::string> mariadbSubjects(const std::vector<std::string>& f) {
    if (f.size() < 2) return {};
    if (f.size() > 3 && f[0] == "column") return {f[1] + "." + f[3], f[1]};
    return {f[1]};
}

// Every type a database holds; roles are the server's, shared by every
// database on it, so a script run on the same server cannot make them again.
constexpr const char* database_types = " --types schema,table,index,relation,trigger,view,sequence,function";
// The same of a MariaDB database: its users are the server's.
constexpr const char* mariadb_database_types =
    " --types schema,table,index,relation,trigger,view,function,procedure,sequence";

class ReverseCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("quillmarsh_reverse_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string connection(const std::string& database, const std::string& host) {
        return "DRIVER={PostgreSQL Unicode};SERVERNAME=" + host + ";DATABASE=" + database;
    }
    cli_program_run reverse(const std::string& arguments, const std::string& input = "",
                            const std::string& environment = "") {
        const std::string feed = input.empty() ? "" : "printf '%s\\n' " + cliQuotedForShell(input) + " | ";
        return cliRunProgram(feed + environment + "QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) + " " +
                                 cliQuotedForShell(QM_REVERSE_PATH) + " " + arguments,
                             folder_ / "reverse.err");
    }
    cli_program_run ddl(const std::filesystem::path& model, const std::filesystem::path& script) {
        return cliRunProgram("QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) + " " +
                                 cliQuotedForShell(QM_DDL_PATH) + " " + cliQuotedForShell(model.string()) + " -o " +
                                 cliQuotedForShell(script.string()),
                             folder_ / "ddl.err");
    }

    std::filesystem::path folder_;
};

// The round trip with the options a new model has: read, written by
// quillmarsh-ddl, run into an empty database; every fact of the two catalogs
// the same but those of the objects a warning of the read names.
TEST_F(ReverseCommandLine, AHandMadeDatabaseComesBackFactByFact) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server
                    .run_sql("drop database if exists handmade;\ncreate database handmade;\n"
                             "drop database if exists recreated;\ncreate database recreated;\n")
                    .ok());
    const qm_testing::command_result made =
        server.run_sql_in("handmade", std::string(handmade_sql) + chainOfTables(300, false));
    ASSERT_TRUE(made.ok()) << made.errors;

    const std::filesystem::path model = folder_ / "handmade.nbx";
    const cli_program_run read =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("handmade", server.socket_folder())) +
                " --user postgres" + std::string(database_types) + " -o " + cliQuotedForShell(model.string()));
    ASSERT_EQ(read.status, 0) << read.err;
    // Progress on stderr, a step a line; a warning for each column whose
    // type the model has not, naming what it became.
    EXPECT_NE(read.err.find("quillmarsh-reverse: [7/12] Loading Tables of shop..."), std::string::npos) << read.err;
    const std::vector<std::string> warnings = warningLines(read.err);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "quillmarsh-reverse: warning: Column Prüf Tabelle.doc is json in the database, a datatype "
                            "the model does not have: read as text.",
                            "quillmarsh-reverse: warning: Column Prüf Tabelle.data is jsonb in the database, a "
                            "datatype the model does not have: read as text.",
                            "quillmarsh-reverse: warning: Column Prüf Tabelle.tags is text[] in the database, a "
                            "datatype the model does not have: read as text.",
                        }))
        << read.err;
    ASSERT_TRUE(std::filesystem::exists(model));

    const std::filesystem::path script = folder_ / "handmade.sql";
    const cli_program_run written = ddl(model, script);
    ASSERT_EQ(written.status, 0) << written.err;
    const qm_testing::command_result run = server.run_sql_in("recreated", cliFileText(script));
    ASSERT_TRUE(run.ok()) << run.errors << "\n" << cliFileText(script);

    const qm_testing::command_result before = server.run_sql_in("handmade", catalog_facts_sql);
    const qm_testing::command_result after = server.run_sql_in("recreated", catalog_facts_sql);
    ASSERT_TRUE(before.ok() && after.ok()) << before.errors << after.errors;
    std::vector<std::string> original = lines(before.output);
    std::vector<std::string> recreated = lines(after.output);
    std::sort(original.begin(), original.end());
    std::sort(recreated.begin(), recreated.end());
    EXPECT_GT(original.size(), 2500u);
    const std::string differences = catalogDifferences(original, recreated, warnings, &postgresSubjects);
    EXPECT_TRUE(differences.empty()) << differences << "\nscript:\n" << cliFileText(script);
    // What the warnings name does differ: the columns are text now.
    EXPECT_NE(catalogDifferences(original, recreated, {}, &postgresSubjects), "");

    // The round trip: the model, its create script run on the server, and
    // the database it made read again make the same model, as the model
    // compare engine sees them.
    const std::filesystem::path again = folder_ / "recreated.nbx";
    const cli_program_run reread =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("recreated", server.socket_folder())) +
                " --user postgres" + std::string(database_types) + " -o " + cliQuotedForShell(again.string()));
    ASSERT_EQ(reread.status, 0) << reread.err;
    EXPECT_EQ(reread.err.find("warning"), std::string::npos) << reread.err;
    std::string model_differences;
    for (const std::string& line : reverseModelDifferences(model, again)) model_differences += line + "\n";
    EXPECT_TRUE(model_differences.empty()) << model_differences;
}

// The round trip from a model: the PostgreSQL sample's create script, run on
// the server, read back into a model that the compare engine finds the same
// as the sample, but for what the server cannot keep (listed in the test).
TEST_F(ReverseCommandLine, TheSampleModelComesBackFromItsDatabase) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server.run_sql("drop database if exists sample;\ncreate database sample;\n").ok());
    const std::filesystem::path sample = QM_EXAMPLES_FOLDER "/orders-postgresql.nbx";
    const std::filesystem::path script = folder_ / "sample.sql";
    const cli_program_run written = ddl(sample, script);
    ASSERT_EQ(written.status, 0) << written.err;
    const qm_testing::command_result run = server.run_sql_in("sample", cliFileText(script));
    ASSERT_TRUE(run.ok()) << run.errors;
    const std::filesystem::path back = folder_ / "sample_back.nbx";
    const cli_program_run read =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("sample", server.socket_folder())) +
                " --user postgres" + std::string(database_types) + " -o " + cliQuotedForShell(back.string()));
    ASSERT_EQ(read.status, 0) << read.err;
    // The database's objects only: the sample's option sets, templates and
    // subsets are of an older set-up of new models, not of its database.
    std::string differences;
    for (const std::string& line : reverseModelDifferences(sample, back))
        if ((line.rfind("/Table ", 0) == 0 && line.rfind("/Table Template ", 0) != 0) || line.rfind("/View ", 0) == 0 ||
            line.rfind("/PGSQL Sequence ", 0) == 0 || line.find(": /Table ") != std::string::npos ||
            line.find(": /View ") != std::string::npos)
            differences += line + "\n";
    // What the server cannot keep as the model says it:
    // - names without quotes are folded to lower case (the index members of
    //   the keys name their columns as the server does);
    // - a relation's parent optionality, which the sample leaves to its
    //   default, is read from the child columns' nulls;
    // - the new model's table template gives its tables the organisation the
    //   sample's older template does not name.
    EXPECT_EQ(differences,
              "/Table CUSTOMER \"ORGANIZATION\":  | HEAP\n"
              "/Table CUSTOMER/Index PK_CUSTOMER/Index Member CUSTOMER_ID \"Name\": CUSTOMER_ID | customer_id\n"
              "/Table ORDERS \"ORGANIZATION\":  | HEAP\n"
              "/Table ORDERS/Index PK_ORDERS/Index Member ORDER_ID \"Name\": ORDER_ID | order_id\n"
              "/Table ORDERS/Relation Relation_1 \"Parent Optionality\":  | Optional\n"
              "/Table PRODUCT \"ORGANIZATION\":  | HEAP\n"
              "/Table PRODUCT/Index PK_PRODUCT/Index Member PRODUCT_ID \"Name\": PRODUCT_ID | product_id\n");
}

TEST_F(ReverseCommandLine, AHandMadeMariaDBDatabaseComesBackFactByFact) {
    qm_testing::mariadb_server& server = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(server, "MariaDB");
    const qm_testing::command_result made =
        server.run_sql("drop database if exists handmade;\ncreate database handmade;\nuse handmade;\n" +
                       std::string(handmade_mariadb_sql) + chainOfTables(300, true));
    ASSERT_TRUE(made.ok()) << made.errors;
    const std::filesystem::path model = folder_ / "handmade_mariadb.nbx";
    const std::string connection = "DRIVER={MariaDB Unicode};SOCKET=" + server.socket() + ";DATABASE=handmade";
    const cli_program_run read =
        reverse("--database 'MySQL 8.0' " + cliQuotedForShell(connection) + " --user root" +
                std::string(mariadb_database_types) + " -o " + cliQuotedForShell(model.string()));
    ASSERT_EQ(read.status, 0) << read.err;
    const std::vector<std::string> warnings = warningLines(read.err);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "quillmarsh-reverse: warning: Sequence tickets not read: the model's MySQL kinds hold no "
                            "sequences.",
                            "quillmarsh-reverse: warning: Column Prüf Tabelle.uid is uuid in the database, a "
                            "datatype the model does not have: read as CHAR(36).",
                            "quillmarsh-reverse: warning: Column Prüf Tabelle.addr is inet6 in the database, a "
                            "datatype the model does not have: read as VARCHAR(39).",
                        }))
        << read.err;
    const std::filesystem::path script = folder_ / "handmade_mariadb.sql";
    const cli_program_run written = ddl(model, script);
    ASSERT_EQ(written.status, 0) << written.err;
    const qm_testing::command_result run = server.run_sql(
        "drop database if exists recreated;\ncreate database recreated;\nuse recreated;\n" + cliFileText(script));
    ASSERT_TRUE(run.ok()) << run.errors << "\n" << cliFileText(script);

    const qm_testing::command_result before = server.run_sql("use handmade;\n" + std::string(mariadb_facts_sql));
    const qm_testing::command_result after = server.run_sql("use recreated;\n" + std::string(mariadb_facts_sql));
    ASSERT_TRUE(before.ok() && after.ok()) << before.errors << after.errors;
    std::vector<std::string> original = lines(before.output);
    std::vector<std::string> recreated = lines(after.output);
    std::sort(original.begin(), original.end());
    std::sort(recreated.begin(), recreated.end());
    EXPECT_GT(original.size(), 2500u);
    const std::string differences = catalogDifferences(original, recreated, warnings, &mariadbSubjects);
    EXPECT_TRUE(differences.empty()) << differences << "\nscript:\n" << cliFileText(script);
    EXPECT_NE(catalogDifferences(original, recreated, {}, &mariadbSubjects), "");

    // The database the script made, read again, is the same model: the
    // table's check keeps its name, which the MySQL create script writes.
    const std::filesystem::path again = folder_ / "recreated_mariadb.nbx";
    const std::string recreated_connection =
        "DRIVER={MariaDB Unicode};SOCKET=" + server.socket() + ";DATABASE=recreated";
    const cli_program_run reread =
        reverse("--database 'MySQL 8.0' " + cliQuotedForShell(recreated_connection) + " --user root" +
                std::string(mariadb_database_types) + " -o " + cliQuotedForShell(again.string()));
    ASSERT_EQ(reread.status, 0) << reread.err;
    EXPECT_EQ(reread.err.find("warning"), std::string::npos) << reread.err;
    std::string model_differences;
    for (const std::string& line : reverseModelDifferences(model, again)) model_differences += line + "\n";
    EXPECT_EQ(model_differences, "");
}

// A MariaDB database whose checks are written in their columns' lines, read,
// changed from outside (qm-script) and altered in place by quillmarsh-ddl's
// alter script: each check stays where the server keeps it, the rows stay.
struct line_check_change {
    const char* what;
    const char* change;  // VBScript on `amount` (the column) and `check`, its check
    const char* checks;  // name, level and condition of the table's checks afterwards
};

const line_check_change line_check_changes[] = {
    {"its condition", "SetText check, \"Search Condition\", \"amount >= 1\"\n",
     "amount|Column|`amount` >= 1\nlimit_id|Table|`id` < 1000\n"},
    {"its column's datatype", "SetRef amount, \"Datatype\", root.ChildByName(\"Type\", \"BIGINT\")\n",
     "amount|Column|`amount` >= 0\nlimit_id|Table|`id` < 1000\n"},
    {"the check dropped", "fw.DeleteObject check\n", "limit_id|Table|`id` < 1000\n"},
};

TEST_F(ReverseCommandLine, AMariaDBChecksOfColumnLinesStayThereThroughAnAlterScript) {
    qm_testing::mariadb_server& server = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(server, "MariaDB");
    const std::string database =
        "create table t (id int primary key, amount int check (amount >= 0), note varchar(10),\n"
        "  constraint limit_id check (id < 1000));\ninsert into t values (1, 5, 'x');\n";
    const std::string query =
        "select concat_ws('|', constraint_name, level, check_clause) from information_schema.check_constraints "
        "where constraint_schema = database() order by constraint_name;\nselect count(*) from t;\n";
    for (const line_check_change& c : line_check_changes) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.run_sql("drop database if exists line_checks;\ncreate database line_checks;\nuse line_checks;\n" + database).ok());
        const std::filesystem::path model = folder_ / "lines.nbx";
        const cli_program_run read =
            reverse("--database 'MySQL 8.0' " +
                    cliQuotedForShell("DRIVER={MariaDB Unicode};SOCKET=" + server.socket() + ";DATABASE=line_checks") +
                    " --user root --types table -o " + cliQuotedForShell(model.string()));
        ASSERT_EQ(read.status, 0) << read.err;
        const std::filesystem::path script = folder_ / "change.vbs";
        std::ofstream(script) << "Option Explicit\nDim fw, model, root, table, amount, check, value\n"
                                 "Set fw = CreateObject(\"TPX.ScriptFramework\")\nfw.Initialize\n"
                                 "Set model = fw.LoadModel(WScript.Arguments(0))\nSet root = model.AsObject\n"
                                 "Sub SetText(obj, name, text)\n"
                                 "    Set value = model.CreatePropertyValue(obj.TypeName, name)\n"
                                 "    value.FromString text\n"
                                 "    If Not obj.SetProperty(name, value) Then Err.Raise 5, , name\nEnd Sub\n"
                                 "Sub SetRef(obj, name, target)\n"
                                 "    Set value = model.CreatePropertyValue(obj.TypeName, name)\n"
                                 "    value.FromObject target\n"
                                 "    If Not obj.SetProperty(name, value) Then Err.Raise 5, , name\nEnd Sub\n"
                                 "model.BeginTransaction \"Keep the history\"\nSetText root, \"Save Undo Stack\", \"True\"\n"
                                 "model.EndTransaction\n"
                                 "Set table = root.ChildByName(\"Table\", \"t\")\n"
                                 "Set amount = table.ChildByName(\"Column\", \"amount\")\n"
                                 "Set check = amount.ChildByName(\"Check Constraint\", \"amount\")\n"
                                 "model.BeginTransaction \"Change\"\n"
                              << c.change << "model.EndTransaction\nfw.SaveModel WScript.Arguments(0), model\n";
        const cli_program_run changed = cliRunProgram("QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) +
                                                          " " + cliQuotedForShell(QM_SCRIPT_PATH) + " " +
                                                          cliQuotedForShell(script.string()) + " " +
                                                          cliQuotedForShell(model.string()),
                                                      folder_ / "script.err");
        ASSERT_EQ(changed.status, 0) << changed.err << changed.out;
        const cli_program_run alter = cliRunProgram("QM_PLUGIN_DIR=" + cliQuotedForShell(QM_PROGRAM_PLUGIN_FOLDER) +
                                                        " " + cliQuotedForShell(QM_DDL_PATH) + " " +
                                                        cliQuotedForShell(model.string()) + " --alter --last 1",
                                                    folder_ / "ddl.err");
        ASSERT_EQ(alter.status, 0) << alter.err;
        const qm_testing::command_result run = server.run_sql("use line_checks;\n" + alter.out + "\n" + query);
        EXPECT_TRUE(run.ok()) << run.errors << "\n" << alter.out;
        EXPECT_EQ(run.output, std::string(c.checks) + "1\n") << alter.out;
    }
}

struct bad_input_case {
    const char* what;
    std::string connection;
    std::string user;
    const char* said;  // in the one line that says why
};

TEST_F(ReverseCommandLine, SaysWhyItCannotReadAndWritesNoModel) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server
                    .run_sql("drop database if exists closed;\ncreate database closed;\n"
                             "revoke connect on database closed from public;\n"
                             "drop role if exists qm_outsider;\ncreate role qm_outsider login;\n")
                    .ok());
    const bad_input_case cases[] = {
        {"a server that is not running", connection("postgres", server.socket_folder() + "/nowhere"), "postgres",
         "quillmarsh-reverse: cannot connect to the database: [08001]"},
        {"a database that does not exist", connection("no_such_db", server.socket_folder()), "postgres",
         "database \"no_such_db\" does not exist"},
        {"a user without the right to connect", connection("closed", server.socket_folder()), "qm_outsider",
         "permission denied for database \"closed\""},
        {"a driver that is not installed", "DRIVER={No Such Driver};DATABASE=postgres", "postgres",
         "quillmarsh-reverse: cannot connect to the database: [01000]"},
    };
    for (const bad_input_case& c : cases) {
        const std::filesystem::path model = folder_ / "never.nbx";
        const cli_program_run run = reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(c.connection) +
                                            " --user " + c.user + " -o " + cliQuotedForShell(model.string()));
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_FALSE(std::filesystem::exists(model)) << c.what;
    }
}

// An owner or an object type named on the command line that the database
// does not have is an error naming it, and no model is written: the owners
// that do exist are not read without it.
TEST_F(ReverseCommandLine, AnOwnerOrATypeTheDatabaseLacksIsAnError) {
    qm_testing::postgres_server& postgres = reverseServer();
    QM_REQUIRE_TEST_SERVER(postgres, "PostgreSQL");
    qm_testing::mariadb_server& mariadb = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(mariadb, "MariaDB");
    ASSERT_TRUE(postgres.run_sql("drop database if exists owned;\ncreate database owned;\n").ok());
    ASSERT_TRUE(postgres.run_sql_in("owned", "create schema sales;\ncreate table sales.t (a int);\n").ok());
    ASSERT_TRUE(
        mariadb.run_sql("drop database if exists owned;\ncreate database owned;\ncreate table owned.t (a int);\n")
            .ok());
    const std::string pg = "--database 'PostgreSQL 13' " +
                           cliQuotedForShell(connection("owned", postgres.socket_folder())) + " --user postgres";
    const std::string my =
        "--database 'MySQL 8.0' " +
        cliQuotedForShell("DRIVER={MariaDB Unicode};SOCKET=" + mariadb.socket() + ";DATABASE=owned") + " --user root";
    struct named_case {
        std::string arguments;
        int status;
        const char* said;
    };
    const named_case cases[] = {
        {pg + " --owners sales", 0, "quillmarsh-reverse: wrote "},
        {pg + " --owners sales,Sales", 1, "quillmarsh-reverse: error: The database has no schema \"Sales\"."},
        {pg + " --owners nowhere", 1, "quillmarsh-reverse: error: The database has no schema \"nowhere\"."},
        {pg + " --types table,user", 1,
         "quillmarsh-reverse: a PostgreSQL 13 database has no objects of the type \"user\""},
        {my + " --owners owned,elsewhere", 1, "quillmarsh-reverse: error: The server has no database \"elsewhere\"."},
        {my + " --types rule", 1, "quillmarsh-reverse: a MySQL 8.0 database has no objects of the type \"rule\""},
        {my + " --types table,materialized_view", 1,
         "quillmarsh-reverse: a MySQL 8.0 database has no objects of the type \"materialized_view\""},
        {my + " --types table,sequence,role", 0, "quillmarsh-reverse: wrote "},
    };
    for (const named_case& c : cases) {
        const std::filesystem::path model = folder_ / "named.xml";
        std::filesystem::remove(model);
        const cli_program_run run = reverse(c.arguments + " -o " + cliQuotedForShell(model.string()));
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_EQ(std::filesystem::exists(model), c.status == 0) << c.arguments;
        if (c.status == 0) {
            EXPECT_NE(cliFileText(model).find(">t<"), std::string::npos) << c.arguments;
        }
    }
}

// A model read into a new model has its diagram laid out: every box on a
// place of its own, the same places for the same database, a table beside
// the table it refers to rather than across the diagram.
TEST_F(ReverseCommandLine, TheDiagramOfAModelReadIsLaidOut) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server.run_sql("drop database if exists laid_out;\ncreate database laid_out;\n").ok());
    ASSERT_TRUE(server
                    .run_sql_in("laid_out",
                                chainOfTables(12, false) + "create table apart (id integer primary key, note text);\n")
                    .ok());
    // The top-left corner of each table's box on the model's diagram, by
    // the table's name.
    const auto places = [&](const std::string& file) {
        const cli_program_run run =
            reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("laid_out", server.socket_folder())) +
                    " --user postgres --types table,relation -o " + cliQuotedForShell((folder_ / file).string()));
        EXPECT_EQ(run.status, 0) << run.err;
        nbx_test::domain_framework();
        std::string reason;
        opf::model* m = nbx::NBXModel::load((folder_ / file).c_str(), &reason);
        std::map<std::string, std::pair<int, int>> corners;
        if (m == nullptr) {
            ADD_FAILURE() << reason;
            return corners;
        }
        std::vector<opf::object*> subsets;
        opf::children_by_type(m->as_object(), subsets, nbx::meta_type::model_subset);
        for (const opf::object* subset : subsets) {
            std::vector<opf::object*> diagrams;
            opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);
            for (const opf::object* diagram : diagrams) {
                std::vector<opf::object*> figures;
                nbx::diagrams::NBXDisplayDefinition::modelObjectDrawables(diagram, figures);
                for (const opf::object* figure : figures) {
                    const nbx::OPFPoint at = opf::value_of<nbx::OPFPoint>(*figure, 97, nbx::OPFPoint{});
                    corners[opf::object_name(nbx::diagrams::NBXDiagramFigures::modelObject(figure))] = {at.x, at.y};
                }
            }
        }
        (void)opf::framework::instance().delete_object(m->as_object());
        return corners;
    };
    const std::map<std::string, std::pair<int, int>> corners = places("laid_out.xml");
    ASSERT_EQ(corners.size(), 13u);
    std::set<std::pair<int, int>> distinct;
    for (const auto& [table, corner] : corners) distinct.insert(corner);
    EXPECT_EQ(distinct.size(), corners.size());
    EXPECT_EQ(places("laid_out_again.xml"), corners);
    // Each table of the chain refers to the one before it: they stand nearer
    // each other than two boxes of the diagram do on the average.
    const auto distance = [&](const std::string& a, const std::string& b) {
        const std::pair<int, int> p = corners.at(a);
        const std::pair<int, int> q = corners.at(b);
        return std::hypot(p.first - q.first, p.second - q.second);
    };
    double related = 0;
    for (int i = 2; i <= 12; ++i)
        related += distance("chain_" + std::to_string(i - 1), "chain_" + std::to_string(i)) / 11;
    double any = 0;
    for (auto a = corners.begin(); a != corners.end(); ++a)
        for (auto b = std::next(a); b != corners.end(); ++b) any += distance(a->first, b->first) / (13.0 * 12 / 2);
    EXPECT_LT(related, any);
}

// A thousand tables of 30 columns, each with a primary key, an index of two
// columns and a foreign key to the table before it: the schema whose index
// query once kept MariaDB "Opening tables" for minutes until it failed on a
// temporary table of its own. The same statements on both servers.
std::string thousandTables() {
    std::string sql;
    char name[16];
    for (int i = 1; i <= 1000; ++i) {
        std::snprintf(name, sizeof name, "b%04d", i);
        sql += std::string("create table ") + name + " (id integer not null";
        for (int c = 1; c <= 28; ++c) {
            static const char* const types[] = {"varchar(40)", "integer", "numeric(10,2)", "date"};
            sql += ", c" + std::string(c < 10 ? "0" : "") + std::to_string(c) + " " + types[c % 4] +
                   (c % 5 == 0 ? " not null" : "");
        }
        sql += ", parent_id integer, primary key (id)";
        if (i > 1) {
            char parent[16];
            std::snprintf(parent, sizeof parent, "b%04d", i - 1);
            sql += std::string(", constraint ") + name + "_fk foreign key (parent_id) references " + parent + " (id)";
        }
        sql += std::string(");\ncreate index ") + name + "_ix on " + name + " (c01, c02);\n";
    }
    return sql;
}

// The tables of a model file that hold what thousandTables gave each:
// 30 columns, the key, the index (beside the one the model makes for the
// key) and, but the first, the foreign key.
int wholeTablesOf(const std::filesystem::path& file) {
    nbx_test::domain_framework();
    std::string reason;
    opf::model* m = nbx::NBXModel::load(file.c_str(), &reason);
    if (m == nullptr) {
        ADD_FAILURE() << reason;
        return 0;
    }
    std::vector<opf::object*> tables;
    opf::children_by_type(m->as_object(), tables, nbx::meta_type::table);
    int whole = 0;
    for (const opf::object* table : tables) {
        const std::string name = opf::object_name(table);
        if (opf::num_children_of_type(table, nbx::meta_type::column) == 30 &&
            opf::num_children_of_type(table, nbx::meta_type::key_constraint) == 1 &&
            opf::child_by_name(table, name + "_ix", nbx::meta_type::index) != nullptr &&
            opf::num_children_of_type(table, nbx::meta_type::relation) == (name == "b0001" ? 0 : 1))
            ++whole;
    }
    (void)opf::framework::instance().delete_object(m->as_object());
    return whole;
}

// Both servers' thousand tables read whole, without a warning.
TEST_F(ReverseCommandLine, AThousandTablesAreReadWholeOnBothServers) {
    qm_testing::postgres_server& postgres = reverseServer();
    QM_REQUIRE_TEST_SERVER(postgres, "PostgreSQL");
    qm_testing::mariadb_server& mariadb = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(mariadb, "MariaDB");
    ASSERT_TRUE(postgres.run_sql("drop database if exists thousand;\ncreate database thousand;\n").ok());
    const qm_testing::command_result pg_made = postgres.run_sql_in("thousand", thousandTables());
    ASSERT_TRUE(pg_made.ok()) << pg_made.errors;
    const qm_testing::command_result my_made = mariadb.run_sql(
        "drop database if exists thousand;\ncreate database thousand;\nuse thousand;\n" + thousandTables());
    ASSERT_TRUE(my_made.ok()) << my_made.errors;
    const std::string runs[] = {
        "--database 'PostgreSQL 13' " + cliQuotedForShell(connection("thousand", postgres.socket_folder())) +
            " --user postgres",
        "--database 'MySQL 8.0' " +
            cliQuotedForShell("DRIVER={MariaDB Unicode};SOCKET=" + mariadb.socket() + ";DATABASE=thousand") +
            " --user root",
    };
    for (const std::string& arguments : runs) {
        const std::filesystem::path model = folder_ / "thousand.nbx";
        std::filesystem::remove(model);
        const cli_program_run run =
            reverse(arguments + " --types table,index,relation -o " + cliQuotedForShell(model.string()));
        ASSERT_EQ(run.status, 0) << arguments << "\n" << run.err;
        EXPECT_EQ(run.err.find("warning"), std::string::npos) << arguments << "\n" << run.err;
        EXPECT_EQ(wholeTablesOf(model), 1000) << arguments;
    }
}

// MariaDB shows a user only the tables the user has a right on, and of them
// no foreign key to a table the user cannot see: the model holds what the
// user sees, whole. A wrong password is refused with the server's own words.
TEST_F(ReverseCommandLine, MariaDBSaysWhatAUserCannotSeeOrAWrongPassword) {
    qm_testing::mariadb_server& server = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(server, "MariaDB");
    const qm_testing::command_result made = server.run_sql(
        "drop database if exists partly;\ncreate database partly;\nuse partly;\n"
        "create table hidden_t (a int primary key);\n"
        "create table seen_t (b int primary key, a int, foreign key (a) references hidden_t (a));\n"
        "drop user if exists 'qm_part'@'localhost';\ncreate user 'qm_part'@'localhost';\n"
        "grant select on partly.seen_t to 'qm_part'@'localhost';\n");
    ASSERT_TRUE(made.ok()) << made.errors;
    const std::string connection = "DRIVER={MariaDB Unicode};SOCKET=" + server.socket() + ";DATABASE=partly";
    const std::filesystem::path model = folder_ / "partly.xml";
    const cli_program_run run = reverse("--database 'MySQL 8.0' " + cliQuotedForShell(connection) +
                                        " --user qm_part -o " + cliQuotedForShell(model.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    // What the user cannot see is said, once, and the model holds what it sees.
    const std::string said =
        "quillmarsh-reverse: warning: The user qm_part@localhost has rights on some tables of "
        "partly only: the server shows it no other table of the database and no foreign key to "
        "one";
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("quillmarsh-reverse: warning:", run.err.find(said) + said.size()), std::string::npos)
        << run.err;
    const std::string text = cliFileText(model);
    EXPECT_NE(text.find(">seen_t<"), std::string::npos);
    EXPECT_NE(text.find(">b<"), std::string::npos);
    EXPECT_NE(text.find(">a<"), std::string::npos);
    EXPECT_EQ(text.find(">hidden_t<"), std::string::npos);
    EXPECT_EQ(text.find(">seen_t_ibfk_1<"), std::string::npos);

    const std::filesystem::path never = folder_ / "never.nbx";
    const cli_program_run refused = reverse("--database 'MySQL 8.0' " + cliQuotedForShell(connection) +
                                                " --user root --password-stdin -o " + cliQuotedForShell(never.string()),
                                            "wrong");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("quillmarsh-reverse: cannot connect to the database: [28000]"), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("Access denied for user 'root'@'localhost' (using password: YES)"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(never));

    // A user with a right on the whole database sees every table and hears no warning.
    ASSERT_TRUE(server.run_sql("grant select on partly.* to 'qm_part'@'localhost';\n").ok());
    const cli_program_run whole =
        reverse("--database 'MySQL 8.0' " + cliQuotedForShell(connection) +
                " --user qm_part --types table,relation -o " + cliQuotedForShell(model.string()));
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.err.find("warning"), std::string::npos) << whole.err;
    EXPECT_NE(cliFileText(model).find(">hidden_t<"), std::string::npos);
}

// A role that must give its password: a wrong one is refused with the
// server's words and no model file, the right one reads the database.
TEST_F(ReverseCommandLine, APostgreSQLRoleWithAPasswordIsRefusedAWrongOne) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server
                    .run_sql("drop role if exists qm_guarded;\n"
                             "set password_encryption = 'scram-sha-256';\n"
                             "create role qm_guarded login password 'the right one';\n")
                    .ok());
    std::string why;
    ASSERT_TRUE(server.require_password("qm_guarded", why)) << why;
    struct password_case {
        const char* password;
        int status;
        const char* said;
    };
    const password_case cases[] = {
        {"the wrong one", 1, "password authentication failed for user \"qm_guarded\""},
        {"", 1, "no password supplied"},
        {"the right one", 0, ""},
    };
    for (const password_case& c : cases) {
        const std::filesystem::path model = folder_ / "guarded_login.nbx";
        std::filesystem::remove(model);
        const cli_program_run run =
            reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("postgres", server.socket_folder())) +
                        " --user qm_guarded --password-stdin --types schema -o " + cliQuotedForShell(model.string()),
                    c.password);
        EXPECT_EQ(run.status, c.status) << c.password << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.password << "\n" << run.err;
        EXPECT_EQ(std::filesystem::exists(model), c.status == 0) << c.password;
        if (*c.password != '\0') {
            EXPECT_EQ(run.err.find(c.password), std::string::npos) << run.err;
        }
    }
}

struct names_case {
    std::uint32_t type;
    std::vector<std::string> names;
};

// A family's connection and reader as the program loads them from its
// plug-in folder, connected as the user; `why_not` says what failed.
struct reader_session {
    reader_session(std::uint32_t kind, const std::string& user, const std::string& connection) {
        nbx_test::domain_framework();
        dbf::database* made = nullptr;
        if (!nbx::NBXDBFInterfaces::setPluginFolder(QM_PROGRAM_PLUGIN_FOLDER) ||
            !nbx::NBXDBFInterfaces::loadDBConnectInterface(kind, made)) {
            why_not = "no connection layer in the plug-in folder";
            return;
        }
        database.reset(made);
        if (!database->connect(user, "", connection, "", -1)) {
            why_not = database->last_error();
            return;
        }
        dbf::reverse_engineer* engine_made = nullptr;
        if (!nbx::NBXDBFInterfaces::loadDBReverseEngineerInterface(kind, database.get(), engine_made))
            why_not = "no reader in the plug-in folder";
        engine.reset(engine_made);
    }
    bool ready() const { return engine != nullptr; }
    std::unique_ptr<dbf::database> database;
    std::unique_ptr<dbf::reverse_engineer> engine;
    std::string why_not;
};

// What the instance filter lists: the names of a type's objects, in their
// map-key form (the schema before the name, none in public), as the program
// reaches the reader through the plug-in folder.
TEST_F(ReverseCommandLine, TheReaderListsTheNamesOfATypesObjects) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server.run_sql("drop database if exists listed;\ncreate database listed;\n").ok());
    ASSERT_TRUE(server
                    .run_sql_in("listed",
                                "create schema \"Big Shop\";\ncreate table a (x int);\n"
                                "create table \"Big Shop\".\"it's\" (y int);\n"
                                "create view v as select x from a;\ncreate sequence \"Big Shop\".s;\n"
                                "create function f() returns int language sql as 'select 1';\n"
                                "create type \"Big Shop\".mood as enum ('sad');\ncreate type pair as (l int, r int);\n"
                                "create domain positive as int check (value > 0);\n"
                                "create materialized view mv as select x from a;\n")
                    .ok());
    const reader_session session(nbx::meta_type::postgresql_13, "postgres",
                                 connection("listed", server.socket_folder()));
    ASSERT_TRUE(session.ready()) << session.why_not;
    dbf::reverse_engineer* engine = session.engine.get();
    dbf::database* database = session.database.get();
    namespace mt = nbx::meta_type;
    const names_case cases[] = {
        {mt::table, {"Big Shop.it's", "a"}},   {mt::view, {"v"}},
        {mt::pgsql_sequence, {"Big Shop.s"}},  {mt::function, {"f"}},
        {mt::schema, {"Big Shop", "public"}},  {mt::index, {"left over"}},
        {mt::type, {"Big Shop.mood", "pair"}}, {mt::column_template, {"positive"}},
        {mt::materialized_view, {"mv"}},
    };
    // A type the reader lists nothing of leaves the names as they were.
    for (const names_case& c : cases) {
        std::vector<std::string> names{"left over"};
        EXPECT_TRUE(engine->query_object_type_names(nullptr, c.type, names)) << c.type;
        EXPECT_EQ(names, c.names) << c.type;
    }
    database->disconnect();
    std::vector<std::string> names;
    EXPECT_FALSE(engine->query_object_type_names(nullptr, mt::table, names));
}

// The MariaDB reader lists the server's users a read makes, without the
// server's own accounts and the one it logs in with, and the tables of the
// database it connected to without a schema before them.
TEST_F(ReverseCommandLine, TheMariaDBReaderListsItsUsersAndTables) {
    qm_testing::mariadb_server& server = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(server, "MariaDB");
    ASSERT_TRUE(server
                    .run_sql("drop database if exists listed;\ncreate database listed;\nuse listed;\n"
                             "create table a (x int);\n"
                             "drop user if exists 'qm_listed'@'localhost';\ncreate user 'qm_listed'@'localhost';\n")
                    .ok());
    const reader_session session(nbx::meta_type::mysql_8_0, "root",
                                 "DRIVER={MariaDB Unicode};SOCKET=" + server.socket() + ";DATABASE=listed");
    ASSERT_TRUE(session.ready()) << session.why_not;
    dbf::reverse_engineer* engine = session.engine.get();
    dbf::database* database = session.database.get();
    std::vector<std::string> users;
    ASSERT_TRUE(engine->query_object_type_names(nullptr, nbx::meta_type::user, users));
    EXPECT_NE(std::find(users.begin(), users.end(), "qm_listed"), users.end());
    for (const char* server_own : {"root", "mariadb.sys"})
        EXPECT_EQ(std::find(users.begin(), users.end(), server_own), users.end()) << server_own;
    std::vector<std::string> tables;
    ASSERT_TRUE(engine->query_object_type_names(nullptr, nbx::meta_type::table, tables));
    EXPECT_NE(std::find(tables.begin(), tables.end(), "a"), tables.end());
    database->disconnect();
}

// Roles with their flags and the privileges they hold on a table come into
// the model, and its create script makes and grants them again; the
// password a role logs in with is never read.
TEST_F(ReverseCommandLine, RolesComeWithTheirPrivileges) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server
                    .run_sql("drop database if exists granted;\ncreate database granted;\n"
                             "drop role if exists qm_staff;\ndrop role if exists qm_clerk;\n"
                             "create role qm_staff createdb;\n"
                             "create role qm_clerk login password 'clerk''s word' connection limit 3;\n")
                    .ok());
    ASSERT_TRUE(server
                    .run_sql_in("granted",
                                "create table ledger (id int primary key);\n"
                                "grant select, insert on ledger to qm_staff;\n"
                                "grant select on ledger to qm_clerk;\n")
                    .ok());
    const std::filesystem::path model = folder_ / "granted.nbx";
    const cli_program_run read =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("granted", server.socket_folder())) +
                " --user postgres --types role,table -o " + cliQuotedForShell(model.string()));
    ASSERT_EQ(read.status, 0) << read.err;
    const std::filesystem::path script = folder_ / "granted.sql";
    const cli_program_run written = ddl(model, script);
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string text = cliFileText(script);
    for (const char* wanted : {"CREATE ROLE qm_staff", "CREATEDB", "CREATE ROLE qm_clerk", "LOGIN",
                               "CONNECTION LIMIT 3", "GRANT SELECT ON ledger TO qm_clerk",
                               "GRANT INSERT ON ledger TO qm_staff", "GRANT SELECT ON ledger TO qm_staff"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    EXPECT_EQ(text.find("clerk's word"), std::string::npos);
    EXPECT_EQ(text.find("PASSWORD"), std::string::npos) << text;
}

// The catalogs are readable by every user: one without rights on a table
// still reads its structure, and the model holds every table.
TEST_F(ReverseCommandLine, AUserWithoutRightsOnTablesReadsTheirStructure) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    ASSERT_TRUE(server
                    .run_sql("drop database if exists guarded;\ncreate database guarded;\n"
                             "drop role if exists qm_reader;\ncreate role qm_reader login;\n")
                    .ok());
    ASSERT_TRUE(server
                    .run_sql_in("guarded",
                                "create table open_t (a int primary key);\n"
                                "create table secret_t (b int primary key, a int references open_t);\n"
                                "revoke all on secret_t from public;\ngrant select on open_t to qm_reader;\n")
                    .ok());
    const std::filesystem::path model = folder_ / "guarded.xml";
    const cli_program_run run =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("guarded", server.socket_folder())) +
                " --user qm_reader --types table,relation -o " + cliQuotedForShell(model.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = cliFileText(model);
    EXPECT_NE(text.find(">secret_t<"), std::string::npos);
    EXPECT_NE(text.find(">open_t<"), std::string::npos);
    EXPECT_NE(text.find(">secret_t_a_fkey<"), std::string::npos);
}

// The password goes into the connection from standard input only, and
// neither the error nor the model file repeats it.
TEST_F(ReverseCommandLine, APasswordFromStandardInputIsNeverRepeated) {
    qm_testing::postgres_server& server = reverseServer();
    QM_REQUIRE_TEST_SERVER(server, "PostgreSQL");
    const std::string password = "s3cr}t;PWD={x";
    const std::filesystem::path model = folder_ / "with_password.xml";
    const cli_program_run run =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("postgres", server.socket_folder())) +
                    " --user postgres --password-stdin --types schema -o " + cliQuotedForShell(model.string()),
                password);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find(password), std::string::npos);
    EXPECT_EQ(cliFileText(model).find(password), std::string::npos);
    // The reader's log, in the user's data folder, holds the catalog
    // queries and not the password.
    const std::filesystem::path home = folder_ / "home";
    const cli_program_run logged =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("postgres", server.socket_folder())) +
                    " --user postgres --password-stdin --types table --log -o " + cliQuotedForShell(model.string()),
                password, "HOME=" + cliQuotedForShell(home.string()) + " XDG_DATA_HOME= ");
    ASSERT_EQ(logged.status, 0) << logged.err;
    const std::string log = cliFileText(home / ".local/share/Quillmarsh/Quillmarsh/RE_PostgreSQL.log");
    EXPECT_NE(log.find("from pg_class c"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos);
    const cli_program_run refused =
        reverse("--database 'PostgreSQL 13' " + cliQuotedForShell(connection("no_such_db", server.socket_folder())) +
                    " --user postgres --password-stdin -o " + cliQuotedForShell(model.string()),
                password);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.find(password), std::string::npos) << refused.err;
}

// What the model of a family cannot hold is named in a warning and not
// read; everything else of the database is.
TEST_F(ReverseCommandLine, WhatTheModelCannotHoldIsSaidNotRead) {
    qm_testing::postgres_server& postgres = reverseServer();
    QM_REQUIRE_TEST_SERVER(postgres, "PostgreSQL");
    qm_testing::mariadb_server& mariadb = reverseMariadb();
    QM_REQUIRE_TEST_SERVER(mariadb, "MariaDB");
    ASSERT_TRUE(postgres.run_sql("drop database if exists unheld;\ncreate database unheld;\n").ok());
    ASSERT_TRUE(postgres
                    .run_sql_in("unheld",
                                "create table kept_t (a int);\n"
                                "create procedure tidy() language sql as 'delete from kept_t';\n")
                    .ok());
    ASSERT_TRUE(mariadb
                    .run_sql("drop database if exists unheld;\ncreate database unheld;\nuse unheld;\n"
                             "create table kept_t (a int);\ncreate sequence tickets;\n"
                             "drop role if exists qm_unheld_role;\ncreate role qm_unheld_role;\n"
                             "grant select on unheld.kept_t to qm_unheld_role;\n")
                    .ok());
    struct unheld_case {
        const char* database;
        std::string connection;
        const char* user;
        const char* types;
        const char* said;
    };
    const std::string mariadb_unheld = "DRIVER={MariaDB Unicode};SOCKET=" + mariadb.socket() + ";DATABASE=unheld";
    const unheld_case cases[] = {
        {"PostgreSQL 13", connection("unheld", postgres.socket_folder()), "postgres", "table,procedure",
         "quillmarsh-reverse: warning: Procedure tidy not read: the model holds PostgreSQL functions only."},
        {"MySQL 8.0", mariadb_unheld, "root", "table,sequence",
         "quillmarsh-reverse: warning: Sequence tickets not read: the model's MySQL kinds hold no sequences."},
        {"MySQL 8.0", mariadb_unheld, "root", "table,user",
         "quillmarsh-reverse: warning: Role qm_unheld_role not read: the model's MySQL kinds hold users, not roles."},
    };
    for (const unheld_case& c : cases) {
        const std::filesystem::path model = folder_ / "unheld.xml";
        const cli_program_run run =
            reverse("--database " + cliQuotedForShell(c.database) + " " + cliQuotedForShell(c.connection) + " --user " +
                    c.user + " --types " + c.types + " -o " + cliQuotedForShell(model.string()));
        ASSERT_EQ(run.status, 0) << c.database << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.database << "\n" << run.err;
        const std::string text = cliFileText(model);
        EXPECT_NE(text.find(">kept_t<"), std::string::npos) << c.database;
        EXPECT_EQ(text.find(">tidy<"), std::string::npos) << c.database;
        EXPECT_EQ(text.find(">tickets<"), std::string::npos) << c.database;
        EXPECT_EQ(text.find(">qm_unheld_role<"), std::string::npos) << c.database;
    }
}

}  // namespace
