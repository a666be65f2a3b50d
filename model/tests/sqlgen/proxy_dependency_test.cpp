// Orders over transaction summaries (dropped tables and views known only by
// their details), and the orders of types and roles.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dependency_model.h"
#include "nbx/property_translator.h"
#include "nbx/proxy_dependency.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object_names.h"

namespace {

using nbx::NBXProxyEntry;
using nbx::NBXProxyTableDependency;
using nbx::NBXProxyViewDependency;
using sqlgen_test::dependency_model;
using strings = std::vector<std::string>;
namespace type = nbx::meta_type;

class SummaryOrder : public ::testing::Test {
protected:
    // Commits what was built, runs the edit in a transaction of its own and
    // keeps the summary of that transaction.
    void summarize(const std::function<void()>& edit) {
        d.m.commit();
        opf::model& m = d.m.model();
        const opf::tran_begin_message* begin = m.begin_transaction("Edit");
        edit();
        m.end_transaction();
        summary = m.transaction_delta(begin);
        ASSERT_TRUE(summary);
    }

    void drop(opf::object* o) { ASSERT_TRUE(opf::framework::instance().delete_object(o)); }

    // The summary's detail of a dropped object, found by its name.
    NBXProxyEntry dropped(const std::string& name) const {
        for (opf::delta_detail* detail : summary->deleted())
            if (detail->object_name() == name) return detail;
        ADD_FAILURE() << "no detail of " << name;
        return static_cast<opf::delta_detail*>(nullptr);
    }

    static NBXProxyEntry existing(const opf::object* o) { return static_cast<unsigned long>(o->id()); }

    std::string nameOf(const NBXProxyEntry& entry) const {
        if (const auto* detail = boost::get<opf::delta_detail*>(&entry)) return (*detail)->object_name();
        return opf::object_name(d.m.model().find_object(static_cast<std::uint32_t>(boost::get<unsigned long>(entry))));
    }

    strings names(const std::vector<NBXProxyEntry>& entries) const {
        strings out;
        for (const NBXProxyEntry& e : entries) out.push_back(nameOf(e));
        return out;
    }

    opf::guid model() const { return d.m.model().model_id(); }

