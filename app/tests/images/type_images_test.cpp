#include <gtest/gtest.h>

#include <QFile>

#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/drawables.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace qm::shell {
namespace {

enum class TypeImageObject { nothing, table, view, materializedView, builtinType, plainType };

class TypeImagesTest : public ::testing::Test {
protected:
    opf::object* objectFor(TypeImageObject given) {
        switch (given) {
        case TypeImageObject::nothing: return nullptr;
        case TypeImageObject::table: return model_.create(6);
        case TypeImageObject::view: return model_.create(14);
        case TypeImageObject::materializedView: return model_.create(75);
        case TypeImageObject::builtinType:
        case TypeImageObject::plainType: {
            opf::object* type = model_.create(55);
            if (type != nullptr && given == TypeImageObject::builtinType && !nbx::NBXObject::setBuiltin(type, true))
                return nullptr;
            return type;
        }
        }
        return nullptr;
    }
    nbx_test::object_test_model model_;
};

TEST_F(TypeImagesTest, TheImageOfATypeFromTheTableRefinedByObjectAndNotation) {
    struct Case {
        std::uint32_t type;
        int defaultIndex;
        TypeImageObject object;
        int notation;
        int expected;
    };
    const Case cases[] = {
        {6, 0, TypeImageObject::nothing, 0, 4},
        {6, 0, TypeImageObject::table, 0, 4},
        {6, 0, TypeImageObject::view, 0, 29},
        {302, 0, TypeImageObject::materializedView, 0, 29},
        {97, 0, TypeImageObject::nothing, 0, 19},  // a table template
        {97, 0, TypeImageObject::view, 0, 29},     // that is a view template
        {12, 0, TypeImageObject::nothing, 0, 12},  // a relation, IDEF1X
        {12, 0, TypeImageObject::nothing, 1, 44},  // IE
        {76, 0, TypeImageObject::nothing, 2, 44},  // Barker
        {43, 0, TypeImageObject::nothing, 0, 34},
        {77, 0, TypeImageObject::nothing, 3, 45},  // UML
        {99, 0, TypeImageObject::nothing, 0, 80},
        {99, 0, TypeImageObject::nothing, 1, 81},
        {55, 0, TypeImageObject::plainType, 0, 36},
        {55, 0, TypeImageObject::builtinType, 0, 65},
        {14, 0, TypeImageObject::nothing, 1, 29},  // notation changes only the rows that say so
        {0, 7, TypeImageObject::nothing, 0, 125},
        {49999, 0, TypeImageObject::nothing, 0, 86},
        {35, 0, TypeImageObject::nothing, 0, 60},  // a database type with its picture
        {361, 0, TypeImageObject::nothing, 0, 60},
        {34, 7, TypeImageObject::nothing, 0, 7},           // a database type without one: the default
        {5000, 0x1FF, TypeImageObject::nothing, 0, 0xFF},  // only the default's low byte counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << c.type << " object " << static_cast<int>(c.object) << " notation " << c.notation);
        const opf::object* object = objectFor(c.object);
        if (c.object != TypeImageObject::nothing) {
            ASSERT_NE(object, nullptr);
        }
        EXPECT_EQ(GetTypeImageIndex(c.type, c.defaultIndex, object, c.notation), c.expected);
    }
}

TEST_F(TypeImagesTest, DrawableDomainTypesDrawTheirPictureNeverTheDefault) {
    // Every meta type the table does not name, checked against the library's own test of drawable types.
    int drawables = 0;
    int templates = 0;
    for (const opf::meta_object* meta : opf::framework::instance().meta_model().meta_object_list()) {
        const std::uint32_t type = meta->id();
        const bool drawable = nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(type, false);
        const bool isTemplate = nbx::diagrams::NBXDrawableDomainTypes::isDrawableDomain(type, true);
        const int unnamed = 250;  // no row answers 250
        const int answer = GetTypeImageIndex(type, unnamed, nullptr, 0);
        if (answer != unnamed && answer != 84 && answer != 6) continue;  // a row named the type
        SCOPED_TRACE(::testing::Message() << "type " << type);
        EXPECT_EQ(answer, isTemplate ? 84 : drawable ? 6 : unnamed);
        // A default that happens to equal the answer changes nothing.
        if (drawable) {
            EXPECT_EQ(GetTypeImageIndex(type, isTemplate ? 84 : 6, nullptr, 0), isTemplate ? 84 : 6);
        }
        drawables += drawable && !isTemplate;
        templates += isTemplate;
    }
    EXPECT_GT(drawables, 5);
    EXPECT_GT(templates, 5);
}

TEST(TypeImageLookups, BitmapsFileNamesAndCreateCommands) {
    struct Case {
        std::uint32_t type;
        int bitmapIdef1x;
        int bitmapOther;
        const char* fileName;
        int createCommand;
    };
    const Case cases[] = {
        {6, 198, 198, "TABLE.GIF", 0},
        {7, 202, 202, "COLUMN.GIF", 115},
        {11, 206, 206, "INDEX.GIF", 116},
        {12, 207, 220, "RELATION.GIF", 117},
        {14, 199, 199, "VIEW.GIF", 0},
        {41, 548, 548, nullptr, 118},
        {42, 200, 200, nullptr, 0},
        {43, 207, 220, "SELECT_FROM.GIF", 0},
        {63, 201, 201, "VIEW_COLUMN.GIF", 0},
        {65, 171, 171, nullptr, 119},
        {75, 199, 199, "MVIEW.GIF", 0},
        {97, 198, 198, nullptr, 0},
        {99, 207, 220, nullptr, 0},
        {115, 207, 220, nullptr, 0},
        {119, 201, 201, "MVIEW_COLUMN.GIF", 0},
        {246, 199, 199, nullptr, 0},
        {5, 227, 227, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        EXPECT_EQ(GetTypeBitmapId(c.type, 0), c.bitmapIdef1x);
        EXPECT_EQ(GetTypeBitmapId(c.type, 2), c.bitmapOther);
        const char* fileName = GetTypeImageFileName(c.type);
        EXPECT_EQ(fileName == nullptr ? std::string("(null)") : std::string(fileName),
                  c.fileName == nullptr ? std::string("(null)") : std::string(c.fileName));
        EXPECT_EQ(GetCreateChildCommandId(c.type), c.createCommand);
    }
    EXPECT_EQ(BitmapCellText(207), "#BMP(207)");
}

TEST_F(TypeImagesTest, TheFilterKeepsDisplayedObjectsOfItsType) {
    opf::object* table = model_.create(6, nullptr, "T");
    opf::object* hidden = model_.create(6, nullptr, "H");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(hidden, nullptr);
    ASSERT_TRUE(nbx::NBXObject::setDisplayed(hidden, false));
    const ObjectsByDisplayedAndType tables(6);
    EXPECT_FALSE(tables.leaveOut(table));
    EXPECT_TRUE(tables.leaveOut(hidden));
    EXPECT_TRUE(tables.leaveOut(model_.create(14, nullptr, "V")));
    EXPECT_TRUE(IsConstraintTypeSupported(table)) << "not a constraint type";
}

// Which child categories the explorers show under an object: the shape of
// the object decides (partitioned or not, the children it has, its kind).
TEST_F(TypeImagesTest, AChildCategoryStandsUnderItsOwnerOnlyWhereTheOwnerCanHoldSuchChildren) {
    constexpr std::uint32_t table = 6, column = 7, columnTemplate = 15, type = 55, partition = 48, lob = 64,
                            refRelation = 77, tableTemplate = 97, typeAttribute = 57, index = 11;
    constexpr std::uint32_t partitioningType = 381, byQuantity = 387, typeKind = 227;
    opf::object* plain = model_.create(table, nullptr, "PLAIN");
    opf::object* ranged = model_.create(table, nullptr, "RANGED");
    opf::object* hashed = model_.create(table, nullptr, "HASHED");
    opf::object* withLob = model_.create(table, nullptr, "WITH_LOB");
    ASSERT_TRUE(model_.set(ranged, partitioningType, opf::short_property(1)));
    ASSERT_TRUE(model_.set(hashed, partitioningType, opf::short_property(3)));
    ASSERT_TRUE(model_.set(hashed, byQuantity, opf::bool_property(true)));
    ASSERT_NE(model_.create(lob, withLob), nullptr);
    opf::object* onlyOne = model_.create(columnTemplate, nullptr, "ONE");
    opf::object* inside = model_.create(columnTemplate, onlyOne, "INSIDE");
    opf::object* twoInside = model_.create(columnTemplate, nullptr, "TWO");
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(model_.create(columnTemplate, twoInside, "A"), nullptr);
    opf::object* secondInside = model_.create(columnTemplate, twoInside, "B");
    opf::object* tableType = model_.create(type, nullptr, "TT");
    opf::object* objectType = model_.create(type, nullptr, "OT");
    ASSERT_TRUE(model_.set(tableType, typeKind, opf::int_property(4)));
    ASSERT_TRUE(model_.set(objectType, typeKind, opf::int_property(2)));
    struct Case {
        const char* what;
        const opf::object* owner;
        std::uint32_t childType;
        const opf::object* excluded;
        bool shown;
    };
    const Case cases[] = {
        {"no owner", nullptr, partition, nullptr, true},
        {"partitions of a table without partitioning", plain, partition, nullptr, false},
        {"partitions of a range-partitioned table", ranged, partition, nullptr, true},
        {"hash partitions given by their number", hashed, partition, nullptr, false},
        {"a table's columns, whatever it has", plain, column, nullptr, true},
        {"a table's indexes", plain, index, nullptr, true},
        {"LOB storage of a table without", plain, lob, nullptr, false},
        {"LOB storage of a table with one", withLob, lob, nullptr, true},
        {"reference relations of a table without", plain, refRelation, nullptr, false},
        {"the only nested template, excluded", onlyOne, columnTemplate, inside, false},
        {"the only nested template, not excluded", onlyOne, columnTemplate, nullptr, true},
        {"one of two nested templates, excluded", twoInside, columnTemplate, secondInside, true},
        {"table templates of a table type", tableType, tableTemplate, nullptr, true},
        {"attributes of a table type", tableType, typeAttribute, nullptr, false},
        {"table templates of an object type", objectType, tableTemplate, nullptr, false},
        {"attributes of an object type", objectType, typeAttribute, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsShownUnderOwner(c.owner, c.childType, c.excluded), c.shown);
    }
}

// Every type of the meta model has a picture in the explorers: its own or
// the plain object's, drawn in the program's resources.
TEST_F(TypeImagesTest, EveryTypeOfTheMetaModelHasAPicture) {
    int types = 0;
    for (const opf::meta_object* type : opf::framework::instance().meta_model().meta_object_list()) {
        SCOPED_TRACE(type->id());
        ++types;
        const int image = GetTypeImageIndex(type->id(), kGenericObjectImage, nullptr, 0);
        const QString picture = typeImagePath(image);
        EXPECT_FALSE(picture.isEmpty()) << "strip position " << image;
        EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
    }
    EXPECT_GT(types, 300) << "the whole meta model";
}

}  // namespace
}  // namespace qm::shell
