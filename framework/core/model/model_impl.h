#pragma once
// The model: the root object of a tree together with everything that belongs
// to the tree as a whole (GUID, id counters, id map, instance meta model and
// change history).

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "history/delta_impl.h"
#include "history/message_history_impl.h"
#include "model/object_id_map.h"
#include "objects/object_impl.h"
#include "opf/meta_model.h"
#include "opf/model.h"

namespace opf {

struct file_version;
struct object_record_context;
class xml_writer;
class xml_text_writer;

class model_impl final : public model, public object_impl {
public:
    // Made by the framework only, with the root's meta type (1 or 2).
    explicit model_impl(std::uint32_t root_type);
    ~model_impl() override;

    guid model_id() const override { return model_id_; }
    object* as_object() override { return this; }
    opf::model* as_model() const override { return const_cast<model_impl*>(this); }
    opf::meta_model& meta_model() override { return *instance_meta_model_; }

    tran_begin_message* begin_transaction(const std::string& name) override;
    tran_end_message* end_transaction() override;
    tran_begin_message* find_transaction(std::uint32_t id, std::uint32_t* index = nullptr) const override;
    message* history_message(std::uint32_t index) const override;
    std::uint32_t history_message_kind(std::uint32_t index) const override;
    std::uint32_t history_size() const override;
    tran_begin_message* next_transaction(const tran_begin_message* begin) const override;
    tran_begin_message* previous_transaction(const tran_begin_message* begin) const override;
    bool in_transaction() const override { return history_.in_transaction(); }
    tran_begin_message* current_transaction() const override;
    void rollback_all_transactions() override { history_.rollback_transaction(true); }
    void rollback_transaction() override { history_.rollback_transaction(false); }
    void discard_last_transaction() override {
        drop_last_delta();
        history_.discard_last_transaction();
    }

    std::string undo_name() const override;
    std::string redo_name() const override;
    void undo_names(transaction_names& out, std::int32_t count) const override { history_.undo_names(out, count); }
    void redo_names(transaction_names& out, std::int32_t count) const override { history_.redo_names(out, count); }
    bool can_undo() const override { return history_.can_undo(); }
    bool can_redo() const override { return history_.can_redo(); }
    void undo() override;
    void redo() override;
    std::int32_t undo_depth() const override { return history_.undo_depth(); }
    void set_undo_depth(std::int32_t depth) override { history_.set_undo_depth(depth); }
    tran_begin_message* last_transaction() const override;
    bool last_transaction_empty() const override;

    std::shared_ptr<delta> transaction_delta(const tran_begin_message* begin) override;
    delta* last_delta() override;
    delta* make_delta(const tran_begin_message* begin) override;
    // Drops the cached summary of the last transaction.
    void drop_last_delta();

    object* find_object(std::uint32_t id) const override;
    std::uint32_t all_objects(std::vector<object*>& out) const override;
    bool check_all_objects() override;
    bool check_transaction_objects() override;
    // An object may now be in the tree without being in the id map: the next
    // check of a transaction walks the whole tree.
    void note_unlisted_objects() { unlisted_objects_possible_ = true; }
    bool record_object_ids(const object* o) override;

    bool is_modified() const override { return history_.executed_count() != 0; }
    std::uint64_t change_stamp() const override { return history_.change_stamp(); }
    void clear_history() override;
    void reset_modified() override { history_.reset_executed_count(); }
    bool in_undo() const override { return history_.in_undo(); }
    bool in_redo() const override { return history_.in_redo(); }
    bool in_rollback() const override { return history_.in_rollback(); }
    guid new_model_id() override;

    std::uint32_t last_id() const override { return last_id_; }
    std::uint32_t current_transaction_id() const override { return current_transaction_id_; }
    opf::message_history& history() override { return history_; }

    meta_property* add_udp(std::uint32_t type, const std::string& name, std::uint32_t datatype,
                           const std::string& definition, std::uint32_t id = 0) override;
    bool set_udp_attribute(meta_object* meta, meta_property* property, std::uint32_t attribute_id,
                           const abstract_property& value) override;
    bool remove_udp(std::uint32_t type, std::uint32_t property_id) override;

