// Revisions follow the renames of the object they are about and show their
// date as ctime does; schemas take the model's default tablespace; objects
// observe the first object they inherit from.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "hooks/database_objects/observe_inherits_from.h"
#include "hooks/database_objects/revision.h"
#include "hooks/database_objects/schema.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

using nbx::database_objects::NBXObserveInheritsFrom;
using nbx::database_objects::NBXRevision;
using nbx::database_objects::NBXSchema;
namespace type = nbx::meta_type;

constexpr std::uint32_t revisions_name = 1;
constexpr std::uint32_t date = 1186;
constexpr std::uint32_t description = 1189;
constexpr std::uint32_t change_object = 1191;

class Revisions : public testing::Test {
protected:
    nbx_test::kind_model k{type::oracle_11g};
    opf::object* table = k.m.create(type::table, nullptr, "T1");
    opf::object* revision = k.m.create(type::revision, nullptr, "R");
};

TEST_F(Revisions, ARevisionIsDatedWhenItIsMade) {
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t made = opf::value_of<std::int64_t>(*revision, date);
    EXPECT_LE(made, now);
    EXPECT_GE(made, now - 60);
    std::string shown;
    ASSERT_TRUE(revision->get_property_as_string(date, shown));
    EXPECT_EQ(shown, NBXRevision::dateText(made));
    EXPECT_TRUE(NBXRevision::isRevision(revision));
    EXPECT_FALSE(NBXRevision::isRevision(nullptr));
}

// The ctime form in local time: checked against the C library itself.
TEST(RevisionDates, TheCtimeForm) {
    for (const std::int64_t instant :
         {std::int64_t{0}, std::int64_t{741398948}, std::int64_t{1765800000}, std::int64_t{4102444799}}) {
        const auto t = static_cast<std::time_t>(instant);
        char expected[64];
        std::tm local{};
        ASSERT_NE(localtime_r(&t, &local), nullptr);
        ASSERT_NE(asctime_r(&local, expected), nullptr);
        const std::string text = NBXRevision::dateText(instant);
        EXPECT_EQ(text, expected) << instant;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
    }
}

TEST_F(Revisions, TheDescriptionFollowsRenamesOfItsObject) {
    const std::string written = "Added T1 and \"T1\" to T10; t1 too.";
    ASSERT_TRUE(k.m.set(revision, description, opf::string_property(written)));
    ASSERT_TRUE(k.m.set(revision, change_object, opf::reference_property(table)));
    EXPECT_TRUE(table->is_attached(revision));
    k.m.commit();
    ASSERT_TRUE(k.m.set(table, revisions_name, opf::string_property("T2")));
    k.m.commit();
    EXPECT_EQ(opf::value_of<std::string>(*revision, description), "Added T2 and \"T2\" to T10; T2 too.");

    // Undo replays the rename without following it again; the description comes back with it.
    k.m.model().undo();
    EXPECT_EQ(opf::value_of<std::string>(*revision, description), written);
    k.m.model().redo();
    EXPECT_EQ(opf::value_of<std::string>(*revision, description), "Added T2 and \"T2\" to T10; T2 too.");
}

TEST_F(Revisions, DeletingTheObjectLeavesTheRevision) {
    ASSERT_TRUE(k.m.set(revision, description, opf::string_property("T1")));
    ASSERT_TRUE(k.m.set(revision, change_object, opf::reference_property(table)));
    k.m.commit();
    k.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(table));
    k.m.commit();
    EXPECT_EQ(revision->state(), opf::state_normal);
    EXPECT_EQ(opf::value_of<std::string>(*revision, description), "T1");
    EXPECT_TRUE(revision->observed_subjects().empty());
    k.m.model().undo();
    EXPECT_EQ(nbx::NBXObject::referenceProp(revision, change_object), table);
}

TEST(Schemas, ASchemaTakesTheModelsDefaultTablespace) {
    nbx_test::kind_model k(type::oracle_11g);
    opf::object* tablespace = k.m.create(type::tablespace, nullptr, "TS");
    opf::object* own = k.m.create(type::tablespace, nullptr, "OWN");
    opf::object* schema = k.m.create(type::schema, nullptr, "S");
    opf::object* blocked = k.m.create(type::schema, nullptr, "B");
    EXPECT_EQ(nbx::NBXObject::referenceProp(schema, 131), nullptr);
    ASSERT_TRUE(k.m.set(k.m.root(), 426, opf::reference_property(tablespace)));
    EXPECT_EQ(nbx::NBXObject::referenceProp(schema, 131), tablespace);
    ASSERT_TRUE(k.m.set(schema, 131, opf::reference_property(own)));
    EXPECT_EQ(nbx::NBXObject::referenceProp(schema, 131), own);
    k.m.begin();
    ASSERT_TRUE(blocked->set_not_inheritable(131, true));
    EXPECT_EQ(nbx::NBXObject::referenceProp(blocked, 131), nullptr);
    EXPECT_TRUE(NBXSchema::isSchema(schema));
    EXPECT_FALSE(NBXSchema::isSchema(nullptr));
}

TEST(Schemas, SchemaUsersAreTopLevelTablesViewsAndMaterializedViews) {
    nbx_test::kind_model k(type::oracle_11g);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    const struct {
        opf::object* o;
        bool user;
    } cases[] = {
        {table, true},
        {k.m.create(type::view, nullptr, "V"), true},
        {k.m.create(type::materialized_view, nullptr, "MV"), true},
        {k.m.create(type::column, table, "C"), false},
        {k.m.create(type::sequence, nullptr, "SEQ"), false},
        {k.m.root(), false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NBXSchema::isSchemaUser(c.o), c.user) << (c.o ? c.o->type() : 0);
    }
}

TEST(ObserveInheritsFrom, AnObjectObservesWhatItInheritsFromOnce) {
    nbx_test::kind_model k(type::oracle_11g);
    opf::object* a = k.m.create(type::table, nullptr, "A");
    opf::object* b = k.m.create(type::table, nullptr, "B");
    opf::object* o = k.m.create(type::table, nullptr, "O");
    NBXObserveInheritsFrom::ns_post_add_inherits_from add;
    NBXObserveInheritsFrom::ns_post_cancel_inherits_from cancel;
    NBXObserveInheritsFrom::ns_post_replace_inherits_from replace;
    NBXObserveInheritsFrom::ns_validate validate;
    std::string report;

    EXPECT_TRUE(add.do_it(o, a));
    EXPECT_TRUE(add.do_it(o, a));
    EXPECT_TRUE(a->is_attached(o));
    EXPECT_TRUE(replace.do_it(o, b, a));
    EXPECT_FALSE(a->is_attached(o));
    EXPECT_TRUE(b->is_attached(o));
    EXPECT_TRUE(cancel.do_it(o, b));
    EXPECT_TRUE(cancel.do_it(o, b));
    EXPECT_FALSE(b->is_attached(o));

    // A table inherits from its default template; one read without the link is not valid.
    opf::object* first = o->inherits_from_at(0);
    ASSERT_NE(first, nullptr);
    if (first->is_attached(o)) {
        ASSERT_TRUE(first->remove_observer(o));
    }
    EXPECT_FALSE(validate.do_it(o, report));
    EXPECT_FALSE(report.empty());
    EXPECT_TRUE(add.do_it(o, first));
    EXPECT_TRUE(validate.do_it(o, report));
}

}  // namespace
