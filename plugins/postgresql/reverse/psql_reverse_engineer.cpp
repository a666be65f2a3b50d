#include "psql_reverse_engineer.h"

#include <algorithm>

#include "dbf/re_context.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "qmparser/qmparser.h"

namespace dbf::reverse {
namespace {

namespace mt = nbx::meta_type;

constexpr const char* default_schema = "public";

// The schemas of the server's own: never read.
const char* const schemas_query =
    "select n.nspname, obj_description(n.oid, 'pg_namespace') from pg_namespace n "
    "where n.nspname not like 'pg\\_%' and n.nspname <> 'information_schema' order by n.nspname";

// Every per-table query narrows to one schema, and to one table when the
// second and third parameters name one.
#define QM_PSQL_SCOPE(ns, rel) " " ns ".nspname = ? and (?::text is null or " rel ".relname = ?) "

const char* const tables_query_text =
    "select c.relname, obj_description(c.oid, 'pg_class') from pg_class c "
    "join pg_namespace n on n.oid = c.relnamespace "
    "where" QM_PSQL_SCOPE("n", "c") "and c.relkind in ('r', 'p') and not c.relispartition order by c.relname";

// The columns with the sequence a serial column owns: pg_depend is reached
// through its index on what is depended on, which begins with the catalog
// (refclassid); without it the server scans the whole list once per column.
const char* const columns_query =
    "select c.relname, a.attname, format_type(a.atttypid, null), tn.nspname, t.typname, a.atttypmod, a.attnotnull, "
    "pg_get_expr(d.adbin, d.adrelid), col_description(c.oid, a.attnum), "
    "(select s.relname from pg_depend dp join pg_class s on s.oid = dp.objid "
    "  where dp.refclassid = 'pg_class'::regclass and dp.refobjid = c.oid and dp.refobjsubid = a.attnum "
    "  and dp.classid = 'pg_class'::regclass and s.relkind = 'S' and dp.deptype = 'a' limit 1), "
    "a.attidentity, t.typtype "
    "from pg_attribute a join pg_class c on c.oid = a.attrelid "
    "join pg_namespace n on n.oid = c.relnamespace "
    "join pg_type t on t.oid = a.atttypid join pg_namespace tn on tn.oid = t.typnamespace "
    "left join pg_attrdef d on d.adrelid = a.attrelid and d.adnum = a.attnum "
    "where" QM_PSQL_SCOPE("n", "c") "and c.relkind in ('r', 'p') and not c.relispartition "
    "and a.attnum > 0 and not a.attisdropped order by c.relname, a.attnum";

const char* const keys_query =
    "select c.relname, con.conname, con.contype, a.attname, obj_description(con.oid, 'pg_constraint') "
    "from pg_constraint con join pg_class c on c.oid = con.conrelid "
    "join pg_namespace n on n.oid = c.relnamespace "
    "cross join lateral unnest(con.conkey) with ordinality k(attnum, ord) "
    "join pg_attribute a on a.attrelid = con.conrelid and a.attnum = k.attnum "
    "where" QM_PSQL_SCOPE("n", "c") "and con.contype in ('p', 'u') and c.relkind in ('r', 'p') "
    "order by c.relname, con.conname, k.ord";

const char* const checks_query =
    "select c.relname, con.conname, pg_get_constraintdef(con.oid, true), obj_description(con.oid, 'pg_constraint'), "
    "cardinality(con.conkey), "
    "(select a.attname from pg_attribute a where a.attrelid = con.conrelid and a.attnum = con.conkey[1]) "
    "from pg_constraint con join pg_class c on c.oid = con.conrelid "
    "join pg_namespace n on n.oid = c.relnamespace "
    "where" QM_PSQL_SCOPE("n", "c") "and con.contype = 'c' and con.conislocal and c.relkind in ('r', 'p') "
    "order by c.relname, con.conname";

// The indexes no key constraint makes, with their members in order: a
// column, or the text of an expression; the sort and nulls order bits.
const char* const indexes_query =
    "select t.relname, i.relname, ix.indisunique, pg_get_expr(ix.indpred, ix.indrelid, true), a.attname, "
    "pg_get_indexdef(ix.indexrelid, k.ord::int, true), k.opt, am.amname, obj_description(i.oid, 'pg_class') "
    "from pg_index ix join pg_class i on i.oid = ix.indexrelid "
    "join pg_class t on t.oid = ix.indrelid join pg_namespace n on n.oid = t.relnamespace "
    "join pg_am am on am.oid = i.relam "
    "cross join lateral unnest(ix.indkey::int2[], ix.indoption::int2[]) with ordinality k(attnum, opt, ord) "
    "left join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum and k.attnum > 0 "
    "where" QM_PSQL_SCOPE("n", "t") "and t.relkind in ('r', 'p') and k.ord <= ix.indnkeyatts "
    "and not exists (select 1 from pg_constraint con where con.conindid = ix.indexrelid "
    "  and con.conrelid = ix.indrelid and con.contype in ('p', 'u', 'x')) "
    "order by t.relname, i.relname, k.ord";

// The foreign keys, a row per column pair, with the parent's key that the
// server checks them against and each parent column's place in it.
const char* const relations_query =
    "select c.relname, con.conname, pn.nspname, pc.relname, con.confupdtype, con.confdeltype, ca.attname, pa.attname, "
    "pk.conname, array_position(pk.conkey, k.pattnum), obj_description(con.oid, 'pg_constraint'), con.confmatchtype "
    "from pg_constraint con join pg_class c on c.oid = con.conrelid "
    "join pg_namespace n on n.oid = c.relnamespace "
    "join pg_class pc on pc.oid = con.confrelid join pg_namespace pn on pn.oid = pc.relnamespace "
    "cross join lateral unnest(con.conkey, con.confkey) with ordinality k(cattnum, pattnum, ord) "
    "join pg_attribute ca on ca.attrelid = con.conrelid and ca.attnum = k.cattnum "
    "join pg_attribute pa on pa.attrelid = con.confrelid and pa.attnum = k.pattnum "
    "left join pg_constraint pk on pk.conindid = con.conindid and pk.conrelid = con.confrelid "
    "  and pk.contype in ('p', 'u') "
    "where" QM_PSQL_SCOPE("n", "c") "and con.contype = 'f' order by c.relname, con.conname, k.ord";

// A trigger's timing, level and events are the bits of its type: 1 each
// row, 2 before, 4 insert, 8 delete, 16 update, 32 truncate, 64 instead.
const char* const triggers_query =
    "select c.relname, tg.tgname, tg.tgtype, fn.nspname, f.proname, obj_description(tg.oid, 'pg_trigger') "
    "from pg_trigger tg join pg_class c on c.oid = tg.tgrelid join pg_namespace n on n.oid = c.relnamespace "
    "join pg_proc f on f.oid = tg.tgfoid join pg_namespace fn on fn.oid = f.pronamespace "
    "where" QM_PSQL_SCOPE("n", "c") "and not tg.tgisinternal order by c.relname, tg.tgname";

const char* const views_query =
    "select c.relname, pg_get_viewdef(c.oid, true), obj_description(c.oid, 'pg_class'), "
    "(select string_agg(quote_ident(a.attname), chr(10) order by a.attnum) from pg_attribute a "
    "  where a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped) "
    "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
    "where n.nspname = ? and c.relkind = 'v' order by c.relname";

// Sequences that no column owns (a serial column's is part of the column).
const char* const sequences_query =
    "select c.relname, s.seqstart, s.seqincrement, s.seqmin, s.seqmax, s.seqcache, s.seqcycle, "
    "obj_description(c.oid, 'pg_class'), "
    "case s.seqtypid when 'int2'::regtype then 32767 when 'int4'::regtype then 2147483647 "
    "  else 9223372036854775807 end "
    "from pg_sequence s join pg_class c on c.oid = s.seqrelid join pg_namespace n on n.oid = c.relnamespace "
    "where n.nspname = ? and not exists (select 1 from pg_depend dp where dp.objid = c.oid "
    "  and dp.classid = 'pg_class'::regclass and dp.deptype in ('a', 'i')) order by c.relname";

// Functions and procedures of the schema that no extension brought; the
// functions that triggers run come with them.
// The functions, with their parameters a row each (none for a function
// without), in order.
const char* const routines_query =
    "select p.oid::text, p.proname, p.prokind, format_type(p.prorettype, null), p.proretset, l.lanname, p.prosrc, "
    "p.provolatile, obj_description(p.oid, 'pg_proc'), a.ord, a.name, format_type(a.type, null), tn.nspname, "
    "t.typname, p.proisstrict, p.prosecdef "
    "from pg_proc p join pg_namespace n on n.oid = p.pronamespace join pg_language l on l.oid = p.prolang "
    "left join lateral unnest(p.proargtypes::oid[], coalesce(p.proargnames, array[]::text[])) "
    "  with ordinality a(type, name, ord) on a.type is not null "
    "left join pg_type t on t.oid = a.type left join pg_namespace tn on tn.oid = t.typnamespace "
    "where n.nspname = ? and p.prokind in ('f', 'p') "
    "and not exists (select 1 from pg_depend dp where dp.classid = 'pg_proc'::regclass and dp.objid = p.oid "
    "  and dp.deptype = 'e') "
    "order by p.proname, p.oid, a.ord";

const char* const roles_query =
    "select r.rolname, r.rolsuper, r.rolcreatedb, r.rolcreaterole, r.rolinherit, r.rolcanlogin, r.rolconnlimit, "
    "r.rolvaliduntil::text, shobj_description(r.oid, 'pg_authid') "
    "from pg_roles r where r.rolname not like 'pg\\_%' and r.rolname <> current_user order by r.rolname";

// The access lists of the schema's objects that have one: its own, and its
// tables', views', sequences', columns' and functions'.
const char* const privileges_query =
    "select 'n', n.nspname, null, n.nspacl::text from pg_namespace n where n.nspname = ? and n.nspacl is not null "
    "union all select c.relkind::text, c.relname, null, c.relacl::text from pg_class c "
    "  join pg_namespace n on n.oid = c.relnamespace "
    "  where n.nspname = ? and c.relkind in ('r', 'p', 'v', 'm', 'S') and c.relacl is not null "
    "union all select 'a', c.relname, a.attname, a.attacl::text from pg_attribute a "
    "  join pg_class c on c.oid = a.attrelid join pg_namespace n on n.oid = c.relnamespace "
    "  where n.nspname = ? and c.relkind in ('r', 'p') and a.attnum > 0 and a.attacl is not null "
    "union all select 'f', p.proname, null, p.proacl::text from pg_proc p "
    "  join pg_namespace n on n.oid = p.pronamespace where n.nspname = ? and p.proacl is not null "
    "order by 1, 2, 3";

// The roles' memberships in other roles.
const char* const memberships_query =
    "select m.rolname, r.rolname, a.admin_option from pg_auth_members a "
    "join pg_roles r on r.oid = a.roleid join pg_roles m on m.oid = a.member order by 1, 2";

// The tablespaces of the server that its users made.
const char* const tablespaces_query =
    "select t.spcname, pg_tablespace_location(t.oid), shobj_description(t.oid, 'pg_tablespace'), t.spcacl::text "
    "from pg_tablespace t where t.spcname not in ('pg_default', 'pg_global') order by 1";

// Where a table of the schema is kept, and how full its pages are filled,
// when it says.
const char* const table_storage_query =
    "select c.relname, t.spcname, array_to_string(c.reloptions, chr(10)) from pg_class c "
    "join pg_namespace n on n.oid = c.relnamespace left join pg_tablespace t on t.oid = c.reltablespace "
    "where n.nspname = ? and c.relkind in ('r', 'p') and (c.reltablespace <> 0 or c.reloptions is not null) "
    "order by 1";

// A schema's own types that no extension brought: enumerations with their
// labels in order, and composite types with their attributes in order.
#define QM_PSQL_OWN_TYPE(t)                                                                                \
    " and not exists (select 1 from pg_depend dp where dp.classid = 'pg_type'::regclass and dp.objid = " t \
    ".oid and dp.deptype = 'e') "

const char* const enums_query =
    "select t.typname, e.enumlabel, obj_description(t.oid, 'pg_type') from pg_type t "
    "join pg_namespace n on n.oid = t.typnamespace join pg_enum e on e.enumtypid = t.oid "
    "where n.nspname = ? and t.typtype = 'e'" QM_PSQL_OWN_TYPE("t") "order by t.typname, e.enumsortorder";

const char* const composites_query =
    "select t.typname, a.attname, format_type(a.atttypid, null), an.nspname, at.typname, a.atttypmod, "
    "obj_description(t.oid, 'pg_type') from pg_type t join pg_namespace n on n.oid = t.typnamespace "
    "join pg_class c on c.oid = t.typrelid and c.relkind = 'c' "
    "join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
    "join pg_type at on at.oid = a.atttypid join pg_namespace an on an.oid = at.typnamespace "
    "where n.nspname = ? and t.typtype = 'c'" QM_PSQL_OWN_TYPE("t") "order by t.typname, a.attnum";

// Domains with their base type, NOT NULL and default, and their checks.
const char* const domains_query =
    "select t.typname, format_type(t.typbasetype, null), bn.nspname, bt.typname, t.typtypmod, t.typnotnull, "
    "t.typdefault, obj_description(t.oid, 'pg_type') from pg_type t join pg_namespace n on n.oid = t.typnamespace "
    "join pg_type bt on bt.oid = t.typbasetype join pg_namespace bn on bn.oid = bt.typnamespace "
    "where n.nspname = ? and t.typtype = 'd'" QM_PSQL_OWN_TYPE("t") "order by t.typname";

const char* const domain_checks_query =
    "select t.typname, con.conname, pg_get_constraintdef(con.oid, true) from pg_constraint con "
    "join pg_type t on t.oid = con.contypid join pg_namespace n on n.oid = t.typnamespace "
    "where n.nspname = ? and con.contype = 'c' order by 1, 2";

const char* const materialized_views_query =
    "select c.relname, pg_get_viewdef(c.oid, true), obj_description(c.oid, 'pg_class'), t.spcname "
    "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
    "left join pg_tablespace t on t.oid = c.reltablespace where n.nspname = ? and c.relkind = 'm' order by 1";

// The rules of the schema's tables and views but those that make a view.
const char* const rules_query =
    "select c.relname, c.relkind, r.rulename, r.ev_type, r.is_instead, pg_get_ruledef(r.oid, true), "
    "obj_description(r.oid, 'pg_rewrite') from pg_rewrite r join pg_class c on c.oid = r.ev_class "
    "join pg_namespace n on n.oid = c.relnamespace where n.nspname = ? and r.rulename <> '_RETURN' order by 1, 3";

const char* const names_queries[][2] = {
    {"tables",
     "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
     "where n.nspname = ? and c.relkind in ('r', 'p') and not c.relispartition order by 1"},
    {"views",
     "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
     "where n.nspname = ? and c.relkind = 'v' order by 1"},
    {"sequences",
     "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
     "where n.nspname = ? and c.relkind = 'S' order by 1"},
    {"functions",
     "select distinct p.proname from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
     "where n.nspname = ? and p.prokind = 'f' order by 1"},
    {"procedures",
     "select distinct p.proname from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
     "where n.nspname = ? and p.prokind = 'p' order by 1"},
    {"types",
     "select t.typname from pg_type t join pg_namespace n on n.oid = t.typnamespace "
     "left join pg_class c on c.oid = t.typrelid where n.nspname = ? "
     "and (t.typtype = 'e' or (t.typtype = 'c' and c.relkind = 'c')) order by 1"},
    {"domains",
     "select t.typname from pg_type t join pg_namespace n on n.oid = t.typnamespace "
     "where n.nspname = ? and t.typtype = 'd' order by 1"},
    {"materialized views",
     "select c.relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
     "where n.nspname = ? and c.relkind = 'm' order by 1"},
};

// The model's number for a referential action letter of the catalog; none
// for NO ACTION, the rule a relation has when it names none.
std::optional<std::int64_t> referential_rule(const std::string& letter) {
    if (letter == "n") return 1;  // SET NULL
    if (letter == "c") return 2;  // CASCADE
    if (letter == "r") return 3;  // RESTRICT
    if (letter == "d") return 4;  // SET DEFAULT
    return std::nullopt;
}

// The text inside the parentheses that enclose all of it, as often as they
// do: "((a > 0))" is "a > 0", "(a) or (b)" stays. Quotes are skipped over.
std::string without_enclosing_parentheses(std::string text) {
    for (;;) {
        if (text.size() < 2 || text.front() != '(' || text.back() != ')') return text;
        int depth = 0;
        char quote = 0;
        std::size_t closing = std::string::npos;
        for (std::size_t i = 0; i < text.size() && closing == std::string::npos; ++i) {
            const char c = text[i];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                closing = i;
            }
        }
        if (closing != text.size() - 1) return text;
        text = text.substr(1, text.size() - 2);
    }
}

// A default as it was written: the server adds the cast of a literal to the
// column's type ('x'::character varying) and of a sequence's name to
// regclass (nextval('s'::regclass)), which it adds again when it runs the
// default as written.
std::string without_server_casts(std::string text, const std::string& type) {
    const std::string regclass = "'::regclass)";
    if (text.rfind("nextval('", 0) == 0 && text.size() > regclass.size() &&
        text.compare(text.size() - regclass.size(), regclass.size(), regclass) == 0)
        return text.substr(0, text.size() - regclass.size()) + "')";
    const std::string cast = "::" + type;
    if (text.size() <= cast.size() + 1 || text.front() != '\'' ||
        text.compare(text.size() - cast.size(), cast.size(), cast) != 0)
        return text;
    // Only a literal: one quoted text, its quotes doubled inside.
    const std::string literal = text.substr(0, text.size() - cast.size());
    if (literal.back() != '\'') return text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        if (literal[i] != '\'') continue;
        if (literal[i + 1] != '\'') return text;
        ++i;
    }
    return literal;
}

