#include "selection_model.h"

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/exception_handlers.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx_test {

selection_model::selection_model() : root_(new_model_root()) {}

selection_model::~selection_model() { EXPECT_TRUE(opf::framework::instance().delete_object(root_)); }

opf::object* selection_model::table(const std::string& name) { return column(root_, name); }

opf::object* selection_model::column(opf::object* owner, const std::string& name) {
    opf::transaction_object t(model(), "Create");
    opf::object* o = opf::framework::instance().create_object(owner == root_ ? table_type : column_type, owner);
    EXPECT_NE(o, nullptr);
    if (o == nullptr) return nullptr;
    EXPECT_TRUE(o->set_property(name_property, opf::string_property(name)));
    EXPECT_TRUE(t.commit());
    return o;
}

std::string selection_model::bytes() const {
    opf::binary_output out;
    EXPECT_TRUE(model()->write(out, false, 0, false, nullptr));
    return out.bytes();
}

warning_collector::warning_collector() {
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, [this](nbx::NBXException::exception_data& d) {
        texts.push_back(dynamic_cast<nbx::NBXException::NBXMessageBoxException&>(d).text());
        return 0;
    });
}

warning_collector::~warning_collector() {
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, nullptr);
}

refusing_observer::refusing_observer(opf::object* o) : subject_(dynamic_cast<opf::subject*>(o)) {
    EXPECT_TRUE(subject_ != nullptr && subject_->attach(this));
}

refusing_observer::~refusing_observer() {
    if (subject_ != nullptr) subject_->detach(this);
}

}  // namespace nbx_test
