#pragma once
// What a model read from a file goes through before it is opened: its
// script caches and categories, its built-in Types bound to the catalog
// again, the database defaults, the foreign-key columns' relation lists and
// the diagrams' displayed types repaired, the inherits-relation graphics
// template made where an older file lacks it. All of it in the transaction
// "Post Model Load"; a refusal rolls it back and the file is not opened.

#include <cstdint>

namespace opf {
class model;
}

namespace nbx::models {

// Raised while a read model is repaired, on every way out lowered again;
// the notation cascade waits meanwhile.
bool isModelLoading();

// Raises the loading flag for its lifetime.
class model_loading_scope {
public:
    model_loading_scope();
    ~model_loading_scope();
    model_loading_scope(const model_loading_scope&) = delete;
    model_loading_scope& operator=(const model_loading_scope&) = delete;

private:
    bool saved_;
};

[[nodiscard]] bool repairLoadedModel(opf::model* m, std::int32_t major, std::int32_t minor);

// Every model-object drawable placed on a diagram that shows no displayed
// type takes its diagram's entry for its object type, where there is one.
// False when a set was refused.
[[nodiscard]] bool repairDrawableDisplayedTypes(opf::model* m);

}  // namespace nbx::models
