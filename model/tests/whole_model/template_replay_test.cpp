// A fresh object taking its template gets the outcome of an earlier take
// replayed while nothing that take read has changed (opf/template_take.h).
// Each case builds the same model twice, replaying and running every take
// for real, and the two must not differ in anything: the model file with its
// whole history (every value, mark, entry and message in order), and the
// same after undoing and redoing the work. The cases change, between two
// columns, what a recorded take read: the template, the model's database,
// the history itself; a replay that missed such a change gives another
// model. Others build foreign keys: the columns a relation migrates into a
// table take their template after the table's key was set, and their takes
// are replayed from the table's own columns.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/relations/relation_property_ids.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/template_take.h"
#include "opf/value_read.h"

namespace {

namespace type = nbx::meta_type;
namespace column = nbx::columns::column_property;
namespace relation = nbx::relations::prop;

constexpr std::uint32_t sql_server = 348;
constexpr std::uint32_t oracle = 343;
constexpr std::uint32_t db2 = 347;
constexpr std::uint32_t postgresql = 342;
constexpr std::uint32_t mysql = 305;

// A table's values that its first column's rules block on SQL Server (no
// column wants a FILESTREAM or a TextImage filegroup yet).
constexpr std::uint32_t filestream_dataspace = 757;
constexpr std::uint32_t textimage_filegroup = 738;

// The steps of a case, on a model made for its database kind.
struct builder {
    nbx_test::kind_model& k;
    bool flipped_in_a_table = false;

    opf::object* root() const { return k.m.root(); }
    opf::object* table(const std::string& name, std::uint32_t kind = type::table) {
        return k.m.create(kind, root(), name);
    }
    opf::object* column(opf::object* owner, const std::string& name, std::uint32_t kind = type::column) {
        return k.m.create(kind, owner, name);
    }
    // A column of each of the model's Types (every datatype kind the
    // database has), in a table of its own; after the first table's first
    // column, whose take is recorded, the default template's not-null flag
    // is flipped, which every later column takes. Only one column hears the
    // flip: the columns that do each make their NOT NULL constraint in the
    // order the template tells its watchers, which follows the objects'
    // addresses, and those differ between the two builds.
    bool columnsOfEveryType(const std::string& name) {
        opf::object* t = table(name);
        if (t == nullptr) return false;
        const std::size_t types = root()->num_children_of_type(type::type);
        if (types == 0) return false;
        const bool first_table = !flipped_in_a_table;
        flipped_in_a_table = true;
        for (std::uint32_t n = 0; n < types; ++n) {
            if (first_table && n == 1 && !flipNotNull()) return false;
            opf::object* c = column(t, name + "_C" + std::to_string(n));
            if (c == nullptr || !k.m.set(c, column::datatype, opf::reference_property(root()->child_at(type::type, n))))
                return false;
        }
        return true;
    }
    opf::object* defaultColumnTemplate() const { return nbx::NBXModel::defaultDomain(&k.m.model(), type::column); }
    // The model's n-th Type, counted round.
    opf::object* typeAt(std::uint32_t n) const {
        const std::size_t types = root()->num_children_of_type(type::type);
        return types == 0 ? nullptr : root()->child_at(type::type, static_cast<std::uint32_t>(n % types));
    }
    bool flipNotNull() {
        opf::object* tmpl = defaultColumnTemplate();
        return tmpl != nullptr && k.m.set(tmpl, column::not_null,
                                          opf::bool_property(!opf::value_of<bool>(*tmpl, column::not_null, false)));
    }
    bool commit() {
        k.m.commit();
        return !k.m.model().in_transaction();
    }

