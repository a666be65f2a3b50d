// Shortcut links: only the property the link type uses keeps a value, an
// unnamed link reads a readable name, and the holder observes what it links to.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hooks/diagrams/link_prop_holder.h"
#include "nbx/meta_type_ids.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXLinkPropHolder;
namespace type = nbx::meta_type;

constexpr std::uint32_t shortcut_link = 204;

bool observes(const opf::object* holder, const opf::object* linked) {
    for (const opf::subject* s : holder->observed_subjects())
        if (s == static_cast<const opf::subject*>(linked)) return true;
    return false;
}

struct ShortcutLink : ::testing::Test {
    void SetUp() override {
        table = m.create(type::table, nullptr, "T");
        link = m.create(shortcut_link, table);
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(link->delete_property(1));
    }
    std::string name() const { return opf::value_of<std::string>(*link, 1); }

    nbx_test::object_test_model m;
    opf::object* table = nullptr;
    opf::object* link = nullptr;
};

TEST_F(ShortcutLink, OnlyThePropertyOfTheLinkTypeKeepsAValue) {
    EXPECT_EQ(NBXLinkPropHolder::linkType(link), NBXLinkPropHolder::None);
    EXPECT_EQ(name(), "Shortcut Link");
    opf::object* other = m.create(type::table, nullptr, "U");
    ASSERT_TRUE(m.set(link, NBXLinkPropHolder::link_type, opf::short_property(NBXLinkPropHolder::ModelObject)));
    ASSERT_TRUE(m.set(link, NBXLinkPropHolder::link_reference, opf::reference_property(other)));
    EXPECT_TRUE(observes(link, other));
    EXPECT_EQ(name(), "Table: U");

    ASSERT_TRUE(m.set(link, NBXLinkPropHolder::link_type, opf::short_property(NBXLinkPropHolder::URL)));
    EXPECT_EQ(NBXLinkPropHolder::linkRef(link), nullptr);
    EXPECT_FALSE(observes(link, other));
    EXPECT_EQ(name(), "Shortcut Link") << "no path yet";
    ASSERT_TRUE(m.set(link, NBXLinkPropHolder::link_path, opf::string_property("https://example.org/")));
    EXPECT_EQ(name(), "https://example.org/");

    m.begin();
    ASSERT_TRUE(link->delete_property(NBXLinkPropHolder::link_type));
    EXPECT_EQ(NBXLinkPropHolder::linkPath(link), "") << "type 0 keeps neither";
    EXPECT_TRUE(NBXLinkPropHolder::isLinkPropHolder(link));
    EXPECT_TRUE(NBXLinkPropHolder::isLinkPropHolder(type::diagram_note));
    EXPECT_FALSE(NBXLinkPropHolder::isLinkPropHolder(type::table));
}

TEST_F(ShortcutLink, TheHolderStopsObservingAnObjectAboutToBeDeleted) {
    opf::object* other = m.create(type::table, nullptr, "U");
    ASSERT_TRUE(m.set(link, NBXLinkPropHolder::link_type, opf::short_property(NBXLinkPropHolder::ModelObject)));
    ASSERT_TRUE(m.set(link, NBXLinkPropHolder::link_reference, opf::reference_property(other)));
    ASSERT_TRUE(observes(link, other));
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(other));
    EXPECT_FALSE(observes(link, other));
}

}  // namespace
