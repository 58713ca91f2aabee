#include "platform/window/upper_vector_state.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace lumok::platform {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// vzeroupper is an invalid instruction without AVX.
__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }

}  // namespace

void ClearUpperVectorState() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx) {
        ZeroUpperHalves();
    }
}

#else

void ClearUpperVectorState() {}

#endif

}  // namespace lumok::platform
