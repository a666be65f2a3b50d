#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/meta_builder.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace {

std::vector<std::uint32_t> type_ids(const opf::meta_model& m) {
    std::vector<std::uint32_t> ids;
    for (const opf::meta_object* type : m.meta_object_list()) ids.push_back(type->id());
    return ids;
}

TEST(MetaBuilder, ApplicationMetaModelIsVersion7_22With148AttributesAnd306Types) {
    opf::framework& fw = nbx_test::domain_framework();
    EXPECT_EQ(fw.meta_model().version(), 7);
    EXPECT_EQ(fw.meta_model().minor_version(), 22);
    std::vector<std::uint32_t> attributes;
    fw.meta_attributes(attributes);
    EXPECT_EQ(attributes.size(), 148u);
    const std::vector<std::uint32_t> types = type_ids(fw.meta_model());
    ASSERT_EQ(types.size(), 306u);
    EXPECT_EQ(types.front(), 1u);
    EXPECT_EQ(types[1], 2u);
    EXPECT_EQ(types[2], 3u);
    EXPECT_EQ(types[3], 4u);
    EXPECT_EQ(types[304], 361u);
    EXPECT_EQ(types.back(), 49999u);
}

TEST(MetaBuilder, TypesAreListedInIdOrderNotRegistrationOrder) {
    const std::vector<std::uint32_t> types = type_ids(nbx_test::domain_framework().meta_model());
    for (std::size_t i = 1; i < types.size(); ++i) EXPECT_LT(types[i - 1], types[i]) << "at " << i;
}

// Counts the steps the framework asks of it.
struct counting_builder : opf::meta_model_builder {
    int steps = 0;
    void register_property_types() override { ++steps; }
    void register_meta_attributes() override { ++steps; }
    void register_meta_objects() override { ++steps; }
};

TEST(MetaBuilder, SecondInitialisationCallsNoStepAndChangesNothing) {
    opf::framework& fw = nbx_test::domain_framework();
    counting_builder other;
    fw.initialize(other);
    nbx::NBXMetaBuilder again;
    fw.initialize(again);
    EXPECT_EQ(other.steps, 0);
    EXPECT_EQ(fw.meta_model().meta_object_list().size(), 306u);
    EXPECT_EQ(fw.meta_model().version(), 7);
    std::vector<std::uint32_t> attributes;
    fw.meta_attributes(attributes);
    EXPECT_EQ(attributes.size(), 148u);
}

TEST(MetaBuilder, BuilderCanBeCopiedAndMoved) {
    nbx::NBXMetaBuilder first;
    nbx::NBXMetaBuilder copy(first);
    nbx::NBXMetaBuilder moved(std::move(copy));
    opf::meta_model_builder& as_builder = moved;
    EXPECT_NE(dynamic_cast<nbx::NBXMetaBuilder*>(&as_builder), nullptr);
}

}  // namespace
