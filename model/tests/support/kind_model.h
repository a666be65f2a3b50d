#pragma once
// A test model made for one database kind from the start (with that kind's
// built-in datatypes), and the model's Types found by name.

#include <cstdint>

#include "hooks/columns/column_datatype_lookups.h"
#include "nbx/model.h"
#include "object_test_model.h"
#include "opf/property.h"

namespace nbx_test {

// New models are made for this kind while it lives.
class models_of_kind {
public:
    explicit models_of_kind(std::uint32_t kind) : saved_(nbx::NBXModel::m_defaultDatabaseType) {
        nbx::NBXModel::m_defaultDatabaseType = kind;
    }
    ~models_of_kind() { nbx::NBXModel::m_defaultDatabaseType = saved_; }
    models_of_kind(const models_of_kind&) = delete;
    models_of_kind& operator=(const models_of_kind&) = delete;

private:
    std::uint32_t saved_;
};

// The kind is chosen before the model is made.
struct kind_model {
    explicit kind_model(std::uint32_t kind) : making(kind) {}

    opf::object* typeNamed(const char* name) const {
        return nbx::columns::datatype_lookup::modelTypeNamed(m.root(), name);
    }
    bool setType(opf::object* column, const char* name) {
        opf::object* t = typeNamed(name);
        return t != nullptr && m.set(column, 236, opf::reference_property(t));
    }

    models_of_kind making;
    object_test_model m;
};

}  // namespace nbx_test
