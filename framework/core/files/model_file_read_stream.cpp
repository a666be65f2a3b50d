// Reading the XML form of a model file as the text is parsed, without a tree
// of the whole file: the model, "childs" and "child" elements are followed
// as they start and end, and so are "props" and each "prop": the property
// id comes from the tag, and the texts of "datatype" and "value" are taken
// as they are parsed. A value element "v" (the form of a model file's tree)
// has its property id and datatype code in its tag and is read as it ends.
// The sets of not-inheritable marks ("not_inh_sets") are built as a tree
// and read before the records that name them. A value that holds nothing but text is read from one
// reused element holding that text, so that each value's own reader (the
// domain library's too) reads it as from the whole tree, and a value that
// holds more (attributes, child elements, CDATA) is built as a small tree.
// The rest of each object's record (its attributes, "not_inh_props",
// "inherits", "observers") is built as a small tree in a scratch document
// and read by the same code that reads it from a whole tree, so that every
// value, refusal and reason stays as it is there. The meta model record and
// the history are built as trees too (they are small next to the objects,
// and the history is read last).
//
// The tree reader finds elements by name wherever they stand, the first of
// each name. This reader takes the order in which files are written: an
// object's record elements before its "childs", and "meta_model" before the
// model's own record elements. A second element of a name the reader has
// taken is skipped, as the tree reader ignores it. Any other order stops the
// parse, and the caller reads the text as a tree instead. A record that
// fails keeps its reason while the parse goes on to the end, since a text
// that is not well-formed XML is refused as such first, and an order of its
// own found later may still change which record fails first.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/message_record.h"
#include "files/object_record.h"
#include "model/model_impl.h"
#include "objects/object_impl.h"
#include "opf/io_reference_manager.h"
#include "xml/xml_faults.h"
#include "xml/xml_numbers.h"
#include "xml/xml_stream.h"
#include "xml/xml_tree.h"
#include "xml/xml_utf8.h"

namespace opf {
namespace {

// The elements of an object's record read before its children, in the
// order of own_part_names.
constexpr std::array<std::u16string_view, 4> own_part_names{u"props", u"not_inh_props", u"inherits", u"observers"};

constexpr std::size_t props_index = 0;

std::size_t own_part_index(std::u16string_view name) {
    for (std::size_t i = 0; i < own_part_names.size(); ++i)
        if (own_part_names[i] == name) return i;
    return own_part_names.size();
}

// A document whose memory goes back to a mark each time the reader is done
// with what it built, except for names made meanwhile (see xml_stream.h).
class scratch_document {
public:
    explicit scratch_document(std::string_view root_name) : doc_(xml_tree::new_document()) {
        root_ = xml_tree::append_element(*doc_->node, xml_tree::intern(*doc_, root_name));
        remember_mark();
    }

    xml_element& root() { return *root_; }

    void rewind() {
        xml_tree::clear_element(*root_);
        if (doc_->names.size() == names_)
            doc_->memory.rewind(mark_);
        else
            remember_mark();
    }

private:
    void remember_mark() {
        mark_ = doc_->memory.position();
        names_ = doc_->names.size();
    }

    std::unique_ptr<xml_document_data> doc_;
    xml_element* root_ = nullptr;
    xml_arena::mark mark_{};
    std::size_t names_ = 0;
};

class model_stream_reader final : public xml_stream_handler {
public:
    model_stream_reader(model_impl& m, std::size_t text_size)
        : model_(m), text_size_(text_size), history_doc_(xml_tree::new_document()), tree_(m, refs_) {
        history_parent_ = xml_tree::append_element(*history_doc_->node, xml_tree::intern(*history_doc_, "model"));
    }

