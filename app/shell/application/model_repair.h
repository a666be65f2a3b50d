#pragma once
// What the program does to a model when it becomes current: the model's own
// check, then the repair of what a file may bring that no edit could make.

namespace opf {
class model;
}

namespace qm::shell {

// The undo name of the repair below.
inline constexpr const char* kMissingRelationRepairName = "Making FK Columns with missing relation non/FK";

// Runs the model's check of all its objects, then turns the foreign-key
// columns whose relations are all missing into ordinary columns (their
// relation list dropped, the model's default column template as their
// template) in one undoable change; no change when there are none.
void checkArrivingModel(opf::model& model);

}  // namespace qm::shell
