/*
 * Supplies the version text from CUBRIX_VERSION, which the build must define.
 */
#include "platform/app/Application.h"

namespace Cubrix {

const char* Application::version() { return CUBRIX_VERSION; }

}  // namespace Cubrix
