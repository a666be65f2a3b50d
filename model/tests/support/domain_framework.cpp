#include "domain_framework.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "nbx/meta_builder.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"

namespace nbx_test {

opf::framework& domain_framework() {
    opf::framework& fw = opf::framework::instance();
    nbx::NBXMetaBuilder builder;
    fw.initialize(builder);  // does nothing after the first call
    return fw;
}

opf::object* new_model_root() {
    opf::framework& fw = domain_framework();
    // What the set-up reads besides the domain itself: the kind of new
    // models and the host's notation.
    const std::pair<std::uint32_t, int> made_for{nbx::NBXModel::m_defaultDatabaseType,
                                                 nbx::NBXModel::getIntPref("Settings", "Notation", 0)};
    static std::map<std::pair<std::uint32_t, int>, std::string> first_of;
    if (const auto first = first_of.find(made_for); first != first_of.end()) {
        // Opened as a model file is: no hook makes objects before the read.
        opf::object* root = fw.do_create_object(opf::meta_type::model, nullptr, false);
        opf::binary_input in(std::string_view{first->second});
        if (root != nullptr && root->model()->read(in, nullptr, nullptr)) {
            root->model()->new_model_id();
            return root;
        }
        if (root != nullptr) (void)fw.delete_object(root);
    }
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    opf::binary_output out;
    if (root != nullptr && root->model()->write(out, false, 0, false, nullptr)) first_of[made_for] = out.take();
    return root;
}

}  // namespace nbx_test
