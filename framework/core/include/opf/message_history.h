#pragma once
// The change history of one model. Observers attached to the history itself
// hear the end of every transaction.

#include <cstdint>
#include <vector>

#include "opf/xml.h"

namespace opf {

class binary_input;
class binary_output;
class io_reference_manager;
class message;
class model;
class object;
class observer;

class message_history {
public:
    virtual bool attach(observer* o) = 0;
    virtual bool detach(observer* o) = 0;

    // --- the history record of the model files (history_record*.cpp) -------
    // The record that follows the object tree: nothing (XML) or one zero
    // byte (binary) unless `save`; otherwise the transaction counter, the
    // executed count and write_transactions(count, not only user-created).
    // The XML record is the child "message_history_impl" of `parent`;
    // without a parent the binary record goes to `out`.
    virtual void write(binary_output& out, bool save, std::int32_t count, xml_element* parent) const = 0;
    // The last `count` outermost transactions (0: the whole history), with
    // the objects they deleted: into `element` when given, else to `out`.
    // `user_created_only` leaves out what hooks did (begins and ends stay)
    // and writes every value whole, so the record stands on its own.
    virtual void write_transactions(xml_element* element, binary_output& out, std::int32_t count,
                                    bool user_created_only) const = 0;

    // Reads the deleted objects and the messages of a history record
    // (`element`: the "message_history_impl" element, or null for the binary
    // form from `in`) of a file of the given meta model version, appending
    // the messages to `messages` and the deleted objects to `deleted`. With
    // `apply`, each message is carried out on `m` with the ordinary
    // operations as soon as it is read: hooks run and the changes are
    // recorded in `m`'s history; the deleted objects are then only loose
    // copies, which the caller deletes. Without `apply` they enter `m`'s id
    // map and belong to their deletion messages. The messages are the
    // caller's, freed with free_messages. False when the record is damaged
    // or applying a message fails: with `apply` what was read and applied
    // stays (transactions the text left open are rolled back); without, a
    // damaged record leaves nothing behind.
    static bool read_transactions(const xml_element* element, binary_input& in, std::vector<message*>& messages,
                                  io_reference_manager& refs, model& m, std::int32_t version,
                                  std::int32_t minor_version, std::vector<object*>& deleted, bool apply);
    // Releases what each message owns, deletes it and empties the list.
    static void free_messages(std::vector<message*>& messages);

protected:
    message_history() = default;
    ~message_history() = default;
};

}  // namespace opf
