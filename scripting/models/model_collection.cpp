#include "models/model_collection.h"

#include "com/class_registration.h"
#include "models/model_wrapper.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace tpx {
namespace {

const qm::automation::ClassDescription& modelCollectionDescription() {
    static const qm::automation::ClassDescription description =
        addCollectionMembers(qm::automation::ClassBuilder<TPXModelCollection>("QMModelCollection")).build();
    return description;
}

const ScriptClassRegistration modelCollectionRegistration("QMModelCollection", [] {
    return qm::automation::DispatchPtr(TPXModelCollection::OfOpenModels());
});

}  // namespace

TPXModelCollection::TPXModelCollection() : DispatchObject(modelCollectionDescription()) {}

qm::automation::Ref<TPXModelCollection> TPXModelCollection::OfOpenModels() {
    qm::automation::Ref<TPXModelCollection> collection(new TPXModelCollection());
    for (const opf::model* m : opf::framework::instance().models()) {
        collection->add(qm::automation::DispatchPtr(TPXModel::Create(m->model_id())));
    }
    return collection;
}

}  // namespace tpx
