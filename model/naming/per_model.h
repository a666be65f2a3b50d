#pragma once
// What the naming rules keep per model: a record of type T made on first
// use, watching the model's root (whose observers hear every change of the
// root, the transaction brackets and the model's close) and gone with the
// close. The model asked for last is remembered: the rules mostly ask about
// one model again and again.

#include <memory>
#include <unordered_map>

#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"

namespace nbx::naming {

// Observes the root of its model for as long as it lives.
class model_root_observer : public opf::observer {
public:
    model_root_observer(const model_root_observer&) = delete;
    model_root_observer& operator=(const model_root_observer&) = delete;

protected:
    explicit model_root_observer(opf::model& m) : model_(m) {
        // False only when already attached.
        const bool attached = model_.as_object()->add_observer(this);
        (void)attached;
    }
    ~model_root_observer() override {
        const bool detached = model_.as_object()->remove_observer(static_cast<opf::observer*>(this));
        (void)detached;
    }

    opf::model& model_;
};

// Meant for a `constinit` variable at namespace scope: the model asked
// last is a plain compare, and the records are made on first use.
template <class T>
class per_model {
public:
    constexpr per_model() = default;

    // The model's record; null while there is none.
    T* find(const opf::model* m) {
        if (m != nullptr && m == last_model_) return last_;
        const auto found = items().find(m);
        if (found == items().end()) return nullptr;
        remember(m, found->second.get());
        return last_;
    }
    // The model's record, made when there is none.
    T& of(opf::model& m) {
        if (&m == last_model_) return *last_;
        std::unique_ptr<T>& slot = items()[&m];
        if (slot == nullptr) slot = std::make_unique<T>(m);
        remember(&m, slot.get());
        return *slot;
    }
    // True when the message closes the model: its record is gone then (the
    // caller, a record's own notify, must touch nothing of itself after).
    bool forgetOnClose(const opf::model& m, const opf::message& msg) {
        if (msg.kind() != opf::message_kind::model_close) return false;
        if (&m == last_model_) remember(nullptr, nullptr);
        items().erase(&m);
        return true;
    }

private:
    void remember(const opf::model* m, T* item) {
        last_model_ = m;
        last_ = item;
    }
    static std::unordered_map<const opf::model*, std::unique_ptr<T>>& items() {
        static std::unordered_map<const opf::model*, std::unique_ptr<T>> made;
        return made;
    }
    const opf::model* last_model_ = nullptr;
    T* last_ = nullptr;
};

}  // namespace nbx::naming
