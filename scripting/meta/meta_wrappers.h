#pragma once
// The meta-model wrappers: scripts learn which object types exist, which
// child types a type allows and which properties it has (with their ids and
// whether they are user-defined) through TPXMetaModel, TPXMetaObject,
// TPXMetaProperty and their two collections. A meta-property collection is
// also what ITPXObject::ModifiedProperties answers: the properties a
// transaction summary says one object changed, asked HasProperty by alter
// templates.
//
// The wrappers are read-only views holding plain pointers into a meta model.
// The application meta model lives as long as the framework; a model's
// instance meta model only while that model is open, so a wrapper of one
// remembers the model and answers nothing once it is closed, instead of
// reading a meta model that is gone.

#include <cstdint>

#include "com/collection.h"
#include "opf/guid.h"
#include "qm/automation/dispatch_object.h"

namespace opf {
class delta_detail;
class meta_model;
class meta_object;
class meta_property;
class model;
}  // namespace opf

namespace tpx {

// Whether the meta model a pointer belongs to still exists.
class MetaModelAnchor {
public:
    // The anchor of the application meta model or of an open model's
    // instance meta model.
    static MetaModelAnchor of(const opf::meta_model* metaModel);
    static MetaModelAnchor ofModel(opf::model& model);
    // The meta model is the application's, or the open model's it was taken from.
    bool holds() const;

private:
    const opf::meta_model* metaModel_ = nullptr;
    opf::guid model_{};  // null for the application meta model
};

class TPXMetaModel final : public qm::automation::DispatchObject {
public:
    TPXMetaModel();
    TPXMetaModel(opf::meta_model* metaModel, MetaModelAnchor anchor);
    // Null without a meta model or once it is gone.
    opf::meta_model* metaModel() const { return anchor_.holds() ? metaModel_ : nullptr; }
    const MetaModelAnchor& anchor() const noexcept { return anchor_; }

private:
    opf::meta_model* metaModel_ = nullptr;
    MetaModelAnchor anchor_;
};

class TPXMetaObject final : public qm::automation::DispatchObject {
public:
    TPXMetaObject();
    TPXMetaObject(opf::meta_object* metaObject, MetaModelAnchor anchor);
    opf::meta_object* metaObject() const { return anchor_.holds() ? metaObject_ : nullptr; }
    const MetaModelAnchor& anchor() const noexcept { return anchor_; }

private:
    opf::meta_object* metaObject_ = nullptr;
    MetaModelAnchor anchor_;
};

class TPXMetaProperty final : public qm::automation::DispatchObject {
public:
    TPXMetaProperty();
    TPXMetaProperty(opf::meta_property* metaProperty, MetaModelAnchor anchor);
    opf::meta_property* metaProperty() const { return anchor_.holds() ? metaProperty_ : nullptr; }

private:
    opf::meta_property* metaProperty_ = nullptr;
    MetaModelAnchor anchor_;
};

// Meta objects: every one of a meta model (by id), or the child types of one
// meta object (one per containment rule, in the rules' order).
class TPXMetaObjectCollection final : public qm::automation::DispatchObject, public CollectionItems {
public:
    TPXMetaObjectCollection();
    static qm::automation::Ref<TPXMetaObjectCollection> ofMetaModel(const opf::meta_model& metaModel,
                                                                    const MetaModelAnchor& anchor);
    static qm::automation::Ref<TPXMetaObjectCollection> ofChildTypes(const opf::meta_object& metaObject,
                                                                     const MetaModelAnchor& anchor);
};

// Meta properties: those of one meta object, or those a modified change
// changed. Only the latter answers HasProperty.
class TPXMetaPropertyCollection final : public qm::automation::DispatchObject, public CollectionItems {
public:
    TPXMetaPropertyCollection();
    static qm::automation::Ref<TPXMetaPropertyCollection> ofMetaObject(const opf::meta_object& metaObject,
                                                                       const MetaModelAnchor& anchor);
    // The meta properties, in the change's order, of the properties a
    // modified change changed, looked up in `model`'s instance meta model
    // (the application's without a model).
    static qm::automation::Ref<TPXMetaPropertyCollection> ofModifiedProperties(const opf::delta_detail& change,
                                                                               opf::model* model);
    bool madeFromChange() const noexcept { return madeFromChange_; }

private:
    bool madeFromChange_ = false;
};

}  // namespace tpx
