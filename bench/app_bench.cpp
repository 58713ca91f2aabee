#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include <benchmark/benchmark.h>

#include "app/dialogs/selection_dialog.h"
#include "app/session/current_satellite.h"
#include "app/session/file_name_rule.h"
#include "app/session/position_average.h"
#include "app/session/session.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/shell/main_window.h"
#include "app/shell/tracking_cycle.h"
#include "app/views/earth_centred_view.h"
#include "app/views/gps_status_view.h"
#include "app/views/map_view.h"
#include "app/views/skin_set.h"
#include "app/views/sky_plot.h"
#include "app/views/sky_view.h"
#include "app/views/view_set.h"
#include "app/views/view_transformation.h"
#include "elements/element_loader.h"
#include "generated_catalogue.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "orbit/propagator.h"
#include "platform/program_directory.h"
#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/main_window.h"
#include "platform/window/text.h"
#include "platform/window/window_driver.h"
#include "sin_cos_baseline.h"

namespace lumok {
namespace {

// 2026 August 29, 00:00 UT: night for the default observer, a day after the element sets' epochs.
constexpr JulianDate kNight = 2461281.5;

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The session and the views the window's tick and repaint go to, for the whole run.
Session& TheSession() {
    static Session session;
    return session;
}

ViewSet& Views() {
    static ViewSet views;
    return views;
}

void DrawSkyView() { Views().Sky().Draw(TheSession()); }
void DrawMapView() { Views().Map().Draw(TheSession()); }

// A bare window of the back buffer's size, the skins beside the sources, the clock paused at night.
void PrepareWindow() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    platform::StartHeadlessApplication();
    // The window and the application end before the program's static objects do.
    std::atexit(platform::EndApplication);
    // The tracking timer's tick and the repaint after it, as the program's window runs them: the window is
    // not shown, which would draw nothing, until it is split into two panes, which it repaints itself.
    platform::WindowEvents events;
    events.timer = [](int) {
        OnTimerTick(TheSession(), Views(), {.showsTwoPanes = platform::MainWindowShowsTwoPanes});
        if (platform::MainWindowShowsTwoPanes()) {
            platform::UpdateMainWindowNow();
        } else {
            PaintPane(TheSession(), Views(), platform::Pane::whole);
        }
    };
    events.paint = [](platform::Pane pane) { PaintPane(TheSession(), Views(), pane); };
    platform::CreateMainWindow(events, {.panes = platform::PaneLayout::twoWhenWide});
    platform::CreateBackBuffer({480, 640});
    platform::SetTimerTicks(platform::TimerTicks::onlyWhenFired);
    platform::StartTimer(kTrackingTimerId, 1000);
    platform::InstallProgramModulePath(std::string(LUMOK_RESOURCES) + "/lumok");
    LoadViewResources(Views().Resources());
    TheSession().tracking.view = ViewKind::SkyView;
    // Paused there: a tick sets the clock to the pause's instant.
    TheSession().tracking.timeMode = TimeMode::Paused;
    TheSession().tracking.pauseTime = kNight;
    TheSession().tracking.currentTime = kNight;
    TheSession().settings.starsMag = 5;
    TheSession().settings.showPlanets = true;
}

// The visual satellites three times over, 400 of them loaded, without the Iridium mode and flares.
void LoadVisualThrice() {
    const std::string visual = FileText(std::string(LUMOK_BENCH_DATA) + "/visual.tle");
    TheSession().tracking.iridiumMode = false;
    TheSession().settings.iridiumFlares = false;
    LoadElementText(TheSession().catalogue, visual + visual + visual);
}

// Makes the first satellite that is up current, so that its track is drawn.
void MakeFirstVisibleCurrent() {
    const SkyPlot plot = CurrentSkyPlot(Views().Sky().Turn(), TheSession().settings, TheSession().observer,
                                        platform::MainWindowClientSize());
    for (std::int32_t index = 0; index < TheSession().catalogue.count; ++index) {
        LookAngles look;
        Vector position;
        Pixel pixel;
        PropagateToSky(Propagator(TheSession().catalogue.entries[static_cast<std::size_t>(index)], ModelFamily::sgp4),
                       TheSession().observer, look, position, pixel, kNight, plot.settings);
        if (look.elevation > 0.2) {
            MakeSatelliteCurrent(TheSession(), index);
            return;
        }
    }
}

// Runs the drawing once a round and reads one of its pixels, so that no round's drawing can be left out.
template <typename Draw>
void RepaintEachRound(benchmark::State& state, Draw draw, platform::Point probe) {
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(platform::ReadPixel(probe));
    }
}

