#pragma once
// The amount field lives in platform/ now, beside the date field; this name
// stays for the windows that still include it from here.
#include "platform/AmountField.h"
