#include "dbf/base_schema_generation.h"

#include <ctime>
#include <map>

#include "dbf/action_cancelled_exception.h"
#include "dbf/dbf_error_output.h"
#include "dbf/sg_context_impl.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "nbx/scripts.h"
#include "opf/delta.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/model_hold.h"
#include "opf/object.h"
#include "tpx/script_evaluator.h"
#include "tpx/script_run.h"

namespace dbf {

namespace {
constexpr std::size_t reserved_texts = 100;
constexpr std::uint32_t generation_run_table = 6;
constexpr std::uint32_t generation_run_role = 10;
constexpr std::uint32_t generation_run_view = 14;
constexpr std::uint32_t generation_run_user_type = 55;

// The local date and time as the C library's ctime writes it (ending with a
// line feed).
std::string generation_run_time_text() {
    const std::time_t now = std::time(nullptr);
    char buffer[32] = {};
    return ctime_r(&now, buffer) != nullptr ? std::string(buffer) : std::string("\n");
}

}  // namespace

base_schema_generation::base_schema_generation() : error_output_(std::make_unique<dbf_error_output>(nullptr, nullptr)) {
    // The engine hands the installed sink to the evaluator made next, so this
    // generator's evaluator reports to this generator's error output.
    tpx::TPXScriptEvaluator::SetErrorOutput(error_output_.get());
    evaluator_ = std::make_unique<tpx::TPXScriptEvaluator>(false);
    scripts_.reserve(reserved_texts);
    for (auto* list :
         {&types_to_create_, &tables_to_create_, &tables_to_create_in_cycle_, &views_to_create_, &objects_to_create_})
        list->reserve(reserved_texts);
    for (auto* list : {&types_to_drop_, &tables_to_drop_, &tables_to_drop_in_cycle_, &views_to_drop_, &objects_to_drop_,
                       &objects_to_alter_, &tables_to_recreate_})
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
            option_set_ =
                nbx::NBXModel::currentSchemaGenOptionSet(generation->model(), !generation->is_alter_script_context());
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
    tables_after_renames_.clear();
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
    case object_created: return type == 6 ? 5 : type == 14 ? 3 : 2;
    case alter_statement: return 2;
    case data_copied: return 7;
    default: return 1;
    }
}

bool base_schema_generation::do_schema_generation() {
    if (evaluator_ == nullptr || context_ == nullptr || context_->model() == nullptr || generation_context() == nullptr)
        return false;
    // The templates, Pre and Post Scripts run for the whole run on objects
    // held raw: the model stays open until the run ends.
    const opf::model_hold held_open(context_->model());
    error_output_->set_context(context_);
    context_->write_message("Schema Generation Started on " + generation_run_time_text() + " ...");
    bool tables_refused = false;
    run_selection_ = std::make_shared<const std::set<const opf::object*>>(generation_context()->objects());
    // The templates read the same missing Pre and Post Scripts for every object.
    const nbx::NBXScriptLookupRun lookup_run;
    // Every template and script of the generation is one run: all of them
    // end by the run's time limit, and the texts they give stay within the
    // scripts' memory budget until it ends.
    tpx::ScriptRun script_run;
    try {
        reset();
        const bool completed = generate_all_passes(tables_refused);
        run_selection_.reset();
        if (!completed) return false;
    } catch (const action_cancelled_exception&) {
        run_selection_.reset();
        return false;
    } catch (const run_time_limit_reached&) {
        run_selection_.reset();
        return false;
    }
    context_->write_message("Schema Generation Finished on " + generation_run_time_text() + " ...");
    // A script without the rebuild of a refused table does not carry every change.
    return !tables_refused;
}

