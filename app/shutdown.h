#pragma once

// Releases the long-lived objects in their order.
void ShutDown();
