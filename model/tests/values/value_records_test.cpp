// The domain value records: construction, copies and equality, and the
// value classes' copy and equality over them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"

namespace {

using namespace nbx;

TEST(DomainValueRecords, BlobsCopyTheirBytes) {
    EXPECT_EQ(NBXBinary(), NBXBinary());
    EXPECT_EQ(NBXBinary().data(), nullptr);

    const char source[] = {'a', 'b', 'c'};
    NBXBinary blob(3, source);
    EXPECT_EQ(blob.len(), 3);
    EXPECT_NE(blob.data(), static_cast<const void*>(source));
    const NBXBinary copy(blob);
    EXPECT_EQ(copy, blob);
    EXPECT_NE(copy.data(), blob.data());

    NBXBinary other(3, "abd");
    EXPECT_NE(other, blob);
    other = blob;
    EXPECT_EQ(other, blob);
    const NBXBinary& same = other;
    other = same;  // assigning a blob to itself keeps it
    EXPECT_EQ(other, blob);

    blob.setLen(2);
    EXPECT_EQ(blob, NBXBinary(2, "\0\0"));
    blob.setData("xyz", 0);
    EXPECT_EQ(blob.len(), 0);
    EXPECT_EQ(blob.data(), nullptr);
}

TEST(DomainValueRecords, BlobsRefuseNegativeLengthsAndNullSources) {
    NBXBinary blob(-5, "abc");
    EXPECT_EQ(blob, NBXBinary());
    blob.setLen(-1);
    EXPECT_EQ(blob.len(), 0);
    blob.setData(nullptr, 2);
    EXPECT_EQ(blob, NBXBinary(2, "\0\0"));
}

TEST(DomainValueRecords, TransformsStartAsTheIdentityAndCompareExactly) {
    NBXTransform a;
    const NBXTransform b;
    const float identity[3][2] = {{1, 0}, {0, 1}, {0, 0}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) EXPECT_EQ(a.element(row, column), identity[row][column]);
    EXPECT_TRUE(a == b);
    a.setElement(2, 1, 0.5f);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);

    NBXTransform with_nan;
    with_nan.setElement(0, 1, std::numeric_limits<float>::quiet_NaN());
    const NBXTransform nan_copy(with_nan);
    EXPECT_FALSE(with_nan == nan_copy);
    EXPECT_TRUE(with_nan != nan_copy);
}

TEST(DomainValueRecords, TransformsStayInsideTheirMatrix) {
    NBXTransform t;
    const int outside[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {2147483647, 1}};
    for (const auto& cell : outside) {
        t.setElement(cell[0], cell[1], 9.0f);
        EXPECT_EQ(t.element(cell[0], cell[1]), 0.0f);
    }
    EXPECT_EQ(t, NBXTransform());
}

TEST(DomainValueRecords, UniqueNameOptionsStartWithTheirDefaults) {
    const NBXUniqueNameOption option;
    EXPECT_EQ(option.maxLength, 255);
    EXPECT_EQ(option.objectType, 0u);
    EXPECT_EQ(option.option, NBXUniqueNameOption::Allow);
    EXPECT_FALSE(option.perSchema || option.optionFixed || option.schemaFixed || option.lengthFixed || option.global);
    EXPECT_EQ(NBXUniqueNameOption_Obsolete().maxLength, 255);
}

TEST(DomainValueRecords, AnIdMapKeepsEveryPairOfAKeyInTheOrderAdded) {
    NBXObjectIdMap m;
    m.idMap.emplace(5, 9);
    m.idMap.emplace(5, 7);
    ASSERT_EQ(m.idMap.count(5), 2u);
    EXPECT_EQ(m.idMap.begin()->second, 9u);
    NBXObjectIdMap reversed;
    reversed.idMap.emplace(5, 7);
    reversed.idMap.emplace(5, 9);
    EXPECT_FALSE(m == reversed);
}

TEST(DomainValueRecords, IdsFiltersCompareTypesAndListsInOrder) {
    NBXObjectIdsFilter a;
    a.typeIds[6] = {1, 2};
    NBXObjectIdsFilter b = a;
    EXPECT_TRUE(a == b);
    b.typeIds[6] = {2, 1};
    EXPECT_FALSE(a == b);
    b.typeIds[6] = {1, 2};
    b.typeIds[7] = {};
    EXPECT_FALSE(a == b);
}

class DomainValueClasses : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }
};

TEST_F(DomainValueClasses, AModelValuePointsAtItsModelWithoutOwningIt) {
    nbx_test::scratch_model m;
    {
        const model_property value(NBXModelProp{m.get()});
        const std::unique_ptr<opf::abstract_property> copy(value.clone());
        EXPECT_EQ(static_cast<const model_property&>(*copy).value().model, m.get());
        EXPECT_TRUE(copy->equals(&value));
    }
    // The values are gone; the model is still usable.
    EXPECT_NE(m.create(nbx_test::type::table), nullptr);
    const model_property none;
    EXPECT_FALSE(model_property(NBXModelProp{m.get()}).equals(&none));
}

TEST_F(DomainValueClasses, NoValueEqualsNull) {
    const std::unique_ptr<opf::abstract_property> values[] = {
        std::make_unique<point_property>(),
        std::make_unique<rect_property>(),
        std::make_unique<binary_property>(),
        std::make_unique<transform_property>(),
        std::make_unique<meta_datatype_property>(),
        std::make_unique<type_script_property>(),
        std::make_unique<unique_name_option_obsolete_property>(),
        std::make_unique<pre_post_script_element_property>(),
        std::make_unique<object_type_property>(),
        std::make_unique<long_string_pair_property>(),
        std::make_unique<meta_filter_property>(),
        std::make_unique<unique_name_option_property>(),
        std::make_unique<ids_filter_property>(),
        std::make_unique<object_id_map_property>(),
        std::make_unique<model_property>(),
    };
    for (const auto& value : values) {
        EXPECT_FALSE(value->equals(nullptr)) << value->as_string();
        const std::unique_ptr<opf::abstract_property> copy(value->clone());
        EXPECT_TRUE(value->equals(copy.get())) << value->as_string();
    }
}

TEST_F(DomainValueClasses, MetaDatatypesAreEqualByNameAndOwner) {
    const NBXMetaDatatype date(nullptr, "DATE", "", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0,
                               false);
    const NBXMetaDatatype other_limits(nullptr, "DATE", "", true, true, 7, 7, 7, true, true, 7, 7, true, true, 7, 7,
                                       true);
    const NBXMetaDatatype lower(nullptr, "date", "", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0,
                                false);
    const NBXMetaDatatype owned(nullptr, "DATE", "SYSIBM", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0,
                                0, false);
    EXPECT_TRUE(date == other_limits);
    EXPECT_TRUE(meta_datatype_property(date).equals(std::make_unique<meta_datatype_property>(other_limits).get()));
    EXPECT_TRUE(date != lower);
    EXPECT_TRUE(date != owned);
    EXPECT_TRUE(other_limits.canBeUsedForIndex());
    EXPECT_FALSE(other_limits.isLob());
}

}  // namespace
