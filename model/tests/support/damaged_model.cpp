#include "damaged_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx_test {

damaged_model::damaged_model(opf::model& source, const std::function<void(std::string&)>& damage) {
    std::stringstream text;
    if (!nbx::NBXModel::save(&source, false, false, text, true)) {
        ADD_FAILURE() << "the model could not be written";
        return;
    }
    std::string xml = text.str();
    damage(xml);
    // Test programs of several build trees run at once on one machine: the
    // process id keeps their files apart.
    const std::string path = ::testing::TempDir() + "damaged_model_" + std::to_string(::getpid()) + ".xml";
    std::ofstream(path) << xml;
    model_ = nbx::NBXModel::readModel(path);
    std::remove(path.c_str());
}

damaged_model::~damaged_model() {
    if (model_ != nullptr) (void)opf::framework::instance().delete_object(model_->as_object());
}

opf::object* damaged_model::table(const char* name) const {
    return model_ == nullptr ? nullptr : opf::child_by_name(model_->as_object(), name, nbx::meta_type::table, true);
}

std::string damaged_model::bytes() const {
    opf::binary_output out;
    if (model_ == nullptr || !model_->write(out, false, 0, false, nullptr)) return {};
    return out.take();
}

namespace {

// The first value element "v" of the property at or after `from`: its
// property id stands in its attribute "p", after "e" when it has one.
std::size_t findShortValue(const std::string& xml, const std::string& id, std::size_t from, bool& is_list_text) {
    const std::string attribute = " p=\"" + id + "\"";
    for (std::size_t at = xml.find(attribute, from); at != std::string::npos; at = xml.find(attribute, at + 1)) {
        const std::size_t tag = xml.rfind('<', at);
        if (tag == std::string::npos || xml.compare(tag, 3, "<v ") != 0 || xml.find('>', tag) < at) continue;
        is_list_text = xml.compare(tag, 6, "<v e=\"") == 0;
        return tag;
    }
    return std::string::npos;
}

bool isIdCharacter(char c) { return c >= '0' && c <= '9'; }

}  // namespace

value_element findValueElement(const std::string& xml, std::uint32_t property_id, std::size_t from) {
    const std::string id = std::to_string(property_id);
    bool is_list_text = false;
    const std::size_t compact = findShortValue(xml, id, from, is_list_text);
    const std::size_t older = xml.find("<prop id=\"" + id + "\">", from);
    value_element found;
    if (compact == std::string::npos && older == std::string::npos) return found;
    const bool is_compact = compact < older;
    const std::string close = is_compact ? "</v>" : "</prop>";
    found.start = is_compact ? compact : older;
    const std::size_t close_at = xml.find(close, found.start);
    if (close_at == std::string::npos) return value_element{};
    found.end = close_at + close.size();
    // A vector's elements sit in the value element itself, or in its
    // "value"; a list of numbers is the value element's text.
    found.list_end = is_compact ? close_at : xml.rfind("</value>", close_at);
    found.is_list_text = is_compact && is_list_text;
    return found;
}

bool replaceReference(std::string& xml, std::uint32_t property_id, std::uint32_t from, std::uint32_t to) {
    // A list element's reference, or a single reference written as the
    // value element's own text in the compact form.
    const std::string forms[][2] = {
        {"<value>" + std::to_string(from) + "</value>", "<value>" + std::to_string(to) + "</value>"},
        {">" + std::to_string(from) + "</v>", ">" + std::to_string(to) + "</v>"},
    };
    for (value_element at = findValueElement(xml, property_id); at.start != std::string::npos;
         at = findValueElement(xml, property_id, at.end)) {
        if (at.is_list_text) {
            // An item of a list of numbers: the id standing alone in the text.
            const std::string old_id = std::to_string(from);
            const std::size_t text = xml.find('>', at.start) + 1;
            for (std::size_t found = xml.find(old_id, text); found != std::string::npos && found < at.list_end;
                 found = xml.find(old_id, found + 1)) {
                if (isIdCharacter(xml[found - 1]) || isIdCharacter(xml[found + old_id.size()])) continue;
                xml.replace(found, old_id.size(), std::to_string(to));
                return true;
            }
            continue;
        }
        for (const auto& [old_text, new_text] : forms) {
            const std::size_t found = xml.find(old_text, at.start);
            if (found == std::string::npos || found + old_text.size() > at.end) continue;
            xml.replace(found, old_text.size(), new_text);
            return true;
        }
    }
    return false;
}

