// The children of an object stand grouped by meta type, ascending, and the
// object keeps where each group starts (objects/child_list.h). Every answer
// about the children of a type (how many, the n-th, a child's place among
// its type) must be the one a walk over the whole list gives, after every
// change that moves a group: a child added as a new group first, last or
// between others, or to a group; the last child of a group taken out;
// children reordered within their group; the undo and redo of each; a child
// moved to another owner or deleted; and a model read back from its file.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace child_groups_cases {

using namespace opf;
using opf_test::name_of;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace files = opf_test::files;

// An owner type whose children come in three types, and a fourth type it
// may hold but never does here.
constexpr std::uint32_t owner_type = 7730;
constexpr std::uint32_t first_type = 7731;
constexpr std::uint32_t middle_type = 7732;
constexpr std::uint32_t last_type = 7733;
constexpr std::uint32_t unused_type = 7734;

void make_types() {
    static const bool made = [] {
        opf_test::ensure_test_framework();
        meta_model& mm = framework::instance().meta_model();
        meta_object* owner = opf_test::add_generic_type(mm, owner_type, "Group Owner");
        mm.meta_object(meta_type::model)->add_child_type(owner_type);
        for (const std::uint32_t child : {first_type, middle_type, last_type, unused_type}) {
            opf_test::add_generic_type(mm, child, "Grouped");
            owner->add_child_type(child);
        }
        return true;
    }();
    (void)made;
}

// Made before the fixture's model, so that its meta model knows them.
struct types_first {
    types_first() { make_types(); }
};

// What a walk over the children gives, checked against every answer the
// owner gives by type; answers the children's names, in order.
std::string checked_children(const object* owner, const std::vector<std::uint32_t>& types) {
    std::vector<object*> all;
    owner->children(all, nullptr, nullptr);
    std::string names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(all[i - 1]->type(), all[i]->type()) << "grouped by ascending type";
            names += ' ';
        }
        names += name_of(all[i]);
    }
    for (const std::uint32_t t : types) {
        SCOPED_TRACE("type " + std::to_string(t));
        std::vector<object*> of_type;
        for (object* child : all)
            if (child->type() == t) of_type.push_back(child);
        EXPECT_EQ(owner->num_children_of_type(t), of_type.size());
        for (std::size_t n = 0; n < of_type.size(); ++n) {
            EXPECT_EQ(owner->child_at(t, static_cast<std::uint32_t>(n)), of_type[n]) << "child " << n;
            EXPECT_EQ(owner->child_position(of_type[n]), static_cast<std::int32_t>(n)) << "child " << n;
        }
        EXPECT_EQ(owner->child_at(t, static_cast<std::uint32_t>(of_type.size())), nullptr);
    }
    return names;
}

class ChildGroupsTest : public ::testing::Test {
protected:
    types_first types_;
    scratch_model m;
    object* owner = m.create(owner_type, nullptr, "Owner");
    object* other_owner = m.create(owner_type, nullptr, "Other");
    std::map<std::string, object*> named;

    const std::vector<std::uint32_t> types{first_type, middle_type, last_type, unused_type};

    void edit(const std::function<void()>& change) {
        transaction_object t(&m.model(), "Edit");
        change();
        ASSERT_TRUE(t.commit());
    }
    std::function<void()> add(std::uint32_t of_type, const std::string& name) {
        return [this, of_type, name] { named[name] = m.create(of_type, owner, name); };
    }
    std::function<void()> remove(const std::string& name) {
        return [this, name] { edit([&] { ASSERT_TRUE(owner->remove_child(named.at(name))); }); };
    }
    std::function<void()> order(const std::string& name, std::uint32_t position) {
        return [this, name, position] { edit([&] { ASSERT_TRUE(owner->set_child_order(named.at(name), position)); }); };
    }
};

