// Which changes re-create a table or drop and create a view again, and the
// lists that follow from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "generation_fixture.h"

namespace {

using dbf::entry;
using dbf::generation_lists_probe;
using dbf_test::names_of;
namespace type = nbx::meta_type;

constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t default_value = 811;
constexpr std::uint32_t datatype_length = 874;
constexpr std::uint32_t alter_new_not_null_column = 1216;
constexpr std::uint32_t alter_column_not_null = 829;
constexpr std::uint32_t alter_column_decrease_size = 830;

// Table "Orders" with the columns Id, Code (varchar 100) and Note, committed;
// the case then changes it in the span and may set an alter option.
struct table_case {
    const char* what;
    std::function<bool(dbf_test::generation_model&, opf::object* orders)> change;
    std::uint32_t option;  // an alter option switched on, or 0
    bool recreated;
};

struct recreated_table {
    dbf_test::generation_model gm;
    opf::object* orders = nullptr;
    std::shared_ptr<opf::delta> summary;
    std::unique_ptr<dbf::sg_context_impl> context;
    std::unique_ptr<dbf_test::probe_generator> g;

    bool run(const table_case& c) {
        orders = gm.table("Orders");
        gm.column(orders, "Id");
        opf::object* code = gm.column(orders, "Code");
        gm.column(orders, "Note");
        if (code == nullptr || !gm.k.setType(code, "varchar") ||
            !gm.m.set(code, datatype_length, opf::long_long_property(100)))
            return false;
        opf::object* options = gm.options(true);
        for (const std::uint32_t option :
             {alter_new_not_null_column, alter_column_not_null, alter_column_decrease_size})
            if (!gm.set_option(options, option, option == c.option)) return false;
        gm.begin_span();
        if (!c.change(gm, orders)) return false;
        summary = gm.end_span();
        if (summary == nullptr) return false;
        context = std::make_unique<dbf::sg_context_impl>(&gm.m.model(), summary, true);
        g = std::make_unique<dbf_test::probe_generator>(std::vector<std::uint32_t>{type::table, type::column});
        g->set_context(context.get());
        generation_lists_probe::initialize(*g);
        return true;
    }
};

opf::object* named_column(const opf::object* table, const char* name) {
    for (opf::object* c : table->children())
        if (c->type() == type::column && opf::value_of<std::string>(*c, 1) == name) return c;
    return nullptr;
}

opf::object* new_column(dbf_test::generation_model& gm, opf::object* table, bool not_null_column, bool with_default) {
    opf::object* c = gm.column(table, "Added");
    if (c == nullptr || (not_null_column && !gm.m.set(c, not_null, opf::bool_property(true))) ||
        (with_default && !gm.m.set(c, default_value, opf::string_property("0"))))
        return nullptr;
    return c;
}

bool set_length(dbf_test::generation_model& gm, opf::object* table, std::int64_t length) {
    return gm.m.set(named_column(table, "Code"), datatype_length, opf::long_long_property(length));
}

TEST(RecreateDecisions, ColumnChangesThatCannotBeAlteredRecreateTheTable) {
    const table_case cases[] = {
        {"new NOT NULL column without default",
         [](auto& gm, opf::object* t) { return new_column(gm, t, true, false) != nullptr; }, 0, true},
        {"new NOT NULL column with default",
         [](auto& gm, opf::object* t) { return new_column(gm, t, true, true) != nullptr; }, 0, false},
        {"new NOT NULL column without default, ALTER asked for",
         [](auto& gm, opf::object* t) { return new_column(gm, t, true, false) != nullptr; }, alter_new_not_null_column,
         false},
        {"new nullable column", [](auto& gm, opf::object* t) { return new_column(gm, t, false, false) != nullptr; }, 0,
         false},
        {"NOT NULL set without a default value",
         [](auto& gm, opf::object* t) { return gm.m.set(named_column(t, "Note"), not_null, opf::bool_property(true)); },
         0, true},
        {"NOT NULL set with a default value",
         [](auto& gm, opf::object* t) {
             return gm.m.set(named_column(t, "Note"), default_value, opf::string_property("'none'")) &&
                    gm.m.set(named_column(t, "Note"), not_null, opf::bool_property(true));
         },
         0, false},
        {"NOT NULL set without a default value, ALTER asked for",
         [](auto& gm, opf::object* t) { return gm.m.set(named_column(t, "Note"), not_null, opf::bool_property(true)); },
         alter_column_not_null, false},
        {"length 100 to 50", [](auto& gm, opf::object* t) { return set_length(gm, t, 50); }, 0, true},
        {"length 100 to 150", [](auto& gm, opf::object* t) { return set_length(gm, t, 150); }, 0, false},
        {"length 100 to 50, ALTER asked for", [](auto& gm, opf::object* t) { return set_length(gm, t, 50); },
         alter_column_decrease_size, false},
        {"new column appended", [](auto& gm, opf::object* t) { return gm.column(t, "Appended") != nullptr; }, 0, false},
        {"new column inserted before existing ones",
         [](auto& gm, opf::object* t) {
             opf::object* c = gm.column(t, "Inserted");
             return c != nullptr && t->set_child_order(c, 1);
         },
         0, true},
        {"two new columns appended, the second placed before the first",
         [](auto& gm, opf::object* t) {
             opf::object* first = gm.column(t, "First");
             opf::object* second = gm.column(t, "Second");
             return first != nullptr && second != nullptr && t->set_child_order(second, 3);
         },
         0, false},
        {"existing column moved", [](auto&, opf::object* t) { return t->set_child_order(named_column(t, "Note"), 0); },
         0, true},
    };
    for (const table_case& c : cases) {
        recreated_table run;
        ASSERT_TRUE(run.run(c)) << c.what;
        const std::uint32_t id = run.orders->id();
        EXPECT_EQ(run.g->table_marked_to_recreate(id), c.recreated) << c.what;
        const auto& recreate = generation_lists_probe::tables_to_recreate(*run.g);
        const auto& create = generation_lists_probe::tables_to_create(*run.g);
        EXPECT_EQ(recreate.size(), c.recreated ? 1u : 0u) << c.what;
        EXPECT_EQ(std::count(create.begin(), create.end(), run.orders), c.recreated ? 1 : 0) << c.what;
        EXPECT_EQ(run.g->tables_marked.size(), c.recreated ? 1u : 0u) << c.what;
        // Nothing of a re-created table is altered: its own templates make it whole.
        for (const entry& altered : generation_lists_probe::objects_to_alter(*run.g)) {
            const opf::object* o = run.g->live_object(altered);
            ASSERT_NE(o, nullptr) << c.what;
            const bool in_orders = o == run.orders || o->owner(type::table) == run.orders;
            EXPECT_FALSE(c.recreated && in_orders) << c.what << ": " << run.g->entry_name(altered) << " altered";
        }
    }
}

TEST(RecreateDecisions, ATableMarkedByTwoChangesIsListedAndProcessedOnce) {
    recreated_table run;
    ASSERT_TRUE(run.run({"moved and a new NOT NULL column",
                         [](auto& gm, opf::object* t) {
                             return t->set_child_order(named_column(t, "Note"), 0) &&
                                    new_column(gm, t, true, false) != nullptr &&
                                    gm.m.set(named_column(t, "Id"), not_null, opf::bool_property(true)) &&
                                    gm.m.set(t, 1, opf::string_property("Purchases"));
                         },
                         0, true}));
    EXPECT_EQ(generation_lists_probe::tables_to_recreate(*run.g).size(), 1u);
    EXPECT_EQ(run.g->tables_marked, std::vector<std::uint32_t>{run.orders->id()});
    const auto& create = generation_lists_probe::tables_to_create(*run.g);
    EXPECT_EQ(std::count(create.begin(), create.end(), run.orders), 1);
    // Its rename is not an alter statement either, whichever change marked it first.
    EXPECT_TRUE(generation_lists_probe::objects_to_alter(*run.g).empty());
}

// The summary lists the latest change first: the table's own change is read
// before the column's, which marks the table.
TEST(RecreateDecisions, ATableRenamedAndRecreatedForAColumnIsNotAltered) {
    recreated_table run;
    ASSERT_TRUE(run.run({"renamed, NOT NULL set",
                         [](auto& gm, opf::object* t) {
                             return gm.m.set(named_column(t, "Note"), not_null, opf::bool_property(true)) &&
                                    gm.m.set(t, 1, opf::string_property("Purchases"));
                         },
                         0, true}));
    ASSERT_TRUE(run.g->table_marked_to_recreate(run.orders->id()));
    EXPECT_EQ(names_of(*run.g, generation_lists_probe::objects_to_alter(*run.g)), std::vector<std::string>{});
}

TEST(RecreateDecisions, ARecreatedTableIsRenamedOnlyWhenTheRunCreatesTablesAgain) {
    for (const bool create_tables : {true, false}) {
        recreated_table run;
        ASSERT_TRUE(run.run({"existing column moved",
                             [create_tables](auto& gm, opf::object* t) {
                                 return gm.set_create(gm.options(true), type::table, create_tables) &&
                                        t->set_child_order(named_column(t, "Note"), 0);
                             },
                             0, true}));
        EXPECT_TRUE(run.g->table_marked_to_recreate(run.orders->id()));
        EXPECT_EQ(run.g->table_will_be_recreated(run.orders->id()), create_tables);
    }
}

TEST(RecreateDecisions, RelationsOfARecreatedParentAreDroppedAndCreatedAgain) {
    dbf_test::generation_model gm;
    opf::object* parent = gm.table("Parent");
    gm.column(parent, "P1");
    opf::object* p2 = gm.column(parent, "P2");
    opf::object* child = gm.table("Child");
    opf::object* relation = gm.relation(parent, child);
    ASSERT_NE(relation, nullptr);
    gm.begin_span();
    ASSERT_TRUE(parent->set_child_order(p2, 0));
    const std::shared_ptr<opf::delta> summary = gm.end_span();
    dbf::sg_context_impl context(&gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::column, type::relation});
    g.set_context(&context);
    generation_lists_probe::initialize(g);
    const auto& created = generation_lists_probe::objects_to_create(g);
    EXPECT_EQ(std::count(created.begin(), created.end(), relation), 1);
    const auto& dropped = generation_lists_probe::objects_to_drop(g);
    EXPECT_EQ(std::count(dropped.begin(), dropped.end(), entry(relation->id())), 1);
}

