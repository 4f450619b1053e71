#pragma once
// The developer utility library: generic containers, small algorithms, extension helpers, a text
// file store and diagnostic components, on the engine only. Each type stands alone in its own
// header (include just what you use; this header gathers them all), generic types are templates,
// and misuse that would read or write past an array fails with a standard exception in every
// build rather than quietly. Random draws go through the engine's seeded source, so a seed
// repeats them, except the random texts, which seed a clock generator per call.
//
// Namespaces: containers under Tavrin::Utilities::Scripts::DataStructures, the scene helpers
// (pool, singleton, search) under Tavrin::Utilities::Scripts, grid path finding under
// Tavrin::Utilities::Scripts::Algorithms::AStarPathfinding, the wireframe tools under
// Tavrin::Utilities::WireFrame (::MeshTools, ::Integration), test components under Tavrin::Test,
// the rest under Tavrin::Utilities; MultiKeyDictionary lives in the global namespace.
#include "utilities/algorithms/CountingSort_Integer.h"
#include "utilities/algorithms/FisherYatesShuffle.h"
#include "utilities/algorithms/Optimised_ArraySearchFunction.h"
#include "utilities/algorithms/QuickSort_Integer.h"
#include "utilities/algorithms/RandomAlphaNumeric.h"
#include "utilities/algorithms/RandomFairCoinToss.h"
#include "utilities/algorithms/RandomizationDither.h"
#include "utilities/algorithms/astarpathfinding/Grid.h"
#include "utilities/algorithms/astarpathfinding/GridGizmos.h"
#include "utilities/algorithms/astarpathfinding/Mode.h"
#include "utilities/algorithms/astarpathfinding/Node.h"
#include "utilities/algorithms/astarpathfinding/PathFinding.h"
#include "utilities/algorithms/astarpathfinding/PathRequest.h"
#include "utilities/algorithms/astarpathfinding/PathRequestManager.h"
#include "utilities/algorithms/astarpathfinding/Unit.h"
#include "utilities/datastructures/CircularRandomAccessList.h"
#include "utilities/datastructures/Heap.h"
#include "utilities/datastructures/MultiKeyDictionary.h"
#include "utilities/datastructures/Stack_Tavrin.h"
#include "utilities/diagnostics/DecimalToBinary.h"
#include "utilities/diagnostics/DetectPressedKeyOrButton.h"
#include "utilities/diagnostics/FPSDisplay.h"
#include "utilities/diagnostics/ReadonlyTest.h"
#include "utilities/diagnostics/ShuffleTest.h"
#include "utilities/diagnostics/SortTest.h"
#include "utilities/editor/ButtonAttribute.h"
#include "utilities/editor/Definitions.h"
#include "utilities/editor/ExportHelper.h"
#include "utilities/editor/ReadOnlyAttribute.h"
#include "utilities/extensions/ArrayExtensions.h"
#include "utilities/extensions/EnumUtil.h"
#include "utilities/extensions/FloatExtensions.h"
#include "utilities/extensions/IEnumerableExtensions.h"
#include "utilities/extensions/ListExtensions.h"
#include "utilities/io/FileIO.h"
#include "utilities/scene/ObjectPool.h"
#include "utilities/scene/SceneObjectExtensions.h"
#include "utilities/scene/SceneObjectSearch.h"
#include "utilities/scene/Singleton.h"
#include "utilities/wireframe/Barycentric.h"
#include "utilities/wireframe/Rotate.h"
#include "utilities/wireframe/integration/IntegrationArgs.h"
#include "utilities/wireframe/integration/IntegrationEvent.h"
#include "utilities/wireframe/integration/MeshCombinerIntegration.h"
#include "utilities/wireframe/integration/MeshDeformerIntegration.h"
#include "utilities/wireframe/integration/WiresIntegration.h"
#include "utilities/wireframe/meshtools/MeshUtils.h"
