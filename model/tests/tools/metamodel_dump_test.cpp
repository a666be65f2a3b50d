#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "tools/metamodel_dump.h"

namespace {

std::vector<std::string> lines_of(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The type id of a type line; 0 for any other line.
std::uint32_t type_of(const std::string& line) {
    static const std::string prefix = "{\"type\":";
    if (line.compare(0, prefix.size(), prefix) != 0) return 0;
    return static_cast<std::uint32_t>(std::stoul(line.substr(prefix.size())));
}

// The expected dump: the attribute lines, then one line per type, ascending
// by id. Each type's line comes from the golden file of the group of
// definitions that defines it (types_<group>.jsonl, written from the
// definitions' source tables); types_catalogue_only.jsonl holds the one type
// that no definition completes. A type in two files is a problem.
std::vector<std::string> golden_dump(std::string& problems) {
    const std::filesystem::path folder = NBX_METAMODEL_DUMP_GOLDEN_DIR;
    std::ifstream attributes_file(folder / "attributes.jsonl");
    std::vector<std::string> expected = lines_of(attributes_file);
    std::vector<std::filesystem::path> groups;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("types_")) groups.push_back(entry.path());
    std::sort(groups.begin(), groups.end());
    std::map<std::uint32_t, std::string> types;
    for (const std::filesystem::path& group : groups) {
        std::ifstream in(group);
        for (const std::string& line : lines_of(in)) {
            const std::uint32_t type = type_of(line);
            if (type == 0 || !types.emplace(type, line).second)
                problems += group.filename().string() + ": type " + std::to_string(type) + " twice or no type line\n";
        }
    }
    for (const auto& [type, line] : types) expected.push_back(line);
    return expected;
}

// The dump of the meta model as the builder leaves it, line by line against
// the golden lines.
TEST(MetaModelDump, MatchesTheGoldenLines) {
    std::ostringstream out;
    ASSERT_TRUE(nbx::writeMetaModelDump(nbx_test::domain_framework(), out));
    std::istringstream written(out.str());
    std::string problems;
    const std::vector<std::string> golden = golden_dump(problems);
    EXPECT_EQ(problems, "");
    const std::vector<std::string> actual = lines_of(written);
    ASSERT_EQ(actual.size(), golden.size());
    EXPECT_EQ(actual.size(), 148u + 306u);
    for (std::size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(actual[i], golden[i]) << "line " << i + 1;
}

// The command prints exactly what the library writes.
TEST(MetaModelDump, CommandPrintsTheLibrarysLines) {
    std::ostringstream expected;
    ASSERT_TRUE(nbx::writeMetaModelDump(nbx_test::domain_framework(), expected));
    FILE* pipe = ::popen(QM_METAMODEL_DUMP_PATH, "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(printed, expected.str());
}

std::vector<std::string> dump_of(const opf::meta_model& types) {
    std::ostringstream out;
    EXPECT_TRUE(nbx::writeMetaModelDump(nbx_test::domain_framework(), types, out));
    std::istringstream in(out.str());
    std::vector<std::string> lines = lines_of(in);
    return std::vector<std::string>(lines.begin() + 148, lines.end());  // the type lines
}

// Everything a definition can give a type, and only what the type gives
// itself: bases in order, own attributes but 0 to 2, own child types and
// kind ids, own properties in declaration order, and overrides apart.
TEST(MetaModelDump, TypeLineShowsOwnElementsOnly) {
    opf::meta_model scratch{7, "Scratch", ""};
    opf::meta_object* base = scratch.add_meta_object(9301, "Base", "", "");
    opf::meta_object* other = scratch.add_meta_object(9302, "Other", "", "");
    opf::meta_object* type = scratch.add_meta_object(9303, "Thing \"One\"", "Holds\tthings", "Thing");
    base->add_property(500, "Flag", opf::datatype::boolean, "");
    base->set_attribute(1006, opf::bool_property(true));  // inherited, not shown on the type
    base->add_child_type(9302);
    base->add_kind(9301);

    type->add_base(base);
    type->add_base(other);
    type->set_abstract(true);
    type->set_attribute(1025, opf::int_property(3));
    type->set_attribute(11013, opf::string_property("Entity"));
    type->set_attribute(1011, opf::uint_property(6));
    type->set_attribute(1052, opf::short_property(-2));
    type->set_attribute(9000, opf::double_property(0.5));
    opf::vector_property choices;
    choices.push_back(new opf::string_property("a"));
    type->set_attribute(8, choices);
    type->add_child_type(9301);
    type->add_kind(9303);
    type->add_kind(9301);
    opf::meta_property* note = type->add_property(502, "Note", opf::datatype::string, "line 1<br>\"two\"\n");
    note->set_attribute(17, opf::bool_property(true));
    note->set_attribute(7, opf::string_property("none"));
    type->add_property(501, "List", opf::datatype::vector, "");
    opf::meta_property* flag = type->override_property(500);
    ASSERT_NE(flag, nullptr);
    flag->set_attribute(6, opf::bool_property(true));
    flag->set_attribute(7, opf::bool_property(false));

    const std::vector<std::string> lines = dump_of(scratch);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[2],
        "{\"type\":9303,\"name\":\"Thing \\\"One\\\"\",\"definition\":\"Holds\\tthings\","
        "\"alternative_name\":\"Thing\",\"abstract\":true,\"bases\":[9301,9302],"
        "\"class_attributes\":{\"8\":\"a\",\"11\":\"Thing\",\"1011\":6,\"1025\":3,\"1052\":-2,"
        "\"9000\":0.5,\"11013\":\"Entity\"},\"hooks\":[],\"children\":[9301],\"child_attributes\":{},"
        "\"kind_of\":[9301,9303],"
        "\"properties\":[{\"id\":502,\"name\":\"Note\",\"datatype\":\"String\",\"help\":\"line 1<br>\\\"two\\\"\\n\","
        "\"attributes\":{\"7\":\"none\",\"17\":true}},{\"id\":501,\"name\":\"List\",\"datatype\":\"Vector\","
        "\"help\":\"\",\"attributes\":{}}],\"overrides\":[{\"id\":500,\"attributes\":{\"6\":true,\"7\":false}}]}");
    EXPECT_EQ(
        lines[0],
        "{\"type\":9301,\"name\":\"Base\",\"definition\":null,\"alternative_name\":null,\"abstract\":false,"
        "\"bases\":[],\"class_attributes\":{\"1006\":true},\"hooks\":[],\"children\":[9302],"
        "\"child_attributes\":{},\"kind_of\":[9301],"
        "\"properties\":[{\"id\":500,\"name\":\"Flag\",\"datatype\":\"Boolean\",\"help\":\"\",\"attributes\":{}}],"
        "\"overrides\":[]}");
}

TEST(MetaModelDump, AttributeLines) {
    std::ostringstream out;
    ASSERT_TRUE(nbx::writeMetaModelDump(nbx_test::domain_framework(), out));
    const std::string dump = out.str();
    for (const char* line : {
             "{\"attribute\":7,\"name\":\"Property Default Value\",\"default\":null,\"inherited\":true}\n",
             "{\"attribute\":1006,\"name\":\"Database Object\",\"default\":true,\"inherited\":true}\n",
             "{\"attribute\":1011,\"name\":\"Generate Create of Type\",\"default\":0,\"inherited\":true}\n",
             "{\"attribute\":1025,\"name\":\"Sort Priority\",\"default\":null,\"inherited\":false}\n",
             "{\"attribute\":1500,\"name\":\"---First Database\",\"default\":true,\"inherited\":true}\n",
         })
        EXPECT_NE(dump.find(line), std::string::npos) << line;
}

TEST(MetaModelDump, FailedStreamIsReported) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(nbx::writeMetaModelDump(nbx_test::domain_framework(), out));
}

}  // namespace