// A view "Vista" with a Select and a Where under it, committed.
struct view_model {
    dbf_test::generation_model gm;
    opf::object* view = nullptr;
    opf::object* select = nullptr;
    opf::object* where = nullptr;

    explicit view_model(std::uint32_t view_type = type::view) {
        view = gm.m.create(view_type, nullptr, "Vista");
        select = view != nullptr ? view->child_at(type::select, 0) : nullptr;
        if (select == nullptr && view != nullptr) select = gm.m.create(type::select, view);
        if (select != nullptr) where = gm.m.create(type::where, select);
        gm.m.commit();
    }
};

TEST(RecreateDecisions, AChangedPartOfAViewsSelectDropsAndCreatesTheView) {
    constexpr std::uint32_t sql_ddl = 191;
    struct row {
        const char* what;
        std::function<bool(view_model&)> change;
        bool recreated;
    };
    const row rows[] = {
        {"where text changed",
         [](view_model& v) { return v.gm.m.set(v.where, sql_ddl, opf::string_property("a = 1")); }, true},
        {"having created", [](view_model& v) { return v.gm.m.create(type::having, v.select) != nullptr; }, true},
        // Marked once, however many of its parts changed.
        {"where text changed and having created",
         [](view_model& v) {
             return v.gm.m.set(v.where, sql_ddl, opf::string_property("a = 1")) &&
                    v.gm.m.create(type::having, v.select) != nullptr;
         },
         true},
        {"where deleted", [](view_model& v) { return opf::framework::instance().delete_object(v.where); }, true},
        {"view renamed", [](view_model& v) { return v.gm.m.set(v.view, 1, opf::string_property("Panorama")); }, false},
        {"view renamed, then the where text changed",
         [](view_model& v) {
             return v.gm.m.set(v.view, 1, opf::string_property("Panorama")) &&
                    v.gm.m.set(v.where, sql_ddl, opf::string_property("a = 1"));
         },
         true},
    };
    for (const row& r : rows) {
        view_model v;
        ASSERT_NE(v.where, nullptr);
        v.gm.begin_span();
        ASSERT_TRUE(r.change(v)) << r.what;
        const std::shared_ptr<opf::delta> summary = v.gm.end_span();
        dbf::sg_context_impl context(&v.gm.m.model(), summary, true);
        dbf_test::probe_generator g(
            {type::table, type::view, type::select, type::where, type::having, type::expression_column});
        g.set_context(&context);
        generation_lists_probe::initialize(g);
        const auto& created = generation_lists_probe::views_to_create(g);
        EXPECT_EQ(std::count(created.begin(), created.end(), v.view), r.recreated ? 1 : 0) << r.what;
        EXPECT_EQ(generation_lists_probe::views_to_drop(g).size(), r.recreated ? 1u : 0u) << r.what;
        EXPECT_EQ(g.objects_marked.size(), r.recreated ? 1u : 0u) << r.what;
        // Dropped and created again, the view is not altered besides.
        const auto& altered = generation_lists_probe::objects_to_alter(g);
        for (const entry& e : altered) EXPECT_FALSE(r.recreated && g.entry_id(e) == v.view->id()) << r.what;
    }
}

