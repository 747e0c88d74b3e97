#include "window/paint-state-private.h"

namespace vorn {

// Outside a paint nothing is published: no context, no offset, unit scale.
PaintStateVars PaintState;

} // namespace vorn
