/*
 * Defines the one shared context through which the long-lived objects are reached.
 */
#include "app/app_context.h"

#include "app/static_order.h"

AppContext appContext VINDREL_STATIC_CONTEXT;
