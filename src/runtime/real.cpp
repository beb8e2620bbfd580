#include "runtime/real.h"