TEST(RecreateDecisions, ARecreatedViewsAlterEntryMovesToTheDropList) {
    constexpr std::uint32_t user_defined_view = 195;
    view_model v;
    v.gm.begin_span();
    ASSERT_TRUE(v.gm.m.set(v.view, user_defined_view, opf::bool_property(true)));
    const std::shared_ptr<opf::delta> summary = v.gm.end_span();
    dbf::sg_context_impl context(&v.gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::view});
    g.set_context(&context);
    generation_lists_probe::initialize(g);
    EXPECT_EQ(generation_lists_probe::views_to_create(g), std::vector<opf::object*>{v.view});
    const auto& dropped = generation_lists_probe::views_to_drop(g);
    ASSERT_EQ(dropped.size(), 1u);
    const opf::delta_detail* change = tpx::referencedChange(dropped.front());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->kind(), opf::detail_kind::modified);
    EXPECT_EQ(change->object_id(), v.view->id());
    EXPECT_TRUE(generation_lists_probe::objects_to_alter(g).empty());
}

// The view passes generate views (14) only: a re-created materialized view
// goes where the create pass of its own type finds it.
TEST(RecreateDecisions, ARecreatedMaterializedViewIsCreatedAsAnObjectOfItsType) {
    constexpr std::uint32_t user_defined_view = 195;
    view_model v(type::materialized_view);
    ASSERT_NE(v.view, nullptr);
    v.gm.begin_span();
    ASSERT_TRUE(v.gm.m.set(v.view, user_defined_view, opf::bool_property(true)));
    const std::shared_ptr<opf::delta> summary = v.gm.end_span();
    dbf::sg_context_impl context(&v.gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::view, type::materialized_view});
    g.set_context(&context);
    generation_lists_probe::initialize(g);
    EXPECT_TRUE(generation_lists_probe::views_to_create(g).empty());
    const auto& created = generation_lists_probe::objects_to_create(g);
    EXPECT_EQ(std::count(created.begin(), created.end(), v.view), 1);
    EXPECT_EQ(names_of(g, generation_lists_probe::objects_to_drop(g)), std::vector<std::string>{"Vista"});
}

