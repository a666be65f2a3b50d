#pragma once
// Helpers of the model file tests: saving a model in either form, opening a
// file into a fresh model, building expected bytes field by field, and a
// canonical text of a model to compare two models with.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xml/xml_faults.h"

#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/guid.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/xml_document.h"

namespace opf_test::files {

// Every model of these tests runs meta model version 7.22, as the domain
// library sets it: files are written with it, and the version gates of the
// history are passed. Set before any model is made.
struct running_version_environment : ::testing::Environment {
    void SetUp() override {
        ensure_test_framework();
        opf::framework::instance().meta_model().set_version(7);
        opf::framework::instance().meta_model().set_minor_version(22);
    }
};
inline ::testing::Environment* const running_version =
    ::testing::AddGlobalTestEnvironment(new running_version_environment);

// The empty model a file is read into, as the domain library makes it (no
// hooks, no id registration); closed when the holder goes, unless taken.
class empty_model {
public:
    empty_model() {
        ensure_test_framework();
        model_ = opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false)->model();
    }
    ~empty_model() {
        if (model_ != nullptr) {
            EXPECT_TRUE(opf::framework::instance().delete_object(model_->as_object()));
        }
    }
    empty_model(const empty_model&) = delete;
    empty_model& operator=(const empty_model&) = delete;

    opf::model& model() { return *model_; }
    opf::model* operator->() { return model_; }

private:
    opf::model* model_ = nullptr;
};

inline std::string save_binary(opf::model& m, bool history = false, std::int32_t count = 0) {
    opf::binary_output out;
    if (!m.write(out, history, count, false, nullptr)) return {};
    return out.take();
}

inline std::string save_xml(opf::model& m, bool history = false, std::int32_t count = 0) {
    opf::xml_document doc = opf::xml_document::create("model");
    opf::binary_output unused;
    if (!m.write(unused, history, count, false, doc.root())) return {};
    // Laid out as model files are.
    return doc.serialize(true, opf::xml_layout::flat);
}

inline bool open_binary(opf::model& into, const std::string& bytes, std::string* reason = nullptr) {
    opf::binary_input in(std::string_view{bytes});
    return into.read(in, nullptr, reason);
}

// The XML form read as the text is parsed.
inline bool open_xml(opf::model& into, const std::string& text, std::string* reason = nullptr) {
    std::string error;
    bool not_xml = false;
    if (into.read_xml_text(text, &error, &not_xml)) return true;
    if (reason != nullptr) *reason = not_xml ? "not well-formed: " + error : error;
    return false;
}

// The model saved in one form (XML or binary) and read back into another.
inline bool read_back(opf::model& into, opf::model& from, bool xml, std::string* reason = nullptr) {
    return xml ? open_xml(into, save_xml(from), reason) : open_binary(into, save_binary(from), reason);
}

// The XML form read from the tree of the whole document.
inline bool open_xml_tree(opf::model& into, const std::string& text, std::string* reason = nullptr) {
    std::string error;
    opf::xml_document doc = opf::xml_document::parse(text, error);
    if (!doc) {
        if (reason != nullptr) *reason = "not well-formed: " + error;
        return false;
    }
    // Damage the readers note is told with its place, as when the text is
    // read as it is parsed.
    const opf::xml_fault_scope faults;
    opf::binary_input unused(nullptr, 0);
    const bool read = into.read(unused, doc.root(), reason);
    if (!faults.failed()) return read;
    if (reason != nullptr) *reason = opf::with_context(opf::describe_xml_fault(faults, text), *reason);
    return false;
}

