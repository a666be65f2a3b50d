#pragma once
// The generator behind Rnd and Randomize.
//
// VBScript's generator is a linear congruential one over 24 bits:
//   seed = (seed * 0x43FD43FD + 0xC39EC3) mod 2^24,  Rnd = seed / 2^24
// starting from seed 0x50000, so a script that never calls Randomize gets the
// same sequence on every run (0.7055475, 0.533424, 0.5795186...). We keep
// that generator, and its rules:
//   Rnd / Rnd(positive)  the next number of the sequence
//   Rnd(0)               the number generated last
//   Rnd(negative)        a number fixed by the argument (the seed becomes a
//                        function of the argument's Single bits), so
//                        Rnd(-1) is the same on every call; the sequence
//                        goes on from there
//   Randomize value      mixes the value's Double bits into the seed
//   Randomize            the same with Timer's value
// It is no source of secrets; scripts only use it for sample data and names.

#include <cstdint>

namespace qm::vbscript::runtime {

class RandomNumberGenerator {
public:
    static constexpr std::uint32_t kInitialSeed = 0x50000;
    static constexpr std::uint32_t kSeedMask = 0xFFFFFF;

    // Rnd with no argument or a positive one.
    float next() noexcept;
    // Rnd(0).
    float last() const noexcept;
    // Rnd(negative): reseeds from the argument, then answers the next number.
    float reseedAndNext(float argument) noexcept;
    // Randomize value.
    void randomize(double value) noexcept;

    // For tests and hosts that need a known sequence.
    void setSeed(std::uint32_t seed) noexcept { seed_ = seed & kSeedMask; }
    std::uint32_t seed() const noexcept { return seed_; }

private:
    std::uint32_t seed_ = kInitialSeed;
};

}  // namespace qm::vbscript::runtime
