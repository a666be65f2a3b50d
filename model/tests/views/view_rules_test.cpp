// Views: which options a view may hold in its database and shape, the rules
// that take an option away when what it depends on changes, the object-view
// accessors, the structure validation and the completeness reasons.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/views/view.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"

namespace {

using nbx::NBXObject;
using nbx::views::NBXView;
using nbx::views::NBXViewOrMView;
namespace type = nbx::meta_type;

constexpr std::uint32_t view_rules_test_can_not_be_deleted = 90;
constexpr std::uint32_t row_movement = 165;
constexpr std::uint32_t view_rules_test_select_operator = 194;
constexpr std::uint32_t view_rules_test_user_defined_view = 195;
constexpr std::uint32_t table_type = 304;
constexpr std::uint32_t with_oid = 593;
constexpr std::uint32_t oid_attributes = 594;
constexpr std::uint32_t supertype = 595;
constexpr std::uint32_t with_check = 614;
constexpr std::uint32_t with_check_option = 743;
constexpr std::uint32_t under_table = 866;
constexpr std::uint32_t oid_column_name = 867;
constexpr std::uint32_t extend_subview = 905;
constexpr std::uint32_t unchecked_oid = 906;

constexpr std::uint32_t oracle = 62;
constexpr std::uint32_t db2 = 212;
constexpr std::uint32_t db2_zos = 230;
constexpr std::uint32_t mysql = 357;

// One model of a database kind with a view V.
struct view_in {
    explicit view_in(std::uint32_t kind) {
        EXPECT_NE(m.useDatabase(kind), nullptr);
        view = m.create(type::view, nullptr, "V");
        m.commit();
    }
    bool set(std::uint32_t property_id, const opf::abstract_property& value) {
        const bool done = m.set(view, property_id, value);
        m.commit();
        return done;
    }
    bool drop(std::uint32_t property_id) {
        m.begin();
        const bool done = view->delete_property(property_id);
        m.commit();
        return done;
    }
    bool validates(std::string* report = nullptr) {
        std::vector<opf::semantic_ptr> hooks;
        view->semantics(opf::validate_semantic::kind, hooks);
        bool valid = true;
        for (const opf::semantic_ptr& hook : hooks) {
            std::string found;
            if (!dynamic_cast<opf::validate_semantic&>(*hook).do_it(view, found)) valid = false;
            if (report != nullptr) *report += found;
        }
        return valid;
    }

