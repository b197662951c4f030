#pragma once
// The entry point every fuzz target defines: libFuzzer calls it with each input, and so does the
// seeded mutation loop (MutationDriver.cpp) where libFuzzer is not at hand. It aborts on a fault.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
