#include <algorithm>
#include <vector>

#include "meta/meta_property_inheritance.h"
#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/message.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace opf {
namespace {

// The one element of that name anywhere below `top`; null when there is
// none or more than one. Walks with a stack of its own, so that a deep
// record cannot exhaust the call stack.
const xml_element* only_descendant_named(const xml_element* top, std::string_view name) {
    const xml_element* found = nullptr;
    std::vector<const xml_node*> pending;
    if (top != nullptr) pending.push_back(top->first_child());
    while (!pending.empty()) {
        const xml_node* node = pending.back();
        pending.pop_back();
        if (node == nullptr) continue;
        pending.push_back(node->next_sibling());
        if (!node->is_element()) continue;
        const auto* element = static_cast<const xml_element*>(node);
        if (element->name() == name) {
            if (found != nullptr) return nullptr;
            found = element;
        }
        pending.push_back(node->first_child());
    }
    return found;
}

// The notice a meta thing sends when what it passes on to derived meta things
// has changed. It carries nothing and is never recorded.
class meta_change_message final : public message {
public:
    std::uint32_t kind() const override { return 0xFFFFFFFFu; }
    opf::object* object() const override { return nullptr; }
    bool flag_a() const override { return true; }
    bool user_created() const override { return false; }
    std::string describe() const override { return "Meta model changed"; }
    bool redo() override { return true; }
    bool undo() override { return true; }
};

const message& meta_change_notice() {
    static const meta_change_message notice;
    return notice;
}

}  // namespace

meta_base::meta_base(std::uint32_t id, const std::string& name, const std::string& definition,
                     const std::string& alternative_name)
    : id_(id) {
    attributes_[meta_attr::name] = std::make_unique<string_property>(name);
    if (!definition.empty()) attributes_[meta_attr::definition] = std::make_unique<string_property>(definition);
    if (!alternative_name.empty())
        attributes_[meta_attr::alternative_name] = std::make_unique<string_property>(alternative_name);
}

meta_base::~meta_base() {
    meta_attribute_changes::note();
    // Both directions of every observer link go, so that whichever of two
    // linked meta things dies first, the other holds no dangling pointer.
    for (subject* s : subjects()) s->detach(this);
    for (observer* o : observers()) detach(o);
}

std::string meta_base::name() const {
    const abstract_property* value = find_attribute(meta_attr::name);
    return value ? value->as_string() : std::string(no_name);
}

std::string meta_base::definition() const {
    const abstract_property* value = find_attribute(meta_attr::definition);
    return value ? value->as_string() : std::string();
}

const abstract_property* meta_base::own_attribute(std::uint32_t id) const {
    auto it = attributes_.find(id);
    return it == attributes_.end() ? nullptr : it->second.get();
}

const abstract_property* meta_base::find_attribute(std::uint32_t id) const {
    if (const abstract_property* own = own_attribute(id)) return own;
    if (bases_.empty() || !meta_attribute_registry::instance().is_inherited(id)) return nullptr;
    for (const meta_base* base : bases_)
        if (const abstract_property* value = base->find_attribute(id)) return value;
    return nullptr;
}

std::shared_ptr<abstract_property> meta_base::attribute_value(std::uint32_t id) const {
    const abstract_property* value = find_attribute(id);
    return value ? std::shared_ptr<abstract_property>(value->clone()) : nullptr;
}

void meta_base::set_attribute(std::uint32_t id, const abstract_property& value) {
    attributes_[id].reset(value.clone());
    meta_attribute_changes::note();
}

void meta_base::reset_attribute(std::uint32_t id) {
    meta_attribute_changes::note();
    attributes_.erase(id);
    const meta_attribute* attribute = meta_attribute_registry::instance().find(id);
    if (attribute && attribute->default_value()) attributes_[id].reset(attribute->default_value()->clone());
}

bool meta_base::remove_attribute(std::uint32_t id) {
    meta_attribute_changes::note();
    return attributes_.erase(id) > 0;
}

attribute_map meta_base::attributes() const {
    attribute_map result;
    std::vector<std::uint32_t> ids;
    meta_attribute_registry::instance().ids(ids);
    for (std::uint32_t id : ids)
        if (auto value = attribute_value(id)) result.emplace(id, std::move(value));
    for (const auto& [id, value] : attributes_)
        if (!result.count(id)) result.emplace(id, std::shared_ptr<abstract_property>(value->clone()));
    return result;
}

void meta_base::add_base_link(meta_base* base) {
    if (!base) return;
    bases_.push_back(base);
    meta_attribute_changes::note();
    base->attach(this);
}

void meta_base::remove_base_link(meta_base* base) {
    auto it = std::find(bases_.begin(), bases_.end(), base);
    if (it == bases_.end()) return;
    bases_.erase(it);
    meta_attribute_changes::note();
    if (std::find(bases_.begin(), bases_.end(), base) == bases_.end()) base->detach(this);
}

void meta_base::notify_changed() { subject_impl::notify(meta_change_notice()); }

