#include "predict/background_prediction.h"

#include <utility>

namespace lumok {

BackgroundPrediction::BackgroundPrediction(SatelliteCatalogue catalogue, const PredictionRequest& request,
                                           const Observer& site, std::int32_t threads)
    : catalogue_(std::move(catalogue)), thread_([this, request, site, threads] {
          PredictionTable table =
              RunPrediction(catalogue_, request, site, SinkOf(*this), {.threads = threads, .stop = &stop_});
          const std::lock_guard lock(mutex_);
          news_.ended = std::move(table);
      }) {}

BackgroundPrediction::~BackgroundPrediction() { Stop(); }

void BackgroundPrediction::Stop() { stop_.store(true); }

PredictionNews BackgroundPrediction::TakeNews() {
    const std::lock_guard lock(mutex_);
    PredictionNews taken = std::move(news_);
    news_ = PredictionNews{};
    news_.satellitesDone = taken.satellitesDone;
    news_.tenths = taken.tenths;
    return taken;
}

PredictionSink BackgroundPrediction::SinkOf(BackgroundPrediction& run) {
    PredictionSink sink;
    sink.context = &run;
    sink.satellitesDone = [](void* context, std::int32_t done) {
        auto& self = *static_cast<BackgroundPrediction*>(context);
        const std::lock_guard lock(self.mutex_);
        self.news_.satellitesDone = done;
    };
    sink.tenthsDone = [](void* context, std::int32_t tenths) {
        auto& self = *static_cast<BackgroundPrediction*>(context);
        const std::lock_guard lock(self.mutex_);
        self.news_.tenths = tenths;
    };
    sink.resultDescribed = [](void* context, const PassDetails& details) {
        auto& self = *static_cast<BackgroundPrediction*>(context);
        const std::lock_guard lock(self.mutex_);
        self.news_.described.push_back(details);
    };
    return sink;
}

}  // namespace lumok
