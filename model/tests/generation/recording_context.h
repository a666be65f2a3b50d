#pragma once
// A plain generation context for the recording test plug-in and its tests:
// the parameters of one run, reporting nothing, never cancelled. Its option
// set starts as the model's current forward one (the alter-script one for an
// alter context), as a generator's own contexts do.

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "dbf/context.h"
#include "nbx/model.h"

namespace nbx_test {

class recording_context : public dbf::sg_context {
public:
    recording_context(opf::model* m, bool alter)
        : model_(m), optionSet_(nbx::NBXModel::currentSchemaGenOptionSet(m, !alter)), alter_(alter) {}

    opf::model* model() const override { return model_; }
    bool is_cancelled() const override { return false; }
    void write_message(const std::string&) override {}
    void write_error(const std::string&) override {}
    void write_warning(const std::string&) override {}
    void set_new_progress_range(long, long) override {}
    void advance_progress(long) override {}

    void set_model(opf::model* m) override { model_ = m; }
    void set_model_subset(opf::object* subset) override { subset_ = subset; }
    void set_option_set(opf::object* optionSet) override { optionSet_ = optionSet; }
    const opf::object* option_set() const override { return optionSet_; }
    const opf::object* model_subset() const override { return subset_; }
    bool is_alter_script_context() const override { return alter_; }
    const std::set<const opf::object*>& objects() const override { return objects_; }
    std::shared_ptr<opf::delta> transaction_summary() const override { return summary_; }

    void set_transaction_summary(std::shared_ptr<opf::delta> summary) {
        alter_ = true;
        summary_ = std::move(summary);
    }

private:
    opf::model* model_;
    opf::object* optionSet_;
    opf::object* subset_ = nullptr;
    bool alter_;
    std::set<const opf::object*> objects_;
    std::shared_ptr<opf::delta> summary_;
};

}  // namespace nbx_test
