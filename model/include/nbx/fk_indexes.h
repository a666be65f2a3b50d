#pragma once
// Foreign-key indexes for the relations that still lack one, as the model's
// "Auto Create FK Indexes" option asks when the user turns it on.

namespace opf {
class model;
}

namespace nbx {

struct NBXForeignKeyIndexes {
    // Every relation directly under a top-level table that has no FK index
    // gets its initial one, in the caller's open transaction. False at the
    // first refusal; the caller then rolls the whole change back.
    [[nodiscard]] static bool createMissing(opf::model* m);
};

}  // namespace nbx
