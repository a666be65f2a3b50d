#pragma once
// A PostgreSQL model whose database scripts come from the stub front end
// (every template writes "pass:Type:Name"), a forward option set, a
// recording generation context, and the stub's generator.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/sg_context_impl.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/database_interfaces.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace dbf_test {

namespace type = nbx::meta_type;

constexpr std::uint32_t postgresql = type::postgresql_11;
constexpr std::uint32_t parent_table_property = 57;
constexpr std::uint32_t alter_script_set_property = 30;

// Records what a run reports; cancels once it was asked more than
// `cancel_after` times (never by default).
class recording_context : public dbf::sg_context_impl {
public:
    recording_context() : dbf::sg_context_impl(false) {}

    bool is_cancelled() const override { return ++asked > cancel_after; }
    void write_message(const std::string& text) override { messages.push_back(text); }
    void write_error(const std::string& text) override { errors.push_back(text); }
    void write_warning(const std::string& text) override { warnings.push_back(text); }
    void set_new_progress_range(long total, long step) override {
        ranges.push_back(total);
        EXPECT_EQ(step, 1);
    }
    void advance_progress(long steps) override {
        advanced += steps;
        // What the window may do while a run drains its events.
        if (on_progress) on_progress();
    }

    mutable long asked = 0;
    long cancel_after = 1L << 30;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<long> ranges;
    long advanced = 0;
    std::function<void()> on_progress;
};

// The stub's folder is the program's plug-in folder before any model asks
// for a plug-in: a library that failed to load is never tried again.
struct stub_plugin_folder {
    stub_plugin_folder() {
        nbx::NBXDBFInterfaces::setMessageCallback([](const std::string& message) { ADD_FAILURE() << message; });
        EXPECT_TRUE(nbx::NBXDBFInterfaces::setPluginFolder(QM_TEST_DBF_PLUGIN_FOLDER));
    }
};

class GenerationModel : public testing::Test {
protected:
    GenerationModel() : k(postgresql) {}

    void SetUp() override {
        scripts_folder =
            std::filesystem::temp_directory_path() / ("qm-dbf-" + std::to_string(::getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scripts_folder);
        std::filesystem::create_directories(scripts_folder / "Scripts");
        ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder((scripts_folder / "Scripts").string()));
        opf::object* root_category = opf::child_by_name(m().root(), "Scripts", type::script_category, true);
        if (root_category == nullptr) root_category = m().create(type::script_category, nullptr, "Scripts");
        ASSERT_NE(root_category, nullptr);
        ASSERT_TRUE(nbx::NBXDatabase::setupDatabaseScriptsCategory(nbx::NBXModel::database(&m().model()), root_category,
                                                                   false, 0, 0));
        options = m().create(type::schema_gen_option_set, nullptr, "Options");
        ASSERT_NE(options, nullptr);
        alter_options = m().create(type::schema_gen_option_set, nullptr, "Alter Options");
        ASSERT_NE(alter_options, nullptr);
        ASSERT_TRUE(m().set(alter_options, alter_script_set_property, opf::bool_property(true)));
        m().commit();
        dbf::schema_generation* made = nullptr;
        ASSERT_TRUE(nbx::NBXDBFInterfaces::loadDBSchemaGenerationInterface(postgresql, made));
        generator.reset(dynamic_cast<dbf::base_schema_generation*>(made));
        ASSERT_NE(generator, nullptr);
    }
    void TearDown() override {
        generator.reset();
        std::error_code ignored;
        std::filesystem::remove_all(scripts_folder, ignored);
    }

    nbx_test::object_test_model& m() { return k.m; }

    opf::object* table(const std::string& name) {
        opf::object* t = m().create(type::table, nullptr, name);
        EXPECT_NE(t, nullptr) << name;
        selected.insert(t);
        return t;
    }
    opf::object* relation(opf::object* child, opf::object* parent, const std::string& name) {
        opf::object* r = m().create(type::relation, child, name);
        EXPECT_NE(r, nullptr);
        EXPECT_TRUE(m().set(r, parent_table_property, opf::reference_property(parent)));
        selected.insert(r);
        return r;
    }
    // The option of the option set (the forward one unless given), by its name.
    void option(const char* name, bool on, opf::object* set = nullptr) {
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type::schema_gen_option_set);
        const opf::meta_property* property = meta->property_by_name(name);
        ASSERT_NE(property, nullptr) << name;
        ASSERT_TRUE(m().set(set != nullptr ? set : options, property->id(), opf::bool_property(on))) << name;
        m().commit();
    }

    // What the test does between the two is the span an alter run reads.
    void begin_span() {
        m().commit();
        span_ = m().model().begin_transaction("Span");
    }
    std::shared_ptr<opf::delta> end_span() {
        m().model().end_transaction();
        return m().model().transaction_delta(span_);
    }

    // A forward run over the selected objects; its texts are joined.
    bool run() {
        m().commit();
        context.set_model(&m().model());
        context.set_option_set(options);
        context.objects() = selected;
        generator->set_context(&context);
        return generator->do_schema_generation();
    }
    // An alter run over the summary with the alter-script option set.
    bool run_alter(std::shared_ptr<opf::delta> summary) {
        m().commit();
        context.set_model(&m().model());
        context.set_option_set(alter_options);
        context.set_transaction_summary(std::move(summary));
        generator->set_context(&context);
        return generator->do_schema_generation();
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string all;
        for (const std::string& text : generator->generated_scripts()) all += text;
        std::size_t start = 0;
        for (std::size_t end = all.find('\n'); end != std::string::npos; end = all.find('\n', start)) {
            out.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        if (start < all.size()) out.push_back(all.substr(start));
        return out;
    }

    stub_plugin_folder plugins;
    nbx_test::kind_model k;
    std::filesystem::path scripts_folder;
    opf::object* options = nullptr;
    opf::object* alter_options = nullptr;
    std::set<const opf::object*> selected;
    recording_context context;
    std::unique_ptr<dbf::base_schema_generation> generator;

private:
    const opf::tran_begin_message* span_ = nullptr;
};

}  // namespace dbf_test