    // The first of the Types named (kinds name their types differently).
    bool typed(opf::object* c, std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (opf::object* t = k.typeNamed(name)) return k.m.set(c, column::datatype, opf::reference_property(t));
        return false;
    }
    // A table of a column of its own and a key column.
    opf::object* keyedTable(const std::string& name) {
        opf::object* t = table(name);
        return t != nullptr && column(t, name + "_Note") != nullptr && keyColumn(t, name + "_Id") != nullptr ? t
                                                                                                             : nullptr;
    }
    opf::object* keyColumn(opf::object* t, const std::string& name) {
        opf::object* c = column(t, name);
        return c != nullptr && nbx::columns::NBXTableOrViewColumn::setIsPk(c, true) ? c : nullptr;
    }
    // A relation (1 non-identifying, 2 identifying) that migrates the
    // parent's primary key into the child.
    bool relate(opf::object* parent, opf::object* child, std::int16_t relation_type) {
        opf::object* r = k.m.create(type::relation, child);
        const opf::object* key = opf::value_of<opf::object*>(*parent, relation::primary_key, nullptr);
        return r != nullptr && key != nullptr &&
               k.m.set(r, relation::relation_type, opf::short_property(relation_type)) &&
               k.m.set(r, relation::parent_table, opf::reference_property(parent)) &&
               k.m.set(r, relation::parent_key, opf::reference_property(const_cast<opf::object*>(key)));
    }
    // Parent keys migrated into child tables that hold columns and a key of
    // their own before the relation is made, as a script builds them: a
    // composite key of a character column with a length, a decimal one with
    // a scale and an identity column; a key with a default and NOT NULL
    // under an identifying relation whose child hands it down a chain; and,
    // with the FK column names taken from the parent columns rather than the
    // model's macro, a child that already holds a column of the parent key
    // column's name, which the relation maps onto it.
    bool foreignKeys(bool named_by_macro) {
        if (!named_by_macro && !root()->delete_property(807)) return false;  // "Auto Naming Macros"
        opf::object* composite = table("P1");
        opf::object* k0 = keyColumn(composite, "K0");
        opf::object* k1 = keyColumn(composite, "K1");
        opf::object* k2 = keyColumn(composite, "K2");
        if (k2 == nullptr || !typed(k0, {"varchar", "VARCHAR2", "VARCHAR"}) ||
            !k.m.set(k0, column::datatype_length, opf::long_long_property(24)) ||
            !typed(k1, {"decimal", "NUMBER", "DECIMAL"}) ||
            !k.m.set(k1, column::datatype_precision, opf::long_property(12)) ||
            !k.m.set(k1, column::datatype_scale, opf::long_property(3)) || !typed(k2, {"int", "INTEGER", "NUMBER"}) ||
            !k.m.set(k2, column::auto_increment, opf::bool_property(true)))
            return false;
        opf::object* with_default = table("P2");
        opf::object* d0 = keyColumn(with_default, "D0");
        if (d0 == nullptr || !k.m.set(d0, column::column_default, opf::string_property("7")) ||
            !k.m.set(d0, column::not_null, opf::bool_property(true)))
            return false;
        opf::object* c1 = keyedTable("C1");
        opf::object* c2 = keyedTable("C2");
        opf::object* b2 = keyedTable("B2");
        if (c1 == nullptr || c2 == nullptr || b2 == nullptr || !relate(composite, c1, 1) ||
            !relate(with_default, c2, 2) || !relate(c2, b2, 1))
            return false;
        if (named_by_macro) return true;
        opf::object* c3 = keyedTable("C3");
        return c3 != nullptr && column(c3, "K0") != nullptr && relate(composite, c3, 1);
    }
    // The table as its first column leaves it on SQL Server, before it has
    // any: its next column finds what the later columns of any table find.
    static bool blockFilegroups(opf::object* t) {
        return t != nullptr && opf::allow_property(t, filestream_dataspace, false, true) &&
               opf::allow_property(t, textimage_filegroup, false, true);
    }
    // One column to each of the owners in turn, `rounds` times.
    bool columnsInTurn(const std::vector<opf::object*>& owners, int rounds, std::uint32_t kind = type::column) {
        for (int n = 0; n < rounds; ++n)
            for (opf::object* owner : owners)
                if (owner == nullptr || column(owner, "C" + std::to_string(columns_in_turn++), kind) == nullptr)
                    return false;
        return true;
    }
    int columns_in_turn = 0;
};

struct replay_case {
    const char* name;
    std::uint32_t kind;
    std::function<bool(builder&)> build;
};

// The model file with its history, without the model's GUID (new for every
// model).
std::string file_with_history(opf::model& m) {
    std::string xml;
    if (!m.write_xml_text(xml, true, -1, false)) return "(not written)";
    const std::size_t at = xml.find(" model_id=\"{");
    const std::size_t end = at != std::string::npos ? xml.find("}\"", at) : std::string::npos;
    if (end != std::string::npos) xml.erase(at, end + 2 - at);
    return xml;
}

struct outcome {
    bool built = false;
    std::string built_file;
    std::string undone_file;
    std::string redone_file;
    std::uint64_t replays = 0;
};

// The columns a new model of some kinds holds (a table template's) take
// the default template's not-null flag too; each makes its NOT NULL
// constraint when the flag flips, in the order the template tells its
// watchers, which follows the objects' addresses. Those differ between the
// two builds, so the columns keep their flag as their own.
bool pin_not_null_of_columns_made_with_the_model(builder& b) {
    opf::object* tmpl = b.defaultColumnTemplate();
    if (tmpl == nullptr) return false;
    for (opf::object* column : tmpl->inheriting_objects())
        if (!b.k.m.set(column, column::not_null,
                       opf::bool_property(opf::value_of<bool>(*column, column::not_null, false))))
            return false;
    return true;
}

outcome build_here(const replay_case& c, bool replay) {
    // The model is made the same way for both builds, and laid out alike.
    opf::set_template_replay(false);
    outcome out;
    {
        nbx_test::kind_model k(c.kind);
        builder b{k, false};
        if (!pin_not_null_of_columns_made_with_the_model(b)) return out;
        k.m.commit();
        k.m.model().clear_history();
        opf::set_template_replay(replay);
        const std::uint64_t replays_before = opf::template_replays();
        out.built = c.build(b) && b.commit();
        out.replays = opf::template_replays() - replays_before;
        out.built_file = file_with_history(k.m.model());
        while (k.m.model().can_undo()) k.m.model().undo();
        out.undone_file = file_with_history(k.m.model());
        while (k.m.model().can_redo()) k.m.model().redo();
        out.redone_file = file_with_history(k.m.model());
    }
    opf::set_template_replay(true);
    return out;
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order in which observers hear of a change, and so some of the
// history, follows the objects' addresses: the two builds are made each in
// a child process forked from the same state, where they are laid out
// alike.
outcome build_with(const replay_case& c, bool replay) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("qm_template_replay_" + std::to_string(::getpid()) + (replay ? "_on" : "_off"));
    std::filesystem::create_directories(dir);
    const pid_t child = ::fork();
    if (child == 0) {
        const outcome out = build_here(c, replay);
        std::ofstream(dir / "built.xml", std::ios::binary) << out.built_file;
        std::ofstream(dir / "undone.xml", std::ios::binary) << out.undone_file;
        std::ofstream(dir / "redone.xml", std::ios::binary) << out.redone_file;
        std::ofstream(dir / "result.txt") << out.built << ' ' << out.replays;
        std::_Exit(0);
    }
    outcome out;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::filesystem::remove_all(dir);
        return out;
    }
    std::ifstream(dir / "result.txt") >> out.built >> out.replays;
    out.built_file = read_text(dir / "built.xml");
    out.undone_file = read_text(dir / "undone.xml");
    out.redone_file = read_text(dir / "redone.xml");
    std::filesystem::remove_all(dir);
    return out;
}

