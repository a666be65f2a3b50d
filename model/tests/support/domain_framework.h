#pragma once
// The framework as the program starts it: initialised once per process with
// the domain's builder; and the new models the tests start from.

namespace opf {
class framework;
class object;
}  // namespace opf

namespace nbx_test {

opf::framework& domain_framework();

// The root of a new model, as the domain's set-up makes one for the database
// kind of new models and the host's notation. The set-up makes a few
// hundred objects through their hooks, which costs most tests more than
// their own work does, so it runs once per kind and notation in a process:
// the models after it are that first one's file read back (a new model
// reads back unchanged, its own tests show), each under a new model id.
opf::object* new_model_root();

}  // namespace nbx_test
