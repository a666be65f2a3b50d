#pragma once
// Infer Keys/Relations on the current model: the user chooses in the infer
// options dialog what to derive; the model library then completes the
// model's tables with keys, relations and join indexes in one undoable step.

#include "nbx/model.h"

namespace opf {
class model;
}

namespace qm::shell {

class CMainFrame;

// The choices the options dialog stored ("Dialogs" values), join indexes
// left out for a database that makes the indexes of foreign keys itself;
// no tables yet.
nbx::NBXModel::infer_options inferOptionsFromSettings(const opf::model* model);
// Whether the options ask for anything at all.
bool infersAnything(const nbx::NBXModel::infer_options& options);

// Runs the inference over every table of the model in the transaction
// "Infer Keys, Relations and/or Join Indexes". Special characters are
// allowed in names for the run (names come from the database) and the
// model's own setting is put back afterwards. A refused change undoes the
// whole run and is told to the user; false then.
bool inferKeysAndRelations(opf::model* model, nbx::NBXModel::infer_options& options);

// Gives the frame's Infer Keys/Relations command its handler: without a
// model it does nothing; the options dialog's Cancel, or no option chosen,
// changes nothing (not even an empty transaction).
void installInferenceCommand(CMainFrame& frame);

}  // namespace qm::shell