    dependency_model d;
    std::shared_ptr<opf::delta> summary;
};

TEST_F(SummaryOrder, AParentDroppedWithItsChildComesFirst) {
    opf::object* parent = d.table("zparent");
    opf::object* child = d.table("achild");
    ASSERT_NE(d.relation(parent, child), nullptr);
    summarize([&] {
        drop(child);
        drop(parent);
    });
    const NBXProxyTableDependency order({dropped("achild"), dropped("zparent")}, model());
    EXPECT_EQ(names(order.orderedTables()), (strings{"zparent", "achild"}));
    EXPECT_FALSE(order.tableInCycle(dropped("achild")));
}

TEST_F(SummaryOrder, AParentThatStillExistsCountsOnlyWhenItIsInTheSet) {
    opf::object* parent = d.table("zparent");
    opf::object* child = d.table("achild");
    ASSERT_NE(d.relation(parent, child), nullptr);
    summarize([&] { drop(child); });
    const NBXProxyTableDependency alone({dropped("achild")}, model());
    EXPECT_EQ(names(alone.orderedTables()), (strings{"achild"}));
    const NBXProxyTableDependency with_parent({dropped("achild"), existing(parent)}, model());
    EXPECT_EQ(names(with_parent.orderedTables()), (strings{"zparent", "achild"}));
}

TEST_F(SummaryOrder, AChangedTableReadsItsRelationsInTheModel) {
    opf::object* parent = d.table("zparent");
    opf::object* child = d.table("achild");
    ASSERT_NE(d.relation(parent, child), nullptr);
    summarize([&] { ASSERT_TRUE(child->set_property(opf::property_id::name, opf::string_property("bchild"))); });
    opf::delta_detail* changed = nullptr;
    for (opf::delta_detail* detail : summary->modified())
        if (detail->object_id() == child->id()) changed = detail;
    ASSERT_NE(changed, nullptr);
    const NBXProxyTableDependency order({NBXProxyEntry(changed), existing(parent)}, model());
    EXPECT_EQ(names(order.orderedTables()), (strings{"zparent", "bchild"}));
}

TEST_F(SummaryOrder, UnrelatedEntriesOrderByNameByteForByte) {
    opf::object* a = d.table("a");
    opf::object* b = d.table("B");
    opf::object* kept = d.table("C");
    summarize([&] {
        drop(a);
        drop(b);
    });
    // Upper case sorts before lower case, unlike the creation order of the model's own tables.
    const NBXProxyTableDependency order({dropped("a"), existing(kept), dropped("B")}, model());
    EXPECT_EQ(names(order.orderedTables()), (strings{"B", "C", "a"}));
}

TEST_F(SummaryOrder, TablesThatReferenceEachOtherLoseOneEdge) {
    opf::object* a = d.table("a");
    opf::object* b = d.table("b");
    ASSERT_NE(d.relation(a, b), nullptr);
    ASSERT_NE(d.relation(b, a), nullptr);
    summarize([&] {
        drop(a);
        drop(b);
    });
    const std::vector<NBXProxyEntry> entries{dropped("b"), dropped("a")};
    const NBXProxyTableDependency order(entries, model());
    ASSERT_EQ(order.orderedTables().size(), 2u);
    EXPECT_NE(order.tableInCycle(dropped("a")), order.tableInCycle(dropped("b")));
    // The entry that lost its edge is left as the parent in the edge that remains: it comes first.
    const std::string lost = order.tableInCycle(dropped("a")) ? "a" : "b";
    EXPECT_EQ(names(order.orderedTables()).front(), lost);
    // The same set in another order gives the same answer.
    const NBXProxyTableDependency again({entries[1], entries[0], entries[1]}, model());
    EXPECT_EQ(names(again.orderedTables()), names(order.orderedTables()));
    EXPECT_EQ(again.tableInCycle(dropped("a")), order.tableInCycle(dropped("a")));
}

TEST_F(SummaryOrder, ViewsFollowTheViewsTheySelectFromButNotMaterializedViews) {
    opf::object* base = d.view("zbase");
    opf::object* top = d.view("atop");
    opf::object* snapshot = d.m.create(type::materialized_view, nullptr, "amv");
    opf::object* reader = d.view("breader");
    ASSERT_NE(d.selectFrom(top, base), nullptr);
    ASSERT_NE(d.selectFrom(reader, snapshot), nullptr);
    summarize([&] {
        drop(top);
        drop(base);
        drop(reader);
    });
    const NBXProxyViewDependency order({dropped("atop"), dropped("breader"), dropped("zbase"), existing(snapshot)},
                                       model());
    EXPECT_EQ(names(order.orderedViews()), (strings{"zbase", "amv", "atop", "breader"}));
}

TEST_F(SummaryOrder, ATypedViewFollowsItsSuperview) {
    constexpr std::uint32_t under_table = 866;
    opf::object* super = d.view("zsuper");
    opf::object* sub = d.view("asub");
    ASSERT_TRUE(d.m.set(sub, under_table, opf::reference_property(super)));
    summarize([&] {
        drop(sub);
        drop(super);
    });
    const NBXProxyViewDependency order({dropped("asub"), dropped("zsuper")}, model());
    EXPECT_EQ(names(order.orderedViews()), (strings{"zsuper", "asub"}));
}

TEST_F(SummaryOrder, AViewDependencyCountsWhileItsObjectExists) {
    opf::object* kept = d.view("zkept");
    opf::object* gone = d.view("zgone");
    opf::object* first = d.view("afirst");
    opf::object* second = d.view("asecond");
    ASSERT_TRUE(d.m.set(first, sqlgen_test::view_dependency, opf::reference_property(kept)));
    ASSERT_TRUE(d.m.set(second, sqlgen_test::view_dependency, opf::reference_property(gone)));
    summarize([&] {
        drop(gone);
        drop(first);
        drop(second);
    });
    const NBXProxyViewDependency order({dropped("afirst"), dropped("asecond"), dropped("zgone"), existing(kept)},
                                       model());
    EXPECT_EQ(names(order.orderedViews()), (strings{"zkept", "afirst", "asecond", "zgone"}));
}

TEST_F(SummaryOrder, OriginalValuesShowTheirDisplayText) {
    constexpr std::uint32_t oracle = 62;
    constexpr std::uint32_t organization = 371;
    ASSERT_NE(d.m.useDatabase(oracle), nullptr);
    opf::object* t = d.table("t");
    ASSERT_TRUE(d.m.set(t, organization, opf::short_property(1)));
    summarize([&] { drop(t); });
    const auto* detail =
        dynamic_cast<const opf::detail_base_original_properties*>(boost::get<opf::delta_detail*>(dropped("t")));
    ASSERT_NE(detail, nullptr);
    std::string expected = "1";
    const opf::short_property value(1);
    ASSERT_TRUE(
        nbx::NBXPropertyTranslator::instance().getStringValue(type::table, organization, expected, &value, oracle));
    ASSERT_NE(expected, "1");
    nbx::NBXProxyObject::NBXProxyObjectAsStringSemantics shown(&d.m.model());
    EXPECT_EQ(detail->original_value_as_string(organization), "1");
    EXPECT_EQ(detail->original_value_as_string(organization, &shown), expected);
    // No value, or a property without a translation: the text as it was.
    EXPECT_EQ(shown.do_it(detail, organization, nullptr, "as is"), "as is");
    EXPECT_EQ(detail->original_value_as_string(opf::property_id::name, &shown), "t");
}

// --- types and roles ---------------------------------------------------------------------

constexpr std::uint32_t type_kind = 227;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t extends = 239;
constexpr std::uint32_t granted_role = 1287;

strings objectNames(const std::vector<opf::object*>& objects) { return sqlgen_test::names(objects); }

TEST(TypeOrder, SupertypesAndDatatypesComeFirstOthersByNameIgnoringCase) {
    dependency_model d;
    const auto make = [&](const std::string& name) {
        opf::object* t = d.m.create(type::type, nullptr, name);
        EXPECT_TRUE(d.m.set(t, type_kind, opf::int_property(2)));
        return t;
    };
    opf::object* b = make("b");
    opf::object* a = make("A");
    opf::object* sub = make("aa_sub");
    opf::object* user = make("aa_user");
    opf::object* c = make("c");
    ASSERT_TRUE(d.m.set(sub, extends, opf::reference_property(c)));
    ASSERT_TRUE(d.m.set(user, datatype, opf::reference_property(sub)));
    d.m.commit();
    const nbx::NBXTypeDependency order({user, b, sub, c, a});
    // The chain c <- aa_sub <- aa_user holds although the names disagree.
    EXPECT_EQ(objectNames(order.orderedTypes()), (strings{"A", "b", "c", "aa_sub", "aa_user"}));
    EXPECT_TRUE(nbx::NBXTypeDependency({}).orderedTypes().empty());
}

TEST(RoleOrder, ARoleComesBeforeTheRolesItIsGrantedTo) {
    struct grant_case {
        const char* label;
        std::vector<std::pair<int, int>> grants;  // (role granted, role it is granted to), by index
        strings expected;
    };
    const grant_case cases[] = {
        // r1 granted to r2, r2 granted to r3: r1 before r3 though they share no grant.
        {"chain", {{2, 1}, {1, 0}}, {"r1", "r2", "r3"}},
        {"unrelated", {}, {"R1", "r2", "r3"}},
        // A grant cycle ends: the first of the two by name goes first.
        {"cycle", {{0, 1}, {1, 0}}, {"R1", "r2", "r3"}},
    };
    for (const grant_case& c : cases) {
        dependency_model d;
        ASSERT_NE(d.m.useDatabase(62), nullptr);
        const bool upper = std::string(c.label) != "chain";
        std::vector<opf::object*> roles{d.m.create(type::role, nullptr, "r3"), d.m.create(type::role, nullptr, "r2"),
                                        d.m.create(type::role, nullptr, upper ? "R1" : "r1")};
        for (const auto& [granted, to] : c.grants) {
            opf::object* privilege = d.m.create(type::role_privilege, roles[static_cast<std::size_t>(to)]);
            ASSERT_NE(privilege, nullptr) << c.label;
            ASSERT_TRUE(
                d.m.set(privilege, granted_role, opf::reference_property(roles[static_cast<std::size_t>(granted)])));
        }
        d.m.commit();
        EXPECT_EQ(objectNames(nbx::NBXRoleDependency(roles).orderedRoles()), c.expected) << c.label;
    }
}

}  // namespace
