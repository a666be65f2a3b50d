#include "reverse_model_differences.h"

#include <gtest/gtest.h>

#include <memory>

#include "domain_framework.h"
#include "nbx/compare.h"
#include "nbx/database_interfaces.h"
#include "nbx/model.h"
#include "opf/compare.h"
#include "opf/compare_nodes.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"

namespace {

void compareNodes(const opf::object_node* node, const std::string& path, std::vector<std::string>& out) {
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    std::vector<opf::object_node*> children;
    node->children(children);
    for (const opf::object_node* child : children) {
        const opf::object* o = child->left() != nullptr ? child->left() : child->right();
        const opf::meta_object* type = meta.meta_object(child->type());
        const std::string name = path + "/" + (type != nullptr ? type->name() : "?") + " " + opf::object_name(o);
        if (!child->has_both()) {
            out.push_back((child->left() != nullptr ? "only in the first model: " : "only in the second model: ") +
                          name);
            continue;
        }
        if (child->is_same()) continue;
        std::vector<opf::property_node*> properties;
        child->property_nodes(properties);
        for (const opf::property_node* property : properties) {
            if (property->is_same()) continue;
            const opf::meta_property* p = type != nullptr ? type->property(property->property_id()) : nullptr;
            out.push_back(name + " \"" + (p != nullptr ? p->name() : "?") + "\": " + property->left_text() + " | " +
                          property->right_text());
        }
        compareNodes(child, name, out);
    }
}

}  // namespace

std::vector<std::string> reverseModelDifferences(const std::filesystem::path& first,
                                                 const std::filesystem::path& second) {
    nbx_test::domain_framework();
    EXPECT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_PROGRAM_PLUGIN_FOLDER));
    std::string reason;
    opf::model* left = nbx::NBXModel::load(first.c_str(), &reason);
    EXPECT_NE(left, nullptr) << reason;
    opf::model* right = nbx::NBXModel::load(second.c_str(), &reason);
    EXPECT_NE(right, nullptr) << reason;
    std::vector<std::string> differences;
    if (left != nullptr && right != nullptr) {
        const std::shared_ptr<opf::compare> engine =
            nbx::NBXCompare::createCompare(left, right, opf::meta_types_filter(), nbx::NBXCompare::Options{});
        compareNodes(engine->root_node(), "", differences);
    }
    for (opf::model* m : {left, right})
        if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
    return differences;
}
