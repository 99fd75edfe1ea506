#pragma once
// The password module lives in the platform layer, so that the login dialog
// of the shell can use it as well; this header is the administration
// windows' way to it.
#include "platform/Password.h"