    answer start_element(const xml_stream_tag& tag) override {
        if (frames_.empty()) return start_model(tag);
        frame& f = frames_.back();
        const std::u16string_view name = tag.name();
        switch (f.what) {
        case frame::kind::childs: return name == u"child" ? start_child(tag) : answer{action::skip};
        case frame::kind::props:
            if (name == u"prop") return start_prop(tag);
            return name == u"v" ? start_short_value(tag) : answer{action::skip};
        case frame::kind::prop: return start_prop_part(name);
        case frame::kind::model:
        case frame::kind::object: break;
        }
        if (f.what == frame::kind::model) {
            if (name == u"meta_model") return start_meta_model(tag);
            if (name == u"not_inh_sets") return start_mark_sets(tag);
            if (name == u"message_history_impl") return start_history(tag);
        }
        // Values are most of a file's elements: the other names are not
        // compared for them.
        const bool is_value = name == u"v";
        const std::size_t own_index = is_value ? own_part_names.size() : own_part_index(name);
        const bool is_childs = !is_value && name == u"childs";
        if (own_index == own_part_names.size() && !is_childs && !is_value) return {action::skip};
        if (f.what == frame::kind::model && !meta_seen_) return {action::stop};
        if (is_value) return start_record_value(f, tag);
        if (own_index < own_part_names.size()) {
            if (f.own_part_seen[own_index]) return {action::skip};
            f.own_part_seen[own_index] = true;
            // The own part is read: a first element of it now comes late.
            if (f.own_part_read) return {action::stop};
            if (failed()) return {action::skip};
            if (own_index == props_index) return start_props(f);
            return {action::build, tag.append_to(*f.element)};
        }
        if (f.childs_seen) return {action::skip};
        f.childs_seen = true;
        read_own_part(f);
        frames_.push_back({frame::kind::childs, f.object, nullptr, f.depth});
        return {action::descend};
    }

    void end_element() override {
        frame& f = frames_.back();
        switch (f.what) {
        case frame::kind::model:
        case frame::kind::object:
            if (!f.own_part_read) read_own_part(f);
            break;
        case frame::kind::prop: finish_prop(f); break;
        case frame::kind::props: values_of_type(f.object->type()) = object_record_io::value_count(*f.object); break;
        case frame::kind::childs: break;
        }
        frames_.pop_back();
    }

    void end_built_element(xml_element& element) override {
        // A datatype or value that held more than text.
        if (prop_.awaiting == prop_part::datatype) {
            prop_.has_code = get_xml_text(&element, prop_.code);
            built_parts_used_ = true;
        } else if (prop_.awaiting == prop_part::value) {
            prop_.value = &element;
            built_parts_used_ = true;
        }
        prop_.awaiting = prop_part::none;
        if (prop_.short_form) finish_short_value();
        // Only the meta model record and the sets of marks are read as they
        // end; the scratch memory they lie in is reused later.
        if (&element == mark_sets_record_) {
            mark_sets_record_ = nullptr;
            const xml_fault_place place(mark_sets_number_);
            if (!object_record_io::read_xml_mark_sets(&element, mark_sets_)) {
                if (tree_.error.empty()) tree_.error = "the sets of not-inheritable marks are damaged";
                return;
            }
            tree_.mark_sets = &mark_sets_;
            return;
        }
        if (&element != meta_record_) return;
        meta_record_ = nullptr;
        bool newer = false;
        std::string reason;
        const xml_fault_place place(meta_number_);
        if (!model_.read_meta_model_record(unused_, &element, version_, newer, reason)) {
            newer_ = newer;
            if (tree_.error.empty()) tree_.error = reason;
        }
        tree_.note_file_version(version_.major, version_.minor);
    }

    void end_text_element(std::string_view text, bool has_text) override {
        if (prop_.awaiting == prop_part::datatype) {
            // As get_xml_text reads the element's first child.
            prop_.has_code = has_text && parse_xml_uint32(text, prop_.code, nullptr, "datatype");
        } else if (prop_.awaiting == prop_part::value) {
            // Read from an element of the name the tree has, which a
            // reason may give.
            scratch_document& holder = prop_.short_form ? text_short_value_ : text_value_;
            holder.rewind();
            if (has_text) xml_tree::append_characters(holder.root(), xml_node_type::text, text);
            prop_.value = &holder.root();
        }
        prop_.awaiting = prop_part::none;
        if (prop_.short_form) finish_short_value();
    }