// One full repaint at night: 400 selected satellites, every star up to magnitude 5, the planets, the
// current satellite with its track.
void BM_SkyViewRepaint(benchmark::State& state) {
    PrepareWindow();
    LoadVisualThrice();
    MakeFirstVisibleCurrent();
    RepaintEachRound(state, DrawSkyView, {195, 285});
    state.counters["satellites"] = TheSession().catalogue.count;
    ReportBaselineRatio(state);
}
BENCHMARK(BM_SkyViewRepaint)->Unit(benchmark::kMillisecond);

// The same with an Iridium file and "flares" on: the current satellite's flare search as well.
void BM_SkyViewRepaintWithFlareSearch(benchmark::State& state) {
    PrepareWindow();
    LoadElementText(TheSession().catalogue, FileText(std::string(LUMOK_RESOURCES) + "/elements/iridium.tle"));
    TheSession().tracking.iridiumMode = true;
    TheSession().settings.iridiumFlares = true;
    MakeFirstVisibleCurrent();
    RepaintEachRound(state, DrawSkyView, {195, 285});
    state.counters["satellites"] = TheSession().catalogue.count;
    ReportBaselineRatio(state);
    TheSession().settings.iridiumFlares = false;
    TheSession().tracking.iridiumMode = false;
}
BENCHMARK(BM_SkyViewRepaintWithFlareSearch)->Unit(benchmark::kMillisecond);

// The GPS page with a three-dimensional fix, a running average and all 16 slots filled.
void BM_GpsStatusRepaint(benchmark::State& state) {
    PrepareWindow();
    GpsReading reading;
    reading.fixMode = 3;
    reading.latitude = 50.5;
    reading.longitude = 19.25;
    reading.altitude = 300.0;
    reading.hdop = 1.2;
    reading.vdop = 1.8;
    reading.pdop = 2.2;
    for (std::size_t slot = 0; slot < kGpsSlotCount; ++slot) {
        reading.prn[slot] = static_cast<std::int16_t>(slot + 1);
        reading.snr[slot] = static_cast<std::int16_t>(20 + 2 * slot);
        reading.satellitesUsed[slot] = slot % 2 == 0 ? static_cast<std::int32_t>(slot + 1) : 0;
    }
    {
        const std::lock_guard guard(TheSession().gps.reading.lock);
        TheSession().gps.reading.reading = reading;
    }
    for (int sample = 0; sample < 100; ++sample) {
        AccumulatePositionAverage(reading, TheSession().positionAverage);
    }
    TheSession().gps.enabled = 1;
    TheSession().tracking.view = ViewKind::GpsStatusView;
    RepaintEachRound(state, [] { DrawGpsStatus(TheSession(), Views().Resources().fonts); }, {20, 590});
    ReportBaselineRatio(state);
    TheSession().gps.enabled = 0;
    TheSession().tracking.view = ViewKind::SkyView;
}
BENCHMARK(BM_GpsStatusRepaint)->Unit(benchmark::kMillisecond);

// 400 selected satellites, the first (a low orbit) current.
void LoadFourHundred() {
    LoadVisualThrice();
    std::ranges::fill(TheSession().catalogue.selected, 1);
    MakeSatelliteCurrent(TheSession(), 0);
}

// One map repaint: both skins along the terminator, 400 satellites, the current one's footprint and
// ground track.
void BM_MapViewRepaint(benchmark::State& state) {
    PrepareWindow();
    LoadFourHundred();
    RepaintEachRound(state, DrawMapView, {240, 320});
    state.counters["satellites"] = TheSession().catalogue.count;
    ReportBaselineRatio(state);
}
BENCHMARK(BM_MapViewRepaint)->Unit(benchmark::kMillisecond);

// The same repaint on a screen with that many device pixels per back-buffer pixel (a larger window or a
// denser screen): every drawing is repeated on the enlarged display picture.
// The scale is the benchmark's argument in halves.
void RepaintAtScale(benchmark::State& state, void (*draw)(), platform::Point probe) {
    PrepareWindow();
    LoadFourHundred();
    const double scale = static_cast<double>(state.range(0)) / 2.0;
    platform::DrawingAreaPicture(scale);
    RepaintEachRound(state, draw, probe);
    platform::DrawingAreaPicture(1.0);
    state.counters["scale"] = scale;
}

