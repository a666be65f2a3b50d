#pragma once
// Helpers shared by the framework tests that work on real models: a fresh
// model of the test meta model, and observers that record what they hear.

#include <cstdint>
#include <string>
#include <vector>

#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"
#include "test_meta_model.h"

namespace opf_test {

// A new empty model, closed again when the fixture goes.
class scratch_model {
public:
    scratch_model();
    ~scratch_model();
    scratch_model(const scratch_model&) = delete;
    scratch_model& operator=(const scratch_model&) = delete;

    opf::model& model() { return *model_; }
    opf::object& root() { return *model_->as_object(); }
    opf::model* operator->() { return model_; }

    // Closes the model now (its observers hear the model close); the
    // fixture then has no model.
    void close();

    // Creates an object inside its own transaction.
    opf::object* create(std::uint32_t type, opf::object* owner = nullptr, const std::string& name = {});

private:
    opf::model* model_;
};

// Records the kind and flag_a of every message it hears.
struct recording_observer : opf::observer {
    struct heard {
        std::uint32_t kind;
        bool flag_a;
        bool user_created;
    };
    std::vector<heard> messages;
    bool notify(opf::subject&, const opf::message& msg) override {
        messages.push_back({msg.kind(), msg.flag_a(), msg.user_created()});
        return true;
    }
    std::vector<std::uint32_t> kinds() const {
        std::vector<std::uint32_t> out;
        for (const heard& h : messages) out.push_back(h.kind);
        return out;
    }
};

// Attaches an observer for its lifetime.
class attached {
public:
    attached(opf::subject& s, opf::observer& o) : subject_(s), observer_(o) { subject_.attach(&observer_); }
    ~attached() { subject_.detach(&observer_); }
    attached(const attached&) = delete;
    attached& operator=(const attached&) = delete;

private:
    opf::subject& subject_;
    opf::observer& observer_;
};

std::string name_of(const opf::object* o);
void set_name(opf::object* o, const std::string& name);

}  // namespace opf_test
