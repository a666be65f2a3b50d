#pragma once
// A small model of the real domain for the selection tests: tables with
// columns, a warning collector standing in for the host, and an observer
// that refuses every change of the object it is attached to.

#include <cstdint>
#include <string>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"

namespace nbx_test {

inline constexpr std::uint32_t table_type = 6;
inline constexpr std::uint32_t column_type = 7;
inline constexpr std::uint32_t name_property = 1;

class selection_model {
public:
    selection_model();
    ~selection_model();
    selection_model(const selection_model&) = delete;
    selection_model& operator=(const selection_model&) = delete;

    opf::model* model() const { return root_->model(); }
    opf::object* root() const { return root_; }
    opf::object* table(const std::string& name);
    opf::object* column(opf::object* table, const std::string& name);
    // The model's binary form without history.
    std::string bytes() const;

private:
    opf::object* root_;
};

// Collects the texts the library shows the user, while it lives.
class warning_collector {
public:
    warning_collector();
    ~warning_collector();
    warning_collector(const warning_collector&) = delete;
    warning_collector& operator=(const warning_collector&) = delete;
    std::vector<std::string> texts;
};

// Refuses every change of the object it observes, while attached.
class refusing_observer final : public opf::observer {
public:
    explicit refusing_observer(opf::object* o);
    ~refusing_observer() override;
    refusing_observer(const refusing_observer&) = delete;
    refusing_observer& operator=(const refusing_observer&) = delete;
    bool notify(opf::subject&, const opf::message&) override { return false; }

private:
    opf::subject* subject_;
};

}  // namespace nbx_test
