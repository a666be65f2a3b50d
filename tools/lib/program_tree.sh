# The compiler and code generation of the program a user builds
# (tools/run.sh), shared with the tree the test command proves
# (tools/test.sh), which adds only its sanitizers and fuzzing hooks to them:
# clang, at the optimisation tools/build.sh gives every tree, with each
# target's sources compiled in batches over precompiled standard headers.
# So what passes in CI is what the user runs, and a compiler's choice (the
# order in which it evaluates a call's arguments, say) never makes the
# user's program differ from the tested one.
qm_program_tree_options=(
  -DCMAKE_CXX_COMPILER=clang++
  -DQM_PRECOMPILED_HEADERS=ON -DQM_UNITY_BUILD=ON
)