    // After a whole parse: what the reader found.
    model_impl::stream_read finish(std::string& reason) {
        // No meta model record: the tree reader gives the reason.
        if (!meta_seen_) return model_impl::stream_read::needs_tree;
        if (newer_) model_.tell_newer_file(version_);
        if (failed() || (faults_ != nullptr && faults_->failed())) {
            reason = tree_.error;
            return model_impl::stream_read::refused;
        }
        // The history is read from its tree once the parse is over: damage
        // in it stands at its element.
        const xml_fault_place place(history_number_ != 0 ? history_number_ : std::size_t{1});
        if (!model_.finish_read(unused_, history_parent_, version_, tree_, reason))
            return model_impl::stream_read::refused;
        return model_impl::stream_read::read;
    }

private:
    struct frame {
        enum class kind { model, object, childs, props, prop };
        kind what;
        object_impl* object;
        // Holds the record's attributes and own part until it is read.
        xml_element* element;
        int depth;
        std::array<bool, own_part_names.size()> own_part_seen{};
        bool own_part_read = false;
        bool childs_seen = false;
        bool id_read = false;
        // In a "childs" frame: the type of the child read last, which a
        // child without the attribute "type" has.
        std::uint32_t previous_type = 0;
        // The record's element in document order, where damage of its
        // attributes stands.
        std::size_t number = 0;
    };

    // The "prop" being read: what its tag and its first "datatype" and
    // "value" held.
    enum class prop_part { none, datatype, value };
    struct prop_record {
        std::uint32_t property_id = 0;
        std::uint32_t code = 0;
        bool has_code = false;
        bool datatype_seen = false;
        bool value_seen = false;
        const xml_element* value = nullptr;
        prop_part awaiting = prop_part::none;  // whose text the parser is taking
        // A value element "v" of a model file's tree, read as it ends.
        bool short_form = false;
        object_impl* object = nullptr;
        // The value's element in document order.
        std::size_t number = 0;
    };

    // Damage noted in a text refuses the file once the parse is over; the
    // records read on meanwhile as from the tree, so that the reason tells
    // what they made of it alike.
    bool failed() const { return !tree_.error.empty(); }

    std::size_t element_number() const { return faults_ != nullptr ? faults_->elements_started() : 0; }

    answer start_model(const xml_stream_tag& tag) {
        xml_element* element = tag.append_to(scratch_.root());
        std::string reason;
        model_.read_header(unused_, element, reason);  // the XML form has no failing header
        // The id map takes every object: room for them all at once spares
        // rehashing it a score of times on the way.
        constexpr std::size_t smallest_object_record = sizeof(R"(<child id="2" type="1"/>)") - 1;
        model_.reserve_ids(text_size_, smallest_object_record);
        frames_.push_back({frame::kind::model, &model_, element, 0});
        frames_.back().number = element_number();
        return {action::descend};
    }

    answer start_meta_model(const xml_stream_tag& tag) {
        frame& f = frames_.back();
        // The first is the record; one after the model's own elements
        // began comes late.
        if (meta_seen_) return {action::skip};
        meta_seen_ = true;
        if (f.own_part_read || f.childs_seen || f.own_part_seen != decltype(f.own_part_seen){}) return {action::stop};
        meta_record_ = tag.append_to(*f.element);
        meta_number_ = element_number();
        return {action::build, meta_record_};
    }

    // The sets of marks the records name come before the model's own
    // record; later, the tree reader reads them.
    answer start_mark_sets(const xml_stream_tag& tag) {
        frame& f = frames_.back();
        if (mark_sets_seen_) return {action::skip};
        mark_sets_seen_ = true;
        if (f.own_part_read || f.childs_seen || f.own_part_seen != decltype(f.own_part_seen){}) return {action::stop};
        mark_sets_record_ = tag.append_to(*f.element);
        mark_sets_number_ = element_number();
        return {action::build, mark_sets_record_};
    }

    answer start_history(const xml_stream_tag& tag) {
        if (history_seen_ || failed()) return {action::skip};
        history_seen_ = true;
        history_number_ = element_number();
        return {action::build, tag.append_to(*history_parent_)};
    }