void meta_base::write(binary_output& out) const {
    const datatype_registry& types = datatype_registry::instance();
    out.write_uint32(id_);
    out.write_uint32(static_cast<std::uint32_t>(attributes_.size()));
    for (const auto& [id, value] : attributes_) {
        out.write_uint32(id);
        out.write_uint32(types.code_of(*value));
        value->write(out);
    }
}

bool meta_base::read(binary_input& in) {
    std::uint32_t id = 0;
    std::uint32_t count = 0;
    if (!in.read_uint32(id) || !in.read_uint32(count)) return false;
    // Each attribute takes at least its id and its datatype code.
    if (!in.can_hold(count, 8)) return false;
    id_ = id;
    const datatype_registry& types = datatype_registry::instance();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t attribute_id = 0;
        std::uint32_t code = 0;
        if (!in.read_uint32(attribute_id) || !in.read_uint32(code)) return false;
        property_ptr value(types.create(code));
        if (!value) {
            in.fail();
            return false;
        }
        if (!value->read(in, nullptr, nullptr)) return false;
        attributes_[attribute_id] = std::move(value);
        meta_attribute_changes::note();
    }
    return true;
}

void meta_base::write_xml(xml_element* element) const {
    add_xml_att(element, "id", id_);
    if (attributes_.empty()) return;
    const datatype_registry& types = datatype_registry::instance();
    xml_element* atts = add_xml_elem(element, "atts");
    for (const auto& [id, value] : attributes_) {
        xml_element* att = add_xml_elem(atts, "att");
        add_xml_att(att, "id", id);
        add_xml_datatype(att, types.code_of(*value));
        add_xml_prop_value(att, *value, id);
    }
}

bool meta_base::read_xml(const xml_element* element) {
    std::uint32_t id = 0;
    get_xml_att(element, "id", id);
    id_ = id;
    const xml_element* atts = only_descendant_named(element, "atts");
    if (atts == nullptr) return true;
    std::vector<xml_element*> att_elements;
    get_child_elems_by_name(atts, "att", att_elements);
    const datatype_registry& types = datatype_registry::instance();
    fixup_list no_references;
    for (xml_element* att : att_elements) {
        std::uint32_t attribute_id = 0;
        std::uint32_t code = 0;
        get_xml_att(att, "id", attribute_id);
        if (!get_xml_datatype(att, code)) return false;
        property_ptr value(types.create(code));
        xml_element* value_element = get_xml_elem(att, "value");
        if (!value || !value_element) return false;
        if (!value->read_xml(value_element, attribute_id, no_references, nullptr)) return false;
        attributes_[attribute_id] = std::move(value);
        meta_attribute_changes::note();
    }
    return true;
}

// Meta properties.

std::uint32_t meta_property::datatype() const {
    // The count is read before the attribute: a change made meanwhile
    // advances it past the held one, so the answer is worked out again.
    const std::uint64_t at = meta_attribute_changes::current();
    const std::uint64_t held = datatype_answer_.load(std::memory_order_relaxed);
    if (held >> 32 == at) return static_cast<std::uint32_t>(held);
    const auto* code = dynamic_cast<const uint_property*>(find_attribute(meta_attr::property_class));
    const std::uint32_t datatype = code != nullptr ? code->value() : 0;
    if (at >> 32 == 0) datatype_answer_.store(at << 32 | datatype, std::memory_order_relaxed);
    return datatype;
}

std::vector<meta_property*> meta_property::bases() const {
    std::vector<meta_property*> result;
    for (meta_base* base : base_links()) result.push_back(static_cast<meta_property*>(base));
    return result;
}

void meta_property::write(binary_output& out) const {
    meta_base::write(out);
    out.write_uint32(class_id_);
}

bool meta_property::read(binary_input& in) { return meta_base::read(in) && in.read_uint32(class_id_); }

void meta_property::write_xml(xml_element* element) const {
    meta_base::write_xml(element);
    add_xml_text(add_xml_elem(element, "class"), static_cast<std::int64_t>(class_id_));
}

bool meta_property::read_xml(const xml_element* element) {
    if (!meta_base::read_xml(element)) return false;
    if (xml_element* class_element = get_xml_elem(element, "class")) get_xml_text(class_element, class_id_);
    return true;
}

// Compositions.

const abstract_property* meta_composition::find_attribute(std::uint32_t id) const {
    if (const abstract_property* value = meta_base::find_attribute(id)) return value;
    if (const meta_object* child = child_meta_object()) return child->find_attribute(id);
    return nullptr;
}

std::string meta_composition::display_name() const {
    if (const abstract_property* own = own_attribute(meta_attr::alternative_name)) return own->as_string();
    if (const meta_object* child = child_meta_object()) {
        if (const abstract_property* alt = child->own_attribute(meta_attr::alternative_name)) return alt->as_string();
    }
    return name();
}

std::vector<meta_composition*> meta_composition::bases() const {
    std::vector<meta_composition*> result;
    for (meta_base* base : base_links()) result.push_back(static_cast<meta_composition*>(base));
    return result;
}

meta_object* meta_composition::child_meta_object() const { return model_ ? model_->meta_object(id()) : nullptr; }

}  // namespace opf
