// Array dimensions typed as "[10][20]": the property holds how many there
// are and 1029 their sizes (shown as "[10][20]", "[][]" without sizes); a
// bracket that holds other text than a number is refused, never read as 0.

#include <gtest/gtest.h>

#include <optional>

#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "object_test_model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "page_driver.h"
#include "prop_vis_generic.h"

namespace qm::pages::testing {
namespace {

TEST(ArrayDimensions, CountsWellFormedDimensions) {
    struct Case {
        const char* text;
        std::optional<int> count;
    };
    const Case cases[] = {
        {"", 0},
        {"[10]", 1},
        {"[10][20]", 2},
        {" [ 3 ] [4] ", 2},
        {"[][]", 2},
        {"[x]", std::nullopt},
        {"[1x]", std::nullopt},
        {"[[1]]", std::nullopt},
        {"]", std::nullopt},
        {"[1][2", 1},
        {"a[5]b", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CPPPropVis_ArrayDimensions::dimensionCount(QString::fromLatin1(c.text)), c.count);
    }
}

// The sizes the column keeps (1029), in order; empty for none.
std::vector<std::int32_t> sizes(const opf::object* column) {
    std::vector<std::int32_t> out;
    const opf::value_ref value = column->read_property(1029);
    const auto* list = value ? dynamic_cast<const opf::vector_property*>(value.get()) : nullptr;
    if (list == nullptr) return out;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* number = dynamic_cast<const opf::long_property*>(element)) out.push_back(number->value().v);
    return out;
}

std::string dimensions(const opf::object* column) {
    std::string shown;
    column->read_property_as_string(917, shown);
    return shown;
}

const widgets::FormControl kArrayPage[] = {
    {1047, widgets::FormKind::label, "Array:", widgets::DialogForm::noGroup, 0},
    {1938, widgets::FormKind::edit, "", widgets::DialogForm::noGroup, 0},
};

class ArrayEdits : public ::testing::Test, public PageDriver {
protected:
    ~ArrayEdits() override { close(); }
    nbx_test::object_test_model m;
};

TEST_F(ArrayEdits, TheCountChangesEveryColumnAndWhatIsMalformedIsRefused) {
    m.useDatabase(nbx::meta_type::postgresql_13);
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    const nbx::selection columns{m.create(nbx::meta_type::column, table, "A"),
                                 m.create(nbx::meta_type::column, table, "B")};
    m.commit();
    ASSERT_TRUE(nbx::NBXObjects::allowsPropToBeSet(columns, 917, nullptr));
    open(kArrayPage, 5401, columns);
    auto* edit = control<QLineEdit>(1938);
    ASSERT_NE(edit, nullptr);
    type(edit, "[10][20]");
    for (const opf::object* c : columns) EXPECT_EQ(dimensions(c), "[10][20]");
    for (const opf::object* c : columns) EXPECT_EQ(sizes(c), (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(edit->text(), "[10][20]");
    const int before = history(m.model());
    paste(edit, "[5][x]");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("not a list of array dimensions")) << messages.front().toStdString();
    EXPECT_EQ(history(m.model()), before);
    for (const opf::object* c : columns) EXPECT_EQ(dimensions(c), "[10][20]");
    for (const opf::object* c : columns) EXPECT_EQ(sizes(c), (std::vector<std::int32_t>{10, 20})) << "kept";
    // One dimension of no size: the count stays, the sizes go.
    type(edit, "[0]");
    for (const opf::object* c : columns) EXPECT_EQ(dimensions(c), "[]");
    for (const opf::object* c : columns) EXPECT_TRUE(sizes(c).empty());
    type(edit, "[3][]");
    for (const opf::object* c : columns) EXPECT_EQ(sizes(c), (std::vector<std::int32_t>{3, 0}));
    type(edit, "");
    EXPECT_FALSE(nbx::NBXObjects::hasLocalProperty(columns, 917));
    EXPECT_FALSE(nbx::NBXObjects::hasLocalProperty(columns, 1029));
}

}  // namespace
}  // namespace qm::pages::testing