// Little-endian bytes, field by field, as the file tables list them.
class bytes {
public:
    bytes& u8(std::uint8_t v) {
        text_.push_back(static_cast<char>(v));
        return *this;
    }
    bytes& u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(v >> shift));
        return *this;
    }
    bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    bytes& str(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        text_ += s;
        return *this;
    }
    bytes& raw(const std::string& s) {
        text_ += s;
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The instance meta model record (version 7.22) of a model without
// user-defined properties, field by field: every meta type, ascending, with
// K = 0, except the five own properties of the User Defined Property type.
inline std::string meta_model_record_without_udps(opf::model& m) {
    bytes meta;
    const opf::meta_model& types = m.meta_model();
    meta.i32(7).i32(22).u32(static_cast<std::uint32_t>(types.meta_object_list().size()));
    for (const opf::meta_object* t : types.meta_object_list()) {
        meta.u32(t->id());
        if (t->id() != opf::meta_type::user_defined_property) {
            meta.u32(0);
            continue;
        }
        meta.u32(5);
        for (const opf::meta_property* p : t->all_properties()) {
            if (p->id() < 49995) continue;
            opf::binary_output record;
            p->write(record);
            meta.raw(record.bytes());
        }
    }
    return meta.text();
}

// The compact tree of a model whose root holds one named table without
// marks or links: marker, form, no sets of marks, the root (id 1 as a step
// from 0) with one child, the table with its name.
inline std::string compact_tree_of_one_table(std::uint32_t table_type, std::uint32_t table_id,
                                             const std::string& name) {
    return bytes()
        .u32(0xFFFFFFFFu)
        .u8(1)
        .u8(0)
        .u8(2)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(1)
        .u8(static_cast<std::uint8_t>(2 * table_type))  // a step from 0
        .u8(static_cast<std::uint8_t>(2 * (table_id - 1)))
        .u8(1)
        .u8(2 * opf::property_id::name)
        .u8(2 * opf::datatype::string)
        .u8(static_cast<std::uint8_t>(name.size()))
        .raw(name)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .text();
}

inline std::uint32_t u32_at(const std::string& data, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(data.at(offset + static_cast<std::size_t>(i)));
    return v;
}

inline void put_u32_at(std::string& data, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data.at(offset + static_cast<std::size_t>(i)) = static_cast<char>(v >> (8 * i));
}

// The binary file of `m` with its meta model version set and its history
// record (one zero byte) replaced by `history`: a file as an older program
// wrote it.
inline std::string file_with_history(opf::model& m, std::int32_t version, std::int32_t minor,
                                     const std::string& history) {
    std::string file = save_binary(m, false);
    file.pop_back();
    put_u32_at(file, 24, static_cast<std::uint32_t>(version));
    put_u32_at(file, 28, static_cast<std::uint32_t>(minor));
    return file + history;
}

// An XML model file as versions before the compact tree wrote it: each
// value element "v" (attributes "p" and "t") as "prop" with "datatype" and
// "value" inside the record's "props" (with the datatype code a "v" without
// one takes from the property's "v" before it), a list of numbers written as one
// text (attribute "e") as an element per item, each record's set of marks
// (attribute "not_inh_set") listed in its "not_inh_props", its attributes
// "inherits" and "observers" as elements, and every child with its type.
// For files without Model values, whose own trees would hold more "v"
// elements.
inline std::string earlier_xml_form(const std::string& text) {
    std::string out;
    std::vector<std::string> sets;
    const std::string sets_start = "<not_inh_sets>";
    const std::string sets_end = "</not_inh_sets>";
    std::string rest = text;
    if (const std::size_t at = rest.find(sets_start); at != std::string::npos) {
        const std::size_t end = rest.find(sets_end, at);
        for (std::size_t set = rest.find("<set>", at); set != std::string::npos && set < end;
             set = rest.find("<set>", set + 1))
            sets.push_back(rest.substr(set + 5, rest.find("</set>", set) - set - 5));
        rest.erase(at, end + sets_end.size() - at);
    }
    const auto attribute_of = [](const std::string& tag, const std::string& name) {
        const std::string key = " " + name + "=\"";
        const std::size_t at = tag.find(key);
        if (at == std::string::npos) return std::string();
        return tag.substr(at + key.size(), tag.find('"', at + key.size()) - at - key.size());
    };
    const auto without = [&](std::string tag, const std::string& name) {
        const std::string value = attribute_of(tag, name);
        if (!value.empty() || tag.find(" " + name + "=\"") != std::string::npos)
            tag.erase(tag.find(" " + name + "=\""), name.size() + value.size() + 4);
        return tag;
    };
    // The record whose own part is being gathered: its values and links.
    bool record_open = false;
    std::string values;
    std::string links;
    const auto flush_record = [&] {
        if (!record_open) return;
        if (!values.empty()) out += "<props>" + values + "</props>";
        out += links;
        values.clear();
        links.clear();
        record_open = false;
    };
    std::vector<std::string> child_types;  // per open "childs": the type of the child before
    std::map<std::string, std::string> value_codes;
    std::size_t at = 0;
    while (at < rest.size()) {
        const std::size_t tag = rest.find('<', at);
        if (tag == std::string::npos) break;
        out += rest.substr(at, tag - at);
        const std::size_t tag_end = rest.find('>', tag);
        std::string start = rest.substr(tag, tag_end + 1 - tag);
        at = tag_end + 1;
        if (start.rfind("<v ", 0) == 0) {
            const std::string p = attribute_of(start, "p");
            // A "v" without "t" has the code of the property's "v" before it.
            std::string t = attribute_of(start, "t");
            if (t.empty()) t = value_codes[p];
            value_codes[p] = t;
            std::string value = "<value";
            if (const std::string e = attribute_of(start, "escapes"); !e.empty()) value += " escapes=\"" + e + "\"";
            std::string& into = record_open ? values : out;
            into += "<prop id=\"" + p + "\"><datatype>" + t + "</datatype>";
            if (start.size() >= 2 && start[start.size() - 2] == '/') {
                into += value + "/></prop>";
                continue;
            }
            const std::size_t end = rest.find("</v>", at);
            std::string content = rest.substr(at, end - at);
            // A list of numbers as one text: an element per item.
            if (const std::string e = attribute_of(start, "e"); !e.empty()) {
                std::istringstream items(content);
                content.clear();
                for (std::string item; items >> item;)
                    content += "<elem><datatype>" + e + "</datatype><value>" + item + "</value></elem>";
            }
            into += value + ">" + content + "</value></prop>";
            at = end + 4;
            continue;
        }
        const bool is_record = start.rfind("<child ", 0) == 0 || start.rfind("<child>", 0) == 0 ||
                               start.rfind("<child/", 0) == 0 || start.rfind("<model ", 0) == 0;
        if (!is_record) {
            if (start.rfind("<childs", 0) == 0 || start.rfind("</child>", 0) == 0 || start.rfind("</model", 0) == 0 ||
                start.rfind("<message_history_impl", 0) == 0)
                flush_record();
            if (start == "<childs>") child_types.push_back("");
            if (start == "</childs>" && !child_types.empty()) child_types.pop_back();
            out += start;
            continue;
        }
        flush_record();
        const bool self_closing = start[start.size() - 2] == '/';
        if (self_closing) start.erase(start.size() - 2, 1);
        if (start.rfind("<child", 0) == 0 && !child_types.empty()) {
            const std::string type = attribute_of(start, "type");
            if (type.empty() && !child_types.back().empty())
                start.insert(6, " type=\"" + child_types.back() + "\"");
            else
                child_types.back() = type;
        }
        const std::string set = attribute_of(start, "not_inh_set");
        if (!set.empty()) links += "<not_inh_props>" + sets.at(std::stoul(set) - 1) + "</not_inh_props>";
        if (const std::string ids = attribute_of(start, "inherits"); !ids.empty())
            links += "<inherits>" + ids + "</inherits>";
        if (const std::string ids = attribute_of(start, "observers"); !ids.empty())
            links += "<observers>" + ids + "</observers>";
        start = without(without(without(start, "not_inh_set"), "inherits"), "observers");
        out += start;
        record_open = true;
        if (self_closing) {
            flush_record();
            out += "</" + start.substr(1, start.find_first_of(" >") - 1) + ">";
        }
    }
    out += rest.substr(std::min(at, rest.size()));
    return out;
}

// A canonical text of a model: every object of the tree with its type, id,
// local values, marks, inherits-from entries, observers and children, then
// the live ids. Two models read from the same file give the same text.
inline void describe_tree(const opf::object* o, std::ostringstream& out, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o->type() << '#' << o->id();
    opf::property_map values;
    o->local_properties(values);
    for (const auto& [id, value] : values) {
        out << ' ' << id << '=';
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(value.get())) {
            out << '@' << (ref->value() != nullptr ? ref->value()->id() : 0);
        } else if (const auto* vec = dynamic_cast<const opf::vector_property*>(value.get())) {
            out << '[';
            for (const opf::abstract_property* e : vec->elements()) {
                if (const auto* r = dynamic_cast<const opf::reference_property*>(e))
                    out << '@' << (r->value() != nullptr ? r->value()->id() : 0) << ',';
                else
                    out << e->as_string() << ',';
            }
            out << ']';
        } else {
            out << '"' << value->as_string() << '"';
        }
    }
    for (const std::uint32_t id : o->not_inheritable_properties()) out << " !" << id;
    std::vector<opf::object*> parents;
    o->inherits_from_list(parents);
    for (const opf::object* p : parents) out << " ^" << p->id();
    // Observers are kept in address order: sorted by id they compare.
    std::vector<std::uint32_t> watchers;
    for (const opf::observer* w : o->observers())
        if (const auto* watcher = dynamic_cast<const opf::object*>(w)) watchers.push_back(watcher->id());
    std::sort(watchers.begin(), watchers.end());
    for (const std::uint32_t id : watchers) out << " o" << id;
    out << " refs:" << o->referencing_objects().size() << " heirs:" << o->inheriting_objects().size() << '\n';
    for (const opf::object* child : o->children()) describe_tree(child, out, depth + 1);
}

