// The tick's scene update allocates nothing once it has run: the whole program's operator new counts
// the allocations of the thread that asks for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/views/earth_centred_scene.h"
#include "app/views/earth_centred_view.h"
#include "app/views/view_transformation.h"
#include "app_test_tracking_support.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"

namespace {

thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

void* Allocate(std::size_t size) noexcept {
    if (countingAllocations) {
        ++allocationCount;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

// Every plain, array and non-throwing form, so that all that they allocate is freed by their own
// counterparts (the aligned forms stay the library's, each pairing with its own).
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace lumok::test {
namespace {

long AllocationsOf(const std::function<void()>& work) {
    allocationCount = 0;
    countingAllocations = true;
    work();
    countingAllocations = false;
    return allocationCount;
}

TEST_F(AppStateTest, TheSceneUpdateAllocatesNothingAfterTheFirstTick) {
    ASSERT_EQ(LoadElementText(session_.catalogue, ElementText(400)), 400);
    std::ranges::fill(session_.catalogue.selected, 1);
    session_.settings.showPlanets = true;
    session_.tracking.currentTime = 2454732.0;
    EarthCentredView& earth = views_.EarthCentred();
    const auto tick = [this, &earth] { earth.Tick(session_, GpsReading{}); };
    earth.Enter(session_);
    EXPECT_EQ(AllocationsOf(tick), 0);
    earth.Transformation().matrix[kViewScaleElement] = kMinimumViewScale;
    session_.tracking.currentTime += 1.0;
    EXPECT_EQ(AllocationsOf(tick), 0);
    // The counter counts.
    EXPECT_EQ(AllocationsOf([] { std::make_unique<std::string>("a string too long for the small-string buffer"); }), 2);
}

}  // namespace
}  // namespace lumok::test
