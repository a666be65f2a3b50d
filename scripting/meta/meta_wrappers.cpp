#include "meta/meta_wrappers.h"

#include <string>

#include "com/class_registration.h"
#include "com/script_classes.h"
#include "meta/guarded_member.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "qm/automation/conversions.h"

namespace tpx {

using qm::automation::Arguments;
using qm::automation::Arity;
using qm::automation::ClassBuilder;
using qm::automation::ClassDescription;
using qm::automation::HResult;
using qm::automation::Ref;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;

MetaModelAnchor MetaModelAnchor::of(const opf::meta_model* metaModel) {
    MetaModelAnchor anchor;
    anchor.metaModel_ = metaModel;
    opf::framework& framework = opf::framework::instance();
    if (metaModel == nullptr || metaModel == &framework.meta_model()) return anchor;
    for (opf::model* open : framework.models()) {
        if (&open->meta_model() == metaModel) return ofModel(*open);
    }
    // A meta model the caller keeps alive on its own.
    return anchor;
}

MetaModelAnchor MetaModelAnchor::ofModel(opf::model& model) {
    MetaModelAnchor anchor;
    anchor.metaModel_ = &model.meta_model();
    anchor.model_ = model.model_id();
    return anchor;
}

bool MetaModelAnchor::holds() const {
    if (model_.is_null()) return true;
    opf::model* open = opf::framework::instance().find_model(model_);
    return open != nullptr && &open->meta_model() == metaModel_;
}

namespace {

Variant metaObjectAnswer(opf::meta_object* metaObject, const MetaModelAnchor& anchor) {
    if (metaObject == nullptr) return Variant::nothing();
    return Variant::ofObject(qm::automation::makeDispatch<TPXMetaObject>(metaObject, anchor));
}

Variant metaPropertyAnswer(opf::meta_property* metaProperty, const MetaModelAnchor& anchor) {
    if (metaProperty == nullptr) return Variant::nothing();
    return Variant::ofObject(qm::automation::makeDispatch<TPXMetaProperty>(metaProperty, anchor));
}

// S_OK with a value that is not Nothing, else S_FALSE.
HResult answered(Variant value, Variant& result) {
    const bool nothing = value.isNothing();
    result = std::move(value);
    return nothing ? S_FALSE : S_OK;
}

std::uint32_t typeIdArgument(const Variant& argument) {
    return static_cast<std::uint32_t>(qm::automation::toLong(argument));
}

template <class T>
using Body = typename ClassBuilder<T>::StatusGetter;

template <class T>
Body<T> objectMember(Body<T> body) {
    return guardedMember<T>(Variant::nothing(), std::move(body));
}

const ClassDescription& metaModelDescription() {
    using Self = TPXMetaModel;
    static const ClassDescription members =
        ClassBuilder<Self>("QMMetaModel")
            .methodWithStatus(
                "MetaObjects", Arity(0), objectMember<Self>([](Self& self, Arguments, Variant& result) {
                    const opf::meta_model* metaModel = self.metaModel();
                    if (metaModel == nullptr) return S_FALSE;
                    result = Variant::ofObject(TPXMetaObjectCollection::ofMetaModel(*metaModel, self.anchor()));
                    return S_OK;
                }))
            .methodWithStatus(
                "MetaObjectById", Arity(1), objectMember<Self>([](Self& self, Arguments arguments, Variant& result) {
                    const opf::meta_model* metaModel = self.metaModel();
                    if (metaModel == nullptr) return S_FALSE;
                    return answered(
                        metaObjectAnswer(metaModel->meta_object(typeIdArgument(arguments[0])), self.anchor()), result);
                }))
            .methodWithStatus(
                "MetaObject", Arity(1), objectMember<Self>([](Self& self, Arguments arguments, Variant& result) {
                    const opf::meta_model* metaModel = self.metaModel();
                    if (metaModel == nullptr) return S_FALSE;
                    return answered(
                        metaObjectAnswer(metaModel->meta_object_by_name(qm::automation::toString(arguments[0])),
                                         self.anchor()),
                        result);
                }))
            .build();
    return members;
}

const ClassDescription& metaObjectDescription() {
    using Self = TPXMetaObject;
    static const ClassDescription members =
        ClassBuilder<Self>("QMMetaObject")
            .methodWithStatus("type", Arity(0),
                              guardedMember<Self>(Variant::ofLong(0),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::meta_object* meta = self.metaObject();
                                                      if (meta == nullptr) return S_FALSE;
                                                      result = Variant::ofLong(static_cast<std::int32_t>(meta->id()));
                                                      return S_OK;
                                                  }))
            .methodWithStatus("Name", Arity(0),
                              guardedMember<Self>(Variant::ofString({}),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::meta_object* meta = self.metaObject();
                                                      if (meta == nullptr) return S_FALSE;
                                                      result = Variant::ofString(meta->name());
                                                      return S_OK;
                                                  }))
            .methodWithStatus("MetaObjects", Arity(0), objectMember<Self>([](Self& self, Arguments, Variant& result) {
                                  const opf::meta_object* meta = self.metaObject();
                                  if (meta == nullptr) return S_FALSE;
                                  result =
                                      Variant::ofObject(TPXMetaObjectCollection::ofChildTypes(*meta, self.anchor()));
                                  return S_OK;
                              }))
            .methodWithStatus(
                "MetaProperties", Arity(0), objectMember<Self>([](Self& self, Arguments, Variant& result) {
                    const opf::meta_object* meta = self.metaObject();
                    if (meta == nullptr) return S_FALSE;
                    result = Variant::ofObject(TPXMetaPropertyCollection::ofMetaObject(*meta, self.anchor()));
                    return S_OK;
                }))
            .methodWithStatus(
                "MetaObjectById", Arity(1), objectMember<Self>([](Self& self, Arguments arguments, Variant& result) {
                    const opf::meta_object* meta = self.metaObject();
                    if (meta == nullptr) return S_FALSE;
                    const opf::meta_composition* rule = meta->composition(typeIdArgument(arguments[0]));
                    return answered(
                        metaObjectAnswer(rule != nullptr ? rule->child_meta_object() : nullptr, self.anchor()), result);
                }))
            .methodWithStatus(
                "MetaObject", Arity(1), objectMember<Self>([](Self& self, Arguments arguments, Variant& result) {
                    const opf::meta_object* meta = self.metaObject();
                    if (meta == nullptr) return S_FALSE;
                    const opf::meta_composition* rule =
                        meta->composition_by_name(qm::automation::toString(arguments[0]));
                    return answered(
                        metaObjectAnswer(rule != nullptr ? rule->child_meta_object() : nullptr, self.anchor()), result);
                }))
            .methodWithStatus(
                "MetaPropertyById", Arity(1), objectMember<Self>([](Self& self, Arguments arguments, Variant& result) {
                    const opf::meta_object* meta = self.metaObject();
                    if (meta == nullptr) return S_FALSE;
                    return answered(metaPropertyAnswer(meta->property(typeIdArgument(arguments[0])), self.anchor()),
                                    result);
                }))
            .methodWithStatus(
                "MetaProperty", Arity(1), objectMember<Self>([](Self& self, Arguments arguments, Variant& result) {
                    const opf::meta_object* meta = self.metaObject();
                    if (meta == nullptr) return S_FALSE;
                    return answered(metaPropertyAnswer(meta->property_by_name(qm::automation::toString(arguments[0])),
                                                       self.anchor()),
                                    result);
                }))
            .build();
    return members;
}

