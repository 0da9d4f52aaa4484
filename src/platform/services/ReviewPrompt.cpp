/*
 * Turns a review error into its name as a string literal, which the caller must not free.
 */
#include "platform/services/ReviewPrompt.h"

namespace Cubrix {

const char* ReviewPrompt::ErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::NoError: return "NoError";
        case ReviewError::Unavailable: return "Unavailable";
        case ReviewError::AlreadyRunning: return "AlreadyRunning";
        case ReviewError::InvalidRequest: return "InvalidRequest";
    }
    // Reached for a value outside the enumerators, as a cast can produce.
    return "Unavailable";
}

}  // namespace Cubrix
