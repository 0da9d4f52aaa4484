#pragma once
// Clips everything drawn below this widget to its rect (the viewport of a scroll view).

#include "platform/core/Component.h"

namespace Cubrix {

class RectMask : public Component {};

}  // namespace Cubrix
