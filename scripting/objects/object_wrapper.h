#pragma once
// TPXObject: the script object model's view of one model object, a live
// object of an open model by id or one change of a transaction summary.
// Templates never touch model objects directly; they ask wrappers for names,
// properties, children and statements.
//
// A wrapper keeps its model's GUID and its target, and looks the model and
// the object up anew whenever a model or an object of any model came or went
// since its last look-up (opf/object_table_changes.h), so it never keeps
// either alive: once the model is closed it simply stops answering. A change target belongs to a
// summary its holder keeps alive for as long as the wrapper is used.
//
// A wrapper belongs to the thread of the script engine that holds it, as
// every script object does (their counts of references are not atomic, and
// the C entry points run on the thread that set up the framework): the
// look-up it keeps is read and written by that thread alone.
//
// The members of the class are spread over the files of the subjects they
// belong to (identity, properties, children, statements, alter views, XML);
// object_members.h says how they join the one interface.

#include <cstdint>
#include <memory>
#include <string>

#include "opf/guid.h"
#include "opf/meta_changes.h"
#include "opf/object_table_changes.h"
#include "qm/automation/dispatch_object.h"
#include "qm/automation/recycled_memory.h"
#include "tpx/object_reference.h"

namespace opf {
class meta_object;
class model;
class object;
}  // namespace opf

namespace tpx {

class ObjectObserverTie;
class TPXScriptEvaluator;

// What the C entry points keep in a wrapper between a length call and the
// copy that follows it: the text and the outcome of the last evaluation,
// and the last XML text.
struct ObjectCEntryTexts {
    std::string evaluated;
    bool evaluationFailed = true;
    std::string xml;
};

// Its memory is recycled: a template makes and drops one per object it visits.
class TPXObject final : public qm::automation::DispatchObject, public qm::automation::RecycledMemory {
public:
    // A wrapper bound to `reference` in the model `modelId`; null when the
    // reference is not valid.
    static qm::automation::Ref<TPXObject> Create(const ObjectReference& reference, const opf::guid& modelId);
    // A wrapper bound to the object `id` of `model`, the open model with the
    // GUID `modelId`, that the caller has just looked up there: `live` is what
    // model.find_object(id) answered (null for none). Its first member does
    // not look the model and the object up again (a template asks one of
    // each object a reference names or a wrapper's owner). Null for id 0.
    static qm::automation::Ref<TPXObject> CreateFound(opf::model& model, const opf::guid& modelId, std::uint32_t id,
                                                      const opf::object* live);
    // A wrapper of a live object; unbound for null.
    static qm::automation::Ref<TPXObject> CreateForObject(const opf::object* object);
    // What CreateObject("TPX.QMObject") makes: a wrapper bound to nothing.
    static qm::automation::Ref<TPXObject> CreateUnbound();

    // `value` holds a wrapper of this class: that wrapper; null for Nothing,
    // for anything else and for objects of other classes. Methods that take
    // an object argument check its kind through this, never by a cast.
    static TPXObject* fromVariant(const qm::automation::Variant& value);

    ~TPXObject() override;

    const opf::guid& modelId() const noexcept { return modelId_; }
    const ObjectReference& target() const noexcept { return target_; }
    // A model GUID and a valid target.
    bool isBound() const { return !modelId_.is_null() && isValidReference(target_); }

    // The open model with the wrapper's GUID; null when none is open.
    opf::model* model() const;
    // The live object with the target id in that model; null for a change,
    // an unbound wrapper, a closed model or a vanished object.
    opf::object* LiveObject() const;
    // The target's meta type id: the live object's type, or the change's
    // object type; 0 when neither can be found.
    std::uint32_t targetType() const;
    // The model's meta object of the target's type; null when unknown.
    opf::meta_object* metaObject() const;

    // What most members need, each looked up once: the open model (null when
    // none), the target's meta object (null when unknown) and, for a live
    // target, the object itself (null for a change or a vanished object).
    struct Lookup {
        opf::model* model = nullptr;
        opf::meta_object* type = nullptr;
        const opf::object* live = nullptr;
    };
    Lookup lookUp() const {
        const KeptLookup& found = kept();
        return Lookup{found.model, found.type, found.live};
    }

    // The evaluator that runs the wrapper's statements and Evaluate, made on
    // first use and kept for the wrapper's life.
    TPXScriptEvaluator& evaluator();

    ObjectCEntryTexts& cEntryTexts() noexcept { return cEntryTexts_; }

    // Ties the wrapper to its live object's observer list until the wrapper
    // goes; the tie accepts every message and does nothing. The object's
    // answer: false without a live object or when already tied.
    bool AddObserver();

private:
    TPXObject();

    // The model, live object and meta object of the last look-up, good while
    // the count of models and objects coming and going stays at `at` (0: none
    // kept) and the count of meta models gaining or losing types at `metaAt`.
    struct KeptLookup {
        std::uint32_t at = 0;
        std::uint32_t metaAt = 0;
        opf::model* model = nullptr;
        const opf::object* live = nullptr;
        opf::meta_object* type = nullptr;
    };
    // Inline: every member a template asks starts here.
    const KeptLookup& kept() const {
        if (kept_.at == opf::object_table_changes::current() && kept_.metaAt == opf::meta_binding_changes::current())
            [[likely]]
            return kept_;
        return lookUpAnew();
    }
    const KeptLookup& lookUpAnew() const;

    opf::guid modelId_{};
    ObjectReference target_{std::uint32_t{0}};
    std::unique_ptr<TPXScriptEvaluator> evaluator_;
    ObjectCEntryTexts cEntryTexts_;
    std::unique_ptr<ObjectObserverTie> observerTie_;
    mutable KeptLookup kept_;
};

}  // namespace tpx
