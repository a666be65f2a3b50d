// Whether a child has a sibling of its type before or after it by name
// (opf/sibling_order.h) is answered from the names its owner keeps in
// order. Every answer must be the one a walk over the siblings' names
// gives, after every change: children added, removed, renamed so that the
// order changes, names equal but for case, undo and redo of each, a child
// moved to another owner and back, a child losing its own name, a name
// inherited (and its source renamed), and a model read back from its file.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/sibling_order.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"

namespace sibling_order_cases {

using namespace opf;
using opf_test::name_of;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace files = opf_test::files;

// The walk: a sibling of the same type whose name, ignoring case, comes
// before (after) the child's, or an equal one placed before (after) it.
bool walk_finds(const object* child, bool previous) {
    const object* owner = child->owner();
    std::vector<object*> siblings;
    owner->children(siblings, nullptr, nullptr);
    const std::string mine = object_name(child);
    const std::int32_t my_place = owner->child_position(child);
    for (const object* other : siblings) {
        if (other == child || other->type() != child->type()) continue;
        const int order = compare_no_case(object_name(other), mine);
        const bool before = order < 0 || (order == 0 && owner->child_position(other) < my_place);
        if (before == previous) return true;
    }
    return false;
}

// How each child of the owner's tables answers, as "name:<>" with '<' when
// a sibling stands before it and '>' when one stands after, in child order;
// every answer the index gives must be the walk's. Where the index is
// expected to answer, it may not leave the question to the caller.
std::string answers(const object* owner, bool index_answers_all, std::uint32_t of_type = type::table) {
    std::vector<object*> children;
    owner->children(children, nullptr, nullptr);
    std::string out;
    for (const object* child : children) {
        if (child->type() != of_type) continue;
        std::string sides;
        for (const bool previous : {true, false}) {
            const bool walked = walk_finds(child, previous);
            const named_sibling indexed = sibling_by_name(child, previous);
            if (indexed != named_sibling::unknown) {
                EXPECT_EQ(indexed == named_sibling::present, walked)
                    << name_of(child) << (previous ? " previous" : " next");
            } else if (index_answers_all) {
                ADD_FAILURE() << name_of(child) << (previous ? " previous" : " next") << " left to a walk";
            }
            sides += walked ? (previous ? "<" : ">") : "";
        }
        if (!out.empty()) out += ' ';
        out += name_of(child) + ":" + sides;
    }
    return out;
}

class SiblingOrderTest : public ::testing::Test {
protected:
    scratch_model m;
    object* owner = m.create(type::container, nullptr, "Owner");
    object* other_owner = m.create(type::container, nullptr, "Other");
    std::map<std::string, object*> named;

