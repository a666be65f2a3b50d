#include "validate_invariant.h"

#include <memory>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/semantic.h"

namespace nbx_test {

bool allValidateHooksPass(opf::model& m, std::string* report) {
    std::vector<opf::object*> objects;
    m.all_objects(objects);
    bool all_pass = true;
    for (opf::object* o : objects) {
        if (o->state() != opf::state_normal) continue;
        std::vector<opf::semantic_ptr> hooks;
        o->semantics(opf::validate_semantic::kind, hooks);
        for (const opf::semantic_ptr& hook : hooks) {
            auto* validate = dynamic_cast<opf::validate_semantic*>(hook.get());
            if (validate == nullptr) continue;
            std::string found;
            if (validate->do_it(o, found)) continue;
            all_pass = false;
            if (report != nullptr) {
                *report +=
                    "object " + std::to_string(o->id()) + " of type " + std::to_string(o->type()) + ": " + found + "\n";
            }
        }
    }
    return all_pass;
}

}  // namespace nbx_test
