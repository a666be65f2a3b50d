#include "sql_generation.h"

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace qm::pages {
namespace {

// The run's script errors are kept for its owner, never shown from the
// worker's thread.
class CollectedErrors : public tpx::ErrorOutput {
public:
    explicit CollectedErrors(std::vector<std::string>& into)
        : into_(into), previous_(tpx::TPXScriptEvaluator::PendingErrorOutput()) {
        tpx::TPXScriptEvaluator::SetErrorOutput(this);
    }
    ~CollectedErrors() override { tpx::TPXScriptEvaluator::SetErrorOutput(previous_); }
    CollectedErrors(const CollectedErrors&) = delete;
    CollectedErrors& operator=(const CollectedErrors&) = delete;
    void Output(const std::string& message) override { into_.push_back(message); }

private:
    std::vector<std::string>& into_;
    tpx::ErrorOutput* previous_;
};

}  // namespace

bool generatesSql(const opf::object* o) {
    return o != nullptr &&
           (nbx::NBXObject::isSQLObject(o) || nbx::NBXScript::isScript(o) || o->type() == textObjectType);
}

SqlGenerationResult generateSql(const SqlGenerationRequest& request, const std::atomic<bool>& stop) {
    SqlGenerationResult result;
    if (request.model == nullptr) {
        result.complete = true;
        return result;
    }
    const opf::object* optionSet = nbx::NBXModel::currentSchemaGenOptionSet(request.model, true);
    const CollectedErrors errors(result.errors);
    for (const std::uint32_t id : request.objectIds) {
        if (stop.load()) return result;
        opf::object* o = request.model->find_object(id);
        if (!generatesSql(o)) continue;
        std::string script = nbx::NBXObject::stringProp(o, request.scriptProperty);
        // One evaluator and context per object, as the generator makes them.
        tpx::TPXScriptEvaluator evaluator(false);
        tpx::TPXClientContext context(o, optionSet);
        if (!request.fileName.empty()) context.setFileName(request.fileName);
        result.text += evaluator.Evaluate(script, context, false, true);
    }
    result.complete = !stop.load();
    return result;
}

SqlGenerationWorker::~SqlGenerationWorker() { stop(); }

void SqlGenerationWorker::start(SqlGenerationRequest request, Finished finished) {
    stop();
    stop_.store(false);
    finished_.store(false);
    thread_ = std::thread([this, request = std::move(request), finished = std::move(finished)] {
        const SqlGenerationResult result = generateSql(request, stop_);
        finished_.store(true);
        if (finished) finished(result);
    });
}

void SqlGenerationWorker::stop() {
    stop_.store(true);
    join();
}

void SqlGenerationWorker::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace qm::pages
