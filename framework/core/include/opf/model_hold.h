#pragma once
// A run that works on a model for a while through the raw pointers the
// framework hands out (a DDL generation, a script evaluation) holds the model
// open for its whole length: while a hold stands, closing the model is
// refused (delete_object of its root answers false and the user is told
// why), so nothing the run works on is freed under it. Holds nest and are
// counted by the model's address, which stays while its GUID may change (a
// save under a new id); a hold that outlives its model (the framework's
// shutdown closes every model regardless) never reads it. Like the
// framework, holds belong to the framework's one thread.

#include <string_view>

namespace opf {

class model;

// What the user is told when a close is refused.
inline constexpr std::string_view model_held_open_text =
    "The model cannot be closed while a DDL generation or a script runs on it.";

class model_hold {
public:
    // A null model holds nothing.
    explicit model_hold(const model* m);
    ~model_hold();
    model_hold(const model_hold&) = delete;
    model_hold& operator=(const model_hold&) = delete;

private:
    const model* model_;
};

// Whether a run holds the model open.
bool model_held_open(const model& m);

}  // namespace opf