void BM_MapViewRepaintAtScale(benchmark::State& state) { RepaintAtScale(state, DrawMapView, {240, 320}); }
BENCHMARK(BM_MapViewRepaintAtScale)->ArgName("halves")->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void BM_SkyViewRepaintAtScale(benchmark::State& state) { RepaintAtScale(state, DrawSkyView, {195, 285}); }
BENCHMARK(BM_SkyViewRepaintAtScale)->ArgName("halves")->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// The tick's scene: zoomed in, 400 satellites and the current orbit; zoomed out, the planets and their
// orbits seen from the earth (the orbit table itself is filled before the first round).
void BM_EarthCentredSceneUpdate(benchmark::State& state) {
    PrepareWindow();
    LoadFourHundred();
    const bool zoomedOut = state.range(0) != 0;
    TheSession().settings.showPlanets = zoomedOut;
    EarthCentredView& earth = Views().EarthCentred();
    earth.Enter(TheSession());
    earth.Transformation().matrix[kViewScaleElement] = zoomedOut ? 0.0001 : 1.0;
    earth.Tick(TheSession(), GpsReading{});
    for (auto _ : state) {
        earth.Tick(TheSession(), GpsReading{});
        benchmark::DoNotOptimize(earth.Scene().bodies[kMoonSlot]);
    }
    ReportBaselineRatio(state);
    TheSession().settings.showPlanets = true;
    ResetViewTransformation(earth.Transformation());
}
BENCHMARK(BM_EarthCentredSceneUpdate)->ArgName("planets")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One earth-centred repaint of 400 satellites at scale 1: the full picture with its text panel and the
// current satellite's extra propagation, and the quick one of a drag.
void BM_EarthCentredViewRepaint(benchmark::State& state) {
    PrepareWindow();
    LoadFourHundred();
    TheSession().settings.showPlanets = false;
    EarthCentredView& earth = Views().EarthCentred();
    earth.Enter(TheSession());
    // The quick picture is the one drawn while the stylus is down.
    const bool full = state.range(0) != 0;
    if (!full) {
        earth.StylusDown(TheSession(), {240, 320});
    }
    RepaintEachRound(state, [&earth] { earth.Draw(TheSession()); }, {240, 320});
    earth.StylusUp(TheSession(), {240, 320});
    ReportBaselineRatio(state);
    TheSession().settings.showPlanets = true;
}
BENCHMARK(BM_EarthCentredViewRepaint)->ArgName("full")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One tracking tick and the repaint after it, delivered by the window as the program receives them, so
// that the view's mathematics runs in the processor state that the window leaves; 400 satellites.
void BM_TrackingTickThroughTheWindow(benchmark::State& state) {
    PrepareWindow();
    LoadFourHundred();
    const auto view = static_cast<ViewKind>(state.range(0));
    TheSession().tracking.view = view;
    Views().Of(view)->Enter(TheSession());
    for (auto _ : state) {
        platform::FireTimer(kTrackingTimerId);
        benchmark::DoNotOptimize(platform::ReadPixel({240, 320}));
    }
    ReportBaselineRatio(state);
    TheSession().tracking.view = ViewKind::SkyView;
}
BENCHMARK(BM_TrackingTickThroughTheWindow)
    ->ArgName("view")
    ->Arg(static_cast<int>(ViewKind::SkyView))
    ->Arg(static_cast<int>(ViewKind::MapView))
    ->Arg(static_cast<int>(ViewKind::EarthCentredView))
    ->Unit(benchmark::kMillisecond);

// The "Sat selection" dialog opened over 12,000 satellites (today's "active" group) and closed by Escape
// once it shows: its rows made, the list filled and fitted, the dialog shown and its paint events processed.
void BM_SelectionDialogOpen(benchmark::State& state) {
    PrepareWindow();
    const int count = static_cast<int>(state.range(0));
    LoadElementText(TheSession().catalogue,
                    test::GeneratedCatalogueFromFile(std::string(LUMOK_BENCH_DATA) + "/visual.tle", count,
                                                     test::GeneratedFormat::twoLine));
    for (auto _ : state) {
        platform::AnswerNextDialogWith([] {
            platform::ProcessEvents();
            platform::PressDialogKey(platform::DialogKey::escape);
        });
        SelectionDialog(TheSession());
    }
    state.counters["satellites"] = TheSession().catalogue.count;
    if (!platform::TakeUnansweredDialogs().empty()) {
        state.SkipWithError("the dialog was not closed by Escape");
    }
    ReportBaselineRatio(state);
}
BENCHMARK(BM_SelectionDialogOpen)->ArgName("satellites")->Arg(12000)->Unit(benchmark::kMillisecond);
// The benchmark's argument in satellites, all selected: copies of the visual satellites spread over the sky
// (test::GeneratedCatalogueText), the first current. Loaded once for each count.
void LoadGenerated(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    TheSession().tracking.iridiumMode = false;
    TheSession().settings.iridiumFlares = false;
    LoadElementText(TheSession().catalogue,
                    test::GeneratedCatalogueFromFile(std::string(LUMOK_BENCH_DATA) + "/visual.tle", count,
                                                     test::GeneratedFormat::twoLine));
    std::ranges::fill(TheSession().catalogue.selected, 1);
    MakeSatelliteCurrent(TheSession(), 0);
    state.counters["satellites"] = TheSession().catalogue.count;
}