const ClassDescription& metaPropertyDescription() {
    using Self = TPXMetaProperty;
    static const ClassDescription members =
        ClassBuilder<Self>("QMMetaProperty")
            .methodWithStatus("type", Arity(0),
                              guardedMember<Self>(Variant::ofLong(0),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::meta_property* property = self.metaProperty();
                                                      if (property == nullptr) return S_FALSE;
                                                      result =
                                                          Variant::ofLong(static_cast<std::int32_t>(property->id()));
                                                      return S_OK;
                                                  }))
            .methodWithStatus("Name", Arity(0),
                              guardedMember<Self>(Variant::ofString({}),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::meta_property* property = self.metaProperty();
                                                      if (property == nullptr) return S_FALSE;
                                                      result = Variant::ofString(property->name());
                                                      return S_OK;
                                                  }))
            .methodWithStatus("IsUserDefined", Arity(0),
                              guardedMember<Self>(Variant::ofBoolean(false),
                                                  [](Self& self, Arguments, Variant& result) {
                                                      const opf::meta_property* property = self.metaProperty();
                                                      if (property == nullptr) return S_FALSE;
                                                      result = Variant::ofBoolean(property->is_user_defined());
                                                      return S_OK;
                                                  }))
            .build();
    return members;
}

// Scripts may make them; made so, they wrap nothing and answer nothing.
const ScriptClassRegistration metaModelRegistration("QMMetaModel", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXMetaModel>());
});
const ScriptClassRegistration metaObjectRegistration("QMMetaObject", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXMetaObject>());
});
const ScriptClassRegistration metaPropertyRegistration("QMMetaProperty", [] {
    return qm::automation::DispatchPtr(qm::automation::makeDispatch<TPXMetaProperty>());
});

}  // namespace

TPXMetaModel::TPXMetaModel() : DispatchObject(metaModelDescription()) {}
TPXMetaModel::TPXMetaModel(opf::meta_model* metaModel, MetaModelAnchor anchor)
    : DispatchObject(metaModelDescription()), metaModel_(metaModel), anchor_(anchor) {}

TPXMetaObject::TPXMetaObject() : DispatchObject(metaObjectDescription()) {}
TPXMetaObject::TPXMetaObject(opf::meta_object* metaObject, MetaModelAnchor anchor)
    : DispatchObject(metaObjectDescription()), metaObject_(metaObject), anchor_(anchor) {}

TPXMetaProperty::TPXMetaProperty() : DispatchObject(metaPropertyDescription()) {}
TPXMetaProperty::TPXMetaProperty(opf::meta_property* metaProperty, MetaModelAnchor anchor)
    : DispatchObject(metaPropertyDescription()), metaProperty_(metaProperty), anchor_(anchor) {}

qm::automation::DispatchPtr newMetaModelWrapper(opf::meta_model* metaModel) {
    if (metaModel == nullptr) return nullptr;
    return qm::automation::makeDispatch<TPXMetaModel>(metaModel, MetaModelAnchor::of(metaModel));
}

}  // namespace tpx
