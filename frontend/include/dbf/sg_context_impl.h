#pragma once
// The plain generation context: the parameters of one run, reporting nothing
// and never cancelled. The program's windowed contexts derive from it and
// override the reporting, progress and cancellation; a generator's
// create_context makes plain ones.

#include <memory>
#include <set>
#include <string>

#include "dbf/context.h"

namespace dbf {

class sg_context_impl : public sg_context {
public:
    explicit sg_context_impl(bool alter);
    // The option set is the model's current forward-engineering one, or its
    // current alter-script one for an alter context.
    sg_context_impl(opf::model* model, std::shared_ptr<opf::delta> summary, bool alter);
    sg_context_impl(const sg_context_impl& other);
    sg_context_impl& operator=(const sg_context_impl& other);
    ~sg_context_impl() override;

    opf::model* model() const override;
    bool is_cancelled() const override;
    void write_message(const std::string& text) override;
    void write_error(const std::string& text) override;
    void write_warning(const std::string& text) override;
    void set_new_progress_range(long total, long step) override;
    void advance_progress(long steps) override;

    void set_model(opf::model* model) override;
    void set_model_subset(opf::object* subset) override;
    void set_option_set(opf::object* option_set) override;
    const opf::object* option_set() const override;
    const opf::object* model_subset() const override;
    bool is_alter_script_context() const override;
    const std::set<const opf::object*>& objects() const override;
    std::shared_ptr<opf::delta> transaction_summary() const override;

    // Marks the context as an alter context and keeps the summary.
    virtual void set_transaction_summary(std::shared_ptr<opf::delta> summary);
    virtual bool set_is_alter_script_context(bool alter);

    // The selection to fill; taking it makes the context a forward context.
    std::set<const opf::object*>& objects();

private:
    opf::model* model_ = nullptr;
    opf::object* option_set_ = nullptr;
    std::shared_ptr<opf::delta> summary_;
    std::set<const opf::object*> objects_;
    opf::object* model_subset_ = nullptr;
    bool alter_ = false;
};

}  // namespace dbf
