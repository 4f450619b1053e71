/*
 * Runs the counting sort over fixed bounds and takes its result back into the component's own
 * array.
 */
#include "utilities/diagnostics/SortTest.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "utilities/algorithms/CountingSort_Integer.h"
#include "utilities/algorithms/Optimised_ArraySearchFunction.h"

namespace Tavrin::Test {

void SortTest::Sort() {
    using Utilities::Optimised_ArraySearchFunction;
    try {
        Utilities::CountingSort_Integer::Sort(array, Optimised_ArraySearchFunction::kMin,
                                              Optimised_ArraySearchFunction::kMax);
        // The result sits in a static member shared by all callers, so it is copied straight after
        // the sort; a throw skips this line.
        array = Utilities::CountingSort_Integer::newArray;
    } catch (const std::out_of_range& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace Tavrin::Test