bool eraseObjectElement(std::string& xml, std::uint32_t id) {
    const std::size_t start = xml.find("<child id=\"" + std::to_string(id) + "\"");
    if (start == std::string::npos) return false;
    // The end tag that closes this element, past the children it holds.
    int depth = 0;
    for (std::size_t at = start; at < xml.size();) {
        const std::size_t open = xml.find("<child ", at);
        const std::size_t close = xml.find("</child>", at);
        if (close == std::string::npos) return false;
        if (open != std::string::npos && open < close) {
            // An element written as one tag has no end tag of its own.
            if (xml[xml.find('>', open) - 1] != '/') ++depth;
            at = open + 1;
            continue;
        }
        if (--depth == 0) {
            const std::size_t end = close + std::string("</child>").size();
            // A value names its datatype only where it changes: the next value
            // of a property takes the code the last erased one named.
            std::map<std::string, std::string> codes;
            for (std::size_t tag = xml.find("<v ", start); tag != std::string::npos && tag < end;
                 tag = xml.find("<v ", tag + 1)) {
                const std::string head = xml.substr(tag, xml.find('>', tag) - tag);
                const std::size_t p = head.find(" p=\"");
                const std::size_t t = head.find(" t=\"");
                if (p == std::string::npos || t == std::string::npos) continue;
                codes[head.substr(p + 4, head.find('"', p + 4) - p - 4)] =
                    head.substr(t + 4, head.find('"', t + 4) - t - 4);
            }
            xml.erase(start, end - start);
            for (const auto& [property, code] : codes) {
                bool is_list_text = false;
                const std::size_t next = findShortValue(xml, property, start, is_list_text);
                if (next == std::string::npos) continue;
                const std::size_t tag_end = xml.find('>', next);
                if (xml.substr(next, tag_end - next).find(" t=\"") == std::string::npos)
                    xml.insert(tag_end, " t=\"" + code + "\"");
            }
            return true;
        }
        at = close + 1;
    }
    return false;
}

void eraseFirstProperty(std::string& xml, std::uint32_t property_id, std::size_t from) {
    const value_element value = findValueElement(xml, property_id, from);
    if (value.start == std::string::npos) return;
    // A value element names its datatype ("t") only where it changes: the
    // next value of the property takes the code the erased one named.
    const std::string tag = xml.substr(value.start, xml.find('>', value.start) - value.start);
    const std::size_t code_at = tag.find(" t=\"");
    xml.erase(value.start, value.end - value.start);
    if (code_at == std::string::npos) return;
    const std::string code = tag.substr(code_at, tag.find('"', code_at + 4) + 1 - code_at);
    const value_element next = findValueElement(xml, property_id, value.start);
    if (next.start == std::string::npos || xml.compare(next.start, 3, "<v ") != 0) return;
    const std::size_t next_end = xml.find('>', next.start);
    if (xml.substr(next.start, next_end - next.start).find(" t=\"") != std::string::npos) return;
    xml.insert(next_end - (xml[next_end - 1] == '/' ? 1 : 0), code);
}

void appendReferences(std::string& xml, std::uint32_t property_id, const std::vector<std::uint32_t>& ids,
                      std::size_t from) {
    const value_element value = findValueElement(xml, property_id, from);
    if (value.start == std::string::npos || value.list_end == std::string::npos) return;
    std::string elements;
    for (const std::uint32_t id : ids) {
        if (value.is_list_text)
            elements += " " + std::to_string(id);
        else
            elements += "<elem><datatype>8</datatype><value>" + std::to_string(id) + "</value></elem>";
    }
    xml.insert(value.list_end, elements);
}

}  // namespace nbx_test
