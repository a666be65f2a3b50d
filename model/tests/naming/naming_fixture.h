#pragma once
// A model of the real domain whose naming options a test sets, and a fake
// host handler of non-unique names that answers from a script.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain_framework.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx_test {

inline constexpr std::uint32_t table = 6;
inline constexpr std::uint32_t column = 7;
// Naming options of the model root.
inline constexpr std::uint32_t allow_special_chars = 43;
inline constexpr std::uint32_t name_case = 44;

class NamingModel : public ::testing::Test {
protected:
    void SetUp() override {
        root = new_model_root();
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        nbx::NBXException::setExceptionHandler(nbx::NBXException::NonUniqueName, nullptr);
        nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, nullptr);
        EXPECT_TRUE(opf::framework::instance().delete_object(root));
    }

    opf::object* create(std::uint32_t type, opf::object* owner = nullptr) {
        opf::transaction_object t(root->model(), "Create");
        opf::object* o = opf::framework::instance().create_object(type, owner ? owner : root);
        EXPECT_TRUE(o != nullptr && t.commit());
        return o;
    }
    bool rename(opf::object* o, const std::string& name) {
        opf::transaction_object t(root->model(), "Rename");
        return o->set_property(1, opf::string_property(name)) && t.commit();
    }
    void setRoot(std::uint32_t property, const opf::abstract_property& value) {
        opf::transaction_object t(root->model(), "Options");
        ASSERT_TRUE(root->set_property(property, value));
        ASSERT_TRUE(t.commit());
    }
    void forbidSpecialCharacters() { setRoot(allow_special_chars, opf::bool_property(false)); }
    void uniqueNames(std::uint32_t type, nbx::NBXUniqueNameOption::OPTION option, std::int32_t maxLength = 255) {
        opf::vector_property records;
        nbx::NBXUniqueNameOption r;
        r.objectType = type;
        r.option = option;
        r.maxLength = maxLength;
        records.push_back(new nbx::unique_name_option_property(r));
        setRoot(831, records);
    }
    static std::string name(const opf::object* o) { return opf::value_of<std::string>(*o, 1); }

    opf::object* root = nullptr;
};

// Answers each question with the next scripted answer; counts the questions.
struct scripted_handler {
    using answer = std::function<std::int32_t(nbx::NBXException::NBXNonUniqueName&)>;
    std::vector<std::string> asked;
    answer reply;

    void install() {
        nbx::NBXException::setExceptionHandler(nbx::NBXException::NonUniqueName,
                                               [this](nbx::NBXException::exception_data& d) {
                                                   auto& q = dynamic_cast<nbx::NBXException::NBXNonUniqueName&>(d);
                                                   asked.push_back(q.name());
                                                   return reply(q);
                                               });
    }
};

}  // namespace nbx_test
