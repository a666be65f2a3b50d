// Domain values inside model files: a table holding a value of every domain
// datatype, as properties and as elements of list properties, saved in both
// file forms and read into a fresh model.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/xml_document.h"

namespace {

using namespace nbx;
namespace type = nbx_test::type;
namespace prop = nbx_test::prop;

class ValuesInModelFiles : public ::testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }

    // The model saved in the form of the test's parameter (true: XML) and
    // read into `into`.
    static bool reopen(opf::model& from, opf::model& into, std::string& reason) {
        opf::binary_output bytes;
        if (!GetParam()) {
            if (!from.write(bytes, true, 0, false, nullptr)) return false;
            opf::binary_input in(std::string_view{bytes.bytes()});
            return into.read(in, nullptr, &reason);
        }
        opf::xml_document doc = opf::xml_document::create("model");
        if (!from.write(bytes, true, 0, false, doc.root())) return false;
        std::string error;
        const opf::xml_document parsed = opf::xml_document::parse(doc.serialize(), error);
        if (!parsed) {
            reason = error;
            return false;
        }
        opf::binary_input none(nullptr, 0);
        return into.read(none, parsed.root(), &reason);
    }

    nbx_test::open_models_guard models_read_;
};

TEST_P(ValuesInModelFiles, EveryDomainValueComesBack) {
    nbx_test::scratch_model source_model;
    source_model.create(type::schema);
    nbx_test::scratch_model m;
    opf::object* table = m.create(type::table);

    NBXMetaFilter filter;
    opf::meta_types_filter::filter_item top;
    top.type = 1;
    top.props = {1, 2};
    filter.filter = opf::meta_types_filter(top);
    NBXObjectIdsFilter instances;
    instances.typeIds[6] = {3, 2};
    NBXObjectIdMap ids;
    ids.idMap.emplace(4, 5);
    ids.idMap.emplace(4, 6);
    NBXMetaDatatype datatype(nullptr, "NUMBER", "", false, false, 0, 0, 0, true, false, 10, 38, true, false, 0, 38,
                             false);
    datatype.represents().emplace_back(2, 0);

    const std::pair<std::uint32_t, std::shared_ptr<opf::abstract_property>> values[] = {
        {prop::top_left_point, std::make_shared<point_property>(OPFPoint{-3, 4})},
        {prop::bounds, std::make_shared<rect_property>(OPFRect{1, 2, 300, 400})},
        {prop::image_data, std::make_shared<binary_property>(NBXBinary(4, "\x89PNG"))},
        {prop::coordinate_transform, std::make_shared<transform_property>()},
        {prop::meta_datatype, std::make_shared<meta_datatype_property>(datatype)},
        {prop::meta_types, std::make_shared<meta_filter_property>(filter)},
        {prop::instances, std::make_shared<ids_filter_property>(instances)},
        {prop::id_map, std::make_shared<object_id_map_property>(ids)},
        {prop::object_type, std::make_shared<object_type_property>(3000000000u)},
    };
    for (const auto& [id, value] : values) ASSERT_TRUE(m.set(table, id, *value)) << id;

    opf::vector_property macros;
    macros.push_back(new long_string_pair_property(NBXLongStringPair{6, "%Owner%_%Name%, v1 "}));
    macros.push_back(new long_string_pair_property(NBXLongStringPair{7, ""}));
    opf::vector_property options;
    options.push_back(new unique_name_option_property(NBXUniqueNameOption{6, 1, true, 30, false, false, true, true}));
    opf::vector_property elements;
    elements.push_back(new type_script_property(NBXTypeScript{242, "CREATE TABLE \"A\" (x, y)"}));
    elements.push_back(new unique_name_option_obsolete_property());
    elements.push_back(new pre_post_script_element_property(NBXPrePostScriptElement{"GO, then stop", 2}));
    elements.push_back(new object_type_property(6));
    ASSERT_TRUE(m.set(table, prop::auto_naming_macros, macros));
    ASSERT_TRUE(m.set(table, prop::unique_name_options, options));
    ASSERT_TRUE(m.set(table, prop::elements, elements));
    ASSERT_TRUE(m.set(table, prop::source_model, model_property(NBXModelProp{source_model.get()})));

    opf::object* reopened_root = opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false);
    opf::model* reopened = reopened_root->model();
    std::string reason;
    ASSERT_TRUE(reopen(m.model(), *reopened, reason)) << reason;
    const opf::object* read_table = reopened->as_object()->child_at(type::table, 0);
    ASSERT_NE(read_table, nullptr);

    for (const auto& [id, value] : values) {
        const auto read = read_table->get_property(id);
        ASSERT_NE(read, nullptr) << id;
        if (id == prop::meta_datatype && GetParam()) {
            // The XML form of a datatype record is its text, never read back.
            EXPECT_EQ(read->as_string(), meta_datatype_property().as_string());
            continue;
        }
        EXPECT_TRUE(read->equals(value.get())) << id << ": " << read->as_string();
    }
    if (!GetParam()) {
        const auto stored = read_table->get_property(prop::meta_datatype);
        const auto& read_datatype = static_cast<const meta_datatype_property&>(*stored);
        EXPECT_EQ(read_datatype.value().maxPrecis(), 38);
        EXPECT_EQ(read_datatype.value().represents().size(), 1u);
    }
    for (const auto& [id, list] : {std::pair{prop::auto_naming_macros, &macros},
                                   {prop::unique_name_options, &options},
                                   {prop::elements, &elements}}) {
        const auto read = read_table->get_property(id);
        ASSERT_NE(read, nullptr) << id;
        EXPECT_TRUE(read->equals(list)) << id << ": " << read->as_string();
    }
    const auto nested = read_table->get_property(prop::source_model);
    ASSERT_NE(nested, nullptr);
    opf::model* read_source = static_cast<const model_property&>(*nested).value().model;
    ASSERT_NE(read_source, nullptr);
    EXPECT_NE(read_source, source_model.get());
    EXPECT_NE(read_source->as_object()->child_at(type::schema, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BinaryAndXml, ValuesInModelFiles, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Xml" : "Binary"; });

}  // namespace
