// The order within the lists: tables and views by dependency (cycles
// broken), tables by name when asked, the sort of a type's objects before
// their create pass, and the order of drop and alter entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "generation_fixture.h"
#include "opf/framework.h"
#include "opf/object_utils.h"

namespace {

using dbf::entry;
using dbf::generation_lists_probe;
using dbf_test::names_of;
namespace type = nbx::meta_type;

constexpr std::uint32_t alphabetical_tables = 245;

// "alpha" and "Zeta" reference each other; "Mid" references "alpha".
struct cycle_model {
    dbf_test::generation_model gm;
    opf::object* alpha = gm.table("alpha");
    opf::object* zeta = gm.table("Zeta");
    opf::object* mid = gm.table("Mid");

    bool related() {
        return gm.relation(alpha, zeta) != nullptr && gm.relation(zeta, alpha) != nullptr &&
               gm.relation(alpha, mid) != nullptr;
    }
};

TEST(GenerationOrder, AlphabeticalTablesComeByNameAndNoneIsInACycle) {
    cycle_model c;
    ASSERT_TRUE(c.related());
    opf::object* options = c.gm.options(false);
    ASSERT_TRUE(c.gm.set_option(options, alphabetical_tables, true));
    ASSERT_TRUE(c.gm.set_create(options, type::table, true));
    ASSERT_TRUE(c.gm.set_drop(options, type::table, true));
    c.gm.m.commit();
    const auto context = dbf_test::forward_context(c.gm.m.model(), options, {c.alpha, c.zeta, c.mid});
    dbf_test::probe_generator g({type::table});
    g.set_context(context.get());
    generation_lists_probe::initialize(g);
    // Byte order: capitals first.
    EXPECT_EQ(names_of(generation_lists_probe::tables_to_create(g)),
              (std::vector<std::string>{"Mid", "Zeta", "alpha"}));
    EXPECT_TRUE(generation_lists_probe::tables_to_create_in_cycle(g).empty());
    EXPECT_FALSE(g.table_to_create_in_cycle(c.alpha));
}

// Breaking the cycle takes one relation out of the order: the table that
// loses it is the one of the cycle, created first and without its foreign
// keys, which the table pass adds once every table exists.
TEST(GenerationOrder, DependencyOrderPutsTheTableThatBreaksACycleInTheCycleLists) {
    cycle_model c;
    ASSERT_TRUE(c.related());
    opf::object* options = c.gm.options(false);
    ASSERT_TRUE(c.gm.set_option(options, alphabetical_tables, false));
    ASSERT_TRUE(c.gm.set_create(options, type::table, true));
    ASSERT_TRUE(c.gm.set_drop(options, type::table, true));
    c.gm.m.commit();
    const auto context = dbf_test::forward_context(c.gm.m.model(), options, {c.alpha, c.zeta, c.mid});
    dbf_test::probe_generator g({type::table});
    g.set_context(context.get());
    generation_lists_probe::initialize(g);
    const std::vector<opf::object*>& create = generation_lists_probe::tables_to_create(g);
    ASSERT_EQ(create.size(), 3u);
    // A parent before its child.
    EXPECT_LT(std::find(create.begin(), create.end(), c.alpha), std::find(create.begin(), create.end(), c.mid));
    const std::vector<opf::object*>& in_cycle = generation_lists_probe::tables_to_create_in_cycle(g);
    ASSERT_EQ(in_cycle.size(), 1u);
    opf::object* breaking = in_cycle.front();
    opf::object* partner = breaking == c.alpha ? c.zeta : c.alpha;
    ASSERT_TRUE(breaking == c.alpha || breaking == c.zeta);
    EXPECT_LT(std::find(create.begin(), create.end(), breaking), std::find(create.begin(), create.end(), partner));
    EXPECT_TRUE(g.table_to_create_in_cycle(breaking));
    EXPECT_FALSE(g.table_to_create_in_cycle(partner));
    EXPECT_FALSE(g.table_to_create_in_cycle(c.mid));
    EXPECT_EQ(generation_lists_probe::tables_to_drop_in_cycle(g), std::vector<entry>{entry(breaking->id())});
    EXPECT_TRUE(g.table_to_drop_in_cycle(entry(breaking->id())));
    EXPECT_FALSE(g.table_to_drop_in_cycle(entry(c.mid->id())));
    // Tables to drop keep the creation order; the drop pass walks it backwards.
    const std::vector<entry>& drop = generation_lists_probe::tables_to_drop(g);
    ASSERT_EQ(drop.size(), 3u);
    EXPECT_LT(std::find(drop.begin(), drop.end(), entry(c.alpha->id())),
              std::find(drop.begin(), drop.end(), entry(c.mid->id())));
}

TEST(GenerationOrder, ViewsToDropKeepTheCreationOrderReferencedViewsFirst) {
    dbf_test::generation_model gm;
    opf::object* referenced = gm.m.create(type::view, nullptr, "Zed");
    opf::object* dependent = gm.m.create(type::view, nullptr, "Able");
    constexpr std::uint32_t view_dependency = 1384;
    ASSERT_TRUE(gm.m.set(dependent, view_dependency, opf::reference_property(referenced)));
    opf::object* options = gm.options(false);
    ASSERT_TRUE(gm.set_create(options, type::view, true));
    ASSERT_TRUE(gm.set_drop(options, type::view, true));
    gm.m.commit();
    const auto context = dbf_test::forward_context(gm.m.model(), options, {dependent, referenced});
    dbf_test::probe_generator g({type::view});
    g.set_context(context.get());
    generation_lists_probe::initialize(g);
    EXPECT_EQ(names_of(generation_lists_probe::views_to_create(g)), (std::vector<std::string>{"Zed", "Able"}));
    EXPECT_EQ(names_of(g, generation_lists_probe::views_to_drop(g)), (std::vector<std::string>{"Zed", "Able"}));
}

// A view that selects from another is dropped before it: the drop pass walks
// the list backwards.
TEST(GenerationOrder, ViewsToDropFollowWhatTheirSelectsReadFrom) {
    for (const bool alter : {false, true}) {
        dbf_test::generation_model gm;
        opf::object* referenced = gm.m.create(type::view, nullptr, "Zed");
        opf::object* dependent = gm.m.create(type::view, nullptr, "Able");
        const auto select_of = [&gm](opf::object* view) {
            opf::object* select = view->child_at(type::select, 0);
            return select != nullptr ? select : gm.m.create(type::select, view);
        };
        opf::object* from = gm.m.create(type::select_from, select_of(dependent));
        ASSERT_NE(from, nullptr);
        ASSERT_TRUE(gm.m.set(from, 57, opf::reference_property(referenced)));
        opf::object* gone = gm.m.create(type::view, nullptr, "Gone");
        opf::object* options = gm.options(alter);
        ASSERT_TRUE(gm.set_create(options, type::view, true));
        ASSERT_TRUE(gm.set_drop(options, type::view, true));
        gm.m.commit();
        std::unique_ptr<dbf::sg_context_impl> context;
        std::shared_ptr<opf::delta> summary;
        if (alter) {
            // Both live views are re-created for a new part of their SELECT; "Gone" is deleted.
            gm.begin_span();
            ASSERT_NE(gm.m.create(type::where, select_of(dependent)), nullptr);
            ASSERT_NE(gm.m.create(type::where, select_of(referenced)), nullptr);
            ASSERT_TRUE(opf::framework::instance().delete_object(gone));
            summary = gm.end_span();
            context = std::make_unique<dbf::sg_context_impl>(&gm.m.model(), summary, true);
        } else {
            context = dbf_test::forward_context(gm.m.model(), options, {dependent, referenced, gone});
        }
        dbf_test::probe_generator g({type::view, type::select, type::where});
        g.set_context(context.get());
        generation_lists_probe::initialize(g);
        const std::vector<std::string> drop = names_of(g, generation_lists_probe::views_to_drop(g));
        ASSERT_EQ(drop.size(), 3u) << alter;
        const auto zed = std::find(drop.begin(), drop.end(), "Zed");
        const auto able = std::find(drop.begin(), drop.end(), "Able");
        EXPECT_LT(zed, able) << alter;
        if (alter) {
            EXPECT_EQ(drop.back(), "Gone");
        }
    }
}

TEST(GenerationOrder, ColumnsGroupByOwnerNameThenPosition) {
    dbf_test::generation_model gm;
    opf::object* b = gm.table("B");
    opf::object* bz = gm.column(b, "Z");
    opf::object* by = gm.column(b, "Y");
    opf::object* a = gm.table("A");
    opf::object* ad = gm.column(a, "D");
    opf::object* ac = gm.column(a, "C");
    gm.m.commit();
    const auto context = dbf_test::forward_context(gm.m.model(), gm.options(false), {});
    dbf_test::probe_generator g({type::table, type::column});
    g.set_context(context.get());
    std::vector<opf::object*> columns{by, ac, bz, ad};
    g.sort_objects_to_create(type::column, columns);
    EXPECT_EQ(columns, (std::vector<opf::object*>{ad, ac, bz, by}));
}

TEST(GenerationOrder, ObjectsOfATypeByPositionOnlyWhenItsSortOptionIsOne) {
    constexpr std::uint32_t trigger_sort_option = 1203;
    struct row {
        bool has_value;
        std::int16_t value;
        std::vector<std::string> order;
    };
    const row rows[] = {
        {true, 1, {"b_second", "A_third", "c_first"}},
        {true, 0, {"A_third", "b_second", "c_first"}},
        {true, 2, {"A_third", "b_second", "c_first"}},
        {false, 0, {"A_third", "b_second", "c_first"}},
    };
    for (const row& r : rows) {
        dbf_test::generation_model gm;
        opf::object* table = gm.table("T");
        std::vector<opf::object*> triggers;
        for (const char* name : {"b_second", "A_third", "c_first"})
            triggers.push_back(gm.m.create(type::trigger, table, name));
        opf::object* options = gm.options(false);
        if (r.has_value) {
            ASSERT_TRUE(gm.m.set(options, trigger_sort_option, opf::short_property(r.value)));
        }
        gm.m.commit();
        const auto context = dbf_test::forward_context(gm.m.model(), options, {});
        dbf_test::probe_generator g({type::table, type::trigger});
        g.set_context(context.get());
        std::vector<opf::object*> sorted{triggers[2], triggers[0], triggers[1]};
        g.sort_objects_to_create(type::trigger, sorted);
        EXPECT_EQ(names_of(sorted), r.order) << r.value;
    }
}

TEST(GenerationOrder, DropEntriesOfDeletedObjectsSortByRecordedNamesAndOwners) {
    dbf_test::generation_model gm;
    opf::object* beta = gm.table("Beta");
    gm.column(beta, "B1");
    opf::object* alpha = gm.table("Alpha");
    gm.column(alpha, "A2");
    gm.column(alpha, "A1");
    opf::object* aardvark = gm.table("Aardvark");
    opf::object* z = gm.column(aardvark, "Z");
    gm.column(aardvark, "Keep");
    gm.begin_span();
    ASSERT_TRUE(opf::framework::instance().delete_object(z));
    ASSERT_TRUE(opf::framework::instance().delete_object(beta));
    ASSERT_TRUE(opf::framework::instance().delete_object(alpha));
    const std::shared_ptr<opf::delta> summary = gm.end_span();
    ASSERT_NE(summary, nullptr);
    dbf::sg_context_impl context(&gm.m.model(), summary, true);
    dbf_test::probe_generator g({type::table, type::column});
    g.set_context(&context);

    std::vector<entry> tables;
    std::vector<entry> columns;
    for (opf::delta_detail* d : summary->deleted()) {
        if (d->object_type() == type::table) {
            tables.emplace_back(d);
            for (const entry& c : g.entry_children(entry(d), type::column)) columns.push_back(c);
        } else if (d->object_type() == type::column) {
            columns.emplace_back(d);
        }
    }
    std::reverse(columns.begin(), columns.end());
    generation_lists_probe::sort_entries(g, tables);
    generation_lists_probe::sort_entries(g, columns);
    EXPECT_EQ(names_of(g, tables), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(names_of(g, columns), (std::vector<std::string>{"Z", "A1", "A2", "B1"}));
    // A live object sorts among deleted ones by the same keys.
    std::vector<entry> mixed{tables[1], entry(aardvark->id()), tables[0]};
    generation_lists_probe::sort_entries(g, mixed);
    EXPECT_EQ(names_of(g, mixed), (std::vector<std::string>{"Aardvark", "Alpha", "Beta"}));
    EXPECT_TRUE(generation_lists_probe::entry_less(g, tables[0], tables[1]));
    EXPECT_FALSE(generation_lists_probe::entry_less(g, tables[1], tables[0]));
    EXPECT_FALSE(generation_lists_probe::entry_less(g, tables[0], tables[0]));
}

}  // namespace

// "Customer" <- "Orders" <- "Parts" by foreign keys, and "Apart" beside them;
// each with two columns, committed. The names are not in the order the keys
// ask for.
struct rebuilt_chain {
    dbf_test::generation_model gm;
    opf::object* customer = nullptr;
    opf::object* orders = nullptr;
    opf::object* parts = nullptr;
    opf::object* apart = nullptr;
    opf::object* orders_to_customer = nullptr;
    opf::object* parts_to_orders = nullptr;

