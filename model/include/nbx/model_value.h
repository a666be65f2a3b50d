#pragma once
// Datatype 24 "Model": a model held as a property value (the source and
// previous models of a model source).
//
// A value made by `owning` shares the ownership of its model with every copy
// of it (the object's own value and the values that history messages keep
// for undo and redo): when the last of them goes, the model is closed. A
// model closed by other means before then is forgotten by its values, which
// then close nothing. A value made from the bare pointer only points to the
// model; whoever made that model closes it.

#include <memory>
#include <utility>

namespace opf {
class model;
}

namespace nbx {

class NBXHeldModel;

struct NBXModelProp {
    NBXModelProp() = default;
    // A value that only points to the model (without a holder).
    explicit NBXModelProp(opf::model* m, std::shared_ptr<NBXHeldModel> shared = nullptr)
        : model(m), holder(std::move(shared)) {}

    opf::model* model = nullptr;
    // Shared by the values that own the model; null for a value that does not.
    std::shared_ptr<NBXHeldModel> holder;

    // A value that owns the model (null gives an empty value). Every owning
    // value of one model shares the same ownership.
    static NBXModelProp owning(opf::model* m);
    // The model is being closed: the values that own it let it go.
    static void forgetClosedModel(const opf::model* m);

    // The same model, not two copies of one.
    bool operator==(const NBXModelProp& other) const { return model == other.model; }
};

}  // namespace nbx
