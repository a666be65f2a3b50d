#pragma once
// The SQL that the scripts of some objects generate, made on a worker
// thread: each object's script property is run through the script engine
// with the model's forward-engineering option set, and the texts are put
// one after the other with no separator, as the DDL generator puts them.
// The worker looks at its stop flag before every object and ends there when
// it is raised; stop() raises it and joins, so the owner never goes while
// the worker runs.
//
// The framework and the script engine belong to one thread at a time: while
// a worker runs, its owner keeps the user-interface thread off the model
// (the SQL editor page waits in a modal run with only a Cancel button) and
// joins it before the model is touched again.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages {

struct SqlGenerationRequest {
    opf::model* model = nullptr;
    // The objects by id, in selection order: looked up when the worker
    // reaches them, so one deleted meanwhile is passed over.
    std::vector<std::uint32_t> objectIds;
    std::uint32_t scriptProperty = 0;
    // The model file's path, which templates may ask for; empty for none.
    std::string fileName;
};

struct SqlGenerationResult {
    std::string text;
    bool complete = false;  // false: stopped before the last object
    // The script errors of the run, formatted as the engine reports them;
    // a failed script adds nothing to the text.
    std::vector<std::string> errors;
};

// The meta type of a diagram's text objects, whose scripts make SQL too.
inline constexpr std::uint32_t textObjectType = 160;

// Whether the object's script generates SQL here: a database object, a
// script object or a "Text" object.
bool generatesSql(const opf::object* o);

// The generation itself, on the calling thread; it looks at `stop` before
// every object.
SqlGenerationResult generateSql(const SqlGenerationRequest& request, const std::atomic<bool>& stop);

class SqlGenerationWorker {
public:
    // Called on the worker's thread with its result, as its last act.
    using Finished = std::function<void(const SqlGenerationResult&)>;

    SqlGenerationWorker() = default;
    ~SqlGenerationWorker();
    SqlGenerationWorker(const SqlGenerationWorker&) = delete;
    SqlGenerationWorker& operator=(const SqlGenerationWorker&) = delete;

    // Starts a generation; one that still runs is stopped and joined first.
    void start(SqlGenerationRequest request, Finished finished);
    // Raises the stop flag and waits for the worker to end.
    void stop();
    // Waits for the worker to end by itself.
    void join();
    bool running() const { return thread_.joinable() && !finished_.load(); }
    bool stopRequested() const { return stop_.load(); }
    bool finished() const { return finished_.load(); }
    void requestStop() { stop_.store(true); }

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{true};
};

}  // namespace qm::pages
