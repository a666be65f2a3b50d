#include "tpx/client_context.h"

#include <vector>

#include "nbx/schema_gen_options.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "qm/automation/script_memory.h"

namespace tpx {
namespace {

opf::guid modelIdOfObject(const opf::object* object) {
    const opf::model* model = opf::framework::instance().model_of(object);
    return model != nullptr ? model->model_id() : opf::guid{};
}

}  // namespace

TPXClientContext* TPXClientContext::currentContext = nullptr;

namespace {

struct LiveContext {
    const TPXClientContext* context;
    std::uint64_t serial;
};

// The contexts alive, oldest first. Contexts live while their evaluation
// runs and evaluations nest, so the one that goes is nearly always the
// newest, and the one a script object asks about is among the few newest:
// searched from the end, a nested statement's context comes and goes
// without a node of a map made and freed for it.
std::vector<LiveContext>& liveClientContexts() {
    static std::vector<LiveContext> live;
    return live;
}

std::vector<LiveContext>::iterator newestLiveEntryOf(std::vector<LiveContext>& live, const TPXClientContext* context) {
    for (auto at = live.end(); at != live.begin();) {
        --at;
        if (at->context == context) return at;
    }
    return live.end();
}

}  // namespace

TPXClientContext::LiveRegistration::LiveRegistration(const TPXClientContext* registered) : context(registered) {
    static std::uint64_t lastSerial = 0;
    serial = ++lastSerial;
    liveClientContexts().push_back({context, serial});
}

TPXClientContext::LiveRegistration::~LiveRegistration() {
    std::vector<LiveContext>& live = liveClientContexts();
    if (const auto entry = newestLiveEntryOf(live, context); entry != live.end()) live.erase(entry);
}

bool TPXClientContext::isAlive(const TPXClientContext* context, std::uint64_t serial) {
    if (context == nullptr) return false;
    std::vector<LiveContext>& live = liveClientContexts();
    const auto entry = newestLiveEntryOf(live, context);
    return entry != live.end() && entry->serial == serial;
}

TPXClientContext::TPXClientContext() = default;

TPXClientContext::TPXClientContext(opf::object* object, const opf::object* optionSet)
    : modelId_(modelIdOfObject(object)),
      object_(object != nullptr ? object->id() : std::uint32_t{0}),
      // The option set is handed on to scripts, which never change it
      // through the context.
      optionSet_(const_cast<opf::object*>(optionSet)) {}

TPXClientContext::TPXClientContext(opf::object* object, const std::string& propertyName,
                                   const std::string& currentProperty, const std::string& previousDatabase,
                                   const std::string& newDatabase)
    : modelId_(modelIdOfObject(object)),
      object_(object != nullptr ? object->id() : std::uint32_t{0}),
      previousDatabase_(previousDatabase),
      newDatabase_(newDatabase),
      currentProperty_(currentProperty),
      propertyName_(propertyName) {}

TPXClientContext::TPXClientContext(opf::delta_detail* change, const opf::guid& modelId, const opf::object* optionSet)
    : TPXClientContext(ObjectReference(change), modelId, optionSet) {}

TPXClientContext::TPXClientContext(const ObjectReference& object, const opf::guid& modelId,
                                   const opf::object* optionSet)
    : modelId_(modelId), object_(object), optionSet_(const_cast<opf::object*>(optionSet)) {}

TPXClientContext::TPXClientContext(const TPXClientContext& other) { Copy(other); }

TPXClientContext& TPXClientContext::operator=(const TPXClientContext& other) {
    if (this != &other) Copy(other);
    return *this;
}

TPXClientContext::~TPXClientContext() { qm::automation::script_memory::release(outputCharged_); }

// A copy is made for a nested evaluation: it works on the same model, object,
// options, subset and selection, and writes an output of its own. The
// conversion texts, the summary, the page numbers and the script name stay
// this context's own. The selected set travels with its flag: a copy that
// took the flag alone would answer "not selected" for every object; the
// held-back objects travel with it.
void TPXClientContext::Copy(const TPXClientContext& other) {
    output_.clear();
    object_ = other.object_;
    optionSet_ = other.optionSet_;
    modelId_ = other.modelId_;
    modelSubset_ = other.modelSubset_;
    fileName_ = other.fileName_;
    selectedObjects_ = other.selectedObjects_;
    selectionGiven_ = other.selectionGiven_;
    heldBack_ = other.heldBack_;
}

bool TPXClientContext::IsValid() const { return isValidReference(object_); }

void TPXClientContext::SetObject(const ObjectReference& object, const opf::guid& modelId) {
    object_ = object;
    modelId_ = modelId;
}

bool TPXClientContext::IsAlterContext() const {
    return optionSet_ != nullptr && nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(optionSet_);
}

void TPXClientContext::SetSelectedObject(const std::set<const opf::object*>& objects) {
    ShareSelectedObjects(std::make_shared<const std::set<const opf::object*>>(objects));
}

void TPXClientContext::ShareSelectedObjects(std::shared_ptr<const std::set<const opf::object*>> objects) {
    selectedObjects_ = std::move(objects);
    selectionGiven_ = true;
}

void TPXClientContext::ShareHeldBackObjects(std::shared_ptr<const std::unordered_set<const opf::object*>> objects) {
    heldBack_ = std::move(objects);
}

bool TPXClientContext::IsSelectedObject(const opf::object* object) const {
    if (heldBack_ != nullptr && heldBack_->contains(object)) return false;
    return !selectionGiven_ || (selectedObjects_ != nullptr && selectedObjects_->contains(object));
}

// A piece goes straight onto the output: a nested statement's context
// writes one or two pieces, and keeping each for a join made a block for the
// list, one for each piece and one for the join.
void TPXClientContext::AppendOutputValue(const char* text) {
    if (text == nullptr) return;
    namespace budget = qm::automation::script_memory;
    budget::appendText(output_, text);
    const std::size_t now = budget::heapBytes(output_);
    if (now > outputCharged_) budget::charge(now - outputCharged_);
    outputCharged_ = now;
}

const char* TPXClientContext::OutputValue() { return output_.c_str(); }

}  // namespace tpx