// "CHECK (a > 0) NOT VALID" as its search condition "a > 0".
std::string check_condition(std::string text) {
    const std::string not_valid = " NOT VALID";
    if (text.size() > not_valid.size() &&
        text.compare(text.size() - not_valid.size(), not_valid.size(), not_valid) == 0)
        text.erase(text.size() - not_valid.size());
    if (text.rfind("CHECK ", 0) == 0) text.erase(0, 6);
    return without_enclosing_parentheses(text);
}

std::string quoted_identifier(const std::string& name) {
    std::string text = "\"";
    for (const char c : name) {
        text += c;
        if (c == '"') text += '"';
    }
    return text + "\"";
}

// The length, precision and scale a type modifier holds, by the type.
void type_modifier(const std::string& type_name, std::int64_t typmod, base_reverse_engineer::dbf_resolve_type_info& r) {
    if (typmod < 0) return;
    if (type_name == "bpchar" || type_name == "varchar") {
        r.length = static_cast<long>(typmod - 4);
        r.length_is_null = false;
    } else if (type_name == "bit" || type_name == "varbit") {
        r.length = static_cast<long>(typmod);
        r.length_is_null = false;
    } else if (type_name == "numeric") {
        r.precision = static_cast<long>(((typmod - 4) >> 16) & 0xFFFF);
        r.precision_is_null = false;
        r.scale = static_cast<long>((typmod - 4) & 0xFFFF);
        r.scale_is_null = false;
    } else if (type_name == "time" || type_name == "timetz" || type_name == "timestamp" || type_name == "timestamptz") {
        // The fraction digits: the model keeps them as the type's length.
        r.length = static_cast<long>(typmod);
        r.length_is_null = false;
    }
}

