/*
 * Defines the empty C string that the header declares for sharing.
 */
#include "host/support/SupportDefs.h"

const char* B_EMPTY_STRING = "";
