// What a drawn table reads from the host when it holds nothing itself, and
// the datatype the built-in Type Attribute template follows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hooks/tables/attribute_domain.h"
#include "hooks/tables/table_or_view_graphic.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
using nbx::tables::NBXTableOrViewGraphic;
namespace type = nbx::meta_type;

constexpr std::uint32_t as_jpeg = 586;
constexpr std::uint32_t dimensions = 589;
constexpr std::uint32_t table_graphics_test_datatype_length = 874;

// Removes the host callbacks a test installed.
struct host_callbacks {
    host_callbacks() = default;
    host_callbacks(const host_callbacks&) = delete;
    host_callbacks& operator=(const host_callbacks&) = delete;
    ~host_callbacks() {
        NBXTableOrViewGraphic::setGraphicDimensionsCallback({});
        NBXObject::setObjectAsJPEGCallback({});
    }
};

TEST(TableGraphics, PictureAndDimensionsComeFromTheHostUnlessHeldOrEmpty) {
    nbx_test::object_test_model m;
    opf::object* drawn = m.create(type::table_graphics, nullptr);
    ASSERT_NE(drawn, nullptr);
    m.commit();
    ASSERT_TRUE(NBXTableOrViewGraphic::isTableOrViewGraphic(drawn));
    EXPECT_FALSE(drawn->has_property(dimensions)) << "without a callback there is no value";
    EXPECT_EQ(drawn->get_property(dimensions), nullptr);

    host_callbacks guard;
    std::string answer = "120x80";
    NBXTableOrViewGraphic::setGraphicDimensionsCallback([&answer](opf::object*) { return answer; });
    NBXObject::setObjectAsJPEGCallback([](opf::object*, int*, int*) { return std::string("/tmp/t.jpg"); });
    EXPECT_EQ(NBXObject::stringProp(drawn, dimensions), "120x80");
    EXPECT_EQ(NBXObject::stringProp(drawn, as_jpeg), "/tmp/t.jpg");
    answer.clear();
    EXPECT_EQ(drawn->get_property(dimensions), nullptr) << "an empty answer is no value";

    ASSERT_TRUE(m.set(drawn, dimensions, opf::string_property("10x10")));
    m.commit();
    EXPECT_EQ(NBXObject::stringProp(drawn, dimensions), "10x10") << "a held value wins";
}

// Every drawn kind reads the host's picture and dimensions only where it
// holds none: the read hook is passed by for every other read, and for
// these two as soon as a value is found.
struct drawn_kind_case {
    const char* what;
    std::uint32_t drawn;
};

TEST(TableGraphics, EveryDrawnKindAsksTheHostOnlyWhereItHoldsNoValue) {
    constexpr drawn_kind_case kinds[] = {
        {"table", type::table_graphics},
        {"view", type::view_graphics},
        {"materialized view", type::mview_graphics},
    };
    host_callbacks guard;
    NBXTableOrViewGraphic::setGraphicDimensionsCallback([](opf::object*) { return std::string("120x80"); });
    NBXObject::setObjectAsJPEGCallback([](opf::object*, int*, int*) { return std::string("/tmp/t.jpg"); });
    for (const drawn_kind_case& c : kinds) {
        SCOPED_TRACE(c.what);
        nbx_test::object_test_model m;
        opf::object* drawn = m.create(c.drawn, nullptr);
        ASSERT_NE(drawn, nullptr);
        m.commit();
        EXPECT_EQ(NBXObject::stringProp(drawn, dimensions), "120x80");
        EXPECT_EQ(NBXObject::stringProp(drawn, as_jpeg), "/tmp/t.jpg");
        EXPECT_TRUE(drawn->has_property(dimensions));

        ASSERT_TRUE(m.set(drawn, dimensions, opf::string_property("10x10")));
        ASSERT_TRUE(m.set(drawn, as_jpeg, opf::string_property("/tmp/held.jpg")));
        m.commit();
        EXPECT_EQ(NBXObject::stringProp(drawn, dimensions), "10x10") << "a held value wins";
        EXPECT_EQ(NBXObject::stringProp(drawn, as_jpeg), "/tmp/held.jpg") << "a held picture wins";
        m.model().undo();
        EXPECT_EQ(NBXObject::stringProp(drawn, dimensions), "120x80") << "undone, the host answers again";
        EXPECT_EQ(NBXObject::stringProp(drawn, as_jpeg), "/tmp/t.jpg") << "undone, the host answers again";
        m.model().redo();
        EXPECT_EQ(NBXObject::stringProp(drawn, as_jpeg), "/tmp/held.jpg") << "redone, the held picture wins";
    }
}

TEST(TypeAttributeTemplate, TheBuiltInOneFollowsTheBuiltInColumnTemplatesDatatype) {
    nbx_test::object_test_model m;
    opf::object* attribute_template = nbx::NBXModel::defaultDomain(&m.model(), type::type_attribute_template);
    opf::object* column_template = nbx::NBXModel::defaultDomain(&m.model(), type::column_template);
    ASSERT_NE(attribute_template, nullptr);
    ASSERT_NE(column_template, nullptr);
    ASSERT_TRUE(m.set(column_template, table_graphics_test_datatype_length, opf::long_long_property(42)));
    m.commit();
    EXPECT_EQ(NBXObject::longlongProp(attribute_template, table_graphics_test_datatype_length), 42);

    // A new attribute template inherits from the built-in one and so
    // follows too; a value of the built-in one's own wins.
    opf::object* other = m.create(type::type_attribute_template, nullptr, "Other");
    ASSERT_NE(other, nullptr);
    m.commit();
    EXPECT_EQ(NBXObject::longlongProp(other, table_graphics_test_datatype_length), 42);
    ASSERT_TRUE(m.set(attribute_template, table_graphics_test_datatype_length, opf::long_long_property(7)));
    m.commit();
    EXPECT_EQ(NBXObject::longlongProp(attribute_template, table_graphics_test_datatype_length), 7);
}

}  // namespace
