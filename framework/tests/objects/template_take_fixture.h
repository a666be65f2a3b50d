#pragma once
// A model whose new columns take one template: the template's length runs
// the fresh column's post-set hook, which tells in the column's first extra
// whether the watched table holds any mark. Tests of the template replay
// change the hook (j.decide) to read what they watch.

#include <string>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/template_take.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "spy_hooks.h"

namespace opf_test {

class TemplateTakeTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    opf::object* table = m.create(type::table, nullptr, "Owner");
    opf::object* column_template = m.create(type::column, table, "Template");
    opf::object* watched = m.create(type::table, nullptr, "Watched");
    spy::journal& j = spy::current();

    void SetUp() override {
        {
            opf::transaction_object t(&m.model(), "Template");
            ASSERT_TRUE(column_template->set_property(prop::length, opf::long_property(5)));
            ASSERT_TRUE(t.commit());
        }
        j.decide = [this](const spy::call& c) {
            opf::object* o = c.o();
            if (o == nullptr || o->type() != type::column || o == column_template) return true;
            if (c.kind == opf::semantic_kind::obj_create) return opf::take_template(o, column_template);
            if (c.kind == opf::semantic_kind::post_prop_set && c.state == opf::state_being_created &&
                !c.numbers.empty() && c.numbers[0] == prop::length && !watched->not_inheritable_properties().empty())
                return o->set_property(prop::column_extra_first, opf::string_property("marked"));
            return true;
        };
    }
    void TearDown() override { j.reset(); }

    opf::object* newColumn() {
        opf::transaction_object t(&m.model(), "Column");
        opf::object* c = opf::framework::instance().create_object(type::column, table);
        return c != nullptr && t.commit() ? c : nullptr;
    }
    static std::string extra(const opf::object* c) {
        return opf::value_of<std::string>(*c, prop::column_extra_first, std::string());
    }
};

}  // namespace opf_test
