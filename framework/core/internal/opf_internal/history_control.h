#pragma once
// What the compare engine, built on top of the core, may do to a model's
// history beyond the public model interface. The only core internals the
// compare layer reaches; nothing outside the framework sees this header.

#include <cstdint>

namespace opf {

class model;
class tran_begin_message;

namespace history_control {

// The id of the innermost open transaction of the model; 0 when none is
// open or the model is not the framework's own.
std::uint32_t innermost_open_transaction(const model& m);

// Undoes whole transactions, newest first and regardless of the undo depth,
// until `stop` has been undone. Answers `stop` when it was reached, null
// when the history ran out first. The undo depth's count of undone
// transactions is left as it was.
tran_begin_message* undo_until(model& m, const tran_begin_message* stop);

}  // namespace history_control
}  // namespace opf
