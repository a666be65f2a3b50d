// An enumerated property holds one of the numbers its type gives it (a
// relation's Migrate Option 0 to 3): a model file with any other number there
// is damaged and refused, in the XML form with the place and the reason, in
// the binary form with the property and the object, rather than loaded with
// a value no rule of the program knows. The sample with one value planted,
// saved in both forms.

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/number_text.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx {
namespace {

using nbx_test::captured_messages;
using nbx_test::model_handle;
using nbx_test::place_of;
using nbx_test::scratch_folder;

opf::object* first_of_type(opf::object* o, std::uint32_t type) {
    if (o->type() == type) return o;
    std::vector<opf::object*> children;
    o->children(children);
    for (opf::object* child : children)
        if (opf::object* found = first_of_type(child, type)) return found;
    return nullptr;
}

// The number as a value of the property's own datatype.
std::unique_ptr<opf::abstract_property> number_of_datatype(std::uint32_t type, std::uint32_t property_id,
                                                           std::int32_t number) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    if (property == nullptr) return nullptr;
    switch (property->datatype()) {
    case opf::datatype::short_int: return std::make_unique<opf::short_property>(static_cast<std::int16_t>(number));
    case opf::datatype::integer: return std::make_unique<opf::int_property>(number);
    case opf::datatype::long_int: return std::make_unique<opf::long_property>(opf::long_int(number));
    default: return nullptr;
    }
}

struct planted {
    std::string xml;
    std::string binary;
    std::uint32_t object_id = 0;
};

// The PostgreSQL sample with the number in the property of its first object of the type, in both forms.
bool plant(std::uint32_t type, std::uint32_t property_id, std::int32_t number, planted& files) {
    std::string reason;
    const model_handle m(NBXModel::load(NBX_EXAMPLES_DIR "/orders-postgresql.nbx", &reason));
    EXPECT_NE(m, nullptr) << reason;
    if (m == nullptr) return false;
    opf::object* target = first_of_type(m->as_object(), type);
    EXPECT_NE(target, nullptr) << "no object of type " << type;
    const auto value = number_of_datatype(type, property_id, number);
    EXPECT_NE(value, nullptr) << "property " << property_id << " is no number";
    if (target == nullptr || value == nullptr) return false;
    {
        const opf::semantics_suspension planting;
        m->begin_transaction("plant");
        EXPECT_TRUE(target->set_property(property_id, *value));
        m->end_transaction();
    }
    files.object_id = target->id();
    std::stringstream xml;
    std::stringstream binary;
    EXPECT_TRUE(NBXModel::save(m.get(), false, false, xml, true));
    EXPECT_TRUE(NBXModel::save(m.get(), false, false, binary, false));
    files.xml = xml.str();
    files.binary = binary.str();
    return true;
}

std::int64_t read_number(const opf::model& m, std::uint32_t object_id, std::uint32_t property_id) {
    const opf::object* o = m.find_object(object_id);
    if (o == nullptr) return -999;
    const auto value = o->get_local_property(property_id);
    std::string text;
    if (value == nullptr) return -998;
    value->to_string(text);
    std::int64_t number = 0;
    return opf::parse_whole_number(text, -100000, 100000, number) ? number : -997;
}

TEST(ModelFileEnumeratedValues, ANumberItsEnumerationLacksIsDamageInBothForms) {
    nbx_test::domain_framework();
    const struct {
        std::uint32_t type;
        std::uint32_t property;
        std::string name;
        std::string values;  // as the reason lists them
        std::vector<std::int32_t> good;
        std::vector<std::int32_t> bad;
    } rows[] = {
        // a relation: Short properties, the first with a declared meaning for 3 only here
        {12, 545, "Migrate Option", "0, 1, 2 or 3", {0, 1, 3}, {4, 7, -1, 32767}},
        {12, 1254, "Type", "0, 1, 2, 3, 4, 5 or 6", {2, 6}, {7, 64, -7}},
        // an Integer one
        {12, 330, "Delete Rule", "0, 1, 2, 3 or 4", {0, 4}, {5, 100000}},
        // the texts of PostgreSQL and of the other databases together: 3 is "RTREE" elsewhere
        {11, 604, "Storage Type", "0, 1, 2, 3, 4, 5 or 6", {3, 5, 6}, {7, -2}},
        // the model itself
        {1, 1197, "Notation", "0, 1, 2 or 3", {0, 3}, {4}},
        // 1 to 5, and 0 while unset
        {6, 381, "Partitioning Type", "0, 1, 2, 3, 4 or 5", {0, 5}, {6}},
    };
    const scratch_folder folder;
    for (const auto& row : rows) {
        for (const bool good : {true, false}) {
            for (const std::int32_t number : good ? row.good : row.bad) {
                SCOPED_TRACE(row.name + " (" + std::to_string(row.property) + ") " + std::to_string(number));
                planted files;
                ASSERT_TRUE(plant(row.type, row.property, number, files));
                for (const bool xml : {true, false}) {
                    SCOPED_TRACE(xml ? "XML" : "binary");
                    const std::string path = folder.file(xml ? "planted.xml" : "planted.nbx");
                    nbx_test::write_file(path, xml ? files.xml : files.binary);
                    captured_messages messages;
                    std::string reason;
                    const model_handle m(NBXModel::load(path.c_str(), &reason));
                    if (good) {
                        ASSERT_NE(m, nullptr) << reason;
                        EXPECT_EQ(read_number(*m, files.object_id, row.property), number);
                        continue;
                    }
                    EXPECT_EQ(m, nullptr);
                    const std::string expected = "a value of \"" + row.name + "\" (" + row.values + ")";
                    if (!xml) {
                        EXPECT_EQ(reason, "the value of property " + std::to_string(row.property) +
                                              " is damaged (object " + std::to_string(files.object_id) +
                                              "): " + std::to_string(number) + " is not " + expected);
                        continue;
                    }
                    std::smatch found;
                    const std::regex element("<v p=\"" + std::to_string(row.property) + "\"[^>]*>" +
                                             std::to_string(number) + "</v>");
                    ASSERT_TRUE(std::regex_search(files.xml, found, element));
                    const auto at = static_cast<std::size_t>(found.position(0));
                    const std::string said = place_of(files.xml, at) + ": the text of the element \"v\" is \"" +
                                             std::to_string(number) + "\", not " + expected;
                    EXPECT_EQ(reason.rfind(said, 0), 0u) << reason;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nbx
