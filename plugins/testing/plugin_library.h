#pragma once
// A front-end plug-in opened by its path, with its three exports, for tests
// that call the exports directly (the loader binds each kind to its family's
// plug-in and would never ask a plug-in about another family's kind).

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "nbx/database_interfaces.h"

namespace plugin_test {

class plugin_library {
public:
    explicit plugin_library(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(handle_, nullptr) << ::dlerror();
        if (handle_ == nullptr) return;
        parser_instance = reinterpret_cast<nbx::parser_instance_fn*>(::dlsym(handle_, "parser_instance"));
        sg_database_instance =
            reinterpret_cast<nbx::sg_database_instance_fn*>(::dlsym(handle_, "sg_database_instance"));
        database_script_instance =
            reinterpret_cast<nbx::database_script_instance_fn*>(::dlsym(handle_, "database_script_instance"));
    }
    ~plugin_library() {
        if (handle_ != nullptr) ::dlclose(handle_);
    }
    plugin_library(const plugin_library&) = delete;
    plugin_library& operator=(const plugin_library&) = delete;

    bool complete() const {
        return parser_instance != nullptr && sg_database_instance != nullptr && database_script_instance != nullptr;
    }

    nbx::parser_instance_fn* parser_instance = nullptr;
    nbx::sg_database_instance_fn* sg_database_instance = nullptr;
    nbx::database_script_instance_fn* database_script_instance = nullptr;

private:
    void* handle_;
};

}  // namespace plugin_test
