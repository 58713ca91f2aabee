#include "predict/pass_details_table.h"

#include <cstddef>

namespace lumok {

PassDetailsTable passDetailsTable;

void ResetPassDetailsTable() { passDetailsTable = PassDetailsTable{}; }

void DescribePredictionTable(const PredictionRequest& request, Observer& site) {
    const PassDetailsRequest details{SpanOf(request), ModeOf(request), request.family};
    passDetailsTable.count = 0;
    for (std::int32_t i = 0; i < predictionTable.count; ++i) {
        const std::size_t entry = static_cast<std::size_t>(i);
        passDetailsTable.entries[entry] = DescribeResult(predictionTable.results[entry], details, site);
        ++passDetailsTable.count;
    }
}

}  // namespace lumok