// One full repaint of a view of that many satellites at scale 1, the clock paused at night; the first
// repaint, which starts every satellite, comes before the rounds.
void RepaintGenerated(benchmark::State& state, void (*draw)(), platform::Point probe) {
    PrepareWindow();
    LoadGenerated(state);
    draw();
    RepaintEachRound(state, draw, probe);
    ReportBaselineRatio(state);
}

void BM_SkyViewRepaintOfMany(benchmark::State& state) { RepaintGenerated(state, DrawSkyView, {195, 285}); }
BENCHMARK(BM_SkyViewRepaintOfMany)->ArgName("satellites")->Arg(400)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_MapViewRepaintOfMany(benchmark::State& state) { RepaintGenerated(state, DrawMapView, {240, 320}); }
BENCHMARK(BM_MapViewRepaintOfMany)->ArgName("satellites")->Arg(400)->Arg(12000)->Unit(benchmark::kMillisecond);

// The earth-centred view's tick, which propagates every selected satellite, and its full repaint, which
// projects them.
void BM_EarthCentredSceneUpdateOfMany(benchmark::State& state) {
    PrepareWindow();
    LoadGenerated(state);
    TheSession().settings.showPlanets = false;
    EarthCentredView& earth = Views().EarthCentred();
    earth.Enter(TheSession());
    for (auto _ : state) {
        earth.Tick(TheSession(), GpsReading{});
        benchmark::DoNotOptimize(earth.Scene().bodies[kMoonSlot]);
    }
    ReportBaselineRatio(state);
    TheSession().settings.showPlanets = true;
}
BENCHMARK(BM_EarthCentredSceneUpdateOfMany)->ArgName("satellites")->Arg(400)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_EarthCentredViewRepaintOfMany(benchmark::State& state) {
    PrepareWindow();
    LoadGenerated(state);
    TheSession().settings.showPlanets = false;
    EarthCentredView& earth = Views().EarthCentred();
    earth.Enter(TheSession());
    RepaintEachRound(state, [&earth] { earth.Draw(TheSession()); }, {240, 320});
    ReportBaselineRatio(state);
    TheSession().settings.showPlanets = true;
}
BENCHMARK(BM_EarthCentredViewRepaintOfMany)->ArgName("satellites")->Arg(400)->Arg(12000)->Unit(benchmark::kMillisecond);

// A window split into two panes at scale 1: one tick with both panes' views ticked and repainted, their
// pictures put on the screen; 400 satellites, the focus on the left pane. Last, as the window stays shown.
void BM_TwoPaneTickThroughTheWindow(benchmark::State& state) {
    PrepareWindow();
    LoadFourHundred();
    platform::ShowMainWindow();
    platform::ResizeDrawingArea({960, 640});
    platform::ProcessEvents();
    if (!platform::MainWindowShowsTwoPanes()) {
        state.SkipWithError("the window is not split");
        return;
    }
    const auto left = static_cast<ViewKind>(state.range(0));
    const auto right = static_cast<ViewKind>(state.range(1));
    TheSession().panes = {.left = left, .right = right, .focus = platform::Pane::left};
    TheSession().tracking.view = left;
    Views().Of(left)->Enter(TheSession());
    Views().Of(right)->Enter(TheSession());
    for (auto _ : state) {
        platform::FireTimer(kTrackingTimerId);
        benchmark::DoNotOptimize(platform::ReadPixel({240, 320}));
    }
    ReportBaselineRatio(state);
}
BENCHMARK(BM_TwoPaneTickThroughTheWindow)
    ->ArgNames({"left", "right"})
    ->Args({static_cast<int>(ViewKind::ReportView), static_cast<int>(ViewKind::SkyView)})
    ->Args({static_cast<int>(ViewKind::MapView), static_cast<int>(ViewKind::SkyView)})
    ->Args({static_cast<int>(ViewKind::EarthCentredView), static_cast<int>(ViewKind::MapView)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumok

// The window layer is taken down before the program's static objects go.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lumok::platform::DestroyMainWindow();
    lumok::platform::ReleaseBackBuffer();
    lumok::platform::ReleaseFonts();
    lumok::platform::EndApplication();
    return 0;
}