const replay_case cases[] = {
    {"every type, SQL Server", sql_server, [](builder& b) { return b.columnsOfEveryType("T"); }},
    {"every type, Oracle", oracle, [](builder& b) { return b.columnsOfEveryType("T"); }},
    {"every type, DB2", db2, [](builder& b) { return b.columnsOfEveryType("T"); }},
    {"every type, PostgreSQL", postgresql, [](builder& b) { return b.columnsOfEveryType("T"); }},
    {"every type, MySQL", mysql, [](builder& b) { return b.columnsOfEveryType("T"); }},
    {"several tables", sql_server,
     [](builder& b) { return b.columnsOfEveryType("A") && b.columnsOfEveryType("B") && b.columnsOfEveryType("C"); }},
    {"the default template's datatype changed between two columns", sql_server,
     [](builder& b) {
         opf::object* t = b.table("T");
         opf::object* tmpl = b.defaultColumnTemplate();
         if (t == nullptr || tmpl == nullptr) return false;
         if (!b.column(t, "C1") || !b.column(t, "C2")) return false;
         // Types of every kind the database has, one after the other.
         const std::size_t types = b.root()->num_children_of_type(type::type);
         int n = 3;
         for (std::uint32_t k = 1; k < types; k += 3) {
             opf::object* chosen = b.typeAt(k);
             if (chosen == nullptr || !b.k.m.set(tmpl, column::datatype, opf::reference_property(chosen))) return false;
             if (!b.column(t, "C" + std::to_string(n++)) || !b.column(t, "C" + std::to_string(n++))) return false;
         }
         return true;
     }},
    {"the default template's not-null flag changed between two columns", oracle,
     [](builder& b) {
         opf::object* t = b.table("T");
         opf::object* tmpl = b.defaultColumnTemplate();
         if (t == nullptr || tmpl == nullptr) return false;
         if (!b.column(t, "C1") || !b.column(t, "C2")) return false;
         if (!b.k.m.set(tmpl, column::not_null, opf::bool_property(true))) return false;
         if (!b.column(t, "C3") || !b.column(t, "C4")) return false;
         if (!b.k.m.set(tmpl, column::not_null, opf::bool_property(false))) return false;
         return b.column(t, "C5") && b.column(t, "C6");
     }},
    {"the model's database changed between two columns", postgresql,
     [](builder& b) {
         opf::object* t = b.table("T");
         if (t == nullptr || !b.column(t, "C1") || !b.column(t, "C2")) return false;
         if (b.k.m.useDatabase(sql_server) == nullptr) return false;
         if (!b.column(t, "C3") || !b.column(t, "C4")) return false;
         if (b.k.m.useDatabase(mysql) == nullptr) return false;
         return b.columnsOfEveryType("U");
     }},
    {"columns of a user template, made the default and changed", db2,
     [](builder& b) {
         opf::object* tmpl = b.k.m.create(type::column_template, b.root(), "Amount");
         if (tmpl == nullptr || !b.k.m.set(tmpl, column::datatype, opf::reference_property(b.typeAt(7))) ||
             !b.k.m.set(tmpl, column::not_null, opf::bool_property(true)))
             return false;
         opf::object* t = b.table("T");
         for (int n = 0; n < 4; ++n) {
             opf::object* c = b.column(t, "C" + std::to_string(n));
             if (c == nullptr || (n % 2 == 0 && !nbx::NBXObject::setInheritsFrom(c, tmpl))) return false;
         }
         // The user's template takes the built-in one's place for new columns:
         // the model's value that names the default template names it.
         const opf::object* built_in = b.defaultColumnTemplate();
         opf::property_map values;
         b.root()->local_properties(values);
         for (const auto& [id, value] : values) {
             const auto* ref = dynamic_cast<const opf::reference_property*>(value.get());
             if (ref != nullptr && ref->value() == built_in && !b.k.m.set(b.root(), id, opf::reference_property(tmpl)))
                 return false;
         }
         if (b.defaultColumnTemplate() != tmpl) return false;
         if (!b.column(t, "C4") || !b.column(t, "C5")) return false;
         if (!b.k.m.set(tmpl, column::not_null, opf::bool_property(false))) return false;
         if (!b.column(t, "C6") || !b.column(t, "C7")) return false;
         if (!b.k.m.set(tmpl, column::datatype, opf::reference_property(b.typeAt(12)))) return false;
         return b.column(t, "C8") && b.column(t, "C9");
     }},
    // Undo puts the template back as it was without a change recorded.
    {"undo and redo between columns", mysql,
     [](builder& b) {
         opf::object* t = b.table("T");
         if (t == nullptr || !b.column(t, "C1") || !b.column(t, "C2") || !b.commit()) return false;
         if (!b.flipNotNull() || !b.column(t, "C3") || !b.column(t, "C4") || !b.commit()) return false;
         b.k.m.model().undo();
         if (!b.column(t, "C5") || !b.column(t, "C6") || !b.commit()) return false;
         b.k.m.model().undo();
         b.k.m.model().undo();
         b.k.m.model().redo();
         return b.column(t, "C7") && b.column(t, "C8");
     }},
    // So does a rollback.
    {"a rolled-back transaction between columns", sql_server,
     [](builder& b) {
         opf::object* t = b.table("T");
         if (t == nullptr || !b.column(t, "C1") || !b.column(t, "C2") || !b.commit()) return false;
         if (!b.flipNotNull() || !b.column(t, "C3") || !b.column(t, "C4")) return false;
         b.k.m.model().rollback_transaction();
         return b.column(t, "C5") && b.column(t, "C6") && b.column(t, "C7");
     }},
    {"foreign keys, SQL Server", sql_server, [](builder& b) { return b.foreignKeys(true); }},
    {"foreign keys, Oracle", oracle, [](builder& b) { return b.foreignKeys(true); }},
    {"foreign keys, DB2", db2, [](builder& b) { return b.foreignKeys(true); }},
    {"foreign keys, PostgreSQL", postgresql, [](builder& b) { return b.foreignKeys(true); }},
    {"foreign keys, MySQL", mysql, [](builder& b) { return b.foreignKeys(true); }},
    {"foreign keys named after their parent columns, SQL Server", sql_server,
     [](builder& b) { return b.foreignKeys(false); }},
    {"foreign keys named after their parent columns, Oracle", oracle, [](builder& b) { return b.foreignKeys(false); }},
    {"foreign keys named after their parent columns, DB2", db2, [](builder& b) { return b.foreignKeys(false); }},
    {"foreign keys named after their parent columns, PostgreSQL", postgresql,
     [](builder& b) { return b.foreignKeys(false); }},
    {"foreign keys named after their parent columns, MySQL", mysql, [](builder& b) { return b.foreignKeys(false); }},
    // The tables answer their columns' rules differently until each has a
    // column: a column of the second must not get what the first's got.
    {"a table blocked before its first column and one not, in turn", sql_server,
     [](builder& b) {
         opf::object* blocked = b.table("A");
         opf::object* plain = b.table("B");
         return builder::blockFilegroups(blocked) && b.columnsInTurn({blocked, plain}, 4);
     }},
    // The first column of the first table marks it: the second, marked
    // already, must not be marked again from the first one's take.
    {"a table not blocked before its first column and one blocked, in turn", sql_server,
     [](builder& b) {
         opf::object* plain = b.table("A");
         opf::object* blocked = b.table("B");
         return builder::blockFilegroups(blocked) && b.columnsInTurn({plain, blocked, b.table("C")}, 3);
     }},
    {"a table with a primary key and one without, in turn", sql_server,
     [](builder& b) {
         opf::object* keyed = b.table("A");
         opf::object* first = b.column(keyed, "K");
         if (first == nullptr || !nbx::columns::NBXTableOrViewColumn::setIsPk(first, true)) return false;
         opf::object* plain = b.table("B");
         return b.columnsInTurn({keyed, plain}, 4) && b.columnsInTurn({plain, keyed}, 2);
     }},
    {"a table of a user table template and one of the built-in one, in turn", sql_server,
     [](builder& b) {
         opf::object* tmpl = b.k.m.create(type::table_template, b.root(), "Wide");
         opf::object* templated = b.table("A");
         opf::object* plain = b.table("B");
         if (tmpl == nullptr || !nbx::NBXObject::setInheritsFrom(templated, tmpl) ||
             !builder::blockFilegroups(templated))
             return false;
         return b.columnsInTurn({templated, plain}, 4);
     }},
    {"a view and tables, in turn", sql_server,
     [](builder& b) {
         opf::object* view = b.table("V", type::view);
         opf::object* blocked = b.table("A");
         opf::object* plain = b.table("B");
         return builder::blockFilegroups(blocked) && b.columnsInTurn({view}, 1, type::view_column) &&
                b.columnsInTurn({blocked, plain}, 3) && b.columnsInTurn({view}, 2, type::view_column);
     }},
    {"columns of a view and of a materialized view", oracle,
     [](builder& b) {
         opf::object* view = b.table("V", type::view);
         opf::object* mview = b.table("MV", type::materialized_view);
         if (view == nullptr || mview == nullptr) return false;
         for (int n = 0; n < 3; ++n) {
             if (!b.column(view, "VC" + std::to_string(n), type::view_column) ||
                 !b.column(mview, "MC" + std::to_string(n), type::mview_column))
                 return false;
         }
         return b.columnsOfEveryType("T");
     }},
};

class TemplateReplay : public ::testing::TestWithParam<replay_case> {};

TEST_P(TemplateReplay, BuildsTheSameModelAndHistoryAsTheTakesRunForReal) {
    const replay_case& c = GetParam();
    const outcome real = build_with(c, false);
    const outcome replayed = build_with(c, true);
    ASSERT_TRUE(real.built);
    ASSERT_TRUE(replayed.built);
    EXPECT_EQ(real.replays, 0u);
    // Otherwise the case would compare two real builds.
    EXPECT_GT(replayed.replays, 0u);
    EXPECT_TRUE(replayed.built_file == real.built_file) << "the built model's file differs";
    EXPECT_TRUE(replayed.undone_file == real.undone_file) << "the file after undo differs";
    EXPECT_TRUE(replayed.redone_file == real.redone_file) << "the file after redo differs";
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplateReplay, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<replay_case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
