#pragma once
// What the value fuzz targets share: the framework with the domain
// datatypes, the domain datatype an input is about, the models the readers
// opened, and stopping a run with the reason.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace nbx_fuzz {

// A domain datatype code: the given one when it is one, else one chosen by it.
inline std::uint32_t domain_code(std::uint32_t code) {
    constexpr std::uint32_t first = nbx::datatype::point;
    constexpr std::uint32_t last = nbx::datatype::model;
    return code >= first && code <= last ? code : first + code % (last - first + 1);
}

// Closes, when it goes, every model that Model values opened meanwhile.
class opened_models {
public:
    opened_models() : before_(opf::framework::instance().models()) {}
    ~opened_models() {
        // One at a time, the list asked anew: closing a model also closes the
        // libraries placed in it.
        for (opf::model* m = first_new(); m != nullptr; m = first_new()) {
            // A model whose hooks refuse to close stays open; the test meta
            // model has no such hooks.
            if (!opf::framework::instance().delete_object(m->as_object())) std::abort();
        }
    }
    opened_models(const opened_models&) = delete;
    opened_models& operator=(const opened_models&) = delete;

private:
    opf::model* first_new() const {
        for (opf::model* m : opf::framework::instance().models())
            if (std::find(before_.begin(), before_.end(), m) == before_.end()) return m;
        return nullptr;
    }

    std::vector<opf::model*> before_;
};

[[noreturn]] inline void refuse(const char* what, std::uint32_t code) {
    std::fprintf(stderr, "%s (datatype %u)\n", what, code);
    std::abort();
}

}  // namespace nbx_fuzz