    nbx_test::object_test_model m;
    opf::object* view = nullptr;
};

TEST(ViewOptions, EachOptionIsAllowedOnlyWhereItsDatabaseAndTheViewsShapeGiveItAMeaning) {
    struct option_case {
        const char* label;
        std::uint32_t kind;
        bool object_view;
        std::uint32_t property;
        bool allowed;
        // What the view has besides.
        enum { nothing, second_select, without_oid, check_option, supertable, oid_name } extra = nothing;
    };
    const option_case cases[] = {
        {"With OID of a relational view", oracle, false, with_oid, false},
        {"With OID of an object view", oracle, true, with_oid, true},
        {"OID attributes of an object view with OID", oracle, true, oid_attributes, true},
        {"OID attributes of an object view without OID", oracle, true, oid_attributes, false, option_case::without_oid},
        {"superview of an object view with OID", oracle, true, supertype, false},
        {"superview of an object view without OID", oracle, true, supertype, true, option_case::without_oid},
        {"superview of a relational view", oracle, false, supertype, false, option_case::without_oid},
        {"ROW MOVEMENT of a DB2 view of one select", db2, false, row_movement, false},
        {"ROW MOVEMENT of a DB2 view of two selects", db2, false, row_movement, true, option_case::second_select},
        {"ROW MOVEMENT of an Oracle view", oracle, false, row_movement, true},
        {"WITH CHECK in DB2 z/OS without the check option", db2_zos, false, with_check, false},
        {"WITH CHECK in DB2 z/OS with the check option", db2_zos, false, with_check, true, option_case::check_option},
        {"WITH CHECK in MySQL", mysql, false, with_check, true},
        {"EXTEND subview without a supertable", db2, true, extend_subview, false},
        {"EXTEND subview under a supertable", db2, true, extend_subview, true, option_case::supertable},
        {"UNCHECKED OID without an OID column name", db2, true, unchecked_oid, false},
        {"UNCHECKED OID with an OID column name", db2, true, unchecked_oid, true, option_case::oid_name},
        {"any other option", mysql, false, 606, true},
    };
    for (const option_case& c : cases) {
        view_in v(c.kind);
        if (c.object_view) {
            ASSERT_TRUE(v.set(table_type, opf::short_property(1))) << c.label;
        }
        switch (c.extra) {
        case option_case::second_select:
            ASSERT_NE(v.m.create(type::select, v.view), nullptr) << c.label;
            v.m.commit();
            break;
        case option_case::without_oid: ASSERT_TRUE(v.set(with_oid, opf::bool_property(false))) << c.label; break;
        case option_case::check_option:
            ASSERT_TRUE(v.set(with_check_option, opf::bool_property(true))) << c.label;
            break;
        case option_case::supertable: {
            opf::object* super = v.m.create(type::view, nullptr, "SUPER");
            ASSERT_TRUE(v.set(under_table, opf::reference_property(super))) << c.label;
            break;
        }
        case option_case::oid_name: ASSERT_TRUE(v.set(oid_column_name, opf::string_property("OID"))) << c.label; break;
        case option_case::nothing: break;
        }
        EXPECT_EQ(NBXView::allowsPropToBeSet(v.view, c.property), c.allowed) << c.label;
        EXPECT_EQ(NBXObject::allowsPropToBeSet(v.view, c.property), c.allowed) << c.label;
    }
}

TEST(ViewOptions, AnOptionGoesWhenWhatItDependsOnNoLongerAllowsIt) {
    {
        view_in v(oracle);
        ASSERT_TRUE(v.set(table_type, opf::short_property(1)));
        opf::object* super = v.m.create(type::view, nullptr, "SUPER");
        ASSERT_TRUE(v.set(with_oid, opf::bool_property(false)));
        ASSERT_TRUE(v.set(supertype, opf::reference_property(super)));
        EXPECT_EQ(NBXView::superview(v.view), super);
        ASSERT_TRUE(v.set(with_oid, opf::bool_property(true)));  // with OID a view has no superview
        EXPECT_FALSE(v.view->has_property(supertype));
        EXPECT_EQ(NBXView::superview(v.view), nullptr);
        // Undo gives the superview back with the value it depended on.
        ASSERT_TRUE(v.m.model().can_undo());
        v.m.model().undo();
        EXPECT_EQ(NBXView::superview(v.view), super);
    }
    {
        view_in v(db2_zos);
        ASSERT_TRUE(v.set(with_check_option, opf::bool_property(true)));
        ASSERT_TRUE(v.set(with_check, opf::int_property(1)));
        ASSERT_TRUE(v.set(with_check_option, opf::bool_property(false)));
        EXPECT_FALSE(v.view->has_local_property(with_check));
    }
    {
        view_in v(mysql);  // elsewhere WITH CHECK does not depend on the check option
        ASSERT_TRUE(v.set(with_check_option, opf::bool_property(true)));
        ASSERT_TRUE(v.set(with_check, opf::int_property(1)));
        ASSERT_TRUE(v.set(with_check_option, opf::bool_property(false)));
        EXPECT_EQ(NBXObject::longProp(v.view, with_check), 1);
    }
    {
        view_in v(db2);
        ASSERT_TRUE(v.set(table_type, opf::short_property(1)));
        opf::object* super = v.m.create(type::view, nullptr, "SUPER");
        ASSERT_TRUE(v.set(under_table, opf::reference_property(super)));
        ASSERT_TRUE(v.set(extend_subview, opf::bool_property(true)));
        ASSERT_TRUE(v.set(oid_column_name, opf::string_property("OID")));
        ASSERT_TRUE(v.set(unchecked_oid, opf::bool_property(true)));
        ASSERT_TRUE(v.drop(under_table));
        EXPECT_FALSE(v.view->has_local_property(extend_subview));
        ASSERT_TRUE(v.set(oid_column_name, opf::string_property("")));
        EXPECT_FALSE(v.view->has_local_property(unchecked_oid));
    }
}

TEST(ViewOptions, ObjectIdentifierAccessors) {
    view_in v(oracle);
    EXPECT_TRUE(NBXView::withOID(v.view));  // true when unset
    EXPECT_TRUE(NBXView::withOIDDefault(v.view));
    opf::object* table = v.m.create(type::table, nullptr, "T");
    opf::object* a = v.m.create(type::column, table, "A");
    opf::object* b = v.m.create(type::column, table, "B");
    opf::object* c = v.m.create(type::column, table, "C");
    EXPECT_EQ(NBXView::oidAttPosition(v.view, a), -1);  // no list at all
    ASSERT_TRUE(v.set(table_type, opf::short_property(1)));
    v.m.begin();
    ASSERT_TRUE(v.view->append_vecprop_element(oid_attributes, opf::reference_property(b)));
    ASSERT_TRUE(v.view->append_vecprop_element(oid_attributes, opf::reference_property(a)));
    v.m.commit();
    EXPECT_FALSE(NBXView::withOIDDefault(v.view));
    EXPECT_EQ(NBXView::oidAttPosition(v.view, b), 0);
    EXPECT_EQ(NBXView::oidAttPosition(v.view, a), 1);
    EXPECT_EQ(NBXView::oidAttPosition(v.view, c), -1);
    ASSERT_TRUE(v.set(with_oid, opf::bool_property(false)));
    EXPECT_FALSE(NBXView::withOID(v.view));
    EXPECT_FALSE(v.view->has_property(oid_attributes));  // without OID there are no OID attributes
}

TEST(ViewStructure, ValidationFindsEachBrokenRuleOfTheSelectsAndColumns) {
    struct structure_case {
        const char* label;
        void (*breakIt)(view_in&);
        bool valid;
    };
    const structure_case cases[] = {
        {"a new view", [](view_in&) {}, true},
        {"two selects joined by UNION", [](view_in& v) { (void)v.m.create(type::select, v.view); }, true},
        {"the core select can be deleted",
         [](view_in& v) { (void)NBXViewOrMView::select(v.view)->delete_property(view_rules_test_can_not_be_deleted); },
         false},
        {"a second select cannot be deleted",
         [](view_in& v) {
             opf::object* second = v.m.create(type::select, v.view);
             (void)second->set_property(view_rules_test_can_not_be_deleted, opf::bool_property(true));
         },
         false},
        {"the last select has an operator",
         [](view_in& v) {
             (void)NBXViewOrMView::select(v.view)->set_property(view_rules_test_select_operator, opf::int_property(2));
         },
         false},
        {"a column that no item shows", [](view_in& v) { (void)v.m.create(type::view_column, v.view, "X"); }, false},
        {"the user's own SQL",
         [](view_in& v) { (void)v.view->set_property(view_rules_test_user_defined_view, opf::bool_property(true)); },
         true},
    };
    for (const structure_case& c : cases) {
        view_in v(oracle);
        v.m.begin();
        c.breakIt(v);
        v.m.commit();
        std::string report;
        EXPECT_EQ(v.validates(&report), c.valid) << c.label << ": " << report;
        EXPECT_EQ(report.empty(), c.valid) << c.label;
    }
}

TEST(ViewCompleteness, ReasonsComeInTheirOrderAndWithoutATextTheFirstEndsTheCheck) {
    view_in v(db2);
    ASSERT_TRUE(v.set(table_type, opf::short_property(1)));
    ASSERT_TRUE(v.set(with_oid, opf::bool_property(false)));
    std::string message;
    EXPECT_FALSE(NBXView::complete(v.view, &message));
    const std::vector<std::string> in_order = {
        "does not have any",                                         // no columns
        "is an Object type, but has not been assigned a datatype.",  // no Type
        "An OID column name has not been specified for root ",       // DB2 root object view
        " has not been assigned a superview.",
    };
    std::size_t from = 0;
    for (const std::string& reason : in_order) {
        const std::size_t at = message.find(reason, from);
        ASSERT_NE(at, std::string::npos) << reason << " in\n" << message;
        from = at;
    }
    EXPECT_FALSE(NBXView::complete(v.view, nullptr));
    // Under a supertable an object view takes its identifier from there.
    opf::object* super = v.m.create(type::view, nullptr, "SUPER");
    ASSERT_TRUE(v.set(under_table, opf::reference_property(super)));
    message.clear();
    (void)NBXView::complete(v.view, &message);
    EXPECT_EQ(message.find("An OID column name"), std::string::npos) << message;
}

TEST(ViewCompleteness, TheUsersOwnSQLNeedsNoSelectsButColumns) {
    view_in v(oracle);
    ASSERT_TRUE(v.set(view_rules_test_user_defined_view, opf::bool_property(true)));
    std::string message;
    EXPECT_FALSE(NBXView::complete(v.view, &message));
    EXPECT_NE(message.find("does not have any"), std::string::npos) << message;
    EXPECT_EQ(message.find("selects"), std::string::npos) << message;
    ASSERT_NE(v.m.create(type::view_column, v.view, "X"), nullptr);
    v.m.commit();
    message.clear();
    EXPECT_TRUE(NBXView::complete(v.view, &message)) << message;
}

}  // namespace
