#include "dbf/sg_context_impl.h"

#include <utility>

#include "nbx/model.h"

namespace dbf {

sg_context_impl::sg_context_impl(bool alter) : alter_(alter) {}

sg_context_impl::sg_context_impl(opf::model* model, std::shared_ptr<opf::delta> summary, bool alter)
    : model_(model), summary_(std::move(summary)), alter_(alter) {
    if (model_ != nullptr) option_set_ = nbx::NBXModel::currentSchemaGenOptionSet(model_, !alter);
}

sg_context_impl::sg_context_impl(const sg_context_impl& other) = default;
sg_context_impl& sg_context_impl::operator=(const sg_context_impl& other) = default;
sg_context_impl::~sg_context_impl() = default;

opf::model* sg_context_impl::model() const { return model_; }
bool sg_context_impl::is_cancelled() const { return false; }
// A plain context reports nothing: the program's contexts show what a run says.
void sg_context_impl::write_message(const std::string&) {}
void sg_context_impl::write_error(const std::string&) {}
void sg_context_impl::write_warning(const std::string&) {}
void sg_context_impl::set_new_progress_range(long, long) {}
void sg_context_impl::advance_progress(long) {}

void sg_context_impl::set_model(opf::model* model) { model_ = model; }
void sg_context_impl::set_model_subset(opf::object* subset) { model_subset_ = subset; }
void sg_context_impl::set_option_set(opf::object* option_set) { option_set_ = option_set; }
const opf::object* sg_context_impl::option_set() const { return option_set_; }
const opf::object* sg_context_impl::model_subset() const { return model_subset_; }
bool sg_context_impl::is_alter_script_context() const { return alter_; }
const std::set<const opf::object*>& sg_context_impl::objects() const { return objects_; }
std::shared_ptr<opf::delta> sg_context_impl::transaction_summary() const { return summary_; }

void sg_context_impl::set_transaction_summary(std::shared_ptr<opf::delta> summary) {
    alter_ = true;
    summary_ = std::move(summary);
}

bool sg_context_impl::set_is_alter_script_context(bool alter) {
    alter_ = alter;
    return alter_;
}

std::set<const opf::object*>& sg_context_impl::objects() {
    alter_ = false;
    return objects_;
}

}  // namespace dbf