// Drops walk the plug-in's types from the last to the first, creates (each
// followed by its alter statements in an alter run) from the first to the
// last; a rebuilt table is renamed before every create and its temporary copy
// dropped at the very end.
bool base_schema_generation::generate_all_passes(bool& tables_refused) {
    opf::model* model = context_->model();
    const unsigned model_type = nbx::NBXModel::databaseType(model);
    initialize_objects();
    if (!refuse_what_the_database_cannot_hold()) return false;
    tables_refused = !refuse_recreate_without_create();
    waiting_triggers_.reset();
    if (std::unordered_set<const opf::object*> waiting = triggers_waiting_for_later_objects(); !waiting.empty())
        waiting_triggers_ = std::make_shared<const std::unordered_set<const opf::object*>>(std::move(waiting));
    context_->set_new_progress_range(count_objects(), 1);
    generate_pre_script(model->as_object());
    const std::vector<std::uint32_t> types = object_types();
    for (auto type = types.rbegin(); type != types.rend(); ++type) {
        switch (*type) {
        case generation_run_table:
            if (!generate_drop_tables()) return false;
            break;
        case generation_run_role:
            if (!generate_drop_object_type(*type, roles_to_drop_, 0)) return false;
            break;
        case generation_run_view:
            if (!generate_drop_object_type(*type, views_to_drop_, 0)) return false;
            break;
        case generation_run_user_type:
            if (!generate_drop_object_type(*type, types_to_drop_, 0)) return false;
            break;
        default:
            if (!generate_drop_object_type(*type, objects_to_drop_, model_type)) return false;
            break;
        }
    }
    if (is_alter() && !generate_rename_tables()) return false;
    for (const std::uint32_t type : types) {
        bool done = true;
        switch (type) {
        case generation_run_table: done = generate_create_tables(); break;
        case generation_run_role: done = generate_create_object_type(type, roles_to_create_, 0); break;
        case generation_run_view: done = generate_create_views(); break;
        case generation_run_user_type: done = generate_create_object_type(type, types_to_create_, 0); break;
        default: done = generate_create_object_type(type, objects_to_create_, model_type); break;
        }
        if (!done) return false;
        if (is_alter() && !generate_alter_objects(type, model_type)) return false;
        if (type == generation_run_table && !generate_relations_after_renames()) return false;
    }
    if (!generate_triggers_at_end(tables_to_create_, false, false) ||
        !generate_triggers_at_end(views_to_create_, false, true))
        return false;
    if (is_alter()) {
        find_temporary_copies_to_keep();
        if (!generate_drop_temporaty_tables()) return false;
    }
    generate_post_script(model->as_object());
    return true;
}

long base_schema_generation::count_objects() {
    context_->write_message("Estimating number of steps...\n");
    const bool alter = is_alter();
    const auto drops = [this, alter](std::uint32_t type) {
        return alter || nbx::NBXSchemaGenOptionSet::dropObjectType(option_set_, type);
    };
    const auto creates = [this, alter](std::uint32_t type) {
        return alter || nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, type);
    };
    const auto weighted = [this](std::size_t count, std::uint32_t type, AdvanceType kind) {
        return static_cast<long>(count) * advance_steps(type, kind);
    };
    // The lists of other objects counted once by type.
    std::map<std::uint32_t, std::size_t> dropped_by_type;
    std::map<std::uint32_t, std::size_t> created_by_type;
    for (const entry& e : objects_to_drop_)
        if (const opf::meta_object* meta = entry_meta_type(e)) ++dropped_by_type[meta->id()];
    for (const opf::object* o : objects_to_create_) ++created_by_type[o->type()];
    long total = 0;
    for (const std::uint32_t type : object_types()) {
        switch (type) {
        case generation_run_table:
            if (drops(type)) total += weighted(tables_to_drop_.size(), type, object_dropped);
            if (creates(type)) {
                total += weighted(tables_to_create_.size(), type, object_created);
                if (nbx::NBXSchemaGenOptionSet::createFkConstraint(option_set_)) {
                    const bool alpha = nbx::NBXSchemaGenOptionSet::tablesInAlphaOrder(option_set_);
                    total += weighted(alpha ? tables_to_create_.size() : tables_to_create_in_cycle_.size(), type,
                                      alter_statement);
                }
            }
            break;
        case generation_run_view:
        case generation_run_user_type:
        case generation_run_role: {
            const std::size_t dropped = type == generation_run_view   ? views_to_drop_.size()
                                        : type == generation_run_role ? roles_to_drop_.size()
                                                                      : types_to_drop_.size();
            const std::size_t created = type == generation_run_view   ? views_to_create_.size()
                                        : type == generation_run_role ? roles_to_create_.size()
                                                                      : types_to_create_.size();
            if (drops(type)) total += weighted(dropped, type, object_dropped);
            if (creates(type)) total += weighted(created, type, object_created);
            break;
        }
        default:
            if (drops(type)) total += weighted(dropped_by_type[type], type, object_dropped);
            if (creates(type)) total += weighted(created_by_type[type], type, object_created);
            break;
        }
    }
    for (const entry& e : objects_to_alter_) {
        const opf::delta_detail* change = tpx::referencedChange(e);
        if (change != nullptr) total += advance_steps(change->object_type(), alter_statement);
    }
    if (alter)
        total += weighted(tables_to_recreate_.size(), generation_run_table, alter_statement) +
                 weighted(tables_to_recreate_.size(), generation_run_table, data_copied) +
                 weighted(tables_to_recreate_.size(), generation_run_table, object_dropped);
    return total;
}

sg_context* base_schema_generation::generation_context() const { return dynamic_cast<sg_context*>(context_); }

bool base_schema_generation::is_alter() const {
    const sg_context* generation = generation_context();
    return generation != nullptr && generation->is_alter_script_context();
}

}  // namespace dbf
