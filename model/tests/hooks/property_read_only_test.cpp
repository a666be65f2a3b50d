#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/property_read_only.h"
#include "meta/definition_protocol.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using nbx::database_objects::NSPropertyReadOnly;

TEST(PropertyReadOnly, RefusesExactlyTheListedProperties) {
    struct case_row {
        std::vector<std::uint32_t> listed;
        std::uint32_t set;
        bool allowed;
    };
    const case_row cases[] = {
        {{655}, 655, false}, {{655}, 39, true}, {{441, 442, 443, 575}, 443, false}, {{441, 442, 443, 575}, 444, true},
        {{}, 655, true},  // an empty list refuses nothing
    };
    const opf::string_property value("x");
    for (const case_row& c : cases) {
        NSPropertyReadOnly hook(c.listed);
        EXPECT_EQ(hook.do_it(nullptr, c.set, &value, nullptr), c.allowed) << c.set;
    }
}

// On a real object the refusal reaches the caller and the edit is rolled
// back; other properties stay settable.
TEST(PropertyReadOnly, SetOfAListedPropertyIsRefused) {
    constexpr std::uint32_t scratch_type = 39255;
    constexpr std::uint32_t escaped_comment = 655;
    constexpr std::uint32_t comment = 39;
    opf::framework& fw = nbx_test::domain_framework();
    if (!fw.meta_model().meta_object(scratch_type)) {
        opf::meta_object* type = fw.meta_model().add_meta_object(scratch_type, "Scratch", "", "");
        type->add_property(comment, "Comment", opf::datatype::string, "");
        type->add_property(escaped_comment, "Escaped Comment", opf::datatype::string, "");
        nbx::attachHook(type, std::make_unique<NSPropertyReadOnly>(std::vector<std::uint32_t>{escaped_comment}));
    }
    opf::object* root = fw.create_object(opf::meta_type::model, nullptr);
    ASSERT_NE(root, nullptr);
    opf::object* o = nullptr;
    {
        opf::transaction_object t(root->model(), "Create");
        o = fw.create_object(scratch_type, root);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->set_property(comment, opf::string_property("it's")));
        ASSERT_TRUE(t.commit());
    }
    {
        opf::transaction_object t(root->model(), "Edit");
        EXPECT_FALSE(o->set_property(escaped_comment, opf::string_property("it''s")));
    }
    EXPECT_FALSE(o->has_local_property(escaped_comment));
    EXPECT_TRUE(o->has_local_property(comment));
    EXPECT_TRUE(fw.delete_object(root));
}

}  // namespace
