#include "base/app_context.h"

#include "base/static_order.h"

AppContext appContext VINDREL_STATIC_CONTEXT;
