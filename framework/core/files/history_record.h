#pragma once
// Private to the library: the parts of the history record reader that live
// in files of their own.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace opf {

class io_reference_manager;
class message_impl;
class model_impl;
class object;

// A new message of the kind on file (29 and 30: the refresh variants of 7
// and 10) about `o`, with empty values, to be filled by its record; null
// for a kind that has no record (0, 3 and unknown kinds).
message_impl* make_message_to_read(std::uint32_t kind_on_file, object* o, object* model_root);

// Whether a model file holds the change: false for a change of a value that
// the record of its object leaves out (a property the object's type does not
// declare, or one marked "Non Persistent Object/Property"). Its values live
// in the object, which the file does not hold, so the change could not be
// read back; a model file leaves such changes out, and reopened, the object
// has no such value and its history no change of it, which agree.
bool saved_in_model_file(const message_impl& m);

// Carries out a message just read from an applied record on the model, with
// the ordinary operations: hooks run and the change is recorded. False when
// the operation fails or the message lacks what it needs.
bool apply_read_message(model_impl& m, message_impl& msg, io_reference_manager& refs);

// Whether undo can walk the history read from a model file back to its
// start, and redo forward again, without the raw primitives meeting what
// they cannot handle, and whether the observer lists read agree with what
// undo and redo of the history leave (history_record_replay.cpp); false
// with the reason otherwise. `deleted`: the objects the history keeps for undo. Called once
// every reference of the history is resolved.
bool history_replays(model_impl& m, std::span<message_impl* const> messages, const std::vector<object*>& deleted,
                     std::string& reason);

}  // namespace opf