    void edit(const std::function<void()>& change) {
        transaction_object t(&m.model(), "Edit");
        change();
        ASSERT_TRUE(t.commit());
    }
    std::function<void()> add(const std::string& name, std::uint32_t of_type = type::table) {
        return [this, name, of_type] { edit([&] { named[name] = m.create(of_type, owner, name); }); };
    }
    std::function<void()> rename(const std::string& name, const std::string& to) {
        return [this, name, to] {
            edit([&] { ASSERT_TRUE(named.at(name)->set_property(property_id::name, string_property(to))); });
            named[to] = named.at(name);
        };
    }
    std::function<void()> remove(const std::string& name) {
        return [this, name] { edit([&] { ASSERT_TRUE(owner->remove_child(named.at(name))); }); };
    }
    std::function<void()> undo() {
        return [this] { m->undo(); };
    }
    std::function<void()> redo() {
        return [this] { m->redo(); };
    }
};

TEST_F(SiblingOrderTest, EveryAnswerIsTheWalksAfterEveryChange) {
    struct step {
        const char* what;
        std::function<void()> change;
        std::string sides;           // the tables' answers, in child order
        bool index_answers_all = true;  // no equal names at either end
    };
    const step steps[] = {
        {"a first table", add("m"), "m:"},
        {"one after it", add("x"), "m:> x:<"},
        {"one before both, in capitals", add("B"), "m:<> x:< B:>"},
        {"a view named first counts for nothing", add("a", type::view), "m:<> x:< B:>"},
        // Ignoring case: "a" stands before "B".
        {"renamed to the front", rename("x", "a"), "m:< a:> B:<>"},
        {"the rename undone", undo(), "m:<> x:< B:>"},
        {"and redone", redo(), "m:< a:> B:<>"},
        {"renamed past the end", rename("m", "Z"), "Z:< a:> B:<>"},
        {"the middle one out", remove("B"), "Z:< a:>"},
        {"back by undo", undo(), "Z:< a:> B:<>"},
        {"moved to another owner", [this] { edit([&] { ASSERT_TRUE(named.at("a")->set_owner(other_owner)); }); },
         "Z:< B:>"},
        {"the move undone", undo(), "Z:< a:> B:<>"},
        // Equal but for case at the front: their places decide.
        {"a name equal but for case", add("A"), "Z:< a:> B:<> A:<>", false},
        {"the first of them renamed away", rename("a", "C"), "Z:< C:<> B:<> A:>"},
        {"undone", undo(), "Z:< a:> B:<> A:<>", false},
        {"a child without a name of its own stands first",
         [this] { edit([&] { ASSERT_TRUE(named.at("Z")->delete_property(property_id::name)); }); },
         ":> a:<> B:< A:<>"},
        {"its name back", undo(), "Z:< a:> B:<> A:<>", false},
        {"a table deleted", [this] { edit([&] { ASSERT_TRUE(framework::instance().delete_object(named.at("A"))); }); },
         "Z:< a:> B:<>"},
        {"the deletion undone", undo(), "Z:< a:> B:<> A:<>", false},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(answers(owner, s.index_answers_all), s.sides);
    }
    EXPECT_EQ(answers(other_owner, true), "");
}

// A child without a name of its own that inherits one: the source's rename
// changes the child's name without a change of the child.
TEST_F(SiblingOrderTest, AnInheritedNameIsFollowedWhenItsSourceIsRenamed) {
    object* source = m.create(type::table, other_owner, "k");
    add("d")();
    add("p")();
    object* heir = m.create(type::table, owner, "w");
    EXPECT_EQ(answers(owner, true), "d:> p:<> w:<");
    // Without a name it stands first; once it inherits, where its source's stands.
    edit([&] { ASSERT_TRUE(heir->delete_property(property_id::name)); });
    EXPECT_EQ(answers(owner, true), "d:<> p:< :>");
    edit([&] { ASSERT_TRUE(heir->add_inherits_from(source)); });
    ASSERT_EQ(object_name(heir), "k");
    EXPECT_EQ(answers(owner, false), "d:> p:< k:<>");
    edit([&] { ASSERT_TRUE(source->set_property(property_id::name, string_property("a"))); });
    EXPECT_EQ(answers(owner, false), "d:<> p:< a:>");
    m->undo();
    EXPECT_EQ(answers(owner, false), "d:> p:< k:<>");
    m->undo();
    EXPECT_EQ(answers(owner, true), "d:<> p:< :>");
    m->undo();
    EXPECT_EQ(answers(owner, true), "d:> p:<> w:<");
}

TEST_F(SiblingOrderTest, AModelReadBackAnswersByItsOwnNames) {
    for (const char* name : {"q", "E", "c"}) add(name)();
    ASSERT_EQ(answers(owner, true), "q:< E:<> c:>");
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "xml" : "binary");
        files::empty_model read;
        std::string reason;
        ASSERT_TRUE(files::read_back(read.model(), m.model(), xml, &reason)) << reason;
        object* read_owner = read->as_object()->child_at(type::container, 0);
        ASSERT_NE(read_owner, nullptr);
        EXPECT_EQ(answers(read_owner, true), "q:< E:<> c:>");
        // Renamed in the read model: answered from its names, not the first's.
        object* q = read_owner->child_at(type::table, 0);
        transaction_object t(&read.model(), "Edit");
        ASSERT_TRUE(q->set_property(property_id::name, string_property("A")));
        ASSERT_TRUE(t.commit());
        EXPECT_EQ(answers(read_owner, true), "A:> E:< c:<>");
        EXPECT_EQ(answers(owner, true), "q:< E:<> c:>");
    }
}

// A type whose creation hooks name each new object before it is placed
// among its owner's children.
constexpr std::uint32_t self_naming_type = 7741;

class naming_on_create final : public obj_create_semantic {
public:
    int id() const override { return 7742; }
    bool do_it(object* o) override { return o->set_property(property_id::name, string_property("made")); }
};

struct self_naming_type_first {
    self_naming_type_first() {
        static const bool made = [] {
            opf_test::ensure_test_framework();
            meta_model& mm = framework::instance().meta_model();
            meta_object* t = opf_test::add_generic_type(mm, self_naming_type, "Self Naming");
            mm.meta_object(type::container)->add_child_type(self_naming_type);
            t->add_semantic(new naming_on_create);
            return true;
        }();
        (void)made;
    }
};

TEST(SiblingOrderCreationTest, AChildNamedBeforeItIsPlacedCountsOnceAndGoesWithItsUndo) {
    const self_naming_type_first types;
    scratch_model m;
    object* owner = m.create(type::container, nullptr, "Owner");
    m.create(self_naming_type, owner, "b");
    ASSERT_EQ(answers(owner, true, self_naming_type), "b:");
    {
        transaction_object t(&m.model(), "Create");
        ASSERT_NE(framework::instance().create_object(self_naming_type, owner), nullptr);
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(answers(owner, true, self_naming_type), "b:> made:<");
    m->undo();
    EXPECT_EQ(answers(owner, true, self_naming_type), "b:");
    m->redo();
    EXPECT_EQ(answers(owner, true, self_naming_type), "b:> made:<");
}

}  // namespace sibling_order_cases