// A rule's condition and command as its definition writes them.
struct rule_parts {
    std::string condition;
    std::string command;
};

rule_parts rule_definition_parts(const std::string& definition) {
    // "CREATE RULE r AS ON DELETE TO t [WHERE c] DO [INSTEAD|ALSO] command;"
    rule_parts parts;
    std::string text = definition;
    while (!text.empty() && (text.back() == ';' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const std::size_t to = text.find(" TO ");
    const std::size_t where = text.find(" WHERE ", to == std::string::npos ? 0 : to);
    const std::size_t doing =
        text.find(" DO ", where == std::string::npos ? (to == std::string::npos ? 0 : to) : where);
    if (doing == std::string::npos) return parts;
    if (where != std::string::npos && where < doing) {
        std::string condition = text.substr(where + 7, doing - where - 7);
        while (!condition.empty() && (condition.back() == '\n' || condition.back() == ' ')) condition.pop_back();
        parts.condition = without_enclosing_parentheses(condition);
    }
    std::string command = text.substr(doing + 4);
    for (const char* word : {"INSTEAD ", "ALSO "})
        if (command.rfind(word, 0) == 0) command.erase(0, std::char_traits<char>::length(word));
    const std::size_t first = command.find_first_not_of(" \n");
    parts.command = first == std::string::npos ? std::string() : command.substr(first);
    return parts;
}

}  // namespace

psql_reverse_engineer::psql_reverse_engineer(std::uint32_t kind, database* connection)
    : catalog_reader(kind, "PostgreSQL", connection) {
    set_default_owner(default_schema);
}

std::vector<std::string> psql_reverse_engineer::schemas() {
    std::vector<std::string> names;
    for (const odbc_row& row : rows("schemas", schemas_query)) names.push_back(catalog_text(row[0]));
    return restricted_owners(names);
}

opf::object* psql_reverse_engineer::schema_object(const std::string& schema) {
    if (schema.empty() || schema == default_schema) return nullptr;
    if (opf::object* known = object_from_map(mt::schema, schema)) return known;
    return add_schema(database_type(), schema.c_str());
}

void psql_reverse_engineer::read_catalog(opf::model* model, const opf::meta_types_filter::filter_item& selection) {
    re_context& context = *reverse_context();
    forget_tables();
    serial_sequences_.clear();
    const std::vector<std::string> owners = schemas();
    const bool tables = chosen(selection, mt::table);
    const bool views = chosen(selection, mt::view);
    const bool sequences = chosen(selection, mt::sequence) || chosen(selection, mt::pgsql_sequence);
    const bool functions = chosen(selection, mt::function);
    const bool procedures = chosen(selection, mt::procedure);
    const bool roles = chosen(selection, mt::role);
    const bool materialized_views = chosen(selection, mt::materialized_view);
    const bool rules = chosen(selection, mt::pgsql_rule) || chosen(selection, mt::table, mt::pgsql_rule) ||
                       chosen(selection, mt::view, mt::pgsql_rule);
    // The database's own types and domains are read with the tables, whose
    // columns may take them, and before any table, as a column of one schema
    // may take a type of another.
    const bool types = tables || chosen(selection, mt::type);
    const bool domains = tables || chosen(selection, mt::column_template);
    const long steps = static_cast<long>(owners.size()) * 6 + (roles ? 1 : 0);
    context.set_new_progress_range(std::max(steps, 1L), 1);
    if (roles) {
        context.write_message("Loading Roles...");
        read_roles(model);
        read_memberships();
        context.advance_progress(1);
    }
    // Where tables are kept is the server's, as its roles are.
    if (chosen(selection, mt::tablespace)) {
        context.write_message("Loading Tablespaces...");
        read_tablespaces(model);
    }
    for (const std::string& schema : owners) {
        if (chosen(selection, mt::schema)) read_schema(schema);
        if (types || domains) context.write_message("Loading Types and Domains of " + schema + "...");
        if (types) read_types(model, schema);
        if (domains) read_domains(model, schema);
        context.advance_progress(1);
    }
    for (const std::string& schema : owners) {
        if (tables) {
            context.write_message("Loading Tables of " + schema + "...");
            read_tables(model, {schema, std::nullopt}, chosen(selection, mt::table, mt::index),
                        chosen(selection, mt::table, mt::relation),
                        chosen(selection, mt::table, mt::trigger) || chosen(selection, mt::trigger));
            read_table_storage(schema);
        }
        context.advance_progress(1);
        if (views || materialized_views) context.write_message("Loading Views of " + schema + "...");
        if (views) read_views(model, schema);
        if (materialized_views) read_materialized_views(model, schema);
        if (rules) read_rules(schema);
        context.advance_progress(1);
        if (sequences) {
            context.write_message("Loading Sequences of " + schema + "...");
            read_sequences(model, schema);
        }
        context.advance_progress(1);
        if (functions || procedures) {
            context.write_message("Loading Functions and Procedures of " + schema + "...");
            read_routines(model, schema, functions, procedures);
        }
        context.advance_progress(1);
        if (roles) read_privileges(schema);
        context.advance_progress(1);
    }
}

void psql_reverse_engineer::read_schema(const std::string& schema) {
    opf::object* o = schema_object(schema);
    if (o == nullptr) return;
    for (const odbc_row& row : rows("schemas", schemas_query))
        if (catalog_text(row[0]) == schema) set_comment(o, row[1]);
}

const std::vector<std::uint32_t>& psql_reverse_engineer::object_types() const {
    static const std::vector<std::uint32_t> types = {
        mt::schema,    mt::tablespace, mt::type, mt::column_template,   mt::table,    mt::index,          mt::relation,
        mt::trigger,   mt::pgsql_rule, mt::view, mt::materialized_view, mt::sequence, mt::pgsql_sequence, mt::function,
        mt::procedure, mt::role};
    return types;
}

base_reverse_engineer::dbf_resolve_type_info psql_reverse_engineer::stand_in_type(
    const dbf_resolve_type_info& missing) const {
    dbf_resolve_type_info text;
    text.object = missing.object;
    text.type_name = "text";
    text.schema = is_object_in_map(mt::type, "pg_catalog.text") ? "pg_catalog" : "";
    return text;
}

std::vector<odbc_row> psql_reverse_engineer::table_list(const scope& where) {
    return rows("tables", tables_query_text, {where.schema, where.table, where.table});
}

void psql_reverse_engineer::read_columns(const scope& where) {
    for (const auto& [table, row] : table_rows("columns", columns_query, where)) {
        const std::string& name = catalog_text(row[1]);
        opf::object* column = make(mt::column, table, name);
        remember_name(column, name);
        const bool bare = key_of(where.schema, "").empty();
        add_object_to_map(mt::column, (bare ? "." : where.schema + ".") + catalog_text(row[0]) + "." + name, column);
        const std::string& type_schema = catalog_text(row[3]);
        std::string type_name = catalog_text(row[2]);
        std::optional<std::string> default_text = row[7];
        // A serial column: an integer whose default takes the next value of
        // the sequence the column owns. The model says it as the type.
        if (row[9] && default_text && default_text->rfind("nextval(", 0) == 0) {
            if (type_name == "integer") type_name = "serial";
            if (type_name == "bigint") type_name = "bigserial";
            if (type_name == "serial" || type_name == "bigserial") {
                default_text.reset();
                serial_sequences_.insert(key_of(where.schema, *row[9]));
            }
        }
        if (catalog_text(row[11]) == "d") {
            // A domain is the column's template: the column takes its datatype.
            if (opf::object* domain = object_from_map(mt::column_template, key_of(type_schema, catalog_text(row[4])))) {
                set_reference(column, "DB Template", domain);
            } else {
                expect_type(column, type_name, type_schema, catalog_text(row[4]), catalog_number(row[5], -1));
            }
        } else {
            expect_type(column, type_name, type_schema, catalog_text(row[4]), catalog_number(row[5], -1));
        }
        if (catalog_true(row[6])) set_bool(column, "Not Null", true);
        if (default_text && !default_text->empty())
            set_text(column, "Default Expression", without_server_casts(*default_text, catalog_text(row[2])));
        set_comment(column, row[8]);
    }
}

void psql_reverse_engineer::read_keys(const scope& where) {
    opf::object* key = nullptr;
    std::string current;
    for (const auto& [table, row] : table_rows("keys", keys_query, where)) {
        const std::string& name = catalog_text(row[1]);
        const std::string id = catalog_text(row[0]) + '\n' + name;
        if (key == nullptr || id != current) {
            current = id;
            key = make(mt::key_constraint, table, name);
            set_number(key, "Type", catalog_text(row[2]) == "p" ? 1 : 0);
            set_comment(key, row[4]);
            add_object_to_map(mt::key_constraint, key_of(where.schema, name), key);
        }
        opf::object* column = opf::child_by_name(table, catalog_text(row[3]), mt::column, true);
        if (column != nullptr) add_reference(key, "Columns", column);
    }
}

void psql_reverse_engineer::read_checks(const scope& where) {
    for (const auto& [table, row] : table_rows("check constraints", checks_query, where)) {
        // A check on one column is that column's own.
        opf::object* column =
            catalog_number(row[4]) == 1 && row[5] ? opf::child_by_name(table, *row[5], mt::column, true) : nullptr;
        opf::object* check = column != nullptr ? make(mt::column_check_constraint, column, catalog_text(row[1]))
                                               : make(mt::table_check_constraint, table, catalog_text(row[1]));
        set_text(check, "Search Condition", check_condition(catalog_text(row[2])));
        set_comment(check, row[3]);
    }
}

void psql_reverse_engineer::read_indexes(const scope& where) {
    opf::object* index = nullptr;
    std::string current;
    for (const auto& [table, row] : table_rows("indexes", indexes_query, where)) {
        const std::string& name = catalog_text(row[1]);
        const std::string id = catalog_text(row[0]) + '\n' + name;
        if (index == nullptr || id != current) {
            current = id;
            index = make(mt::index, table, name);
            if (catalog_true(row[2])) set_bool(index, "Unique", true);
            if (row[3] && !row[3]->empty()) set_text(index, "Where Filter Expression", *row[3]);
            if (catalog_text(row[7]) != "btree") set_text(index, "Storage Type", catalog_text(row[7]));
            set_comment(index, row[8]);
            add_object_to_map(mt::index, key_of(where.schema, name), index);
        }
        opf::object* member = make(mt::index_member, index, "");
        if (row[4]) {
            opf::object* column = opf::child_by_name(table, *row[4], mt::column, true);
            if (column != nullptr) set_reference(member, "Column", column);
        } else {
            set_bool(member, "Index Member is Expression Based", true);
            set_text(member, "Expression Value", without_enclosing_parentheses(catalog_text(row[5])));
        }
        // The option bits: 1 descending, 2 nulls first; each order has its nulls default.
        const std::int64_t option = catalog_number(row[6]);
        const bool descending = (option & 1) != 0;
        const bool nulls_first = (option & 2) != 0;
        if (descending) set_bool(member, "Descending", true);
        if (nulls_first != descending) set_bool(member, "Nulls First", nulls_first);
    }
}

void psql_reverse_engineer::read_relations(const scope& where) {
    for (const auto& [table, row] : table_rows("foreign keys", relations_query, where)) {
        bool made = false;
        relation_info& record =
            relation_row(table, catalog_text(row[1]), catalog_text(row[2]), catalog_text(row[3]), row[8], made);
        if (made) {
            if (const auto rule = referential_rule(catalog_text(row[4])))
                set_number(record.relation, "Update Rule", *rule);
            if (const auto rule = referential_rule(catalog_text(row[5])))
                set_number(record.relation, "Delete Rule", *rule);
            if (catalog_text(row[11]) == "f") set_text(record.relation, "Match Type", "MATCH FULL");
            set_comment(record.relation, row[10]);
        }
        add_relation_columns(record, catalog_text(row[6]), catalog_text(row[7]), row[9]);
    }
}

void psql_reverse_engineer::read_triggers(const scope& where) {
    for (const auto& [table, row] : table_rows("triggers", triggers_query, where)) {
        opf::object* trigger = make(mt::trigger, table, catalog_text(row[1]));
        const std::int64_t bits = catalog_number(row[2]);
        set_number(trigger, "Trigger Type", (bits & 64) != 0 ? 3 : ((bits & 2) != 0 ? 1 : 2));
        set_number(trigger, "Trigger Level", (bits & 1) != 0 ? 2 : 1);
        std::vector<std::string> events;
        if ((bits & 4) != 0) events.emplace_back("INSERT");
        if ((bits & 16) != 0) events.emplace_back("UPDATE");
        if ((bits & 8) != 0) events.emplace_back("DELETE");
        if ((bits & 32) != 0) events.emplace_back("TRUNCATE");
        set_texts(trigger, "Triggering Event", events);
        // The function it runs, read with the functions or not at all; the
        // trigger is made after the functions, which come after the tables.
        refer_later(trigger, "Function", mt::function, key_of(catalog_text(row[3]), catalog_text(row[4])));
        set_bool(trigger, "Generate At End", true);
        set_comment(trigger, row[5]);
    }
}
void psql_reverse_engineer::read_views(opf::model* model, const std::string& schema) {
    const std::optional<std::set<std::string>> picks = picked_names(mt::view, schema);
    if (picks && picks->empty()) return;
    for (const odbc_row& row : rows("views", views_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        if (!kept(picks, name)) continue;
        opf::object* view = make(mt::view, model->as_object(), name);
        place(view, schema);
        add_object_to_map(mt::view, key_of(schema, name), view);
        std::string query = catalog_text(row[1]);
        while (!query.empty() && (query.back() == ';' || query.back() == '\n' || query.back() == ' ')) query.pop_back();
        build_view(view, "CREATE VIEW " + quoted_identifier(name) + " AS\n" + query, query);
        // A view kept as its SQL has the columns the server lists.
        std::vector<opf::object*> columns;
        opf::children_by_type(view, columns, mt::view_column);
        if (columns.empty()) {
            const std::string list = catalog_text(row[3]);
            for (std::size_t start = 0; !list.empty() && start <= list.size();) {
                const std::size_t end = std::min(list.find('\n', start), list.size());
                std::string column = list.substr(start, end - start);
                if (column.size() >= 2 && column.front() == '"') {
                    column = column.substr(1, column.size() - 2);
                    for (std::size_t at = column.find("\"\""); at != std::string::npos;
                         at = column.find("\"\"", at + 1))
                        column.erase(at, 1);
                }
                make(mt::view_column, view, column);
                start = end + 1;
            }
        }
        set_comment(view, row[2]);
    }
}

void psql_reverse_engineer::read_sequences(opf::model* model, const std::string& schema) {
    // The objects page lists sequences under either sequence type.
    std::optional<std::set<std::string>> picks = picked_names(mt::pgsql_sequence, schema);
    if (!picks) picks = picked_names(mt::sequence, schema);
    if (picks && picks->empty()) return;
    for (const odbc_row& row : rows("sequences", sequences_query, {schema})) {
        const std::string& name = catalog_text(row[0]);
        if (!kept(picks, name)) continue;
        if (serial_sequences_.count(key_of(schema, name)) != 0) continue;
        opf::object* sequence = make(mt::pgsql_sequence, model->as_object(), name);
        place(sequence, schema);
        add_object_to_map(mt::pgsql_sequence, key_of(schema, name), sequence);
        // What CREATE SEQUENCE takes without being told is left unsaid.
        const std::int64_t increment = catalog_number(row[2], 1);
        const std::int64_t minimum = catalog_number(row[3], 1);
        const std::int64_t maximum = catalog_number(row[4]);
        const std::int64_t type_maximum = catalog_number(row[8]);
        const bool ascending = increment > 0;
        if (increment != 1) set_number(sequence, "Increment By", increment);
        if (minimum != (ascending ? 1 : -type_maximum - 1)) set_number(sequence, "Min Value", minimum);
        if (maximum != (ascending ? type_maximum : -1)) set_number(sequence, "Max Value", maximum);
        if (catalog_number(row[1]) != (ascending ? minimum : maximum))
            set_number(sequence, "Start Value", catalog_number(row[1]));
        if (catalog_number(row[5], 1) != 1) set_number(sequence, "Cache", catalog_number(row[5], 1));
        if (catalog_true(row[6])) set_bool(sequence, "Cycle", true);
        set_comment(sequence, row[7]);
    }
}
void psql_reverse_engineer::read_routines(opf::model* model, const std::string& schema, bool functions,
                                          bool procedures) {
    opf::object* routine = nullptr;
    std::string current;
    std::set<std::string> procedures_seen;
    const std::optional<std::set<std::string>> picks = picked_names(mt::function, schema);
    for (const odbc_row& row : rows("functions", routines_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[1]);
        if (catalog_text(row[2]) != "p" && !kept(picks, name)) continue;
        if (catalog_text(row[2]) == "p") {
            // The model's PostgreSQL kinds hold functions; a procedure is reported, not read.
            if (procedures && procedures_seen.insert(name).second)
                reverse_context()->write_warning("Procedure " + key_of(schema, name) +
                                                 " not read: the model holds PostgreSQL functions only.");
            continue;
        }
        if (!functions) continue;
        if (routine == nullptr || catalog_text(row[0]) != current) {
            current = catalog_text(row[0]);
            routine = make(mt::function, model->as_object(), name);
            place(routine, schema);
            if (!is_object_in_map(mt::function, key_of(schema, name)))
                add_object_to_map(mt::function, key_of(schema, name), routine);
            set_text(routine, "Return Code", catalog_text(row[3]));
            if (catalog_true(row[4])) set_bool(routine, "Return As Set", true);
            set_text(routine, "Function Language", catalog_text(row[5]));
            // The body without the line ends around it, which the function's
            // template writes again around whatever it holds.
            std::string body = catalog_text(row[6]);
            const std::size_t first = body.find_first_not_of(" \t\r\n");
            body = first == std::string::npos ? std::string()
                                              : body.substr(first, body.find_last_not_of(" \t\r\n") - first + 1);
            set_text(routine, "Text", body);
            const std::string& volatility = catalog_text(row[7]);
            if (volatility == "i") set_number(routine, "Volatility", 1);
            if (volatility == "s") set_number(routine, "Volatility", 2);
            if (catalog_true(row[14])) set_bool(routine, "Called On Null Input", false);
            if (catalog_true(row[15])) set_bool(routine, "Security Definer", true);
            set_comment(routine, row[8]);
        }
        if (!row[9]) continue;  // no parameters
        opf::object* parameter = make(mt::param, routine, catalog_text(row[10]));
        expect_type(parameter, catalog_text(row[11]), catalog_text(row[12]), catalog_text(row[13]), -1);
    }
}

void psql_reverse_engineer::expect_type(opf::object* o, const std::string& type_name, const std::string& type_schema,
                                        const std::string& internal_name, std::int64_t typmod) {
    dbf_resolve_type_info datatype;
    datatype.object = o;
    if (type_schema == "pg_catalog") {
        // A built-in type by the name the server formats it with; a time or
        // timestamp without fraction digits by its short name, which the
        // model gives no digits of its own.
        datatype.type_name = type_name;
        if (typmod < 0 && internal_name == "timestamp") datatype.type_name = "timestamp";
        if (typmod < 0 && internal_name == "time") datatype.type_name = "time";
        datatype.schema = is_object_in_map(mt::type, "pg_catalog." + type_name) ? "pg_catalog" : "";
        type_modifier(internal_name, typmod, datatype);
    } else {
        // A type of the database's own: its name as the model would hold it.
        datatype.type_name = internal_name;
        datatype.schema = type_schema == default_schema ? "" : type_schema;
    }
    pending_types.push_back(datatype);
}

std::string psql_reverse_engineer::type_key(const std::string& schema, const std::string& name) const {
    // Datatypes are keyed by their owner, empty for none, a dot and the name.
    return (schema == default_schema ? std::string() : schema) + "." + name;
}

void psql_reverse_engineer::read_types(opf::model* model, const std::string& schema) {
    opf::object* type = nullptr;
    std::vector<std::string> labels;
    const auto finish_enum = [&] {
        if (type != nullptr) set_texts(type, "Enum Values", labels);
        labels.clear();
    };
    for (const odbc_row& row : rows("enumerations", enums_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        if (type == nullptr || opf::object_name(type) != name) {
            finish_enum();
            type = new_type(model, schema, name, 6);  // Enum
            set_comment(type, row[2]);
        }
        labels.push_back(catalog_text(row[1]));
    }
    finish_enum();
    type = nullptr;
    for (const odbc_row& row : rows("composite types", composites_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        if (type == nullptr || opf::object_name(type) != name) {
            type = new_type(model, schema, name, 2);  // Object
            set_comment(type, row[6]);
        }
        opf::object* attribute = make(mt::type_attribute, type, catalog_text(row[1]));
        expect_type(attribute, catalog_text(row[2]), catalog_text(row[3]), catalog_text(row[4]),
                    catalog_number(row[5], -1));
    }
}

opf::object* psql_reverse_engineer::new_type(opf::model* model, const std::string& schema, const std::string& name,
                                             std::int64_t kind) {
    opf::object* type = make(mt::type, model->as_object(), name);
    place(type, schema);
    set_number(type, "Type", kind);
    add_object_to_map(mt::type, type_key(schema, name), type);
    return type;
}

void psql_reverse_engineer::read_domains(opf::model* model, const std::string& schema) {
    std::map<std::string, opf::object*> domains;
    for (const odbc_row& row : rows("domains", domains_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        opf::object* domain = make(mt::column_template, model->as_object(), name);
        place(domain, schema);
        // A template is a domain of the database when it is generated.
        set_bool(domain, "Generate", true);
        expect_type(domain, catalog_text(row[1]), catalog_text(row[2]), catalog_text(row[3]),
                    catalog_number(row[4], -1));
        if (catalog_true(row[5])) set_bool(domain, "Not Null", true);
        if (row[6] && !row[6]->empty())
            set_text(domain, "Default Expression", without_server_casts(*row[6], catalog_text(row[1])));
        set_comment(domain, row[7]);
        add_object_to_map(mt::column_template, key_of(schema, name), domain);
        domains[name] = domain;
    }
    if (domains.empty()) return;
    for (const odbc_row& row : rows("domain checks", domain_checks_query, {schema})) {
        const auto found = domains.find(catalog_text(row[0]));
        if (found == domains.end()) continue;
        opf::object* check = make(mt::column_check_constraint, found->second, catalog_text(row[1]));
        set_text(check, "Search Condition", check_condition(catalog_text(row[2])));
    }
}

void psql_reverse_engineer::read_table_storage(const std::string& schema) {
    for (const odbc_row& row : rows("table storage", table_storage_query, {schema})) {
        opf::object* table = table_in_read(schema, catalog_text(row[0]));
        if (table == nullptr) continue;
        if (row[1])
            if (opf::object* space = object_from_map(mt::tablespace, *row[1]))
                set_reference(table, "TABLESPACE", space);
        const std::string options = catalog_text(row[2]);
        for (std::size_t start = 0; start < options.size();) {
            const std::size_t end = std::min(options.find('\n', start), options.size());
            const std::string option = options.substr(start, end - start);
            if (option.rfind("fillfactor=", 0) == 0) set_from_text(table, "Fill Factor", option.substr(11));
            start = end + 1;
        }
    }
}

void psql_reverse_engineer::read_materialized_views(opf::model* model, const std::string& schema) {
    const std::optional<std::set<std::string>> picks = picked_names(mt::materialized_view, schema);
    if (picks && picks->empty()) return;
    for (const odbc_row& row : rows("materialized views", materialized_views_query, {schema})) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        if (!kept(picks, name)) continue;
        opf::object* view = make(mt::materialized_view, model->as_object(), name);
        place(view, schema);
        add_object_to_map(mt::materialized_view, key_of(schema, name), view);
        // Kept as the server gives its query: what it selects from is the server's business.
        std::string query = catalog_text(row[1]);
        while (!query.empty() && (query.back() == ';' || query.back() == '\n' || query.back() == ' ')) query.pop_back();
        set_text(view, "User Defined View SQL", query);
        if (row[3])
            if (opf::object* space = object_from_map(mt::tablespace, *row[3])) set_reference(view, "TABLESPACE", space);
        set_comment(view, row[2]);
    }
}

void psql_reverse_engineer::read_rules(const std::string& schema) {
    for (const odbc_row& row : rows("rules", rules_query, {schema})) {
        check_cancelled();
        const std::string& kind = catalog_text(row[1]);
        const std::string key = key_of(schema, catalog_text(row[0]));
        opf::object* owner = kind == "v"   ? object_from_map(mt::view, key)
                             : kind == "m" ? object_from_map(mt::materialized_view, key)
                                           : table_in_read(schema, catalog_text(row[0]));
        if (owner == nullptr) continue;  // its table or view is not read
        opf::object* rule = make(mt::pgsql_rule, owner, catalog_text(row[2]));
        set_number(rule, "Event", catalog_number(row[3]));
        set_bool(rule, "Instead", catalog_true(row[4]));
        const rule_parts parts = rule_definition_parts(catalog_text(row[5]));
        if (!parts.condition.empty()) set_text(rule, "Where Condition", parts.condition);
        if (parts.command != "NOTHING") set_text(rule, "Command", parts.command);
        set_comment(rule, row[6]);
    }
}

void psql_reverse_engineer::read_tablespaces(opf::model* model) {
    for (const odbc_row& row : rows("tablespaces", tablespaces_query)) {
        check_cancelled();
        const std::string& name = catalog_text(row[0]);
        if (object_from_map(mt::tablespace, name) != nullptr) continue;
        opf::object* space = make(mt::tablespace, model->as_object(), name);
        add_object_to_map(mt::tablespace, name, space);
        set_text(space, "Tablespace Location", catalog_text(row[1]));
        set_comment(space, row[2]);
        read_access_list(space, name, catalog_text(row[3]));
    }
}

void psql_reverse_engineer::read_memberships() {
    for (const odbc_row& row : rows("role memberships", memberships_query)) {
        opf::object* member = object_from_map(mt::role, catalog_text(row[0]));
        opf::object* role = object_from_map(mt::role, catalog_text(row[1]));
        if (member == nullptr || role == nullptr) continue;  // a role the model does not hold
        opf::object* membership = make(mt::role_privilege, member, "");
        set_reference(membership, "Role", role);
        if (catalog_true(row[2])) set_bool(membership, "With Admin", true);
    }
}

void psql_reverse_engineer::read_access_list(opf::object* o, const std::string& name, std::string list) {
    if (!qmparser_parse_psql_privs(list, o))
        reverse_context()->write_warning("The privileges on " + name +
                                         " were not all read: " + qmparser_last_message());
    if (run_undone()) throw catalog_failure{"The model refused a privilege on " + name + "."};
}

void psql_reverse_engineer::read_roles(opf::model* model) {
    for (const odbc_row& row : rows("roles", roles_query)) {
        const std::string& name = catalog_text(row[0]);
        if (object_from_map(mt::role, name) != nullptr) continue;
        // A role that logs in is the model's role that may log in; its
        // password the server keeps hashed and is never read.
        opf::object* role = make(mt::role, model->as_object(), name);
        add_object_to_map(mt::role, name, role);
        if (catalog_true(row[1])) set_bool(role, "Superuser", true);
        if (catalog_true(row[2])) set_bool(role, "Create DB", true);
        if (catalog_true(row[3])) set_bool(role, "Create Role", true);
        if (!catalog_true(row[4])) set_bool(role, "Inherit", false);
        if (catalog_true(row[5])) set_bool(role, "Can Login", true);
        if (catalog_number(row[6], -1) >= 0) set_number(role, "Connection Limit", catalog_number(row[6]));
        if (row[7] && !row[7]->empty() && *row[7] != "infinity") set_text(role, "Valid Until", *row[7]);
        set_comment(role, row[8]);
    }
}
void psql_reverse_engineer::read_privileges(const std::string& schema) {
    for (const odbc_row& row : rows("privileges", privileges_query, {schema, schema, schema, schema})) {
        const std::string& kind = catalog_text(row[0]);
        const std::string& name = catalog_text(row[1]);
        const std::string key = key_of(schema, name);
        opf::object* o = nullptr;
        if (kind == "n") o = object_from_map(mt::schema, name);
        if (kind == "r" || kind == "p") o = table_in_read(schema, name);
        if (kind == "v") o = object_from_map(mt::view, key);
        if (kind == "m") o = object_from_map(mt::materialized_view, key);
        if (kind == "S") o = object_from_map(mt::pgsql_sequence, key);
        if (kind == "f") o = object_from_map(mt::function, key);
        if (kind == "a")
            if (opf::object* table = table_in_read(schema, name))
                o = opf::child_by_name(table, catalog_text(row[2]), mt::column, true);
        if (o == nullptr) continue;  // an object the run does not read
        read_access_list(o, row[2] ? name + "." + *row[2] : name, catalog_text(row[3]));
    }
}

bool psql_reverse_engineer::query_object_type_names(opf::object*, unsigned kind, std::vector<std::string>& names) {
    const char* query = nullptr;
    switch (kind) {
    case mt::table: query = names_queries[0][1]; break;
    case mt::view: query = names_queries[1][1]; break;
    case mt::sequence:
    case mt::pgsql_sequence: query = names_queries[2][1]; break;
    case mt::function: query = names_queries[3][1]; break;
    case mt::procedure: query = names_queries[4][1]; break;
    case mt::type: query = names_queries[5][1]; break;
    case mt::column_template: query = names_queries[6][1]; break;
    case mt::materialized_view: query = names_queries[7][1]; break;
    case mt::schema:
    case mt::role: break;
    default: return true;  // a type the database has no objects of
    }
    return catalog_names(names, [&] {
        std::vector<std::string> found;
        if (kind == mt::role) {
            for (const odbc_row& row : rows("roles", roles_query)) found.push_back(catalog_text(row[0]));
            return found;
        }
        for (const odbc_row& row : rows("schemas", schemas_query)) found.push_back(catalog_text(row[0]));
        return owned_names(found, query);
    });
}

}  // namespace dbf::reverse
