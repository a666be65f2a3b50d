// Reading a model file into an empty model: the header, the instance meta
// model record, the object tree, the load hooks, then the change history.
//
// A file may be damaged or hostile. Whatever goes wrong, the model is put
// back as the caller gave it (empty, in the framework's list of open models
// as before) and `read` answers false with the reason; the caller deletes
// the model as it would after any failed read.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "files/compact_record.h"
#include "files/history_record.h"
#include "files/message_record.h"
#include "files/object_record.h"
#include "history/messages.h"
#include "meta/instance_meta_model.h"
#include "meta/meta_object_proxy.h"
#include "model/model_impl.h"
#include "objects/hook_dispatch.h"
#include "opf/framework.h"
#include "opf/io_reference_manager.h"
#include "opf/model_files.h"
#include "opf/number_text.h"
#include "opf/object_table_changes.h"
#include "opf/xml_document.h"
#include "xml/xml_faults.h"

namespace opf {
namespace {

// Files of these meta model versions and older carry no history.
constexpr file_version last_without_history{7, 1};

// The largest id a user-defined property may have.
constexpr std::uint32_t last_udp_id_allowed = 65534;

constexpr std::size_t min_meta_type_entry_size = 8;        // meta type id, property count
constexpr std::size_t min_meta_property_record_size = 12;  // id, attribute count, class id

bool has_attribute(const xml_element* element, const char* name) { return element->has_attribute(name); }

std::string text_attribute(const xml_element* element, const char* name) {
    return std::string(element->attribute(name));
}

std::string version_text(const file_version& v) { return format_int(v.major) + "." + format_int(v.minor); }

// One user-defined meta property for the meta type `type_id` of the model's
// meta model. The model's meta type takes it unless it already has an own
// meta property with that id; a meta type the program does not know drops
// it.
void add_meta_property(meta_model& mm, std::uint32_t type_id, std::unique_ptr<meta_property> property,
                       std::uint32_t& largest_udp_id) {
    if (property->id() <= last_udp_id_allowed) largest_udp_id = std::max(largest_udp_id, property->id());
    meta_object* type = mm.meta_object(type_id);
    if (type != nullptr && type->insert_property(property.get()) != nullptr) property.release();
}

bool read_meta_entries_binary(meta_model& mm, binary_input& in, std::uint32_t& largest_udp_id, std::string& reason) {
    reason = "the meta model record is damaged";
    std::uint32_t type_count = 0;
    if (!in.read_uint32(type_count) || !in.can_hold(type_count, min_meta_type_entry_size)) return false;
    for (std::uint32_t t = 0; t < type_count; ++t) {
        std::uint32_t type_id = 0;
        std::uint32_t property_count = 0;
        if (!in.read_uint32(type_id) || !in.read_uint32(property_count) ||
            !in.can_hold(property_count, min_meta_property_record_size))
            return false;
        for (std::uint32_t p = 0; p < property_count; ++p) {
            auto property = std::make_unique<meta_property>(0);
            if (!property->read(in)) return false;
            add_meta_property(mm, type_id, std::move(property), largest_udp_id);
        }
    }
    reason.clear();
    return true;
}

bool read_meta_entries_xml(meta_model& mm, const xml_element* record, std::uint32_t& largest_udp_id,
                           std::string& reason) {
    std::vector<xml_element*> types;
    get_child_elems_by_name(get_xml_elem(record, "meta_objects"), "meta_object", types);
    for (const xml_element* type_element : types) {
        std::uint32_t type_id = 0;
        get_xml_att(type_element, "id", type_id);
        // A meta type this program does not know: its properties are skipped.
        if (mm.meta_object(type_id) == nullptr) continue;
        std::vector<xml_element*> udps;
        get_child_elems_by_name(get_xml_elem(type_element, "udps"), "udp", udps);
        for (const xml_element* udp : udps) {
            auto property = std::make_unique<meta_property>(0);
            if (!property->read_xml(udp)) {
                reason = "a user-defined property of meta type " + format_uint(type_id) + " is damaged";
                return false;
            }
            add_meta_property(mm, type_id, std::move(property), largest_udp_id);
        }
    }
    return true;
}

// The XML form and the older binary form hold the root's record where the
// compact form has its marker, an id no record has.
bool read_object_tree(model_impl& m, binary_input& in, const xml_element* element, object_record_context& tree) {
    if (element != nullptr) {
        // The sets of marks the records name, in files that number them.
        std::vector<std::vector<std::uint32_t>> mark_sets;
        const xml_element* sets_element = get_xml_elem(element, "not_inh_sets");
        if (sets_element != nullptr) {
            const xml_fault_place place(sets_element);
            if (!object_record_io::read_xml_mark_sets(sets_element, mark_sets)) {
                tree.error = "the sets of not-inheritable marks are damaged";
                return false;
            }
            tree.mark_sets = &mark_sets;
        }
        const bool read = object_record_io::read(m, in, element, tree);
        tree.mark_sets = nullptr;
        return read;
    }
    std::uint32_t first = 0;
    if (!in.read_uint32(first)) {
        tree.error = "the file ends where an object record should begin";
        return false;
    }
    if (first == compact_tree::marker) return object_record_io::read_compact_tree(m, in, tree);
    return object_record_io::read_after_id(m, first, in, tree);
}

std::uint32_t largest_transaction_id(const message_history_impl& history) {
    std::uint32_t largest = 0;
    for (const message_impl* m : history.messages())
        if (m->kind() == message_kind::tran_begin)
            largest = std::max(largest, static_cast<const tran_begin_message_impl*>(m)->transaction_id());
    return largest;
}

// Reading fills the model without recording messages: its change stamp
// moves when the read ends, read or refused.
class read_changes_model {
public:
    explicit read_changes_model(message_history_impl& history) : history_(history) {}
    read_changes_model(const read_changes_model&) = delete;
    read_changes_model& operator=(const read_changes_model&) = delete;
    ~read_changes_model() { history_.note_change(); }

private:
    message_history_impl& history_;
};

}  // namespace

struct model_impl::read_snapshot {
    guid model_id;
    std::uint32_t last_id;
    std::uint32_t last_udp_id;
    std::uint32_t transaction_id;
    bool root_registered;
};

bool model_impl::is_empty_for_reading() const {
    if (has_children() || !properties_.empty() || !history_.messages().empty() || !history_.redo_list().empty())
        return false;
    for (const meta_object* type : instance_meta_model_->meta_object_list()) {
        const auto* proxy = dynamic_cast<const meta_object_proxy*>(type);
        if (proxy == nullptr || proxy->owns_target()) return false;
    }
    return true;
}

bool model_impl::read(binary_input& in, const xml_element* element, std::string* reason) {
    const read_changes_model changes{history_};
    std::string why;
    if (!is_empty_for_reading()) {
        if (reason != nullptr) *reason = "a model file can only be read into an empty model";
        return false;
    }
    const read_snapshot before{model_id_, last_id_, last_udp_id_, current_transaction_id_, find_object(1) == this};
    // A tree read on its own says what damage it found, without a place:
    // the text is not at hand.
    std::optional<xml_fault_scope> own_faults;
    if (element != nullptr && xml_fault_scope::current() == nullptr) own_faults.emplace();
    bool done = false;
    try {
        done = read_file(in, element, why);
    } catch (...) {
        discard_read(before);
        throw;
    }
    // Damage noted while this read went on refuses it, also when the
    // record it was found in read on.
    const xml_fault_scope* faults = xml_fault_scope::current();
    if (element != nullptr && faults != nullptr && faults->failed()) {
        done = false;
        if (own_faults) why = with_context(faults->reason(), why);
    }
    if (!done) {
        discard_read(before);
        if (reason != nullptr) *reason = why;
    }
    return done;
}

bool model_impl::read_xml_text(std::string_view text, std::string* reason, bool* not_xml) {
    const read_changes_model changes{history_};
    std::string why;
    if (not_xml != nullptr) *not_xml = false;
    if (!is_empty_for_reading()) {
        if (reason != nullptr) *reason = "a model file can only be read into an empty model";
        return false;
    }
    // Refused before the parser could expand an entity, or spend minutes
    // on the attributes of one element.
    if (!check_xml_model_prolog(text, why) || !check_xml_model_attributes(text, why)) {
        if (reason != nullptr) *reason = why;
        return false;
    }
    const read_snapshot before{model_id_, last_id_, last_udp_id_, current_transaction_id_, find_object(1) == this};
    // Damaged numbers and texts the readers meet are noted there: the file
    // is refused with the first, and its place.
    xml_fault_scope faults;
    const auto refuse_for_fault = [&] {
        if (reason != nullptr) *reason = with_context(describe_xml_fault(faults, text), why);
        return false;
    };
    stream_read outcome = stream_read::refused;
    try {
        outcome = read_xml_stream(text, why);
    } catch (...) {
        discard_read(before);
        throw;
    }
    if (outcome == stream_read::read && !faults.failed()) return true;
    discard_read(before);
    if (faults.failed() && outcome != stream_read::not_xml) return refuse_for_fault();
    if (outcome == stream_read::needs_tree) {
        // Elements in an order of their own, or missing: the tree gives them
        // the meaning they always had.
        faults.clear();
        const xml_document document = xml_document::parse(text, why);
        binary_input unused(nullptr, 0);
        if (document) {
            const bool read_tree = read(unused, document.root(), &why);
            if (faults.failed()) return refuse_for_fault();
            if (!read_tree && reason != nullptr) *reason = why;
            return read_tree;
        }
        outcome = stream_read::not_xml;
    }
    if (not_xml != nullptr) *not_xml = outcome == stream_read::not_xml;
    if (reason != nullptr) *reason = why;
    return false;
}

// The header: GUID, last id and last udp id. A missing or malformed GUID in
// the XML form gives the model a new one; a missing counter stays as it is.
bool model_impl::read_header(binary_input& in, const xml_element* element, std::string& reason) {
    // A file's objects may enter the tree before their ids enter the map.
    note_unlisted_objects();
    if (element == nullptr) {
        std::array<std::uint8_t, 16> bytes{};
        std::uint32_t last_id = 0;
        std::uint32_t last_udp_id = 0;
        if (!in.read_bytes(bytes.data(), bytes.size()) || !in.read_uint32(last_id) || !in.read_uint32(last_udp_id)) {
            reason = "the file ends inside the model header";
            return false;
        }
        set_model_id(guid::from_bytes(bytes));
        set_last_id(last_id);
        set_last_udp_id(last_udp_id);
        return true;
    }
    const std::optional<guid> id =
        has_attribute(element, "model_id") ? guid::parse(text_attribute(element, "model_id")) : std::nullopt;
    if (id)
        set_model_id(*id);
    else
        new_model_id();
    std::uint32_t counter = 0;
    if (has_attribute(element, "last_id") && get_xml_att(element, "last_id", counter)) set_last_id(counter);
    if (has_attribute(element, "last_udp_id") && get_xml_att(element, "last_udp_id", counter)) set_last_udp_id(counter);
    return true;
}

void model_impl::reserve_ids(std::size_t bytes, std::size_t smallest_record) {
    // The bytes bound what a damaged counter can ask for.
    id_map_.reserve(std::min<std::size_t>(last_id_, bytes / smallest_record));
}

bool model_impl::read_meta_model_record(binary_input& in, const xml_element* record, file_version& version, bool& newer,
                                        std::string& reason) {
    newer = false;
    // Damage in the record stands at its element, as when the record is
    // read whole after its parse.
    const xml_fault_place place(record);
    if (record != nullptr) {
        get_xml_att(record, "version", version.major);
        get_xml_att(record, "minor_version", version.minor);
    } else if (!in.read_int32(version.major) || !in.read_int32(version.minor)) {
        reason = "the file ends inside the meta model record";
        return false;
    }
    const file_version running{instance_meta_model_->version(), instance_meta_model_->minor_version()};
    if (version.above(running.major, running.minor)) {
        newer = true;
        reason = "the file was written with meta model version " + version_text(version) +
                 ", newer than this program's " + version_text(running);
        return false;
    }
    std::uint32_t largest_udp_id = 0;
    const bool meta_read = record != nullptr
                               ? read_meta_entries_xml(*instance_meta_model_, record, largest_udp_id, reason)
                               : read_meta_entries_binary(*instance_meta_model_, in, largest_udp_id, reason);
    if (!meta_read) return false;
    last_udp_id_ = std::max(last_udp_id_, largest_udp_id);
    // The writer saves every user-defined meta property the meta model holds,
    // the program's own ones too, whether the file listed them or not: a
    // counter below any of them (a damaged header) would hand its id out again,
    // and the saved file would read back with another counter.
    for (const meta_object* type : instance_meta_model_->meta_object_list()) {
        for (const meta_property* property : type->properties()) {
            if (property->is_user_defined() && property->id() <= last_udp_id_allowed)
                last_udp_id_ = std::max(last_udp_id_, property->id());
        }
    }
    return true;
}

void model_impl::tell_newer_file(const file_version& version) {
    // Telling the user is the hooks' business.
    semantics_suspension suspended;
    hooks::read_newer_model(hooks_, version.major, version.minor);
}

bool model_impl::read_file(binary_input& in, const xml_element* element, std::string& reason) {
    if (!read_header(in, element, reason)) return false;

    // The instance meta model record: the file's version, then the model's
    // user-defined properties.
    const xml_element* meta_record = nullptr;
    if (element != nullptr) {
        meta_record = get_xml_elem(element, "meta_model");
        if (meta_record == nullptr) {
            reason = "the element \"meta_model\" is missing";
            return false;
        }
    }
    file_version version;
    bool newer = false;
    if (!read_meta_model_record(in, meta_record, version, newer, reason)) {
        if (newer) tell_newer_file(version);
        return false;
    }

    // The id map takes every object of the tree. Room for the objects the
    // header's counter promises spares it rehashing itself a score of times
    // on the way; the bytes left bound what a damaged counter can ask for.
    if (element == nullptr) {
        constexpr std::size_t smallest_object_record = 24;
        id_map_.reserve(std::min<std::size_t>(last_id_, in.remaining() / smallest_object_record));
    }

    // The object tree, then its references.
    io_reference_manager tree_refs;
    object_record_context tree{*this, tree_refs};
    tree.note_file_version(version.major, version.minor);
    if (!read_object_tree(*this, in, element, tree)) {
        reason = tree.error;
        return false;
    }
    // Damage noted in the records refuses the file as it stands: the hooks
    // and the history would only run on what the damage made of it and give
    // a reason of their own, which a read straight from the parse, stopping
    // here too, never reaches.
    if (element != nullptr) {
        const xml_fault_scope* faults = xml_fault_scope::current();
        if (faults != nullptr && faults->failed()) return false;
    }
    return finish_read(in, element, version, tree, reason);
}

bool model_impl::finish_read(binary_input& in, const xml_element* history_parent, const file_version& version,
                             object_record_context& tree, std::string& reason) {
    if (id() != 1) {
        reason = "the model's own object has id " + format_uint(id()) + " instead of 1";
        return false;
    }
    // A counter below an id in use would hand that id out again.
    last_id_ = std::max(last_id_, tree.largest_id);
    tree.refs.resolve(*this);  // ids that name nothing are dropped

    if (!hooks::post_model_load(hooks_, this, version.major, version.minor)) {
        reason = "the model was refused after loading";
        return false;
    }
    clear_history();

    if (version.above(last_without_history.major, last_without_history.minor)) {
        io_reference_manager history_refs;
        std::vector<opf::object*> deleted;
        // Damage in the history stands at its element, as when the history
        // is read from its tree after a parse.
        const xml_fault_place place(history_parent != nullptr ? get_xml_elem(history_parent, "message_history_impl")
                                                              : nullptr);
        if (!history_.read(in, history_refs, deleted, version.major, version.minor, history_parent, reason))
            return false;
        history_refs.resolve(*this);
        // Objects kept for undo are no live objects of the model.
        for (const opf::object* gone : deleted) {
            last_id_ = std::max(last_id_, gone->id());
            unregister_object_if(gone);
        }
        if (!history_replays(*this, history_.messages(), deleted, reason)) return false;
        current_transaction_id_ = std::max(current_transaction_id_, largest_transaction_id(history_));
    }
    reset_modified();
    return true;
}

void model_impl::unregister_object_if(const opf::object* o) {
    if (o == nullptr) return;
    note_unlisted_objects();  // the object may still be in the tree
    const auto entry = id_map_.find(o->id());
    if (entry != id_map_.end() && entry->second == o) {
        id_map_.erase(entry);
        object_table_changes::note();
    }
}

void model_impl::discard_read(const read_snapshot& before) {
    // The history first: its deletion messages own the deleted objects,
    // which may still be linked to objects of the tree.
    clear_history();

    // A model placed in the tree (a Library) leaves the list of open models
    // before it goes.
    framework& fw = framework::instance();
    for (opf::object* o : object_record_io::descendants(*this))
        if (auto* placed = dynamic_cast<opf::model*>(o)) fw.remove_model(placed);
    if (children_) {
        std::unique_ptr<child_list> children = std::move(children_);
        for (opf::object* child : *children) delete child;
    }

    // The root's own lists held only what the file put there, or objects
    // that are gone now. Observers the caller attached stay.
    properties_.clear();
    not_inheritable_.reset();
    inherits_from_.clear();
    forget_sources();
    note_inherited_change();
    inheriting_.reset();
    referencing_.clear();

    id_map_.clear();
    object_table_changes::note();
    note_unlisted_objects();
    set_id(1);
    if (before.root_registered) id_map_.emplace(1, this);
    model_id_ = before.model_id;
    last_id_ = before.last_id;
    last_udp_id_ = before.last_udp_id;
    current_transaction_id_ = before.transaction_id;
    instance_meta_model_ = make_instance_meta_model(fw.meta_model());
    history_.reset_executed_count();
}

}  // namespace opf
