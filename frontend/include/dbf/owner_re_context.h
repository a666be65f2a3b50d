#pragma once
// A reverse-engineering context for a run that reads the types chosen,
// restricted to an owner list, into a model made for it: what the batch
// command line and the window's database compare both ask of a reader. It
// has none of the wizard's further lists and tables, and reads no object
// that was not chosen. Subclasses say where messages go and when to stop.

#include <string>
#include <utility>
#include <vector>

#include "dbf/re_context.h"

namespace dbf {

class owner_re_context : public re_context {
public:
    owner_re_context(opf::model* model, opf::meta_types_filter::filter_item selection, std::vector<std::string> owners)
        : model_(model), selection_(std::move(selection)), owners_(std::move(owners)) {}

    opf::model* model() const override { return model_; }
    opf::meta_types_filter::filter_item& object_type_selection() override { return selection_; }
    // Only what was chosen is read: a parent outside it is reported.
    bool load_referenced_objects() override { return false; }
    bool use_owner_list() override { return !owners_.empty(); }
    const std::vector<std::string>& owner_list() override { return owners_; }
    bool use_additional_list() override { return false; }
    const std::vector<std::string>& additional_list() override { return none_; }
    bool use_secondary_list() override { return false; }
    const std::vector<std::string>& secondary_list() override { return none_; }
    std::string object_text(const opf::object*) override { return {}; }
    const std::string* first_table_value(const std::string&) override { return nullptr; }
    const std::string* second_table_value(const std::string&) override { return nullptr; }
    bool into_new_model() override { return true; }

private:
    opf::model* model_;
    opf::meta_types_filter::filter_item selection_;
    std::vector<std::string> owners_;
    std::vector<std::string> none_;
};

}  // namespace dbf
