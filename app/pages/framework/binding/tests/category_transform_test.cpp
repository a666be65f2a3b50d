// The Category Transform group of table and category pages: shown only where
// a subtype category takes the transform (the category itself, or a table's
// first category where the notation draws categories), its Default Transform
// checked, and a click storing the transform on that category.

#include <gtest/gtest.h>

#include <QRadioButton>

#include "nbx/model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "page_driver.h"
#include "prop_vis_generic.h"

namespace qm::pages::testing {
namespace {

constexpr int kOutsideGroups = widgets::DialogForm::noGroup;
constexpr std::uint32_t kCategoryType = 326;
constexpr std::uint32_t kDefaultTransform = 1259;

const widgets::FormControl kTransformPage[] = {
    {2223, widgets::FormKind::group, "Category Transform", kOutsideGroups, 0},
    {2229, widgets::FormKind::radio, "&None", 2223, 0},
    {2230, widgets::FormKind::radio, "Roll &Up", 2223, 0},
    {2231, widgets::FormKind::radio, "Roll &Down", 2223, 0},
};

class CategoryTransform : public ::testing::Test, public PageDriver {
protected:
    CategoryTransform() {
        m.useDatabase(nbx::meta_type::postgresql_13);
        table = m.create(nbx::meta_type::table, nullptr, "PARTY");
        category = m.create(kCategoryType, table, "KIND");
        m.commit();
    }
    ~CategoryTransform() override { close(); }
    bool shown(int id) { return control<QWidget>(id) != nullptr && !control<QWidget>(id)->isHidden(); }

    nbx_test::object_test_model m;
    opf::object* table;
    opf::object* category;
};

TEST_F(CategoryTransform, ShownWhereACategoryTakesTheTransform) {
    ASSERT_NE(category, nullptr);
    struct Case {
        const char* what;
        bool onCategory;  // else the table's page
        nbx::NBXModel::NOTATION notation;
        bool shown;
    };
    const Case cases[] = {
        {"a table in IDEF1X", false, nbx::NBXModel::IDEF1X, false},
        {"a table in IE", false, nbx::NBXModel::IE, false},
        {"a table in Barker", false, nbx::NBXModel::Barker, true},
        {"a table in UML", false, nbx::NBXModel::UML, true},
        {"a category in IE", true, nbx::NBXModel::IE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.begin();
        ASSERT_TRUE(nbx::NBXModel::setNotation(m.model().as_object(), c.notation));
        m.commit();
        open(kTransformPage, 5501, {c.onCategory ? category : table});
        for (int id : {2223, 2229, 2230, 2231}) EXPECT_EQ(shown(id), c.shown) << id;
        close();
    }
}

TEST_F(CategoryTransform, TheButtonOfTheCategorysTransformIsCheckedAndAClickStoresIt) {
    m.begin();
    ASSERT_TRUE(nbx::NBXModel::setNotation(m.model().as_object(), nbx::NBXModel::Barker));
    ASSERT_TRUE(category->set_property(kDefaultTransform, opf::short_property(1)));
    m.commit();
    open(kTransformPage, 5502, {table});
    EXPECT_TRUE(control<QRadioButton>(2230)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(2229)->isChecked());
    click(control<QRadioButton>(2231));
    EXPECT_EQ(nbx::NBXObject::shortProp(category, kDefaultTransform, 0), 2);
    EXPECT_TRUE(control<QRadioButton>(2231)->isChecked());
    undo(m.model());
    EXPECT_EQ(nbx::NBXObject::shortProp(category, kDefaultTransform, 0), 1);
    // The category's own page follows the undo and redo.
    close();
    open(kTransformPage, 5503, {category});
    EXPECT_TRUE(control<QRadioButton>(2230)->isChecked());
    redo(m.model());
    EXPECT_TRUE(control<QRadioButton>(2231)->isChecked());
}

}  // namespace
}  // namespace qm::pages::testing
