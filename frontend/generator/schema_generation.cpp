#include "dbf/base_schema_generation.h"

#include "dbf/dbf_error_output.h"
#include "dbf/sg_context_impl.h"
#include "nbx/model.h"
#include "opf/meta_filter.h"
#include "tpx/script_evaluator.h"

namespace dbf {

namespace {
constexpr std::size_t reserved_texts = 100;
}

base_schema_generation::base_schema_generation()
    : error_output_(std::make_unique<dbf_error_output>(nullptr, nullptr)) {
    // The engine hands the installed sink to the evaluator made next, so this
    // generator's evaluator reports to this generator's error output.
    tpx::TPXScriptEvaluator::SetErrorOutput(error_output_.get());
    evaluator_ = std::make_unique<tpx::TPXScriptEvaluator>(false);
    scripts_.reserve(reserved_texts);
    for (auto* list : {&types_to_create_, &tables_to_create_, &tables_to_create_in_cycle_, &views_to_create_,
                       &objects_to_create_})
        list->reserve(reserved_texts);
    for (auto* list : {&types_to_drop_, &tables_to_drop_, &tables_to_drop_in_cycle_, &views_to_drop_,
                       &objects_to_drop_, &objects_to_alter_, &tables_to_recreate_})
        list->reserve(reserved_texts);
}

base_schema_generation::~base_schema_generation() {
    if (owns_context_) delete context_;
    evaluator_.reset();
    tpx::TPXScriptEvaluator::SetErrorOutput(nullptr);
}

void base_schema_generation::set_context(context* context) {
    context_ = context;
    auto* generation = dynamic_cast<sg_context*>(context);
    option_set_ = nullptr;
    if (generation != nullptr) {
        option_set_ = generation->option_set();
        if (option_set_ == nullptr && generation->model() != nullptr)
            option_set_ = nbx::NBXModel::currentSchemaGenOptionSet(generation->model(),
                                                                    !generation->is_alter_script_context());
    }
    error_output_->set_context(context);
}

context* base_schema_generation::create_context(opf::model* model, bool alter) {
    if (owns_context_) delete context_;
    context_ = new sg_context_impl(model, nullptr, alter);
    owns_context_ = true;
    return context_;
}

void base_schema_generation::reset() {
    scripts_.clear();
    types_to_create_.clear();
    types_to_drop_.clear();
    roles_to_create_.clear();
    roles_to_drop_.clear();
    tables_to_create_.clear();
    tables_to_create_in_cycle_.clear();
    views_to_create_.clear();
    objects_to_create_.clear();
    tables_to_drop_.clear();
    tables_to_drop_in_cycle_.clear();
    views_to_drop_.clear();
    objects_to_drop_.clear();
    objects_to_alter_.clear();
    tables_to_recreate_.clear();
}

const std::vector<std::string>& base_schema_generation::generated_scripts() const { return scripts_; }

void base_schema_generation::set_meta_filter(std::unique_ptr<opf::meta_filter> filter) {
    meta_filter_ = std::move(filter);
}

long base_schema_generation::advance_steps(std::uint32_t type, AdvanceType kind) const {
    switch (kind) {
        case object_created:
            return type == 6 ? 5 : type == 14 ? 3 : 2;
        case alter_statement:
            return 2;
        case data_copied:
            return 7;
        default:
            return 1;
    }
}

sg_context* base_schema_generation::generation_context() const { return dynamic_cast<sg_context*>(context_); }

bool base_schema_generation::is_alter() const {
    const sg_context* generation = generation_context();
    return generation != nullptr && generation->is_alter_script_context();
}

}  // namespace dbf
