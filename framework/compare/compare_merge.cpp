// Merge execution: carrying the actions the user chose from one side of the
// compare to the other. Not built yet: every merge operation answers false
// (nothing is done) until it is.

#include "opf/compare_impl.h"

namespace opf {

bool compare_impl::execute_actions(bool post_process_in_callers_transaction) {
    (void)post_process_in_callers_transaction;
    return false;
}

bool compare_impl::run_actions(model* receiving_model) {
    (void)receiving_model;
    return false;
}

bool compare_impl::post_process(bool left_side, model* m) {
    (void)left_side;
    (void)m;
    return false;
}

bool compare_impl::post_processing(bool left_side, model* m) {
    (void)left_side;
    (void)m;
    return false;
}

}  // namespace opf
