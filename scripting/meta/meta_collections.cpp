// The two meta-model collections: meta objects (of a meta model, or the
// child types of a meta object) and meta properties (of a meta object, or
// those a modified change changed, which alone answers HasProperty).

#include <string>

#include "com/class_registration.h"
#include "meta/guarded_member.h"
#include "meta/meta_wrappers.h"
#include "opf/delta.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "qm/automation/conversions.h"
#include "qm/automation/text.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::ClassBuilder;
using qm::automation::ClassDescription;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

namespace {

const ClassDescription& metaObjectCollectionDescription() {
    static const ClassDescription members =
        addCollectionMembers(ClassBuilder<TPXMetaObjectCollection>("QMMetaObjectCollection")).build();
    return members;
}

// Compares as the alter templates expect: same length, same characters
// after conversion to upper case.
bool sameMetaPropertyName(const std::string& name, const std::string& asked) {
    return qm::automation::equalsIgnoringAsciiCase(name, asked);
}

const ClassDescription& metaPropertyCollectionDescription() {
    using Self = TPXMetaPropertyCollection;
    static const ClassDescription members =
        addCollectionMembers(ClassBuilder<Self>("QMMetaPropertyCollection"))
            .methodWithStatus(
                "HasProperty", Arity(1),
                guardedMember<Self>(Variant::ofBoolean(false),
                                    [](Self& self, Arguments arguments, Variant& result) {
                                        if (!self.madeFromChange()) return S_FALSE;
                                        const std::string asked = qm::automation::toString(arguments[0]);
                                        for (const qm::automation::DispatchPtr& item : self.items()) {
                                            const auto* wrapper = static_cast<const TPXMetaProperty*>(item.get());
                                            const opf::meta_property* property = wrapper->metaProperty();
                                            if (property != nullptr && sameMetaPropertyName(property->name(), asked)) {
                                                result = Variant::ofBoolean(true);
                                                break;
                                            }
                                        }
                                        return S_OK;
                                    }))
            .build();
    return members;
}

// Scripts may make them; made so, they stay empty.
const ScriptClassRegistration metaObjectCollectionRegistration("QMMetaObjectCollection", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXMetaObjectCollection>());
});
const ScriptClassRegistration metaPropertyCollectionRegistration("QMMetaPropertyCollection", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXMetaPropertyCollection>());
});

}  // namespace

TPXMetaObjectCollection::TPXMetaObjectCollection() : DispatchObject(metaObjectCollectionDescription()) {}

Ref<TPXMetaObjectCollection> TPXMetaObjectCollection::ofMetaModel(const opf::meta_model& metaModel,
                                                                  const MetaModelAnchor& anchor) {
    auto collection = qm::automation::makeDispatch<TPXMetaObjectCollection>();
    for (opf::meta_object* meta : metaModel.meta_object_list()) {
        if (meta != nullptr) collection->add(qm::automation::makeDispatch<TPXMetaObject>(meta, anchor));
    }
    return collection;
}

Ref<TPXMetaObjectCollection> TPXMetaObjectCollection::ofChildTypes(const opf::meta_object& metaObject,
                                                                   const MetaModelAnchor& anchor) {
    auto collection = qm::automation::makeDispatch<TPXMetaObjectCollection>();
    for (const opf::meta_composition* rule : metaObject.all_compositions()) {
        opf::meta_object* child = rule != nullptr ? rule->child_meta_object() : nullptr;
        if (child != nullptr) collection->add(qm::automation::makeDispatch<TPXMetaObject>(child, anchor));
    }
    return collection;
}

TPXMetaPropertyCollection::TPXMetaPropertyCollection() : DispatchObject(metaPropertyCollectionDescription()) {}

Ref<TPXMetaPropertyCollection> TPXMetaPropertyCollection::ofMetaObject(const opf::meta_object& metaObject,
                                                                       const MetaModelAnchor& anchor) {
    auto collection = qm::automation::makeDispatch<TPXMetaPropertyCollection>();
    for (opf::meta_property* property : metaObject.all_properties()) {
        if (property != nullptr) collection->add(qm::automation::makeDispatch<TPXMetaProperty>(property, anchor));
    }
    return collection;
}

Ref<TPXMetaPropertyCollection> TPXMetaPropertyCollection::ofModifiedProperties(const opf::delta_detail& change,
                                                                               opf::model* model) {
    auto collection = qm::automation::makeDispatch<TPXMetaPropertyCollection>();
    collection->madeFromChange_ = true;
    const auto* modified = dynamic_cast<const opf::detail_modified*>(&change);
    if (modified == nullptr) return collection;
    opf::meta_model& metaModel = model != nullptr ? model->meta_model() : opf::framework::instance().meta_model();
    const MetaModelAnchor anchor =
        model != nullptr ? MetaModelAnchor::ofModel(*model) : MetaModelAnchor::of(&metaModel);
    const opf::meta_object* meta = metaModel.meta_object(change.object_type());
    if (meta == nullptr) return collection;
    for (const std::uint32_t id : modified->changed_properties()) {
        if (opf::meta_property* property = meta->property(id)) {
            collection->add(qm::automation::makeDispatch<TPXMetaProperty>(property, anchor));
        }
    }
    return collection;
}

}  // namespace tpx
