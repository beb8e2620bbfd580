#pragma once
// The one global store of the run, as the floor generator reaches it.

#include "startup/myglobal_store.h"

myglobal_store& myglobal();
// A fresh store with every default, for a new run (and for tests).
void myglobal_reset();
