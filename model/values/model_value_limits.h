#pragma once
// How deep Model values may nest: a model read from a Model value may hold
// Model values itself, and so on. Files the program writes nest one or two
// levels; the limit keeps a hostile file from exhausting the stack.

namespace nbx::values {

inline constexpr int max_nested_model_depth = 8;

}  // namespace nbx::values
