#pragma once
// What the scripts of this process asked to save and could not: a script
// sees only SaveModel's answer, and a program running scripts unattended
// (qm-script) must not end as if everything had been saved.

#include <string>

namespace tpx {

struct failed_model_saves {
    unsigned count = 0;
    std::string lastPath;    // the file of the last save that failed
    std::string lastReason;  // why it failed
};

// The ScriptFramework SaveModel calls of the process that had a model to
// save and wrote no file (a save without a model only tells the user).
failed_model_saves failedModelSaves();

}  // namespace tpx
