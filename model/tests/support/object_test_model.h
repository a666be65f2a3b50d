#pragma once
// A domain model for the object-service tests: the framework started with the
// domain's builder, a model root, and helpers that create objects and set
// values inside one open transaction, committed by commit().

#include <algorithm>
#include <cstdint>
#include <string>

#include "domain_framework.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx_test {

class object_test_model {
public:
    object_test_model() : root_(new_model_root()) {}
    ~object_test_model() {
        if (root_->model()->in_transaction()) root_->model()->rollback_all_transactions();
        const bool closed = opf::framework::instance().delete_object(root_);
        (void)closed;  // closing a model never refuses
    }
    object_test_model(const object_test_model&) = delete;
    object_test_model& operator=(const object_test_model&) = delete;

    opf::object* root() const { return root_; }
    opf::model& model() const { return *root_->model(); }

    // Opens the fixture's building transaction when none is open.
    void begin() {
        if (!model().in_transaction()) model().begin_transaction("Build");
    }
    void commit() {
        if (model().in_transaction()) model().end_transaction();
    }

    opf::object* create(std::uint32_t type, opf::object* owner = nullptr, const std::string& name = {}) {
        begin();
        opf::object* o = opf::framework::instance().create_object(type, owner != nullptr ? owner : root_);
        if (o != nullptr && !name.empty() && !o->set_property(opf::property_id::name, opf::string_property(name))) {
            return nullptr;
        }
        return o;
    }

    bool set(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
        begin();
        return o->set_property(property_id, value);
    }

    // Converts the model to the kind as the user's change of database does:
    // the old database object and its built-in Types give way to the kind's.
    opf::object* useDatabase(std::uint32_t kind) {
        begin();
        return nbx::NBXModel::createAndSetDatabase(&model(), kind);
    }

    // A new model is set up with a database of the default kind; this takes
    // it away, for the answers of a model without a database.
    bool dropDatabase() {
        begin();
        return root_->delete_property(336);
    }

    // The binary model file without history.
    std::string bytes() const {
        opf::binary_output out;
        if (!model().write(out, false, 0, false, nullptr)) return {};
        return out.take();
    }

    // The binary model file without the counter of object ids, which undo
    // leaves as it is.
    std::string bytesWithoutIdCounter() const {
        std::string file = bytes();
        constexpr std::size_t counter_at = 16;  // after the model's GUID
        if (file.size() > counter_at) {
            const std::size_t counter_size = std::min<std::size_t>(4, file.size() - counter_at);
            file.replace(counter_at, counter_size, counter_size, '\0');
        }
        return file;
    }

private:
    opf::object* root_;
};

}  // namespace nbx_test
