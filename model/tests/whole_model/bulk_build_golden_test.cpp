// A model built through the API as reverse engineering or a script builds
// one (tables of columns with a primary key, an index and relations in a
// star, a chain and a pair, columns of datatypes spread over the model's
// types, in one transaction) comes out exactly as the
// golden files recorded: every object with its local values, its
// not-inheritable marks and its inherits-from entries, and the XML file of
// the model with its history (every mark and value the rules made, in the
// order they made them). The rules a column runs when it takes its template,
// its key and its relations are where the build spends its time, and any
// shortcut taken there must leave both unchanged. Undo of the build gives
// back the model as it was before.
//
// Set QM_UPDATE_GOLDEN=1 to write the files afresh after a deliberate
// change of the rules, and review the difference.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/columns/table_or_view_column.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace {

namespace type = nbx::meta_type;

constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t primary_key = 314;
constexpr std::uint32_t index_member_column = 62;
constexpr int columns_per_table = 4;

std::string golden_path(const std::string& name) { return std::string(NBX_BULK_BUILD_GOLDEN_DIR) + "/" + name; }

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

opf::object* create_named(opf::object* owner, std::uint32_t object_type, const std::string& text) {
    opf::object* o = opf::framework::instance().create_object(object_type, owner);
    if (o != nullptr && !o->set_property(name_property, opf::string_property(text))) return nullptr;
    return o;
}

// Table t's parent: T1 and T2 children of T0 (a star), T3 a child of T2 (a
// chain), T5 a child of T4 (a pair); -1 for none.
int parent_of(int t) {
    constexpr int parents[] = {-1, 0, 0, 2, -1, 4};
    return parents[t];
}
constexpr int table_count = 6;

// Columns other than the key take datatypes of the model spread over its
// types (and a length), as a reverse-engineered model's do, so that the
// rules decide about other built-in types and aliases than the template's.
bool take_datatype(opf::object* root, opf::object* column, int n) {
    constexpr std::uint32_t datatype = 236;
    constexpr std::uint32_t datatype_length = 874;
    const std::size_t types = root->num_children_of_type(type::type);
    if (types == 0) return false;
    opf::object* chosen = root->child_at(type::type, static_cast<std::uint32_t>((n * 37) % types));
    if (!column->set_property(datatype, opf::reference_property(chosen))) return false;
    return n % 3 != 0 || column->set_property(datatype_length, opf::long_long_property(12));
}

bool build_tables(opf::object* root) {
    opf::transaction_object transaction(root->model(), "Generate");
    std::vector<opf::object*> tables;
    for (int t = 0; t < table_count; ++t) {
        opf::object* table = create_named(root, type::table, "T" + std::to_string(t));
        if (table == nullptr) return false;
        opf::object* first_column = nullptr;
        for (int c = 0; c < columns_per_table; ++c) {
            opf::object* column = create_named(table, type::column, "T" + std::to_string(t) + "_C" + std::to_string(c));
            if (column == nullptr) return false;
            if (first_column == nullptr) first_column = column;
            if (c > 0 && !take_datatype(root, column, t * columns_per_table + c)) return false;
        }
        if (!nbx::columns::NBXTableOrViewColumn::setIsPk(first_column, true)) return false;
        opf::object* index = create_named(table, type::index, "IX_T" + std::to_string(t));
        opf::object* member =
            index != nullptr ? opf::framework::instance().create_object(type::index_member, index) : nullptr;
        if (member == nullptr || !member->set_property(index_member_column, opf::reference_property(first_column)))
            return false;
        if (const int p = parent_of(t); p >= 0) {
            opf::object* relation = create_named(table, type::relation, "R" + std::to_string(t));
            opf::object* parent = tables[static_cast<std::size_t>(p)];
            opf::object* key = opf::value_of<opf::object*>(*parent, primary_key, nullptr);
            if (relation == nullptr || key == nullptr ||
                !relation->set_property(parent_table, opf::reference_property(parent)) ||
                !relation->set_property(parent_key, opf::reference_property(key)))
                return false;
        }
        tables.push_back(table);
    }
    return transaction.commit();
}

// Every object in tree order: type, id, local values (references as the
// target's id), not-inheritable marks and inherits-from entries.
void describe(const opf::object& o, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.type() << '#' << o.id();
    opf::property_map values;
    o.local_properties(values);
    for (const auto& [id, value] : values) {
        std::string text;
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(value.get()))
            text = '@' + std::to_string(ref->value() != nullptr ? ref->value()->id() : 0);
        else
            value->to_string(text);
        out << ' ' << id << '=' << text;
    }
    const std::vector<std::uint32_t> marks = o.not_inheritable_properties();
    if (!marks.empty()) {
        out << " marks";
        for (const std::uint32_t id : marks) out << ' ' << id;
    }
    std::vector<opf::object*> entries;
    if (o.inherits_from_list(entries) > 0) {
        out << " from";
        for (const opf::object* entry : entries) out << " #" << (entry != nullptr ? entry->id() : 0);
    }
    out << '\n';
    for (const opf::object* child : o.children()) describe(*child, depth + 1, out);
}

