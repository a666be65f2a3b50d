#pragma once
// The invariant the domain keeps after every committed transaction: every
// object of the model passes every validate hook of its type.

#include <string>

namespace opf {
class model;
}

namespace nbx_test {

// Runs the validate hooks of every object; false with the objects' reports
// (one line per failing hook, naming the object's id and type) when any
// hook finds something wrong.
bool allValidateHooksPass(opf::model& m, std::string* report = nullptr);

}  // namespace nbx_test
