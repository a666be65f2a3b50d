// Files of the first versions: a 1.x file gets the graphics themes a new
// model has (the default one taking the graphics templates the root named),
// physical column orders that follow the logical ones where asked and no
// option-set values of the old form; a 0.0 file is cleaned of what the
// first programs left behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model_test_support.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "older_model_files.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
using nbx_test::storeOldValue;

constexpr std::uint32_t default_graphics_theme_of_root = 611;
constexpr std::uint32_t default_diagram_template_of_root = 188;
constexpr std::uint32_t theme_diagram_template = 612;
constexpr std::uint32_t diagram_template_theme = 610;
constexpr std::uint32_t table_graphics_of_referencer = 347;
constexpr std::uint32_t object_built_in = 471;

// What a model holds of its graphics themes: the themes, the diagram
// templates and the "Printer Friendly" graphics templates, by kind.
std::map<std::string, std::size_t> graphicsLook(const opf::object* root) {
    std::map<std::string, std::size_t> look;
    for (const opf::object* child : root->children()) {
        if (child->type() == meta_type::graphics_theme) ++look["theme " + opf::object_name(child)];
        if (child->type() == meta_type::diagram_template) ++look["diagram template"];
        if (opf::object_name(child).rfind("Printer Friendly ", 0) == 0) ++look[opf::object_name(child)];
    }
    return look;
}

// A 1.x file had no themes: it opens with the default theme (the model's
// diagram template and the graphics templates the root names) and the
// "Printer Friendly" one, as a new model has them, in both forms.
TEST(FirstVersionUpgrade, AVersionOneFileGetsTheGraphicsThemesOfANewModel) {
    for (const std::uint32_t kind : {meta_type::oracle_11g, meta_type::sql_server_2012}) {
        for (const bool xml : {false, true}) {
            object_test_model t;
            ASSERT_NE(t.useDatabase(kind), nullptr);
            t.create(meta_type::table, nullptr, "ORDERS");
            t.commit();
            const std::map<std::string, std::size_t> new_model_look = graphicsLook(t.root());
            ASSERT_EQ(new_model_look.at("theme Printer Friendly"), 1u);
            const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 1, 3, xml);
            ASSERT_NE(read.model, nullptr);
            EXPECT_TRUE(read.told.empty()) << read.told.front();
            const opf::object* root = read.model->as_object();
            EXPECT_EQ(graphicsLook(root), new_model_look) << kind << (xml ? " XML" : " binary");
            const opf::object* theme = NBXObject::referenceProp(root, default_graphics_theme_of_root);
            ASSERT_NE(theme, nullptr);
            EXPECT_TRUE(NBXObject::boolProp(theme, object_built_in, false));
            const opf::object* diagram_template = NBXObject::referenceProp(root, default_diagram_template_of_root);
            ASSERT_NE(diagram_template, nullptr);
            EXPECT_EQ(NBXObject::referenceProp(theme, theme_diagram_template), diagram_template);
            EXPECT_EQ(NBXObject::referenceProp(diagram_template, diagram_template_theme), theme);
            const opf::object* table_graphics = NBXObject::referenceProp(root, table_graphics_of_referencer);
            ASSERT_NE(table_graphics, nullptr);
            EXPECT_EQ(NBXObject::referenceProp(theme, table_graphics_of_referencer), table_graphics);
            const opf::object* printer = opf::child_by_name(root, "Printer Friendly", meta_type::graphics_theme);
            ASSERT_NE(printer, nullptr);
            const opf::object* printer_template = NBXObject::referenceProp(printer, theme_diagram_template);
            EXPECT_TRUE(printer_template != nullptr && printer_template != diagram_template);
            EXPECT_EQ(NBXObject::referenceProp(printer, table_graphics_of_referencer),
                      opf::child_by_name(root, "Printer Friendly Table Graphics", meta_type::table_graphics_template));
        }
    }
}

opf::object* columnNamed(const opf::object* table, const char* name) {
    return opf::child_by_name(table, name, meta_type::column);
}

