// A model file holds its values as the program writes them: a boolean,
// number or composite value whose text is no value of its type is damage,
// and the file is refused with the place and the reason, never read with a
// default in its place (a damaged flag once dropped a foreign key from a
// generated script). The sample's XML form, with one value edited.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "nbx/model.h"
#include "opf/model.h"

namespace nbx {
namespace {

using nbx_test::captured_messages;
using nbx_test::place_of;
using nbx_test::model_handle;
using nbx_test::scratch_folder;

// The XML form of the PostgreSQL sample.
std::string sample_xml() {
    captured_messages messages;
    std::string reason;
    const model_handle m(NBXModel::load(NBX_EXAMPLES_DIR "/orders-postgresql.nbx", &reason));
    EXPECT_NE(m, nullptr) << reason;
    if (m == nullptr) return {};
    std::stringstream stream;
    EXPECT_TRUE(NBXModel::save(m.get(), false, false, stream, true));
    return stream.str();
}

TEST(ModelFileStrictValues, AValueTheTypeDoesNotHaveIsDamageWithItsPlace) {
    nbx_test::domain_framework();
    const std::string sample = sample_xml();
    ASSERT_FALSE(sample.empty());
    const std::string int_range = "a whole number from -2147483648 to 2147483647";
    const struct {
        const char* value;   // the value as the sample writes it
        const char* edited;  // what the file holds instead
        std::string expected;  // empty: the file reads; else what the value must be
    } rows[] = {
        // the flag of the sample's foreign key, and its kin
        {"<v p=\"258\" t=\"2\">True</v>", "2", "True or False"},
        {"<v p=\"258\" t=\"2\">True</v>", "yes", "True or False"},
        {"<v p=\"258\" t=\"2\">True</v>", "x", "True or False"},
        {"<v p=\"258\" t=\"2\">True</v>", "", "True or False"},
        {"<v p=\"258\" t=\"2\">True</v>", "1", "True or False"},
        {"<v p=\"258\" t=\"2\">True</v>", "Truex", "True or False"},
        {"<v p=\"258\" t=\"2\">True</v>", "true", ""},
        {"<v p=\"258\" t=\"2\">True</v>", "FALSE", ""},
        // numbers
        {"<v p=\"3\" t=\"5\">16777215</v>", "", int_range},
        {"<v p=\"3\" t=\"5\">16777215</v>", "1.5", int_range},
        {"<v p=\"3\" t=\"5\">16777215</v>", "0x10", int_range},
        {"<v p=\"3\" t=\"5\">16777215</v>", "-16777215", ""},
        // a point: two whole numbers
        {"<v p=\"97\" t=\"10\">80,60</v>", "80,x", "two whole numbers, \"x,y\""},
        {"<v p=\"97\" t=\"10\">80,60</v>", "80", "two whole numbers, \"x,y\""},
        {"<v p=\"97\" t=\"10\">80,60</v>", "80,60,1", "two whole numbers, \"x,y\""},
    };
    const scratch_folder folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.value) + " as \"" + row.edited + "\"");
        const std::string value(row.value);
        const std::size_t at = sample.find(value);
        ASSERT_NE(at, std::string::npos);
        const std::size_t open = value.find('>') + 1;
        const std::string text = sample.substr(0, at) + value.substr(0, open) + row.edited + "</v>" +
                                 sample.substr(at + value.size());
        const std::string path = folder.file("edited.xml");
        std::ofstream(path, std::ios::binary) << text;
        captured_messages messages;
        std::string reason;
        const model_handle m(NBXModel::load(path.c_str(), &reason));
        if (row.expected.empty()) {
            EXPECT_NE(m, nullptr) << reason;
            continue;
        }
        EXPECT_EQ(m, nullptr);
        const std::string said = "the text of the element \"v\" is \"" + std::string(row.edited) + "\", not " +
                                 row.expected;
        EXPECT_EQ(reason.rfind(place_of(text, at) + ": " + said, 0), 0u) << reason;
    }
}

}  // namespace
}  // namespace nbx
