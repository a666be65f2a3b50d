#pragma once
// Model validation: the checks a user runs over a model before generating
// DDL, and the registry the validation dialog builds for the current model.
//
// Each check scans the model read-only and appends one finding per offending
// object: the object and a message (empty for most checks). The registry
// creates the checks that fit the model's database kind when it is built,
// groups them in categories and keeps the ids the user selected. A dialog
// builds a new registry each time it opens, so the selection starts afresh.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

// The offending object and what is wrong with it (often nothing more than
// the check's name says).
using NBXValidationFinding = std::pair<opf::object*, std::string>;

class NBXModelValidator {
public:
    NBXModelValidator() = default;
    NBXModelValidator(const NBXModelValidator&) = default;
    NBXModelValidator& operator=(const NBXModelValidator&) = default;
    virtual ~NBXModelValidator() = default;

    virtual int id() const = 0;
    virtual std::string name() const = 0;
    // Every finding of the check is an error; otherwise a warning.
    virtual bool isError() const = 0;
    // Appends the check's findings and answers the number of findings the
    // vector holds afterwards. Changes nothing in the model.
    virtual std::size_t run(opf::model* m, std::vector<NBXValidationFinding>& findings) const = 0;
};

class NBXModelValidators {
public:
    explicit NBXModelValidators(opf::model* m);
    virtual ~NBXModelValidators();
    NBXModelValidators(const NBXModelValidators&) = delete;
    NBXModelValidators& operator=(const NBXModelValidators&) = delete;

    // 0, 100, 200, 300, 400, 500, 600; a logical model has no 200 and 600.
    std::vector<int> categories() const { return categories_; }
    std::string categoryName(int category) const;
    // The meta type whose icon stands for the category; 0 for an unknown id.
    std::uint32_t categoryType(int category) const;
    static bool isCategory(int id);
    // The check ids of the category in display order; ids of checks this
    // model does not have are listed too (callers skip a null `validator`).
    static std::vector<int> categoryReports(int category);

    // The registry keeps ownership.
    std::vector<NBXModelValidator*> validators() const;
    NBXModelValidator* validator(int id) const;

    std::vector<int> selectedValidators() const { return selected_; }
    void setSelectedValidators(const std::vector<int>& ids);
    bool validatorIsSelected(int id) const;
    bool categoryIsSelected(int category) const;

    // The database kinds whose models are logical: 321 Logical, 322 Conceptual.
    static bool isLogicalModel(const opf::model* m);

private:
    void initializeValidators(opf::model* m);

    std::vector<std::unique_ptr<NBXModelValidator>> validators_;
    std::vector<int> selected_;
    std::vector<int> categories_;
    opf::model* model_ = nullptr;
};

}  // namespace nbx
