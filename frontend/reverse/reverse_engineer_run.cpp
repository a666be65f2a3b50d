// The run: its log, its one transaction, the read step and the resolution
// steps in their fixed order; everything rolled back when a step fails or
// the user cancels. Also the relations of the tables and views that existed
// before the run.

#include <array>
#include <ctime>
#include <exception>
#include <fstream>
#include <vector>

#include "dbf/action_cancelled_exception.h"
#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "nbx/model.h"
#include "nbx/reverse_engineering.h"
#include "opf/log.h"
#include "opf/model.h"
#include "opf/notifier.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace dbf {
namespace {

constexpr std::uint32_t run_allow_special_chars_property = 43;
constexpr std::uint32_t run_table_type = 6;
constexpr std::uint32_t run_relation_type = 12;
constexpr std::uint32_t run_view_type = 14;
constexpr std::uint32_t run_view_relation_type = 76;

// The C library's text of the current local time: 24 characters and a line end.
std::string run_time_text() {
    const std::time_t now = std::time(nullptr);
    std::array<char, 64> text{};
    if (ctime_r(&now, text.data()) == nullptr) return {};
    return text.data();
}

bool run_selection_has(const opf::meta_types_filter::filter_item& selection, std::uint32_t type,
                       std::uint32_t sub_type) {
    const opf::meta_types_filter::filter_item* item = selection.child(type);
    return item != nullptr && item->has_child(sub_type);
}

}  // namespace

bool base_reverse_engineer::do_reverse_engineer() {
    if (context_ == nullptr) return false;
    opf::model* m = context_->model();
    if (m == nullptr) return false;
    if (logging_) open_run_log();

    context_->write_message("Reverse Engineering Started on " + run_time_text() + " ...");
    log("Started...");
    bool ok = false;
    try {
        opf::transaction_object transaction(
            m, context_->into_new_model() ? "Reverse Engineer" : "Reverse Engineer into Model");
        nbx::NBXModel::setModelState(m, nbx::NBXModel::ReverseEngineering);
        ok = pre_process(m) && load_objects(m, context_->object_type_selection());
        if (ok) ok = run_steps(m);
        nbx::NBXModel::setModelState(m, nbx::NBXModel::Normal);
        // A commit a closing hook refuses undoes the run: that is a failure too.
        if (ok) ok = transaction.commit();
        context_->write_message("Reverse Engineering Finished on " + run_time_text() + " ...");
        context_->set_new_progress_range(0, 1);
        log("Ended...");
        // Leaving the scope rolls back a transaction that was not committed.
    } catch (const action_cancelled_exception&) {
        ok = false;
    } catch (const std::exception& failure) {
        // A reader that throws fails the run like one that answers false;
        // the transaction is rolled back on the way out.
        last_error_ = failure.what();
        context_->write_error(last_error_);
        ok = false;
    }
    release_run_log();
    return ok;
}

bool base_reverse_engineer::run_steps(opf::model* m) {
    return load_relations_for_existing_tables() && resolve_relations() && resolve_view_relations() &&
           resolve_sql_expressions_objects() && resolve_reference_properties() && finish_process() && post_process(m);
}

bool base_reverse_engineer::open_run_log() {
    std::string path;
    log_file_name(path);
    {
        const std::ofstream probe(path, std::ios::out | std::ios::trunc);
        if (!probe) {
            opf::notify_user("Unable to open log file " + path);
            logging_ = false;
            return false;
        }
    }
    opf::notify_user("Opened log file " + path);
    run_log_ = std::make_unique<opf::opf_logger_impl>(path);
    return true;
}

void base_reverse_engineer::release_run_log() { run_log_.reset(); }

bool base_reverse_engineer::pre_process(opf::model* m) {
    return m->as_object()->set_property(run_allow_special_chars_property, opf::bool_property(true));
}

bool base_reverse_engineer::post_process(opf::model* m) {
    return m->as_object()->set_property(run_allow_special_chars_property, opf::bool_property(false));
}

bool base_reverse_engineer::load_relations_for_existing_tables() {
    if (context_ == nullptr) return false;
    if (context_->into_new_model()) return true;
    context_->write_message("Loading Existing Table Relationships...");
    const opf::meta_types_filter::filter_item& selection = context_->object_type_selection();
    const bool tables = run_selection_has(selection, run_table_type, run_relation_type);
    const bool views = run_selection_has(selection, run_view_type, run_view_relation_type);
    if (!tables && views) return true;
    opf::model* m = context_->model();
    for (const std::uint32_t id : existing_object_ids) {
        opf::object* o = m->find_object(id);
        if (o == nullptr) continue;
        const bool wanted =
            nbx::NBXReverseEngineering::isTable(o) ? tables : nbx::NBXReverseEngineering::isView(o) && views;
        if (wanted && !load_relations(o, false)) return false;
    }
    return true;
}

}  // namespace dbf
