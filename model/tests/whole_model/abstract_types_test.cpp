// Objects of an abstract type cannot be created: only their derived types'
// objects exist. Checked for every type the meta model marks abstract, and for
// the abstract types that must stay so whatever else is defined.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace {

// A new model, closed when the test ends.
class open_model {
public:
    open_model() : fw_(nbx_test::domain_framework()), root_(fw_.create_object(1, nullptr)) {}
    ~open_model() {
        if (root_ != nullptr) {
            EXPECT_TRUE(fw_.delete_object(root_));
        }
    }
    open_model(const open_model&) = delete;
    open_model& operator=(const open_model&) = delete;
    opf::object* root() const { return root_; }

private:
    opf::framework& fw_;
    opf::object* root_;
};

// Abstract bases of whole families of types.
constexpr std::uint32_t always_abstract[] = {
    3,    // Generic Object
    58,   // Generic Physical Object
    106,  // Template
    176,  // Character Set User
    177,  // Engine User
    270,  // Object Filter Owner
};

TEST(AbstractTypes, TheFamilyBasesAreAbstract) {
    const opf::meta_model& types = nbx_test::domain_framework().meta_model();
    for (const std::uint32_t id : always_abstract) {
        const opf::meta_object* t = types.meta_object(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_TRUE(t->is_abstract()) << id;
    }
}

TEST(AbstractTypes, CreatingOneIsRefusedUnderTheRootAndStandingAlone) {
    opf::framework& fw = nbx_test::domain_framework();
    open_model model;
    ASSERT_NE(model.root(), nullptr);
    std::vector<std::uint32_t> abstract;
    for (const opf::meta_object* t : fw.meta_model().meta_object_list())
        if (t->is_abstract()) abstract.push_back(t->id());
    for (const std::uint32_t id : always_abstract)
        EXPECT_NE(std::find(abstract.begin(), abstract.end(), id), abstract.end()) << id;

    // A new model is not empty; the refusals must add nothing to it.
    const std::size_t children_of_a_new_model = model.root()->children().size();
    for (const std::uint32_t id : abstract) {
        EXPECT_EQ(fw.create_object(id, model.root()), nullptr) << "type " << id << " under the model root";
        EXPECT_EQ(fw.create_object(id, nullptr), nullptr) << "type " << id << " without an owner";
    }
    EXPECT_EQ(model.root()->children().size(), children_of_a_new_model);
}

// The same owner takes a concrete type: the refusal is the type's, not the
// owner's.
TEST(AbstractTypes, AConcreteTypeUnderTheSameOwnerIsCreated) {
    opf::framework& fw = nbx_test::domain_framework();
    open_model model;
    ASSERT_NE(model.root(), nullptr);
    for (const std::uint32_t concrete : {4u /* Model Subset */, 320u /* Model Source */}) {
        opf::object* o = fw.create_object(concrete, model.root());
        ASSERT_NE(o, nullptr) << concrete;
        EXPECT_EQ(o->type(), concrete);
    }
}

}  // namespace
