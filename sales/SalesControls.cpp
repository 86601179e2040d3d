#include "SalesControls.h"

#include <QToolButton>

namespace sales {


} // namespace sales
