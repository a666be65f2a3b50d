#pragma once
// What a running script sees of its caller: the object it is about, in which
// model, with which generation options, for which model subset or which
// transaction summary, a few texts particular callers hand over, and the
// buffer that collects what the script writes.
//
// The caller builds one context per evaluation and hands it to the script
// evaluator, which makes it the current context of the process while the
// script runs; the scripts' TPX.ScriptContext objects read from it and
// TPX.ScriptDocument writes into it. Evaluations nest (a template asks an
// object for its statement): the nested one runs with a copy of the current
// context, which sees the same model, object, option set, model subset and
// selection but has an output of its own.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

#include "opf/guid.h"
#include "tpx/object_reference.h"

namespace opf {
class delta;
class object;
}  // namespace opf

namespace tpx {

class TPXClientContext {
public:
    TPXClientContext();
    // A script about a live object; `object` must belong to an open model.
    TPXClientContext(opf::object* object, const opf::object* optionSet);
    // A property-conversion script run when a model changes database type.
    TPXClientContext(opf::object* object, const std::string& propertyName, const std::string& currentProperty,
                     const std::string& previousDatabase, const std::string& newDatabase);
    // A script about one change of a transaction summary.
    TPXClientContext(opf::delta_detail* change, const opf::guid& modelId, const opf::object* optionSet);
    TPXClientContext(const ObjectReference& object, const opf::guid& modelId, const opf::object* optionSet);
    TPXClientContext(const TPXClientContext& other);
    TPXClientContext& operator=(const TPXClientContext& other);
    ~TPXClientContext();

    // The context of the evaluation in progress; null outside one. The
    // evaluator sets it for a run and restores the previous one after it.
    static TPXClientContext* currentContext;

    // Script objects keep the context of the run that made them; a script
    // may keep such an object past its run. The serial tells this context
    // from any later one at the same address, and isAlive whether the
    // context a script object names still exists.
    std::uint64_t serial() const noexcept { return live_.serial; }
    static bool isAlive(const TPXClientContext* context, std::uint64_t serial);

    // A non-zero id or a change.
    bool IsValid() const;
    ObjectReference Object() const { return object_; }
    const opf::guid& ModelId() const { return modelId_; }
    void SetObject(const ObjectReference& object, const opf::guid& modelId);

    opf::object* OptionSet() const { return optionSet_; }
    void SetOptionSet(opf::object* optionSet) { optionSet_ = optionSet; }
    // An option set is given and it is one of alter scripts.
    bool IsAlterContext() const;

    const opf::object* ModelSubset() const { return modelSubset_; }
    void SetModelSubset(const opf::object* subset) { modelSubset_ = subset; }

    const std::shared_ptr<opf::delta> TransactionSummary() const { return summary_; }
    void SetTransactionSummary(std::shared_ptr<opf::delta> summary) { summary_ = std::move(summary); }

    // Restricts IsSelectedObject to `objects` (an empty set selects nothing).
    void SetSelectedObject(const std::set<const opf::object*>& objects);
    // The same with a set shared, not copied: a generation run gives one
    // selection to each of its many evaluations. Copies of the context share
    // it too; nobody changes it while a context holds it.
    void ShareSelectedObjects(std::shared_ptr<const std::set<const opf::object*>> objects);
    // Objects the caller writes later by themselves: IsSelectedObject
    // answers false for them whatever the selection (the triggers a
    // generation run writes at its end, after what they need, not with the
    // tables that hold them). Shared as the selection is.
    void ShareHeldBackObjects(std::shared_ptr<const std::unordered_set<const opf::object*>> objects);
    // True for every object until a selection is given, and false for a
    // held-back object.
    bool IsSelectedObject(const opf::object* object) const;

    const std::string PreviousDatabase() const { return previousDatabase_; }
    const std::string NewDatabase() const { return newDatabase_; }
    const std::string CurrentProp() const { return currentProperty_; }
    const std::string PropName() const { return propertyName_; }

    // Page numbers of print header and footer templates; set by the caller.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page) { currentPage_ = page; }
    int totalPages() const { return totalPages_; }
    void setTotalPages(int pages) { totalPages_ = pages; }
    std::string fileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }
    std::string scriptName() const { return scriptName_; }
    void setScriptName(std::string name) { scriptName_ = std::move(name); }

    // One piece of the script's output, in order. The output counts against
    // the scripts' memory budget (qm/automation/script_memory.h): a piece it
    // has no room for throws std::bad_alloc and is not appended.
    void AppendOutputValue(const char* text);
    // Everything appended so far; valid until the context next changes.
    const char* OutputValue();

private:
    void Copy(const TPXClientContext& other);

    struct LiveRegistration {
        explicit LiveRegistration(const TPXClientContext* context);
        ~LiveRegistration();
        LiveRegistration(const LiveRegistration&) = delete;
        LiveRegistration& operator=(const LiveRegistration&) = delete;
        const TPXClientContext* context;
        std::uint64_t serial;
    };
    LiveRegistration live_{this};

    opf::guid modelId_{};
    ObjectReference object_{std::uint32_t{0}};
    opf::object* optionSet_ = nullptr;
    const opf::object* modelSubset_ = nullptr;
    std::string previousDatabase_;
    std::string newDatabase_;
    std::string currentProperty_;
    std::string propertyName_;
    std::shared_ptr<opf::delta> summary_;
    std::shared_ptr<const std::set<const opf::object*>> selectedObjects_;
    bool selectionGiven_ = false;
    std::shared_ptr<const std::unordered_set<const opf::object*>> heldBack_;
    int currentPage_ = 0;
    int totalPages_ = 0;
    std::string fileName_;
    std::string output_;
    std::size_t outputCharged_ = 0;  // the heap of output_ the budget counts
    std::string scriptName_;
};

}  // namespace tpx
