#pragma once
// The check of the category "General" that lists what the model's database
// cannot hold as the model has it (NBXDatabase::objectCannotBeHeld): the
// objects a generation stops at instead of writing a script that the server
// refuses half-way.

#include <cstdint>
#include <string>
#include <vector>

#include "validation/object_checks.h"

namespace nbx::validation {

// 5: the message says what the database cannot hold.
class NBXObjectsDatabaseCannotHold final : public named_check {
public:
    NBXObjectsDatabaseCannotHold() : named_check(5, "Objects The Database Cannot Hold", true) {}
    std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const override;
};

}  // namespace nbx::validation
