#pragma once
// A fresh loader over the test plug-ins' folder, and the messages it reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/plugin_loader.h"

namespace nbx_test {

inline std::vector<std::string>& reported_messages() {
    static std::vector<std::string> messages;
    return messages;
}

inline void record_message(const std::string& message) { reported_messages().push_back(message); }

class PluginFolder : public testing::Test {
protected:
    void SetUp() override {
        reported_messages().clear();
        loader.setMessageCallback(&record_message);
        ASSERT_TRUE(loader.setFolder(QM_TEST_PLUGIN_FOLDER));
    }
    const std::vector<std::string>& messages() const { return reported_messages(); }

    nbx::plugins::plugin_loader loader;
};

}  // namespace nbx_test
