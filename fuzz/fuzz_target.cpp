// SPDX-License-Identifier: MIT
// One libFuzzer program per target; VEK_FUZZ_TARGET names the entry point it runs.
#include "fuzz/entry_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vekfuzz::VEK_FUZZ_TARGET(data, size);
    return 0;
}
