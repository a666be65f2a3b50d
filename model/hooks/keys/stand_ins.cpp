#include "hooks/keys/stand_ins.h"

namespace nbx::keys::stand_in {

bool updateKeyConstraintNameOnTypeChange(opf::object*, std::int16_t) { return true; }
bool updateIndexNameOnKeyChange(opf::object*) { return true; }

}  // namespace nbx::keys::stand_in