inline std::string describe_model(opf::model& m) {
    std::ostringstream out;
    describe_tree(m.as_object(), out, 0);
    std::vector<opf::object*> all;
    m.all_objects(all);
    out << "ids:";
    for (const opf::object* o : all) out << ' ' << o->id();
    return out.str();
}

// Where the fuzz targets' seed corpus goes, when the fuzz script asks for
// one; empty otherwise.
inline std::filesystem::path corpus_folder(const char* reader) {
    const char* root = std::getenv("QM_FUZZ_CORPUS");
    if (root == nullptr || *root == '\0') return {};
    std::filesystem::path folder = std::filesystem::path(root) / reader;
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes a seed with the model's random id, in both its byte and its text
// form, replaced by a fixed one: seeds are then the same bytes on every run,
// and fuzz runs with a fixed seed start alike everywhere.
inline void write_seed(const std::filesystem::path& folder, const std::string& name, std::string content,
                       const opf::guid& model_id) {
    static const opf::guid fixed = *opf::guid::parse("{5EED0000-0000-4000-8000-000000000001}");
    const auto replace_all = [&](const std::string& from, const std::string& to) {
        for (std::size_t at = content.find(from); at != std::string::npos; at = content.find(from, at + to.size()))
            content.replace(at, from.size(), to);
    };
    const auto bytes_of = [](const opf::guid& id) {
        const auto b = id.to_bytes();
        return std::string(b.begin(), b.end());
    };
    replace_all(bytes_of(model_id), bytes_of(fixed));
    replace_all(model_id.to_string(), fixed.to_string());
    std::ofstream(folder / name, std::ios::binary) << content;
}

}  // namespace opf_test::files
