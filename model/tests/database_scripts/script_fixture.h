#pragma once
// A model of a chosen database kind with its root script category, the test
// plug-ins as the program's plug-ins, a fresh user scripts folder per test,
// and the messages the host's message-box handler was given.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalog_model.h"
#include "nbx/database_interfaces.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object_utils.h"

namespace nbx_test {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The model's root script category ("Scripts"), made when the model has none.
inline opf::object* root_script_category(catalog_model& m) {
    if (opf::object* found = opf::child_by_name(m.root(), "Scripts", nbx::meta_type::script_category, true))
        return found;
    return m.make(nbx::meta_type::script_category, m.root(), "Scripts");
}

// The child of that type and name (ignoring case); null when there is none.
inline opf::object* child(const opf::object* owner, const std::string& name,
                          std::uint32_t type = nbx::meta_type::script_category) {
    return owner == nullptr ? nullptr : opf::child_by_name(owner, name, type, true);
}

class ScriptsFolder : public testing::Test {
protected:
    void SetUp() override {
        domain_framework();
        ASSERT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_TEST_PLUGIN_FOLDER));
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        base = std::filesystem::temp_directory_path() /
               ("qm-scripts-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        scripts = base / "Scripts";
        ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder(scripts.string()));
        nbx::NBXException::setExceptionHandler(
            nbx::NBXException::MessageBox, [this](nbx::NBXException::exception_data& data) {
                if (const auto* box = dynamic_cast<const nbx::NBXException::NBXMessageBoxException*>(&data))
                    messages.push_back(box->text());
                return 0;
            });
    }
    void TearDown() override {
        nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }

    std::filesystem::path base;     // the test's own temporary folder
    std::filesystem::path scripts;  // the user's scripts folder inside it
    std::vector<std::string> messages;
};

}  // namespace nbx_test
