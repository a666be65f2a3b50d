#include "older_model_files.h"

#include "damaged_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx_test {
namespace {

// The binary form: a 16-byte GUID and two 32-bit id counters, then the
// meta model's major and minor version.
constexpr std::size_t binary_version_at = 24;

void putInt32(std::string& bytes, std::size_t at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((bits >> (8 * k)) & 0xFFu);
}

void inTransaction(opf::model* m, const auto& change) {
    const bool opened = !m->in_transaction();
    if (opened) m->begin_transaction("Old file");
    change();
    if (opened) m->end_transaction();
}

// Files up to 1.x had no graphics themes: the root named the graphics
// templates itself, and the "Printer Friendly" look did not exist.
void removeGraphicsThemes(opf::model& m) {
    constexpr std::uint32_t default_graphics_theme = 611, theme_of_diagram_template = 610,
                            diagram_template_of_theme = 612;
    opf::object* root = m.as_object();
    std::vector<opf::object*> themes;
    std::vector<opf::object*> printer_friendly;
    for (opf::object* child : root->children()) {
        if (child->type() == nbx::meta_type::graphics_theme) themes.push_back(child);
        if (opf::object_name(child).rfind("Printer Friendly ", 0) == 0) printer_friendly.push_back(child);
    }
    opf::object* default_theme = opf::value_of<opf::object*>(*root, default_graphics_theme, nullptr);
    for (opf::object* theme : themes) {
        opf::object* diagram_template = opf::value_of<opf::object*>(*theme, diagram_template_of_theme, nullptr);
        if (theme != default_theme && diagram_template != nullptr) printer_friendly.push_back(diagram_template);
    }
    for (opf::object* child : root->children())
        if (child->type() == nbx::meta_type::diagram_template && child->has_local_property(theme_of_diagram_template))
            removeValue(child, theme_of_diagram_template);
    if (root->has_local_property(default_graphics_theme)) removeValue(root, default_graphics_theme);
    for (opf::object* o : printer_friendly) deleteOldObject(o);
    for (opf::object* theme : themes) deleteOldObject(theme);
}

}  // namespace

std::string olderModelFile(opf::model& m, std::int32_t major, std::int32_t minor, bool xml) {
    std::stringstream stream;
    EXPECT_TRUE(nbx::NBXModel::save(&m, false, false, stream, xml));
    std::string file = stream.str();
    if (!xml) {
        EXPECT_GT(file.size(), binary_version_at + 8);
        if (file.size() <= binary_version_at + 8) return {};
        putInt32(file, binary_version_at, major);
        putInt32(file, binary_version_at + 4, minor);
        return file;
    }
    // The start tag of the meta model record: its two version attributes, in
    // whatever order the writer put them.
    const std::size_t tag = file.find("<meta_model");
    const std::size_t tag_end = tag != std::string::npos ? file.find('>', tag) : std::string::npos;
    EXPECT_NE(tag_end, std::string::npos) << "the XML form has a meta_model element";
    if (tag_end == std::string::npos) return {};
    const opf::meta_model& current = m.meta_model();
    std::string start_tag = file.substr(tag, tag_end - tag);
    const auto replaced = [&](const std::string& name, std::int32_t from, std::int32_t to) {
        const std::string written = " " + name + "=\"" + std::to_string(from) + "\"";
        const std::size_t at = start_tag.find(written);
        EXPECT_NE(at, std::string::npos) << name;
        if (at != std::string::npos)
            start_tag.replace(at, written.size(), " " + name + "=\"" + std::to_string(to) + "\"");
    };
    replaced("version", current.version(), major);
    replaced("minor_version", current.minor_version(), minor);
    file.replace(tag, tag_end - tag, start_tag);
    return file;
}

void removeLaterDefaults(opf::model& m, std::int32_t major, std::int32_t minor) {
    const auto up_to = [&](std::int32_t a, std::int32_t b) { return major < a || (major == a && minor <= b); };
    struct later_default {
        std::uint32_t root_property;
        bool missing;
    };
    const bool oracle = nbx::NBXDatabaseOracle::isOracleDatabase(nbx::NBXModel::databaseType(&m));
    const later_default defaults[] = {
        {812, up_to(3, 20)},                                            // Default Template
        {654, up_to(2, 1)},                                             // Sequence Template
        {720, major <= 2},                                              // Column Check Constraint Template
        {721, major <= 2},                                              // Table Check Constraint Template
        {832, oracle && (up_to(3, 30) || (major == 4 && minor <= 2))},  // LOB Storage Template
        {1214, up_to(5, 6)},                                            // Explorer List Template
        {177, up_to(7, 6)},                                             // View Template
        {1354, up_to(7, 7)},                                            // Synonym Template
    };
    opf::object* root = m.as_object();
    if (major <= 1) removeGraphicsThemes(m);
    for (const later_default& d : defaults) {
        if (!d.missing) continue;
        if (opf::object* made_later = opf::value_of<opf::object*>(*root, d.root_property, nullptr))
            deleteOldObject(made_later);
        if (root->has_local_property(d.root_property)) removeValue(root, d.root_property);
    }
}