TEST_F(ChildGroupsTest, EveryAnswerByTypeIsTheWalksAfterEveryChange) {
    struct step {
        const char* what;
        std::function<void()> change;
        std::string children;  // the owner's, in order
    };
    const step steps[] = {
        {"a first child", add(middle_type, "b1"), "b1"},
        {"a new group after it", add(last_type, "c1"), "b1 c1"},
        {"a new group before both", add(first_type, "a1"), "a1 b1 c1"},
        {"last in a group between others", add(middle_type, "b2"), "a1 b1 b2 c1"},
        {"last in the first group", add(first_type, "a2"), "a1 a2 b1 b2 c1"},
        {"moved to its group's front", order("b2", 0), "a1 a2 b2 b1 c1"},
        {"moved past its group's end", order("a1", 5), "a2 a1 b2 b1 c1"},
        {"the only child of the last group out", remove("c1"), "a2 a1 b2 b1"},
        {"the front of a group out", remove("b2"), "a2 a1 b1"},
        {"undone", [this] { m->undo(); }, "a2 a1 b2 b1"},
        {"undone again", [this] { m->undo(); }, "a2 a1 b2 b1 c1"},
        {"redone", [this] { m->redo(); }, "a2 a1 b2 b1"},
        {"redone again", [this] { m->redo(); }, "a2 a1 b1"},
        {"a new last group", add(last_type, "c2"), "a2 a1 b1 c2"},
        {"the first group emptied, one", remove("a2"), "a1 b1 c2"},
        {"the first group emptied, two", remove("a1"), "b1 c2"},
        {"its last child back", [this] { m->undo(); }, "a1 b1 c2"},
        {"its first child back", [this] { m->undo(); }, "a2 a1 b1 c2"},
        {"moved to another owner", [this] { edit([&] { ASSERT_TRUE(named.at("b1")->set_owner(other_owner)); }); },
         "a2 a1 c2"},
        {"deleted", [this] { edit([&] { ASSERT_TRUE(framework::instance().delete_object(named.at("a2"))); }); },
         "a1 c2"},
        {"the deletion undone", [this] { m->undo(); }, "a2 a1 c2"},
        {"the move undone", [this] { m->undo(); }, "a2 a1 b1 c2"},
        // Back in the tree, which frees them with the model.
        {"the removed put back",
         [this] {
             edit([&] {
                 ASSERT_TRUE(owner->add_child(named.at("c1")));
                 ASSERT_TRUE(owner->add_child(named.at("b2")));
             });
         },
         "a2 a1 b1 b2 c2 c1"},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(checked_children(owner, types), s.children);
    }
    EXPECT_EQ(checked_children(other_owner, types), "");
}

// A file lists an object's children grouped by type: read back, in either
// form, the groups stand where they stood.
TEST(ChildGroupsFileTest, AModelReadBackHasItsChildrenInTheirGroups) {
    scratch_model m;
    object* container = m.create(type::container, nullptr, "Container");
    for (const auto& [of_type, name] : std::vector<std::pair<std::uint32_t, std::string>>{
             {type::view, "v1"}, {type::table, "t1"}, {type::view, "v2"}, {type::table, "t2"}})
        m.create(of_type, container, name);
    const std::vector<std::uint32_t> types{type::table, type::view, type::column};
    ASSERT_EQ(checked_children(container, types), "t1 t2 v1 v2");

    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "xml" : "binary");
        files::empty_model read;
        std::string reason;
        ASSERT_TRUE(files::read_back(read.model(), m.model(), xml, &reason)) << reason;
        const object* read_container = read->as_object()->child_at(type::container, 0);
        ASSERT_NE(read_container, nullptr);
        EXPECT_EQ(checked_children(read_container, types), "t1 t2 v1 v2");
    }
}

// The same children listed backwards, as no file this program writes lists
// them: each child out of its group's order goes last among its type.
TEST(ChildGroupsFileTest, ChildrenListedOutOfTheirGroupsAreReadIntoThem) {
    scratch_model m;
    object* container = m.create(type::container, nullptr, "Container");
    for (const auto& [of_type, name] : std::vector<std::pair<std::uint32_t, std::string>>{
             {type::table, "t1"}, {type::table, "t2"}, {type::view, "v1"}, {type::view, "v2"}})
        m.create(of_type, container, name);
    // The container's children hold none of their own: their records are
    // the elements between its inner list's tags. A record of the same type
    // as the one before it leaves its type out; each says it here, as the
    // records change places.
    std::string text = files::save_xml(m.model());
    const std::string open_tag = "<childs>";
    const std::string close_tag = "</childs>";
    const std::size_t inner = text.find(open_tag, text.find(open_tag) + open_tag.size()) + open_tag.size();
    const std::size_t inner_end = text.find(close_tag, inner);
    ASSERT_NE(inner_end, std::string::npos);
    std::vector<std::string> records;
    std::string last_type;
    for (std::size_t at = inner; at < inner_end;) {
        const std::size_t end = text.find("</child>", at) + std::string("</child>").size();
        std::string record = text.substr(at, end - at);
        const std::size_t type_at = record.find(" type=\"");
        const std::size_t tag_end = record.find('>');
        if (type_at != std::string::npos && type_at < tag_end) {
            const std::size_t value_at = type_at + std::string(" type=\"").size();
            last_type = record.substr(value_at, record.find('"', value_at) - value_at);
        } else {
            record.insert(tag_end, " type=\"" + last_type + "\"");
        }
        records.push_back(record);
        at = end;
    }
    ASSERT_EQ(records.size(), 4u);
    std::string backwards;
    for (auto it = records.rbegin(); it != records.rend(); ++it) backwards += *it;
    text.replace(inner, inner_end - inner, backwards);

    for (const bool whole_tree : {false, true}) {
        SCOPED_TRACE(whole_tree ? "the whole tree" : "as parsed");
        files::empty_model read;
        std::string reason;
        ASSERT_TRUE(whole_tree ? files::open_xml_tree(read.model(), text, &reason)
                               : files::open_xml(read.model(), text, &reason))
            << reason;
        const object* read_container = read->as_object()->child_at(type::container, 0);
        ASSERT_NE(read_container, nullptr);
        EXPECT_EQ(checked_children(read_container, {type::table, type::view}), "t2 t1 v2 v1");
    }
}

}  // namespace child_groups_cases