    rebuilt_chain() {
        for (auto [table, name] : {std::pair{&customer, "Customer"}, std::pair{&orders, "Orders"},
                                   std::pair{&parts, "Parts"}, std::pair{&apart, "Apart"}}) {
            *table = gm.table(name);
            gm.column(*table, std::string(name) + "1");
            gm.column(*table, std::string(name) + "2");
        }
        orders_to_customer = gm.relation(customer, orders);
        parts_to_orders = gm.relation(orders, parts);
        gm.m.commit();
    }
    // Moving its last column first rebuilds a table.
    static bool rebuild(opf::object* table) {
        std::vector<opf::object*> columns;
        opf::children_by_type(table, columns, type::column);
        return columns.size() == 2 && table->set_child_order(columns.back(), 0);
    }
};

TEST(GenerationOrder, RebuiltTablesComeChildrenFirstWhateverTheOrderOfTheChanges) {
    struct row {
        const char* what;
        // The tables rebuilt, in the order of their changes, after `before`.
        std::function<std::vector<opf::object*>(rebuilt_chain&)> rebuilt;
        std::function<bool(rebuilt_chain&)> before;
        std::vector<std::string> expected;
    };
    const auto nothing = [](rebuilt_chain&) { return true; };
    const std::vector<std::string> children_first{"Apart", "Parts", "Orders", "Customer"};
    const row rows[] = {
        {"parents changed first",
         [](rebuilt_chain& c) {
             return std::vector{c.customer, c.orders, c.parts, c.apart};
         },
         nothing, children_first},
        {"children changed first",
         [](rebuilt_chain& c) {
             return std::vector{c.parts, c.orders, c.customer, c.apart};
         },
         nothing, children_first},
        {"in no order",
         [](rebuilt_chain& c) {
             return std::vector{c.orders, c.apart, c.customer, c.parts};
         },
         nothing, children_first},
        // The database holds the deleted foreign key until the child's rename drops it.
        {"a foreign key deleted in the span",
         [](rebuilt_chain& c) {
             return std::vector{c.customer, c.orders, c.parts, c.apart};
         },
         [](rebuilt_chain& c) { return opf::framework::instance().delete_object(c.parts_to_orders); }, children_first},
        // A foreign key made in the span is not in the database yet.
        {"a foreign key made in the span",
         [](rebuilt_chain& c) {
             return std::vector{c.customer, c.orders, c.parts, c.apart};
         },
         [](rebuilt_chain& c) { return c.gm.relation(c.parts, c.customer) != nullptr; }, children_first},
        // The database's foreign key still uses the parent it had.
        {"a foreign key given another parent in the span",
         [](rebuilt_chain& c) {
             return std::vector{c.customer, c.orders, c.parts, c.apart};
         },
         [](rebuilt_chain& c) { return c.gm.m.set(c.orders_to_customer, 57, opf::reference_property(c.apart)); },
         children_first},
    };
    for (const row& r : rows) {
        rebuilt_chain c;
        ASSERT_NE(c.parts_to_orders, nullptr) << r.what;
        c.gm.begin_span();
        ASSERT_TRUE(r.before(c)) << r.what;
        for (opf::object* table : r.rebuilt(c)) ASSERT_TRUE(rebuilt_chain::rebuild(table)) << r.what;
        const std::shared_ptr<opf::delta> summary = c.gm.end_span();
        dbf::sg_context_impl context(&c.gm.m.model(), summary, true);
        dbf_test::probe_generator g({type::table, type::column, type::relation});
        g.set_context(&context);
        generation_lists_probe::initialize(g);
        const std::vector<entry>& rebuilt = generation_lists_probe::tables_to_recreate(g);
        EXPECT_EQ(names_of(g, rebuilt), r.expected) << r.what;
        // The look-up by id follows the new order.
        for (const entry& e : rebuilt) {
            entry found(std::uint32_t{0});
            ASSERT_TRUE(g.table_marked_to_recreate(g.live_object(e)->id(), found)) << r.what;
            EXPECT_EQ(found, e) << r.what;
        }
    }
}