    answer start_child(const xml_stream_tag& tag) {
        if (failed()) return {action::skip};
        frame& list = frames_.back();
        // The owners' own parts are read: the scratch memory is free again.
        scratch_.rewind();
        xml_element* element = tag.append_to(scratch_.root());
        object_impl* child =
            object_record_io::start_xml_child(*list.object, element, tree_, list.depth + 1, list.previous_type);
        if (child == nullptr) return {action::skip};
        frames_.push_back({frame::kind::object, child, element, list.depth + 1});
        frames_.back().number = element_number();
        return {action::descend};
    }

    // The id comes first: the values read before any refusal of it would
    // otherwise be those of an object that has none.
    bool read_id(frame& f) {
        if (f.id_read) return !failed();
        f.id_read = true;
        const xml_fault_place place(f.number);
        return object_record_io::read_xml_id(*f.object, f.element, tree_);
    }

    // Each "prop" is read as it ends, in the order the tree reader reads
    // them, before the marks and links of the own part.
    answer start_props(frame& f) {
        if (!read_id(f)) return {action::skip};
        object_record_io::reserve_values(*f.object, values_of_type(f.object->type()));
        frames_.push_back({frame::kind::props, f.object, nullptr, f.depth});
        return {action::descend};
    }

    // How many values the last object of the type read held: objects of a
    // type mostly hold as many, and room for them at once spares the value
    // store growing step by step (and the room it leaves unused).
    std::size_t& values_of_type(std::uint32_t type) { return values_by_type_[type]; }

    answer start_prop(const xml_stream_tag& tag) {
        if (failed()) return {action::skip};
        const frame& props = frames_.back();
        prop_ = prop_record{};
        prop_.property_id = attribute_number(tag, u"id", "id", "prop");
        if (built_parts_used_) {
            built_parts_.rewind();
            built_parts_used_ = false;
        }
        frames_.push_back({frame::kind::prop, props.object, nullptr, props.depth});
        return {action::descend};
    }

    // A value element "v" right in the record's element (the short form of
    // a model file's tree): read as the values of "props" are, before the
    // marks and links; one after the record's children began comes late.
    answer start_record_value(frame& f, const xml_stream_tag& tag) {
        if (f.own_part_read) return {action::stop};
        if (failed() || !read_id(f)) return {action::skip};
        return start_short_value(tag);
    }

    // A value element "v": the property id and the datatype code from its
    // attributes "p" and "t", the value from the element, read as it ends.
    // An element holding no other attribute is read from its text alone.
    answer start_short_value(const xml_stream_tag& tag) {
        if (failed()) return {action::skip};
        const frame& props = frames_.back();
        prop_ = prop_record{};
        prop_.short_form = true;
        prop_.object = props.object;
        prop_.number = element_number();
        // Each attribute's name is looked at once: a file holds millions of
        // these elements. The parser refuses an attribute given twice.
        const std::size_t count = tag.attribute_count();
        std::size_t known = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::u16string_view name = tag.attribute_name(i);
            if (name == u"p") {
                number_of(tag.attribute_value(i), prop_.property_id, "p", "v");
                ++known;
            } else if (name == u"t") {
                prop_.has_code = number_of(tag.attribute_value(i), prop_.code, "t", "v");
                ++known;
            }
        }
        prop_.awaiting = prop_part::value;
        if (built_parts_used_) {
            built_parts_.rewind();
            built_parts_used_ = false;
        }
        if (count == known) return {action::text_alone, &built_parts_.root()};
        return {action::build, tag.append_to(built_parts_.root())};
    }

    // The attribute as a number, as the tree reader reads it (absent: 0).
    // A few decimal digits, as the program writes ids and codes, are read
    // where they stand.
    std::uint32_t attribute_number(const xml_stream_tag& tag, std::u16string_view name, const char* attribute,
                                   const char* element) {
        if (!tag.has_attribute(name)) return 0;
        std::uint32_t number = 0;
        number_of(tag.attribute(name), number, attribute, element);
        return number;
    }

