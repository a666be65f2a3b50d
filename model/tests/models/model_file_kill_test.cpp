// Saves killed at many points, in both forms and with both kinds of
// temporary file: the model file always holds the old or the new model
// whole, and once the model is loaded again nothing but the model file is
// left in its folder.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "model_test_support.h"
#include "models/model_file_temporary.h"
#include "models/model_file_write.h"
#include "nbx/file_replacement.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

using nbx_test::model_handle;
using nbx_test::scratch_folder;
using clock_type = std::chrono::steady_clock;

constexpr int kills_per_case = 40;

// The file text of a model of some hundred tables, big enough that a save
// takes a while.
std::string model_text(const std::string& prefix, bool xml) {
    const model_handle m = nbx_test::new_model();
    opf::transaction_object transaction(m.get(), "Tables");
    for (int t = 0; t < 150; ++t) {
        opf::object* table = opf::framework::instance().create_object(meta_type::table, m->as_object());
        EXPECT_TRUE(table->set_property(1, opf::string_property(prefix + std::to_string(t))));
        for (int c = 0; c < 4; ++c)
            EXPECT_NE(opf::framework::instance().create_object(meta_type::column, table), nullptr);
    }
    EXPECT_TRUE(transaction.commit());
    std::stringstream stream;
    EXPECT_TRUE(NBXModel::save(m.get(), false, false, stream, xml));
    return stream.str();
}

bool save(const std::string& path, const std::string& text, bool unnamed) {
    model_files::save_request request;
    request.unnamed_temporary = unnamed;
    model_files::saved_file saved;
    std::string reason;
    return model_files::replaceFileAtomically(path, text, request, saved, reason);
}

struct kill_case {
    bool xml;
    bool unnamed;
};

class KilledSaves : public ::testing::TestWithParam<kill_case> {};

TEST_P(KilledSaves, LeaveTheOldOrTheNewModelWholeAndNothingElse) {
    const kill_case c = GetParam();
    scratch_folder folder;
    const std::string name = c.xml ? "model.xml" : "model.nbx";
    const std::string path = folder.file(name);
    const std::string old_text = model_text("Old", c.xml);
    const std::string new_text = model_text("New", c.xml);
    ASSERT_TRUE(save(path, old_text, c.unnamed));
    const auto started = clock_type::now();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(save(path, new_text, c.unnamed));
    const auto one_save = (clock_type::now() - started) / 5;
    ASSERT_TRUE(save(path, old_text, c.unnamed));

    const std::string prefix = model_files::temporary_prefix(name);
    int killed_with_leftovers = 0;
    for (int k = 0; k < kills_per_case; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves again and again until it is killed.
            for (;;)
                if (!save(path, new_text, c.unnamed)) ::_exit(1);
        }
        // Spread over the length of a save, and past the first one.
        std::this_thread::sleep_for(one_save / 4 + one_save * k / kills_per_case);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process failed by itself";

        const std::string held = nbx_test::read_file(path);
        EXPECT_TRUE(held == old_text || held == new_text) << "kill " << k << ": the model file is not whole";
        for (const std::string& entry : folder.entries()) {
            if (entry == name) continue;
            EXPECT_EQ(entry.rfind(prefix, 0), 0u) << "kill " << k << " left " << entry;
            ++killed_with_leftovers;
        }
        // Kill saves that replace the old model too, not only the new one.
        if (k % 8 == 7) {
            ASSERT_TRUE(save(path, old_text, c.unnamed));
        }
    }
    RecordProperty("kills_that_left_files", killed_with_leftovers);
    {
        std::string reason;
        const model_handle loaded(NBXModel::load(path.c_str(), &reason));
        ASSERT_NE(loaded, nullptr) << reason;
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{name}) << killed_with_leftovers << " kills left files";
}

INSTANTIATE_TEST_SUITE_P(ModelFiles, KilledSaves,
                         ::testing::Values(kill_case{false, true}, kill_case{true, true}, kill_case{false, false},
                                           kill_case{true, false}),
                         [](const ::testing::TestParamInfo<kill_case>& info) {
                             return std::string(info.param.xml ? "Xml" : "Binary") +
                                    (info.param.unnamed ? "Unnamed" : "Named") + "Temporary";
                         });

// A save ended by a signal that can be caught, in a program that asked for
// it (the command lines do), removes its named temporary file on the way
// out: nothing is left even before the next save or load, and the process
// still ends by that signal.
TEST(EndedSaves, LeaveNothingBehindAndEndByTheirSignal) {
    scratch_folder folder;
    const std::string name = "model.nbx";
    const std::string path = folder.file(name);
    const std::string old_text = model_text("Old", false);
    const std::string new_text = model_text("New", false);
    ASSERT_TRUE(save(path, old_text, false));
    const auto started = clock_type::now();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(save(path, new_text, false));
    const auto one_save = (clock_type::now() - started) / 5;

    constexpr int kills_per_signal = 20;
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        for (int k = 0; k < kills_per_signal; ++k) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                removeUnfinishedReplacementsOnSignals();
                for (;;)
                    if (!save(path, k % 2 == 0 ? new_text : old_text, false)) ::_exit(1);
            }
            std::this_thread::sleep_for(one_save / 4 + one_save * k / kills_per_signal);
            ASSERT_EQ(::kill(child, signal_number), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
            EXPECT_EQ(WTERMSIG(status), signal_number);
            const std::string held = nbx_test::read_file(path);
            EXPECT_TRUE(held == old_text || held == new_text) << "signal " << signal_number << ", kill " << k;
            EXPECT_EQ(folder.entries(), std::vector<std::string>{name}) << "signal " << signal_number << ", kill " << k;
        }
    }
}

}  // namespace
}  // namespace nbx