// A family whose template of a renamed table drops the table's relation
// itself asks for it to be created again: once, without a drop of the run,
// and not altered, whether the relation changed too.
TEST(RecreateDecisions, AnObjectToCreateAgainIsCreatedOnceAndNeitherDroppedNorAltered) {
    struct again_generator : dbf_test::probe_generator {
        using dbf_test::probe_generator::probe_generator;
        void check_for_objects_to_create_again(const entry& change, std::set<std::uint32_t>& ids) const override {
            const opf::delta_detail* detail = tpx::referencedChange(change);
            if (detail != nullptr && detail->kind() == opf::detail_kind::modified) ids.insert(relation);
        }
        std::uint32_t relation = 0;
    };
    const struct {
        const char* what;
        bool relation_renamed;
    } rows[] = {{"the table renamed", false}, {"the table and the relation renamed", true}};
    for (const auto& r : rows) {
        dbf_test::generation_model gm;
        opf::object* parent = gm.table("Parent");
        gm.column(parent, "P1");
        opf::object* child = gm.table("Child");
        opf::object* relation = gm.relation(parent, child);
        ASSERT_NE(relation, nullptr);
        gm.begin_span();
        ASSERT_TRUE(gm.m.set(child, 1, opf::string_property("Kid")));
        if (r.relation_renamed) { ASSERT_TRUE(gm.m.set(relation, 1, opf::string_property("R2"))); }
        const std::shared_ptr<opf::delta> summary = gm.end_span();
        dbf::sg_context_impl context(&gm.m.model(), summary, true);
        again_generator g({type::table, type::column, type::relation});
        g.relation = relation->id();
        g.set_context(&context);
        generation_lists_probe::initialize(g);
        const auto& created = generation_lists_probe::objects_to_create(g);
        EXPECT_EQ(std::count(created.begin(), created.end(), relation), 1) << r.what;
        EXPECT_TRUE(generation_lists_probe::objects_to_drop(g).empty()) << r.what;
        for (const entry& e : generation_lists_probe::objects_to_alter(g))
            EXPECT_NE(g.entry_id(e), relation->id()) << r.what;
        EXPECT_EQ(generation_lists_probe::objects_to_alter(g).size(), 1u) << r.what << ": the table's rename";
    }
}

}  // namespace
