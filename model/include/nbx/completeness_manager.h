#pragma once
// The completeness cache. Explorer trees and diagram tooltips ask whether
// many objects are complete, and why not; the manager keeps each answer with
// its reasons per model and per object, and forgets a model's answers when a
// transaction on the model ends (undo, redo and rollbacks included) and the
// model itself when it closes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "opf/observer.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXCompletenessManager final : public opf::observer {
public:
    // The check of one object with its children: the answer, its reasons
    // appended to the text when one is given (a line feed before each reason
    // that does not start the text).
    using completeness_check = std::function<bool(opf::object* o, std::string* reasons)>;

    // The manager of the process, created on first use. Its check is
    // NBXObject::checkObjectComplete with its children: the object's type
    // rule, then every child through the manager.
    static NBXCompletenessManager& instance();

    explicit NBXCompletenessManager(completeness_check check);
    ~NBXCompletenessManager() override;
    NBXCompletenessManager(const NBXCompletenessManager&) = delete;
    NBXCompletenessManager& operator=(const NBXCompletenessManager&) = delete;

    // The object's completeness, from the cache of its model when the model
    // is registered (computed and kept on a miss), else computed each time.
    // The reasons are appended to `reasons` when it is given, after a line
    // feed when it is not empty.
    bool isComplete(opf::object* o, std::string* reasons);

    // Starts caching the model's answers and observing the model; a model
    // already registered keeps its cache.
    void registerModel(opf::model* m);
    bool isRegistered(const opf::model* m) const;
    // Stops observing the model and forgets its answers.
    void removeModel(opf::model* m);

    // Empties the model's cache at the end of a transaction and removes the
    // model when it closes. Never refuses a change.
    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    struct entry {
        bool complete = true;
        std::string reasons;
        std::uint64_t generation = 0;  // the cache's generation it was computed in
    };
    // The end of a transaction starts a new generation rather than emptying
    // the cache: an undo ends several, and the answers of every row on
    // screen would be freed each time to be made again at once. Answers of
    // an older generation are never handed out; they are dropped together
    // once they are many (objects deleted meanwhile keep theirs until then).
    struct object_cache {
        std::unordered_map<std::uint32_t, entry> answers;
        std::uint64_t generation = 0;
    };

    completeness_check check_;
    std::map<opf::model*, object_cache> models_;
};

}  // namespace nbx
