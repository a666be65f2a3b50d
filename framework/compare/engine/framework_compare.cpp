// The framework's compare factory.

#include "opf/compare_impl.h"
#include "opf/framework.h"

namespace opf {

std::shared_ptr<compare> framework::new_compare(object* left_root, object* right_root) {
    return std::make_shared<compare_impl>(left_root, right_root, nullptr);
}

std::shared_ptr<compare> framework::new_compare(object* left_root, object* right_root, const meta_types_filter& types) {
    return std::make_shared<compare_impl>(left_root, right_root, &types);
}

}  // namespace opf