// A table that asks for its physical column order to follow the logical
// one gets it; one that does not keeps its order. The option sets lose
// their old Create User value.
TEST(FirstVersionUpgrade, PhysicalOrdersFollowTheLogicalOnesWhereAsked) {
    constexpr std::uint32_t logical_order = 225, sync_physical_order = 58, create_user = 271;
    object_test_model t;
    std::vector<opf::object*> tables;
    for (const char* name : {"SYNCED", "UNSYNCED"}) {
        opf::object* table = t.create(meta_type::table, nullptr, name);
        for (const char* column : {"A", "B", "C"}) t.create(meta_type::column, table, column);
        tables.push_back(table);
    }
    opf::object* option_set = t.root()->child_at(meta_type::schema_gen_option_set, 0);
    ASSERT_NE(option_set, nullptr);
    std::vector<nbx_test::value_in_file> synced;
    for (opf::object* table : tables) {
        ASSERT_TRUE(t.set(table, sync_physical_order, opf::bool_property(false)));
        opf::vector_property order;
        for (const char* column : {"C", "A", "B"})
            order.push_back(new opf::reference_property(columnNamed(table, column)));
        ASSERT_TRUE(t.set(table, logical_order, order));
    }
    t.commit();
    storeOldValue(option_set, create_user, opf::bool_property(true));
    const std::string file =
        nbx_test::olderXmlFileWith(t.model(), 1, 0, {{tables[0], sync_physical_order, opf::datatype::boolean, "True"}});

    const nbx_test::older_file_read read = nbx_test::readFileText(file, true);
    ASSERT_NE(read.model, nullptr) << read.reason;
    EXPECT_TRUE(read.told.empty()) << read.told.front();
    const auto physical = [&](const opf::object* table) {
        std::string names;
        std::vector<opf::object*> columns;
        opf::children_by_type(nbx_test::counterpart(read, table), columns, meta_type::column);
        for (const opf::object* column : columns) names += opf::object_name(column);
        return names;
    };
    EXPECT_EQ(physical(tables[0]), "CAB");
    EXPECT_EQ(physical(tables[1]), "ABC");
    EXPECT_FALSE(nbx_test::counterpart(read, option_set)->has_local_property(create_user));
}

// A 0.0 file: a "<default>" template that is not the built-in one goes, a
// NOT NULL column gets its constraint, the Oracle object types lose their
// schema, the built-in select-from graphics template gets its name, the
// XMLTYPE Type is made and old script categories go.
TEST(FirstVersionUpgrade, AVersionZeroFileIsCleanedUp) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_11g), nullptr);
    opf::object* column = t.create(meta_type::column, t.create(meta_type::table, nullptr, "ORDERS"), "ID");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(t.set(column, 38, opf::bool_property(true)));
    opf::object* schema = t.create(meta_type::schema, nullptr, "OWNER");
    t.commit();
    opf::object* root = t.root();
    opf::object* stray = nbx_test::createOldObject(meta_type::column_template, root);
    storeOldValue(stray, 1, opf::string_property("<default>"));
    opf::object* built_in_template = NBXObject::referenceProp(root, 91);
    ASSERT_NE(built_in_template, nullptr);
    for (opf::object* constraint : column->children())
        if (constraint->type() == meta_type::not_null_constraint) nbx_test::deleteOldObject(constraint);
    ASSERT_EQ(column->num_children_of_type(meta_type::not_null_constraint), 0u);
    opf::object* anydata = opf::child_by_name(root, "ANYDATA", meta_type::type, true);
    if (anydata == nullptr) {
        anydata = nbx_test::createOldObject(meta_type::type, root);
        storeOldValue(anydata, 1, opf::string_property("AnyData"));
    }
    storeOldValue(anydata, 54, opf::reference_property(schema));
    opf::object* select_from_graphics = nullptr;
    for (opf::object* child : root->children())
        if (child->type() == meta_type::select_from_graphics_template &&
            NBXObject::boolProp(child, object_built_in, false) && select_from_graphics == nullptr)
            select_from_graphics = child;
    if (select_from_graphics == nullptr) {
        select_from_graphics = nbx_test::createOldObject(meta_type::select_from_graphics_template, root);
        storeOldValue(select_from_graphics, object_built_in, opf::bool_property(true));
    }
    storeOldValue(select_from_graphics, 1, opf::string_property("Select From Look"));
    if (opf::object* xml_type = opf::child_by_name(root, "XMLTYPE", meta_type::type, true))
        nbx_test::deleteOldObject(xml_type);
    opf::object* scripts = opf::child_by_name(root, "Scripts", meta_type::script_category);
    ASSERT_NE(scripts, nullptr);
    opf::object* user_defined = opf::child_by_name(scripts, "User Defined", meta_type::script_category);
    ASSERT_NE(user_defined, nullptr);
    opf::object* old_category = nbx_test::createOldObject(meta_type::script_category, user_defined);
    storeOldValue(old_category, 1, opf::string_property("from relation"));

    // Without its constraint the column lost NOT NULL in memory; the file
    // holds it.
    const std::string file =
        nbx_test::olderXmlFileWith(t.model(), 0, 0, {{column, 38, opf::datatype::boolean, "True"}});
    const nbx_test::older_file_read read = nbx_test::readFileText(file, true);
    ASSERT_NE(read.model, nullptr) << read.reason;
    EXPECT_TRUE(read.told.empty()) << read.told.front();
    const opf::object* read_root = read.model->as_object();
    EXPECT_EQ(nbx_test::counterpart(read, stray), nullptr);
    EXPECT_NE(nbx_test::counterpart(read, built_in_template), nullptr);
    EXPECT_EQ(nbx_test::counterpart(read, column)->num_children_of_type(meta_type::not_null_constraint), 1u);
    EXPECT_FALSE(nbx_test::counterpart(read, anydata)->has_local_property(54));
    EXPECT_EQ(opf::object_name(nbx_test::counterpart(read, select_from_graphics)), "Default Select From Graphics");
    const opf::object* xml_type = opf::child_by_name(read_root, "XMLTYPE", meta_type::type, true);
    ASSERT_NE(xml_type, nullptr);
    EXPECT_EQ(opf::value_of<std::int32_t>(*xml_type, 227, 0), 2);
    EXPECT_TRUE(NBXObject::boolProp(xml_type, 229, false));
    EXPECT_TRUE(NBXObject::boolProp(xml_type, object_built_in, false));
    EXPECT_EQ(nbx_test::counterpart(read, old_category), nullptr);
    EXPECT_NE(nbx_test::counterpart(read, user_defined), nullptr);
}

