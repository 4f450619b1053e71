#pragma once
// ReadOnlyAttribute: marks a field the editor shows but does not let anyone change.
namespace Tavrin::Utilities {

struct ReadOnlyAttribute {};

}  // namespace Tavrin::Utilities