    // False, the damage noted and `out` unchanged, for a value that is no
    // number, as the tree reader answers.
    bool number_of(std::u16string_view value, std::uint32_t& out, const char* attribute, const char* element) {
        if (!value.empty() && value.size() <= 9) {
            std::uint32_t number = 0;
            bool digits = true;
            for (const char16_t c : value) {
                digits = digits && c >= u'0' && c <= u'9';
                number = number * 10 + static_cast<std::uint32_t>(c - u'0');
            }
            if (digits) {
                out = number;
                return true;
            }
        }
        number_text_.clear();
        append_utf16_as_utf8(number_text_, value.data(), value.size());
        return parse_xml_uint32(number_text_, out, attribute, element);
    }

    void finish_short_value() {
        prop_.short_form = false;
        if (failed()) return;
        const xml_fault_place place(prop_.number);
        object_record_io::read_xml_value(*prop_.object, prop_.property_id, prop_.has_code ? &prop_.code : nullptr,
                                         prop_.value, tree_, true);
    }

    // The first "datatype" and the first "value" count, as the tree reader
    // finds them; anything else in a "prop" is passed over.
    answer start_prop_part(std::u16string_view name) {
        bool* seen = nullptr;
        if (name == u"datatype") {
            seen = &prop_.datatype_seen;
            prop_.awaiting = prop_part::datatype;
        } else if (name == u"value") {
            seen = &prop_.value_seen;
            prop_.awaiting = prop_part::value;
            if (!prop_.value_seen) prop_.number = element_number();
        } else {
            return {action::skip};
        }
        if (*seen) {
            prop_.awaiting = prop_part::none;
            return {action::skip};
        }
        *seen = true;
        return {action::text, &built_parts_.root()};
    }

    void finish_prop(const frame& f) {
        if (failed()) return;
        const xml_fault_place place(prop_.number);
        object_record_io::read_xml_value(*f.object, prop_.property_id, prop_.has_code ? &prop_.code : nullptr,
                                         prop_.value, tree_);
    }

    void read_own_part(frame& f) {
        f.own_part_read = true;
        if (failed() || !read_id(f)) return;
        const xml_fault_place place(f.number);
        object_record_io::read_xml_links(*f.object, f.element, tree_);
    }

    model_impl& model_;
    std::size_t text_size_;
    scratch_document scratch_{"scratch"};
    // The "datatype" or "value" of a "prop" that held more than text, built
    // as a tree; the value that held only text, in the one element it is
    // read from.
    scratch_document built_parts_{"prop"};
    bool built_parts_used_ = false;
    scratch_document text_value_{"value"};
    scratch_document text_short_value_{"v"};
    prop_record prop_;
    std::string number_text_;
    std::unordered_map<std::uint32_t, std::size_t> values_by_type_;
    std::unique_ptr<xml_document_data> history_doc_;
    xml_element* history_parent_ = nullptr;
    io_reference_manager refs_;
    object_record_context tree_;
    binary_input unused_{nullptr, 0};
    std::vector<frame> frames_;
    xml_element* meta_record_ = nullptr;
    bool meta_seen_ = false;
    xml_element* mark_sets_record_ = nullptr;
    bool mark_sets_seen_ = false;
    std::vector<std::vector<std::uint32_t>> mark_sets_;
    bool history_seen_ = false;
    std::size_t meta_number_ = 0;
    std::size_t mark_sets_number_ = 0;
    std::size_t history_number_ = 0;
    file_version version_;
    bool newer_ = false;
    xml_fault_scope* faults_ = xml_fault_scope::current();
};

}  // namespace

model_impl::stream_read model_impl::read_xml_stream(std::string_view text, std::string& reason) {
    model_stream_reader reader(*this, text.size());
    switch (parse_xml_stream(text, reader, reason)) {
    case xml_stream_outcome::parsed: return reader.finish(reason);
    case xml_stream_outcome::stopped: return stream_read::needs_tree;
    case xml_stream_outcome::not_well_formed: break;
    }
    return stream_read::not_xml;
}

}  // namespace opf
