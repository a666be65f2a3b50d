// One evaluation of the generator: the client context a template runs with,
// the template text, the run itself with the error output pointing at the
// object under evaluation, and the pre and post scripts around an object.

#include <chrono>
#include <string>

#include "dbf/action_cancelled_exception.h"
#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "dbf/dbf_error_output.h"
#include "nbx/database.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"
#include "tpx/script_run.h"
#include "tpx/template_text.h"

namespace dbf {

namespace {

// Points the error output at the object under evaluation for one run, and
// back at nothing afterwards, also when the run throws.
class evaluation_current_object {
public:
    evaluation_current_object(dbf_error_output& output, const opf::object* current) : output_(output) {
        output_.current_object = current;
    }
    ~evaluation_current_object() { output_.current_object = nullptr; }
    evaluation_current_object(const evaluation_current_object&) = delete;
    evaluation_current_object& operator=(const evaluation_current_object&) = delete;

private:
    dbf_error_output& output_;
};

// An alter run's templates see the summary; a forward run's see the subset
// and the selection (the run's shared copy). Both leave out what the run
// writes later by itself.
void evaluation_run_parameters(tpx::TPXClientContext& client, const sg_context* generation,
                               const std::shared_ptr<const std::set<const opf::object*>>& selection,
                               const std::shared_ptr<const std::unordered_set<const opf::object*>>& held_back) {
    if (generation == nullptr) return;
    if (held_back != nullptr) client.ShareHeldBackObjects(held_back);
    if (generation->is_alter_script_context()) {
        client.SetTransactionSummary(generation->transaction_summary());
    } else {
        client.SetModelSubset(generation->model_subset());
        if (selection != nullptr)
            client.ShareSelectedObjects(selection);
        else
            client.SetSelectedObject(generation->objects());
    }
}

// The script property whose text script_property_text handed out last on
// this thread: the evaluation of that very text names it as its script.
struct handed_out_script {
    const std::string* text = nullptr;
    std::string name;
};
thread_local handed_out_script last_handed_out;

// The name of the object's script property, as its meta model names it.
std::string script_property_name(const opf::object* object, std::uint32_t property) {
    opf::model* model = object != nullptr ? object->model() : nullptr;
    const opf::meta_object* meta = model != nullptr ? model->meta_model().meta_object(object->type()) : nullptr;
    const opf::meta_property* named = meta != nullptr ? meta->property(property) : nullptr;
    return named != nullptr ? named->name() : std::string();
}

}  // namespace

void base_schema_generation::check_cancelled() const {
    if (context_ != nullptr && context_->is_cancelled()) throw action_cancelled_exception();
    stop_if_run_expired(nullptr);
}

void base_schema_generation::stop_if_run_expired(const opf::object* at) const {
    const tpx::ScriptRun* run = tpx::ScriptRun::current();
    if (run == nullptr || !run->expired()) return;
    if (!run->stopReported()) {
        evaluation_current_object scope(*error_output_, at);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(run->limit()).count();
        error_output_->Output(std::string(tpx::runTimeLimitErrorText()) + " of " +
                              std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
                              "; the generation stops");
    }
    throw run_time_limit_reached{};
}

tpx::TPXClientContext base_schema_generation::client_context(opf::object* object) const {
    tpx::TPXClientContext client(object, option_set_);
    evaluation_run_parameters(client, generation_context(), run_selection_, waiting_triggers_);
    return client;
}

tpx::TPXClientContext base_schema_generation::client_context(const entry& e) const {
    tpx::TPXClientContext client(e, context_->model()->model_id(), option_set_);
    evaluation_run_parameters(client, generation_context(), run_selection_, waiting_triggers_);
    return client;
}

std::string base_schema_generation::evaluate(const std::string& script, tpx::TPXClientContext& context,
                                             const opf::object* current) {
    // A run past its time limit starts no script (a short one would run
    // through before the engine looks at the clock) and ends after the one
    // it stopped.
    stop_if_run_expired(current);
    std::string written;
    {
        evaluation_current_object scope(*error_output_, current);
        if (last_handed_out.text == &script) {
            if (context.scriptName().empty()) context.setScriptName(std::move(last_handed_out.name));
            last_handed_out = {};
        }
        written = evaluator_->Evaluate(script, context, true);
    }
    stop_if_run_expired(current);
    return written;
}

std::shared_ptr<const std::string> base_schema_generation::script_property_text(const opf::object* object,
                                                                                std::uint32_t property) const {
    opf::model* model = object != nullptr ? object->model() : nullptr;
    std::shared_ptr<const std::string> text =
        model != nullptr ? tpx::readSharedTemplateText(*model, object->id(), property) : nullptr;
    if (text == nullptr) {
        static const auto none = std::make_shared<const std::string>();
        return none;
    }
    last_handed_out = {text.get(), script_property_name(object, property)};
    return text;
}

void base_schema_generation::generate_pre_script(opf::object* object) {
    if (object == nullptr || !nbx::NBXSchemaGenOptionSet::generatePreScript(option_set_)) return;
    std::string text;
    if (!nbx::NBXObject::preScript(object, text)) return;
    tpx::TPXClientContext client = client_context(object);
    client.setScriptName("Pre Script");
    scripts_.push_back(evaluate(text, client, object));
}

void base_schema_generation::generate_post_script(opf::object* object) {
    if (object == nullptr || !nbx::NBXSchemaGenOptionSet::generatePostScript(option_set_)) return;
    std::string text;
    if (!nbx::NBXObject::postScript(object, text)) return;
    tpx::TPXClientContext client = client_context(object);
    client.setScriptName("Post Script");
    scripts_.push_back(evaluate(text, client, object));
}

std::string base_schema_generation::type_display_plural(std::uint32_t type, unsigned database_type) const {
    const opf::meta_object* meta = context_->model()->meta_model().meta_object(type);
    return (meta != nullptr ? nbx::NBXDatabase::displayName(database_type, *meta) : std::to_string(type)) + "s";
}

void base_schema_generation::advance(std::uint32_t type, AdvanceType kind) {
    context_->advance_progress(advance_steps(type, kind));
}

}  // namespace dbf
