#include "report_xml.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/secret_properties.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/utf8.h"

namespace eif {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kFlushAt = 1 << 20;

// The length of the UTF-8 character starting at `at`, or 0 when the bytes there
// are none or a character XML refuses (U+FFFE and U+FFFF are well-formed UTF-8).
std::size_t utf8Length(const std::string& text, std::size_t at) {
    const std::size_t length = opf::utf8_sequence_length(text, at);
    if (length == 3 && (text.compare(at, 3, "\xEF\xBF\xBE") == 0 || text.compare(at, 3, "\xEF\xBF\xBF") == 0))
        return 0;
    return length;
}

bool isTableOrView(const opf::object& o) {
    return o.type() == nbx::meta_type::table || o.type() == nbx::meta_type::view ||
           o.type() == nbx::meta_type::materialized_view;
}

std::string typeName(const opf::meta_model& meta, std::uint32_t type) {
    const opf::meta_object* m = meta.meta_object(type);
    return m != nullptr ? m->display_name() : std::to_string(type);
}

std::string propertyName(const opf::meta_model& meta, const opf::meta_object* type, std::uint32_t id) {
    if (type != nullptr)
        if (const opf::meta_property* p = type->property(id)) return p->name();
    if (const opf::meta_object* user = meta.meta_object(id); user != nullptr && id >= 50000) return user->name();
    return {};
}

// A path as the path of a file URI: bytes outside the unreserved set as %XX.
std::string uriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xFu];
        }
    }
    return out;
}

std::string escaped(std::string text) { return std::move(xml::process_data(text)); }

}  // namespace

// The report goes out in pieces, never held whole: models have thousands of tables.
class xml::Sink {
public:
    explicit Sink(std::ofstream& file) : file_(file) {}
    std::string& text() { return text_; }
    void flushIfLarge() {
        if (text_.size() >= kFlushAt) flush();
    }
    void flush() {
        file_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    std::ofstream& file_;
    std::string text_;
};

xml::xml(opf::model* model, std::string path) : model_(model), path_(std::move(path)) {}

std::string& xml::process_data(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // A reader turns literal line breaks and tabs in an attribute into blanks.
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: {
            const std::size_t length = utf8Length(text, at);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++at;
                continue;
            }
            // Control characters XML 1.0 cannot hold, not even as references.
            if (!(length == 1 && static_cast<unsigned char>(c) < 0x20)) out.append(text, at, length);
            at += length;
            continue;
        }
        }
        ++at;
    }
    text = std::move(out);
    return text;
}

bool xml::kept(const opf::object& o, const Choice& choice) const {
    if (!isTableOrView(o)) return true;
    if (choice.subset != nullptr && !nbx::NBXModel::modelSubsetContainsObject(choice.subset, &o)) return false;
    if (choice.selectedOnly && choice.selected.count(&o) == 0) return false;
    return true;
}

void xml::writeObject(Sink& sink, const opf::object& o, const opf::meta_types_filter::filter_item& item,
                      const Choice& choice, int depth, const std::string& rootAttributes) const {
    const opf::meta_model& meta = model_->meta_model();
    const opf::meta_object* type = meta.meta_object(o.type());
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    std::string name;
    (void)o.get_property_as_string(opf::property_id::name, name);
    const char* element = depth == 0 ? "model" : "object";
    std::string& out = sink.text();
    out += indent + "<" + element + " type=\"" + escaped(typeName(meta, o.type())) + "\" id=\"" +
           std::to_string(o.id()) + "\" name=\"" + escaped(name) + "\"" + rootAttributes + ">" + kLineEnd;
    for (const std::uint32_t id : item.props) {
        // An effective value may come from a read hook (a diagram's picture)
        // rather than from the object or what it inherits.
        if (choice.localOnly && !o.has_local_property(id)) continue;
        const std::string propName = propertyName(meta, type, id);
        // A password never goes into a text the user sees, a report least of all.
        if (propName.empty() || nbx::isSecretPropertyName(propName)) continue;
        std::string value;
        if (!o.get_property_as_string(id, value)) continue;
        out += indent + "  <property name=\"" + escaped(propName) + "\">" + escaped(value) + "</property>" + kLineEnd;
    }
    if (!item.childs.empty()) {
        std::vector<opf::object*> children;
        o.children(children);
        for (const opf::object* child : children) {
            const opf::meta_types_filter::filter_item* childItem = item.child(child->type());
            if (childItem == nullptr || !kept(*child, choice)) continue;
            writeObject(sink, *child, *childItem, choice, depth + 1, {});
            sink.flushIfLarge();
        }
    }
    out += indent + "</" + element + ">" + kLineEnd;
}

bool xml::generate(const std::string& xslFile, const opf::meta_types_filter::filter_item* selection,
                   bool localPropertiesOnly, const opf::object* subset, const std::vector<opf::object*>* selected) {
    error_.clear();
    if (model_ == nullptr) {
        error_ = "No model to report.";
        return false;
    }
    Choice choice;
    choice.localOnly = localPropertiesOnly;
    choice.subset = subset;
    if (selected != nullptr) {
        choice.selectedOnly = true;
        choice.selected.insert(selected->begin(), selected->end());
    }
    const std::filesystem::path target(path_);
    const std::filesystem::path written(path_ + ".writing");
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        if (!file) {
            error_ = "The report " + target.string() + " cannot be written.";
            return false;
        }
        Sink sink(file);
        std::string& out = sink.text();
        out += std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kLineEnd;
        if (!xslFile.empty()) {
            const std::string href = "file://" + uriPath(std::filesystem::absolute(xslFile).generic_string());
            out += "<?xml-stylesheet type=\"text/xsl\" href=\"" + escaped(href) + "\"?>" + kLineEnd;
        }
        opf::meta_types_filter::filter_item none;
        const opf::meta_types_filter::filter_item& top =
            selection != nullptr && selection->type == opf::meta_type::model ? *selection : none;
        writeObject(sink, *model_->as_object(), top, choice, 0, " xsl=\"" + escaped(xslFile) + "\"");
        sink.flush();
        file.flush();
        if (!file) {
            error_ = "The report " + target.string() + " cannot be written.";
            file.close();
            std::error_code ignored;
            std::filesystem::remove(written, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(written, target, failure);
    if (failure) {
        error_ = "The report " + target.string() + " cannot be written: " + failure.message();
        std::error_code ignored;
        std::filesystem::remove(written, ignored);
        return false;
    }
    return true;
}

}  // namespace eif
