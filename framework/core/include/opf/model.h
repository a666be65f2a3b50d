#pragma once
// A model: one open data model. A tree of objects under a root of meta type
// 1 (Model) or 2 (Library), with its GUID, the counters that hand out object,
// user-defined-property and transaction ids, the id map, its own instance
// meta model, and its change history with undo and redo.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "opf/guid.h"
#include "opf/xml.h"

namespace opf {

class abstract_property;
class binary_input;
class binary_output;
class delta;
class message;
class message_history;
class meta_model;
class meta_object;
class meta_property;
class object;
class tran_begin_message;
class tran_end_message;

using transaction_names = std::vector<std::pair<std::uint32_t, std::string>>;

class model {
public:
    model() = default;
    model(const model&) = delete;
    model& operator=(const model&) = delete;
    virtual ~model() = default;

    virtual guid model_id() const = 0;
    virtual object* as_object() = 0;
    // The instance meta model.
    virtual opf::meta_model& meta_model() = 0;

    // Transactions. begin_transaction throws std::runtime_error at the id limit.
    virtual tran_begin_message* begin_transaction(const std::string& name) = 0;
    virtual tran_end_message* end_transaction() = 0;
    virtual tran_begin_message* find_transaction(std::uint32_t id, std::uint32_t* index = nullptr) const = 0;
    virtual message* history_message(std::uint32_t index) const = 0;
    // The kind of history_message(index), 0 past the end: for a reader
    // that looks for transaction brackets among many messages, cheaper than
    // the message itself.
    virtual std::uint32_t history_message_kind(std::uint32_t index) const = 0;
    virtual std::uint32_t history_size() const = 0;
    virtual tran_begin_message* next_transaction(const tran_begin_message* begin) const = 0;
    virtual tran_begin_message* previous_transaction(const tran_begin_message* begin) const = 0;
    virtual bool in_transaction() const = 0;
    virtual tran_begin_message* current_transaction() const = 0;
    virtual void rollback_all_transactions() = 0;
    virtual void rollback_transaction() = 0;
    virtual void discard_last_transaction() = 0;

    // Undo and redo of whole outermost transactions.
    virtual std::string undo_name() const = 0;
    virtual std::string redo_name() const = 0;
    virtual void undo_names(transaction_names& out, std::int32_t count) const = 0;
    virtual void redo_names(transaction_names& out, std::int32_t count) const = 0;
    virtual bool can_undo() const = 0;
    virtual bool can_redo() const = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // 0 while undo is off; -1 unlimited.
    virtual std::int32_t undo_depth() const = 0;
    virtual void set_undo_depth(std::int32_t depth) = 0;
    virtual tran_begin_message* last_transaction() const = 0;
    virtual bool last_transaction_empty() const = 0;

    // Transaction summaries (opf/delta.h). A summary covers the transaction of
    // the begin message and everything recorded after it; it is null when
    // nothing is left after the net changes or the begin is not in the history.
    // A null begin stands for the first message of the history.
    virtual std::shared_ptr<delta> transaction_delta(const tran_begin_message* begin) = 0;
    // The summary of last_transaction, made on first request; the model owns
    // it and drops it when a transaction begins, on undo, redo, discarding
    // and clearing, and makes it anew when later messages were recorded.
    virtual delta* last_delta() = 0;
    // A new summary that the caller frees with opf::delete_delta.
    virtual delta* make_delta(const tran_begin_message* begin) = 0;

    virtual object* find_object(std::uint32_t id) const = 0;
    virtual std::uint32_t all_objects(std::vector<object*>& out) const = 0;
    virtual bool check_all_objects() = 0;
    // The check of the innermost open transaction before it commits: the
    // same answer as check_all_objects for the model as it stands, and the
    // same id map afterwards, in the time of what the transaction touched.
    // The whole tree is walked only when an object may have been placed in
    // it outside the id map since the last whole check (a model just made or
    // read, an object of another model or made outside any model); outside
    // a transaction it is check_all_objects.
    virtual bool check_transaction_objects() = 0;
    virtual bool record_object_ids(const object* o) = 0;

    virtual bool is_modified() const = 0;
    // A number that moves on every change of the model: each recorded
    // change, undo, redo, rolled-back transaction and file read. No model of
    // the process ever had it before (it is never 0), so a reader that kept
    // it along with something it worked out from the model may use that
    // again as long as the stamp is the same.
    virtual std::uint64_t change_stamp() const = 0;
    virtual void clear_history() = 0;
    virtual void reset_modified() = 0;
    virtual bool in_undo() const = 0;
    virtual bool in_redo() const = 0;
    virtual bool in_rollback() const = 0;
    virtual guid new_model_id() = 0;

    virtual std::uint32_t last_id() const = 0;
    virtual std::uint32_t current_transaction_id() const = 0;
    virtual opf::message_history& history() = 0;

    // User-defined properties (ids 50001 to 65534).
    virtual meta_property* add_udp(std::uint32_t type, const std::string& name, std::uint32_t datatype,
                                   const std::string& definition, std::uint32_t id = 0) = 0;
    virtual bool set_udp_attribute(meta_object* meta, meta_property* property, std::uint32_t attribute_id,
                                   const abstract_property& value) = 0;
    virtual bool remove_udp(std::uint32_t type, std::uint32_t property_id) = 0;

    // Model files (model_file*.cpp). With an element the XML form is
    // written onto it (the caller's document element "model") and the stream
    // is not used; without one the binary form goes to the stream. The
    // save-history flag and the transaction count say how much of the change
    // history goes with it. Refused (false, nothing written) while a
    // transaction is open, and for a tree deeper than max_object_depth
    // (only the raw primitives make one), which no reader would open.
    virtual bool write(binary_output& out, bool save_history, std::int32_t transaction_count, bool reset_modified,
                       xml_element* element) = 0;
    // A new GUID, then write with reset-modified.
    virtual bool write_with_new_id(binary_output& out, bool save_history, std::int32_t transaction_count,
                                   xml_element* element) = 0;
    // The XML form as the text of a file, written straight from the objects
    // without a tree of the whole file in memory: the same bytes as write()
    // onto the document element "model" of a new document, serialised with
    // CR LF line end in the flat layout (xml_layout). Refused (false,
    // `text` unchanged) as write() is.
    virtual bool write_xml_text(std::string& text, bool save_history, std::int32_t transaction_count,
                                bool reset_modified) = 0;
    // The same text appended to the stream as it is written, a megabyte at
    // a time, so that the text is never held whole; true when the model
    // could be written, whatever the stream did with it (its state says).
    virtual bool write_xml_text(std::ostream& out, bool save_history, std::int32_t transaction_count,
                                bool reset_modified) = 0;
    // Reads a model file into this model, which must be empty (no children,
    // no history, no user-defined properties). With an element the XML form
    // is read from it, else the binary form from the stream. False when the
    // file is refused (newer meta model version, refusing load hooks) or
    // damaged; `reason`, when given, then says why, and the model is left
    // as empty as it was given, still the caller's to delete.
    virtual bool read(binary_input& in, const xml_element* element, std::string* reason = nullptr) = 0;
    // Reads the XML form from the text of a file, with the outcome and the
    // reasons of parsing the text into a document and reading its document
    // element with read(), but without a tree of the whole file in memory:
    // the objects are made as the text is parsed. Text that is not
    // well-formed XML is refused with the parser's message ("line L,
    // column C: ..."), and then `not_xml`, when given, is set true.
    virtual bool read_xml_text(std::string_view text, std::string* reason = nullptr, bool* not_xml = nullptr) = 0;
};

}  // namespace opf