older_file_read readFileText(const std::string& file, bool xml) {
    older_file_read read;
    const scratch_folder folder;
    const std::string path = folder.file(xml ? "older.xml" : "older.nbx");
    write_file(path, file);
    const captured_messages told;
    read.model.reset(nbx::NBXModel::load(path.c_str(), &read.reason));
    read.told = told.texts();
    return read;
}

older_file_read readAsOlderFile(opf::model& m, std::int32_t major, std::int32_t minor, bool xml) {
    removeLaterDefaults(m, major, minor);
    return readFileText(olderModelFile(m, major, minor, xml), xml);
}

std::string olderXmlFileWith(opf::model& m, std::int32_t major, std::int32_t minor,
                             const std::vector<value_in_file>& values,
                             const std::vector<std::pair<const opf::object*, std::uint32_t>>& not_inheritable) {
    removeLaterDefaults(m, major, minor);
    std::string file = olderModelFile(m, major, minor, true);
    // An object's own part of its element: from its start tag to its
    // children or its end, whichever comes first.
    const auto ownPart = [&](const opf::object* o, std::size_t& from, std::size_t& to) {
        from = file.find("<child id=\"" + std::to_string(o->id()) + "\" ");
        EXPECT_NE(from, std::string::npos) << "object " << o->id() << " is in the file";
        if (from == std::string::npos) return false;
        from = file.find('>', from) + 1;
        to = std::min(file.find("<childs>", from), file.find("</child>", from));
        return true;
    };
    std::size_t from = 0, to = 0;
    for (const value_in_file& v : values) {
        if (!ownPart(v.object, from, to)) continue;
        const std::string element = "<prop id=\"" + std::to_string(v.property_id) + "\">\n<datatype>" +
                                    std::to_string(v.datatype) + "</datatype>\n<value>" + v.value +
                                    "</value>\n</prop>\n";
        // The value the record holds, in "props" or (the short form) right
        // in the record, gives way; else the new one joins "props".
        const nbx_test::value_element held = nbx_test::findValueElement(file, v.property_id, from);
        if (held.start != std::string::npos && held.start < to) {
            const std::size_t end = held.end < file.size() && file[held.end] == '\n' ? held.end + 1 : held.end;
            const bool in_props =
                file.rfind("<props>", held.start) != std::string::npos && file.rfind("<props>", held.start) >= from;
            file.replace(held.start, end - held.start, in_props ? element : "<props>\n" + element + "</props>\n");
            continue;
        }
        const std::size_t props = file.find("<props>", from);
        if (props == std::string::npos || props > to)
            file.insert(from, "\n<props>\n" + element + "</props>");
        else
            file.insert(props + std::string("<props>\n").size(), element);
    }
    for (const auto& [o, property_id] : not_inheritable) {
        if (!ownPart(o, from, to)) continue;
        const std::size_t marks = file.find("<not_inh_props>", from);
        if (marks != std::string::npos && marks < to)
            file.insert(file.find("</not_inh_props>", marks), " " + std::to_string(property_id));
        else
            file.insert(to, "<not_inh_props>" + std::to_string(property_id) + "</not_inh_props>\n");
    }
    return file;
}

void storeOldValue(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    ASSERT_TRUE(meta != nullptr && meta->property(property_id) != nullptr)
        << "type " << o->type() << " keeps no " << property_id << " in its files";
    const opf::semantics_suspension raw;
    inTransaction(o->model(), [&] { ASSERT_TRUE(o->set_property(property_id, value)) << property_id; });
}

void removeValue(opf::object* o, std::uint32_t property_id) {
    const opf::semantics_suspension raw;
    inTransaction(o->model(), [&] { ASSERT_TRUE(o->delete_property(property_id)) << property_id; });
}

opf::object* createOldObject(std::uint32_t type, opf::object* owner) {
    const opf::semantics_suspension raw;
    opf::object* made = nullptr;
    inTransaction(owner->model(), [&] { made = opf::framework::instance().create_object(type, owner); });
    EXPECT_NE(made, nullptr) << type;
    return made;
}

void deleteOldObject(opf::object* o) {
    const opf::semantics_suspension raw;
    inTransaction(o->model(), [&] { ASSERT_TRUE(opf::framework::instance().delete_object(o)); });
}

std::string describeForTest(const opf::object* o) {
    const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
    return meta->name() + " \"" + opf::object_name(o) + "\" (id " + std::to_string(o->id()) + ")";
}

opf::object* counterpart(const older_file_read& read, const opf::object* o) {
    return read.model != nullptr && o != nullptr ? read.model->find_object(o->id()) : nullptr;
}

}  // namespace nbx_test

namespace nbx_test {

older_file_read readUpgraded(opf::model& m, std::int32_t major, std::int32_t minor, bool xml) {
    older_file_read read = readAsOlderFile(m, major, minor, xml);
    EXPECT_NE(read.model, nullptr) << major << "." << minor << (xml ? " XML: " : " binary: ") << read.reason;
    return read;
}

}  // namespace nbx_test