    // --- model files (model_file*.cpp) ---------------------------------------
    bool write(binary_output& out, bool save_history, std::int32_t transaction_count, bool reset_modified,
               xml_element* element) override;
    bool write_with_new_id(binary_output& out, bool save_history, std::int32_t transaction_count,
                           xml_element* element) override;
    bool write_xml_text(std::string& text, bool save_history, std::int32_t transaction_count,
                        bool reset_modified) override;
    bool write_xml_text(std::ostream& out, bool save_history, std::int32_t transaction_count,
                        bool reset_modified) override;
    bool read(binary_input& in, const xml_element* element, std::string* reason = nullptr) override;
    bool read_xml_text(std::string_view text, std::string* reason = nullptr, bool* not_xml = nullptr) override;
    using object_impl::write;
    // Removes the object's id from the id map when the id maps to this very
    // object (a file's deleted objects share no id with live ones).
    void unregister_object_if(const object* o);

    // --- for the framework, the object layer and the file readers ------------
    message_history_impl& history_impl() { return history_; }
    const message_history_impl& history_impl() const { return history_; }
    // The next object id; throws at the limit without changing the counter.
    std::uint32_t take_next_object_id();
    void set_last_id(std::uint32_t id) { last_id_ = id; }
    std::uint32_t last_udp_id() const { return last_udp_id_; }
    void set_last_udp_id(std::uint32_t id) { last_udp_id_ = id; }
    void set_current_transaction_id(std::uint32_t id) { current_transaction_id_ = id; }
    void set_model_id(const guid& id);
    void register_object(object* o);
    void unregister_object(std::uint32_t id);
    std::size_t object_count() const { return id_map_.size(); }

private:
    // Frees the objects of rolled-back transactions: called where no caller
    // can still be using them (an outermost begin, clearing, closing).
    void free_rolled_back_objects();

    // --- model files (model_file*.cpp) ---------------------------------------
    void write_xml(xml_writer& out, bool save_history, std::int32_t transaction_count);
    // The document element "model" with the XML form in it.
    void write_xml_document(xml_text_writer& writer, bool save_history, std::int32_t transaction_count);
    struct read_snapshot;
    bool is_empty_for_reading() const;
    bool read_file(binary_input& in, const xml_element* element, std::string& reason);

public:
    // The XML form read as the text is parsed (model_file_read_stream.cpp);
    // a layout it does not take answers needs_tree and is read from a tree.
    enum class stream_read { read, refused, not_xml, needs_tree };
    stream_read read_xml_stream(std::string_view text, std::string& reason);
    // --- the parts of reading a file, in their order --------------------------
    // The header: GUID, last id and last udp id.
    bool read_header(binary_input& in, const xml_element* element, std::string& reason);
    // Room in the id map for the objects the header's last id promises, at
    // most as many as records of `smallest_record` bytes fit in `bytes`.
    void reserve_ids(std::size_t bytes, std::size_t smallest_record);
    // The instance meta model record (the XML element "meta_model", or the
    // stream): the file's version, then the model's user-defined
    // properties. A version newer than the program's sets `newer`; the
    // caller then tells the hooks with tell_newer_file.
    bool read_meta_model_record(binary_input& in, const xml_element* record, file_version& version, bool& newer,
                                std::string& reason);
    void tell_newer_file(const file_version& version);
    // After the object tree: its references, the load hooks, then the
    // history from the stream or from the element "message_history_impl"
    // under `history_parent`.
    bool finish_read(binary_input& in, const xml_element* history_parent, const file_version& version,
                     object_record_context& tree, std::string& reason);

private:
    // Puts the model back as it was before a failed read.
    void discard_read(const read_snapshot& before);

    guid model_id_;
    message_history_impl history_;
    // By id; all_objects sorts when a caller wants id order.
    object_id_map id_map_;
    std::unique_ptr<opf::meta_model> instance_meta_model_;
    std::uint32_t last_id_ = 2;
    std::uint32_t last_udp_id_ = 50000;
    std::uint32_t current_transaction_id_ = 0;
    std::vector<std::pair<std::uint32_t, std::map<std::uint32_t, std::uint32_t>>> recorded_ids_;
    bool checking_ = false;
    // False only while every object of the tree is known to be in the id map
    // (after a whole check, until an object enters the tree from outside it).
    // A model starts unchecked: its root may have been made outside the map.
    bool unlisted_objects_possible_ = true;

    // The cached summary of the last transaction, with the begin and the
    // history size it was made for: a nested transaction that ends leaves
    // its outer one open, and later messages must not meet a stale summary.
    std::unique_ptr<delta_impl> last_delta_;
    const message* last_delta_begin_ = nullptr;
    std::size_t last_delta_history_size_ = 0;
};

}  // namespace opf
