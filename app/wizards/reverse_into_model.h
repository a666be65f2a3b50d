#pragma once
// A database read into the model open in the window: the objects of the
// types read that the model lacks are copied in with everything below them,
// and the ones it has take the values the database holds, in one change
// "Reverse Engineer" of the model. Nothing the read did not find is deleted.
// The read itself fills a model of its own first (on a worker), which is
// what is carried over here, on the user-interface thread.

#include <cstdint>
#include <vector>

namespace opf {
class model;
}

namespace qm::wizards {

// Carries the top-level objects of `types` (and what is below them) from
// `read` into `target`; false, the model left as it was, when the compare
// cannot be made or the model refuses the change.
bool mergeReadIntoModel(opf::model* target, opf::model* read, const std::vector<std::uint32_t>& types);

}  // namespace qm::wizards