// Oracle 8i has no XMLTYPE: its 0.0 files get none.
TEST(FirstVersionUpgrade, AnOracle8iFileGetsNoXmlType) {
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::oracle_8i), nullptr);
    t.commit();
    if (opf::object* xml_type = opf::child_by_name(t.root(), "XMLTYPE", meta_type::type, true))
        nbx_test::deleteOldObject(xml_type);
    // The binary form knows no version 0.0: such files were XML.
    const nbx_test::older_file_read read = nbx_test::readUpgraded(t.model(), 0, 0, true);
    ASSERT_NE(read.model, nullptr);
    EXPECT_EQ(opf::child_by_name(read.model->as_object(), "XMLTYPE", meta_type::type, true), nullptr);
}

// The columns of a 0.0 file follow their datatype's rules again: a length
// on an integer column, which the first programs let be, goes; the length
// of a character column stays.
TEST(FirstVersionUpgrade, ColumnsOfAVersionZeroFileFollowTheirDatatypes) {
    constexpr std::uint32_t datatype = 236, datatype_length = 874;
    object_test_model t;
    ASSERT_NE(t.useDatabase(meta_type::sql_server_2012), nullptr);
    opf::object* table = t.create(meta_type::table, nullptr, "ORDERS");
    opf::object* code = t.create(meta_type::column, table, "CODE");
    opf::object* number = t.create(meta_type::column, table, "NUMBER");
    opf::object* varchar = opf::child_by_name(t.root(), "varchar", meta_type::type, true);
    opf::object* integer = opf::child_by_name(t.root(), "int", meta_type::type, true);
    ASSERT_TRUE(varchar != nullptr && integer != nullptr);
    ASSERT_TRUE(t.set(code, datatype, opf::reference_property(varchar)));
    ASSERT_TRUE(t.set(code, datatype_length, opf::long_long_property(20)));
    ASSERT_TRUE(t.set(number, datatype, opf::reference_property(integer)));
    t.commit();
    const std::vector<nbx_test::value_in_file> length = {{number, datatype_length, opf::datatype::long_long, "10"}};
    // The same file of version 1.0 keeps what it was written with.
    const nbx_test::older_file_read kept =
        nbx_test::readFileText(nbx_test::olderXmlFileWith(t.model(), 1, 0, length), true);
    ASSERT_NE(kept.model, nullptr) << kept.reason;
    EXPECT_EQ(opf::value_of<std::int64_t>(*nbx_test::counterpart(kept, number), datatype_length, 0), 10);

    const nbx_test::older_file_read read =
        nbx_test::readFileText(nbx_test::olderXmlFileWith(t.model(), 0, 0, length), true);
    ASSERT_NE(read.model, nullptr) << read.reason;
    EXPECT_FALSE(nbx_test::counterpart(read, number)->has_local_property(datatype_length));
    EXPECT_EQ(opf::value_of<std::int64_t>(*nbx_test::counterpart(read, code), datatype_length, 0), 20);
}

}  // namespace
}  // namespace nbx