std::string describe_tree(const opf::object& root) {
    std::ostringstream out;
    describe(root, 0, out);
    return out.str();
}

// The file without the model's GUID, new for every model.
std::string without_model_id(std::string xml) {
    const std::size_t at = xml.find(" model_id=\"{");
    const std::size_t end = at != std::string::npos ? xml.find("}\"", at) : std::string::npos;
    if (end != std::string::npos) xml.erase(at, end + 2 - at);
    return xml;
}

void expect_golden(const std::string& name, const std::string& text) {
    const std::string path = golden_path(name);
    if (std::getenv("QM_UPDATE_GOLDEN") != nullptr) write_text(path, text);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(text == read_text(path)) << name << " differs from the golden file " << path;
}

TEST(BulkBuildGolden, TheBuiltModelAndItsFileWithHistoryMatchTheGoldenFiles) {
    opf::framework& framework = nbx_test::domain_framework();
    opf::object* root = framework.create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    root->model()->clear_history();
    const std::string empty = describe_tree(*root);

    ASSERT_TRUE(build_tables(root));
    expect_golden("bulk_tables_tree.txt", describe_tree(*root));
    std::string xml;
    ASSERT_TRUE(root->model()->write_xml_text(xml, true, -1, false));
    expect_golden("bulk_tables_with_history.xml", without_model_id(xml));

    root->model()->undo();
    EXPECT_EQ(describe_tree(*root), empty);
    EXPECT_TRUE(framework.delete_object(root));
}

// The file in the layout files were written in before: a line end before
// every start tag, and before every end tag that follows the tag of another
// element (an element of text alone, or empty, keeps its end tag beside it).
std::string with_a_line_end_before_every_tag(const std::string& flat) {
    std::size_t at = flat.find("?>") + 2;
    std::string out = flat.substr(0, at);
    std::string previous_tag;
    while (at < flat.size()) {
        if (flat[at] != '<') {
            const std::size_t text_end = std::min(flat.find('<', at), flat.size());
            out += flat.substr(at, text_end - at);
            at = text_end;
            continue;
        }
        const std::size_t tag_end = flat.find('>', at) + 1;
        const std::string tag = flat.substr(at, tag_end - at);
        const bool end_tag = tag.starts_with("</");
        const bool after_own_start =
            !previous_tag.empty() && !previous_tag.starts_with("</") && !previous_tag.ends_with("/>");
        if (!end_tag || (out.back() == '>' && !after_own_start)) out += "\r\n";
        out += tag;
        previous_tag = tag;
        at = tag_end;
    }
    return out;
}

// The golden file is written as model files are, with no white space
// between tags; in the layout of the files written before, it reads as the
// same model, which saves again as the golden file.
TEST(BulkBuildGolden, TheGoldenFileReadsAsTheBuiltModelInEitherLayout) {
    opf::framework& framework = nbx_test::domain_framework();
    const std::string golden = read_text(golden_path("bulk_tables_with_history.xml"));
    ASSERT_FALSE(golden.empty());
    const std::string line_per_tag = with_a_line_end_before_every_tag(golden);
    ASSERT_GT(line_per_tag.size(), golden.size());
    for (const std::string* text : {&golden, &line_per_tag}) {
        SCOPED_TRACE(text == &golden ? "as written" : "a line per tag");
        opf::object* root = framework.do_create_object(opf::meta_type::model, nullptr, false);
        ASSERT_NE(root, nullptr);
        std::string reason;
        const bool read = root->model()->read_xml_text(*text, &reason);
        EXPECT_TRUE(read) << reason;
        std::string again;
        if (read) {
            EXPECT_TRUE(describe_tree(*root) == read_text(golden_path("bulk_tables_tree.txt")));
            EXPECT_TRUE(root->model()->write_xml_text(again, true, -1, false));
        }
        EXPECT_TRUE(framework.delete_object(root));
        // A model read from a file counts no transactions since it was
        // saved, where the golden file's model had executed its build.
        const std::string read_count = "trans_executed=\"0\"";
        again = without_model_id(again);
        const std::size_t count_at = again.find(read_count);
        ASSERT_NE(count_at, std::string::npos);
        EXPECT_TRUE(again.replace(count_at, read_count.size(), "trans_executed=\"1\"") == golden);
    }
}

}  // namespace
