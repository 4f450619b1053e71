/*
 * Builds the message from the name before the name is moved into its member.
 */
#include "services/ArgumentNullError.h"

namespace services {

ArgumentNullError::ArgumentNullError(std::string paramName)
    : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
      _paramName(std::move(paramName)) {}

}  // namespace services
