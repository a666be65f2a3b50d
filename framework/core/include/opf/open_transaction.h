#pragma once
// Where the innermost open transaction of a model stands in its history: a
// reader that follows the history (and must notice a nested rollback, which
// no observer hears) learns it without reading the messages recorded since
// it last looked.

#include <cstdint>

namespace opf {

class model;
class tran_begin_message;

// The begin of the model's innermost open transaction and its index in the
// history (as model::history_message counts); null when none is open.
tran_begin_message* innermost_transaction(model& m, std::uint32_t* index = nullptr);

}  // namespace opf
